/*
 * Encrypts and decrypts byte ranges with AES-256 in ECB mode, with Base64 around the text forms.
 * create checks the key length before a Cipher can exist; the public calls then all end in run,
 * which makes a new OpenSSL context each time. No state but the key is kept between calls.
 * Failures come back as std::nullopt, or as an empty string from encrypt.
 */
#include "engine/storage/Cipher.h"

#include "engine/core/Log.h"
#include "engine/storage/Base64.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::span<const std::uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The one way to make a Cipher from a key: the constructor is private and reads kKeySize bytes
// without checking.
std::optional<Cipher> Cipher::create(std::string_view key) {
  if (key.size() != kKeySize) {
    log::error("cipher", "the cipher key must be {} bytes long, got {}", kKeySize, key.size());
    return std::nullopt;
  }
  return Cipher(key);
}

Cipher::Cipher(std::string_view key) {
  for (size_t i = 0; i < kKeySize; ++i) key_[i] = static_cast<std::uint8_t>(key[i]);
}

std::string Cipher::encrypt(std::span<const std::uint8_t> plain) const {
  // With padding, encryption of any length succeeds unless OpenSSL itself fails.
  const auto cipher = encryptBytes(plain, Padding::Pkcs7);
  return cipher ? base64::encode(*cipher) : std::string{};
}

std::string Cipher::encrypt(std::string_view plain) const { return encrypt(asBytes(plain)); }

std::optional<std::vector<std::uint8_t>> Cipher::decrypt(std::string_view text) const {
  const auto cipher = base64::decode(text);
  if (!cipher) return std::nullopt;
  return decryptBytes(*cipher, Padding::Pkcs7);
}

// The bytes are copied as they are, embedded zeros included, with no check that they form valid
// text.
std::optional<std::string> Cipher::decryptText(std::string_view text) const {
  auto plain = decrypt(text);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

std::optional<std::vector<std::uint8_t>> Cipher::encryptBytes(std::span<const std::uint8_t> plain,
                                                              Padding padding) const {
  return run(true, plain, padding);
}

std::optional<std::vector<std::uint8_t>> Cipher::decryptBytes(std::span<const std::uint8_t> cipher,
                                                              Padding padding) const {
  // A valid ciphertext is one or more whole blocks, with or without padding.
  if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
  return run(false, cipher, padding);
}

// Both directions share the init, update and final steps; only the flag passed to the init call
// differs.
std::optional<std::vector<std::uint8_t>> Cipher::run(bool encrypting,
                                                     std::span<const std::uint8_t> input,
                                                     Padding padding) const {
  if (padding == Padding::None && input.size() % kBlockSize != 0) return std::nullopt;
  // OpenSSL takes and returns int lengths, and the output can be up to one block longer than the
  // input.
  if (input.size() > static_cast<size_t>(INT_MAX) - kBlockSize) return std::nullopt;

  std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  // ECB uses no initialization vector, hence the second nullptr.
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key_.data(), nullptr,
                        encrypting ? 1 : 0) != 1)
    return std::nullopt;
  // OpenSSL pads by default, so Padding::None has to switch it off before any data goes in.
  EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7 ? 1 : 0);

  // PKCS#7 adds 1 to 16 bytes: an input of 16 bytes becomes 32, and one of 20 also becomes 32.
  std::vector<std::uint8_t> out(input.size() + kBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(),
                       static_cast<int>(input.size())) != 1)
    return std::nullopt;
  int last = 0;
  // Writes behind what the update produced. When decrypting with padding, this is the step that
  // fails on bad padding.
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) return std::nullopt;
  // Cuts the spare room: for 20 padded bytes, 16 come from the update and 16 from the final step,
  // out of 36 reserved.
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace engine
