/*
 * Checks the cipher and the Base64 layer it writes its text in. Encrypting pads the input to whole
 * 16-byte blocks, enciphers them and encodes the result as Base64; decrypting undoes these steps
 * and returns an empty result when one of them fails. One test compares raw blocks with a
 * published AES-256 vector, while the others work on text. The small helpers convert between hex,
 * bytes and numbers so that expected values stay readable.
 */
#include "engine/storage/Base64.h"
#include "engine/storage/Cipher.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace engine {
namespace {

// Exactly 32 characters, the only key length Cipher::create() takes in these tests.
constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";

// Reads two digits per byte. A single digit left at the end is ignored, and std::stoi throws if a
// pair does not start with a hex digit.
std::vector<std::uint8_t> fromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

std::string toHex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  for (auto b : bytes) hex += fmt::format("{:02x}", b);
  return hex;
}

// Lowest byte first whatever the machine's own byte order, so 200 becomes c8 00 00 00.
std::vector<std::uint8_t> littleEndian(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

TEST(Cipher, MatchesTheFips197Aes256Vector) {
  std::string key;
  // The key bytes are 0 to 31. The first is a zero byte, so the key has to be passed by length and
  // not as a C string.
  for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i));
  const auto cipher = Cipher::create(key);
  ASSERT_TRUE(cipher);
  const auto plain = fromHex("00112233445566778899aabbccddeeff");
  // The input is exactly one block. With padding a second block would follow and the result would
  // no longer equal the published one.
  const auto encrypted = cipher->encryptBytes(plain, Cipher::Padding::None);
  ASSERT_TRUE(encrypted);
  EXPECT_EQ(toHex(*encrypted), "8ea2b7ca516745bfeafc49904b496089");
  const auto decrypted = cipher->decryptBytes(*encrypted, Cipher::Padding::None);
  ASSERT_TRUE(decrypted);
  EXPECT_EQ(*decrypted, plain);
}

TEST(Cipher, PadsToWholeBlocksAndRoundTrips) {
  const auto cipher = Cipher::create(kKey);
  ASSERT_TRUE(cipher);
  // The lengths lie on both sides of a block boundary: 15 gives 16 bytes, 16 gives 32, and 100
  // gives 112.
  for (size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
    const std::string plain(length, 'x');
    const std::string text = cipher->encrypt(plain);
    const auto raw = base64::decode(text);
    ASSERT_TRUE(raw);
    // PKCS#7 always adds 1..16 bytes: a full block when the input is already whole blocks.
    EXPECT_EQ(raw->size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(cipher->decryptText(text), plain) << length;
  }
}

TEST(Cipher, IsDeterministicSoKeyNamesMapToOneStoredKey) {
  const auto cipher = Cipher::create(kKey);
  ASSERT_TRUE(cipher);
  // A key name can only be looked up by its enciphered form if the same name gives the same text
  // each time. Mixing anything random into the encryption would make stored entries impossible to
  // find.
  EXPECT_EQ(cipher->encrypt("play_num"), cipher->encrypt("play_num"));
  EXPECT_NE(cipher->encrypt("play_num"), cipher->encrypt("finished_num"));
}

TEST(Cipher, RoundTripsTheFourByteValuePayloads) {
  const auto cipher = Cipher::create(kKey);
  ASSERT_TRUE(cipher);
  // The enciphered int/float form: four little-endian bytes -> Base64 -> enciphered.
  const std::string payload = base64::encode(littleEndian(std::bit_cast<std::uint32_t>(0.5f)));
  // 0.5f has the bytes 00 00 00 3f. Going through Base64 first makes them plain text, so the zero
  // bytes never reach the text functions.
  const auto back = cipher->decryptText(cipher->encrypt(payload));
  ASSERT_TRUE(back);
  const auto bytes = base64::decode(*back);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, littleEndian(std::bit_cast<std::uint32_t>(0.5f)));
}

TEST(Cipher, RejectsCorruptCiphertext) {
  const auto cipher = Cipher::create(kKey);
  ASSERT_TRUE(cipher);
  const std::string good = cipher->encrypt(std::string_view("AQAAAA=="));
  // Shows that the untouched text decrypts, so the failures below come from the damage and not
  // from the setup.
  ASSERT_TRUE(cipher->decrypt(good));

  // A different key turns the last block's padding into noise.
  std::string otherKey(kKey);
  otherKey[0] = 'Z';
  // Key and text are fixed, so the wrongly keyed result is the same on each run and the test
  // cannot pass or fail by chance.
  const std::string tampered = Cipher::create(otherKey)->encrypt(std::string_view("AQAAAA=="));

  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not Base64", "!!!!"},
      {"Base64 without padding", good.substr(0, good.size() - 1)},
      {"empty", ""},
      {"not whole blocks", base64::encode(std::string_view("short"))},
      {"bad padding", tampered},
  };
  // Each case stops at a different check. For example, "short" is valid Base64 but decodes to 5
  // bytes, which is not a multiple of 16.
  for (const auto& c : cases) {
    EXPECT_FALSE(cipher->decrypt(c.text)) << c.what;
    EXPECT_FALSE(cipher->decryptText(c.text)) << c.what;
  }
}

TEST(Cipher, RefusesAKeyOfTheWrongLengthWithoutLoggingIt) {
  log::Capture capture;
  // This key has 24 bytes, a length AES itself knows, so the refusal shows that 32 is required and
  // not just some AES key size.
  const std::string key = "secret-key-of-wrong-size";
  EXPECT_FALSE(Cipher::create(key));
  EXPECT_FALSE(Cipher::create(std::string(33, 'k')));
  EXPECT_TRUE(capture.contains("32 bytes"));
  // Looks through each captured line, since the key must not appear in the log even when it is
  // refused.
  for (const auto& line : capture.lines()) EXPECT_EQ(line.message.find(key), std::string::npos);
}

TEST(Base64, EncodesTheFourByteValuePayloads) {
  float half = 0.5f;
  std::uint32_t halfBits;
  // Copies the bits of the float; a cast would convert the value and give 0.
  std::memcpy(&halfBits, &half, sizeof half);
  const struct {
    std::uint32_t value;
    const char* expected;
  } cases[] = {
      {0u, "AAAAAA=="},
      {1u, "AQAAAA=="},
      {200u, "yAAAAA=="},
      {static_cast<std::uint32_t>(-1), "/////w=="},
      {halfBits, "AAAAPw=="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base64::encode(littleEndian(c.value)), c.expected);
    EXPECT_EQ(base64::decode(c.expected), littleEndian(c.value)) << c.expected;
  }
}

// One byte left over after the groups of three gives two '=' signs, two bytes give one, and none
// gives no padding.
TEST(Base64, HandlesEveryPaddingLength) {
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64::encode(std::string_view(c.plain)), c.encoded);
    const auto back = base64::decode(c.encoded);
    ASSERT_TRUE(back) << c.encoded;
    EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
  }
}

TEST(Base64, RejectsMalformedText) {
  // Covers missing or surplus padding, data after the padding, white space, a character outside
  // the alphabet, and '=' in front of or between the data.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm9*", "=Zm9", "Zm=v"})
    EXPECT_FALSE(base64::decode(bad)) << bad;
}

}  // namespace
}  // namespace engine
