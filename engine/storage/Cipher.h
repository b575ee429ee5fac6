#pragma once
// AES-256-ECB with PKCS#7 padding, as used by the enciphered preference values. ECB is what
// the stored format needs (a key name always maps to the same stored key); it is obfuscation
// of saved values, not protection of secrets. The key is never logged.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Cipher {
 public:
  static constexpr size_t kKeySize = 32;
  static constexpr size_t kBlockSize = 16;

  enum class Padding { Pkcs7, None };

  // The key's bytes as given (a 32-character ASCII setting). Any other length logs an
  // error (without the key) and gives std::nullopt.
  [[nodiscard]] static std::optional<Cipher> create(std::string_view key);

  // Bytes or text -> Base64 of the ciphertext.
  [[nodiscard]] std::string encrypt(std::span<const std::uint8_t> plain) const;
  [[nodiscard]] std::string encrypt(std::string_view plain) const;

  // Base64 of a ciphertext -> the plain bytes; std::nullopt for bad Base64, a length that is
  // not a whole number of blocks, or bad padding.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> decrypt(std::string_view base64) const;
  [[nodiscard]] std::optional<std::string> decryptText(std::string_view base64) const;

  // The raw block transform. With Padding::None the input must be whole blocks.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> encryptBytes(
      std::span<const std::uint8_t> plain, Padding padding = Padding::Pkcs7) const;
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> decryptBytes(
      std::span<const std::uint8_t> cipher, Padding padding = Padding::Pkcs7) const;

 private:
  explicit Cipher(std::string_view key);

  std::optional<std::vector<std::uint8_t>> run(bool encrypting, std::span<const std::uint8_t> input,
                                               Padding padding) const;

  std::array<std::uint8_t, kKeySize> key_{};
};

}  // namespace engine
