/*
 * Turns typed preference calls into strings and ints in an engine::PreferenceStore. Plain values
 * and dates go under the key as given; enciphered ones pass through setEnc and getEnc, which
 * encipher key and value alike, with ints and floats first packed into a 32-bit word by wordText
 * and unpacked by getEncWord. A failed read travels up as std::nullopt, and the public getter
 * turns it into the caller's fallback. The two mutable members, the key cache and the set of
 * reported keys, let const reads remember earlier work.
 */
#include "core/SavedPrefs.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Base64.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>

namespace core {

namespace {

constexpr std::string_view kChannel = "prefs";
// Fixed for every install and every version: changing it makes every enciphered value unreadable.
constexpr std::string_view kBuiltInKey = "Lanebeat.prefs.v1/7c2e94a0d15fb3";
// makeCipher dereferences the built-in cipher without a test, so a key of the wrong length has to
// fail at build time.
static_assert(kBuiltInKey.size() == engine::Cipher::kKeySize);

bool printableAscii(std::string_view text) {
  // Bytes of multi-byte UTF-8 characters fail this range whether char is signed or not, so every
  // accepted character is one byte and size() equals the character count. Empty text passes, which
  // is why makeCipher tests the length first.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// A bad key setting falls back instead of stopping the game. Values enciphered under one key are
// not readable under another, so correcting the setting later also changes which saved values can
// be read.
engine::Cipher makeCipher(std::string_view key) {
  if (key.size() == engine::Cipher::kKeySize && printableAscii(key)) {
    if (std::optional<engine::Cipher> cipher = engine::Cipher::create(key)) return *cipher;
  }
  engine::log::error(kChannel, "setting {} must be {} printable ASCII characters; using the built-in key",
                     SavedPrefs::kCipherKeySetting, engine::Cipher::kKeySize);
  return *engine::Cipher::create(kBuiltInKey);
}

std::string wordText(std::uint32_t word) {
  // Shifting fixes the order as low byte first on every machine. For 300 (0x0000012C) the bytes
  // are 2C 01 00 00, which in Base64 is "LAEAAA==".
  const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                          static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
  return engine::base64::encode(bytes);
}

}  // namespace

SavedPrefs::SavedPrefs(engine::PreferenceStore& store, std::string_view cipherKey)
    : store_(store), cipher_(makeCipher(cipherKey)) {}

SavedPrefs& SavedPrefs::of(engine::World& world) {
  if (SavedPrefs* prefs = world.service<SavedPrefs>()) return *prefs;
  // The store is registered before the preferences, which keep only a reference to it. The cipher
  // key is read from the settings once, here; a later change of the setting does not reach the
  // existing object.
  engine::PreferenceStore& store = storeOf(world);
  const std::string key = world.settings().getString(kCipherKeySetting, kBuiltInKey);
  return world.addService<SavedPrefs>(store, key);
}

engine::PreferenceStore& SavedPrefs::storeOf(engine::World& world) {
  // A store service added to the World beforehand wins over both the file and the in-memory store.
  if (engine::PreferenceStore* store = world.service<engine::PreferenceStore>()) return *store;
  if (world.dataDir().empty()) {
    engine::log::warn(kChannel, "no data folder: saved preferences are kept in memory only");
    return world.addService<engine::PreferenceStore>(engine::PreferenceStore::inMemory());
  }
  return world.addService<engine::PreferenceStore>(engine::PreferenceStore::open(world.dataDir() / kFileName));
}

std::string_view SavedPrefs::builtInCipherKey() { return kBuiltInKey; }

// --- plain -------------------------------------------------------------------------------------

bool SavedPrefs::getBool(std::string_view key, bool fallback) const {
  // The fallback goes through the same non-zero test as a stored int, so an absent key gives back
  // exactly the fallback, while a stored 5 reads as true.
  return store_.getInt(key, fallback ? 1 : 0) != 0;
}

void SavedPrefs::setBool(std::string_view key, bool value) { store_.setInt(key, value ? 1 : 0); }

int SavedPrefs::getInt(std::string_view key, int fallback) const { return store_.getInt(key, fallback); }

void SavedPrefs::setInt(std::string_view key, int value) { store_.setInt(key, value); }

std::string SavedPrefs::getString(std::string_view key, std::string_view fallback) const {
  return store_.getString(key, fallback);
}

void SavedPrefs::setString(std::string_view key, std::string_view value) { store_.setString(key, value); }

// --- enciphered --------------------------------------------------------------------------------

std::string SavedPrefs::encipheredKey(std::string_view key) const {
  // Cached entries cannot go stale, because the cipher is set at construction and enciphering is
  // deterministic. The map grows by one entry for each distinct key asked for, including keys that
  // were only read or tested.
  const auto found = encipheredKeys_.find(key);
  if (found != encipheredKeys_.end()) return found->second;
  std::string stored = std::string(kEncipheredKeyPrefix) + cipher_.encrypt(key);
  encipheredKeys_.emplace(std::string(key), stored);
  return stored;
}

void SavedPrefs::setEnc(std::string_view key, char tag, std::string_view plain) {
  // setEncInt("gold", 300) arrives here with tag '1' and text "LAEAAA==", and stores '1' followed
  // by the enciphered text. The tag itself stays readable.
  store_.setString(encipheredKey(key), fmt::format("{}{}", tag, cipher_.encrypt(plain)));
}

std::optional<std::string> SavedPrefs::getEnc(std::string_view key) const {
  const std::string stored = store_.getString(encipheredKey(key), "");
  // Empty stands for absent: setEnc writes at least the tag, so it never stores an empty string.
  // The test also guarantees that substr(1) below has a character to drop.
  if (stored.empty()) return std::nullopt;
  std::optional<std::string> plain = cipher_.decryptText(std::string_view(stored).substr(1));
  if (!plain) reportOnce(key, "does not decipher");
  return plain;
}

std::optional<std::uint32_t> SavedPrefs::getEncWord(std::string_view key) const {
  const std::optional<std::string> text = getEnc(key);
  if (!text) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> bytes = engine::base64::decode(*text);
  // The size must be tested before the four bytes are indexed below; text that is valid Base64 but
  // of another length counts as unreadable.
  if (!bytes || bytes->size() != 4) {
    reportOnce(key, "is not a four-byte number");
    return std::nullopt;
  }
  const auto& b = *bytes;
  // Each byte is widened to 32 unsigned bits before its shift; left as a promoted int, a top byte
  // of 0x80 or more would be shifted into the sign bit. 2C 01 00 00 gives 0x2C | 0x100 = 300.
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

int SavedPrefs::getEncInt(std::string_view key, int fallback) const {
  const std::optional<std::uint32_t> word = getEncWord(key);
  // The cast undoes the one in setEncInt, so 0xFFFFFFFF comes back as -1. As the tag is not looked
  // at, a key saved as the float 1.0 reads here as its bit pattern, 1065353216.
  return word ? static_cast<int>(*word) : fallback;
}

void SavedPrefs::setEncInt(std::string_view key, int value) {
  setEnc(key, kIntTag, wordText(static_cast<std::uint32_t>(value)));
}

float SavedPrefs::getEncFloat(std::string_view key, float fallback) const {
  const std::optional<std::uint32_t> word = getEncWord(key);
  return word ? std::bit_cast<float>(*word) : fallback;
}

void SavedPrefs::setEncFloat(std::string_view key, float value) {
  setEnc(key, kFloatTag, wordText(std::bit_cast<std::uint32_t>(value)));
}

std::string SavedPrefs::getEncString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> text = getEnc(key);
  // Only a missing or unreadable value gives the fallback; text that deciphers to nothing is
  // returned as an empty string.
  return text ? std::move(*text) : std::string(fallback);
}

void SavedPrefs::setEncString(std::string_view key, std::string_view value) { setEnc(key, kStringTag, value); }

// --- dates -------------------------------------------------------------------------------------

std::optional<DateTime> SavedPrefs::getDate(std::string_view key) const {
  const std::string text = store_.getString(key, "");
  if (text.empty()) return std::nullopt;
  std::optional<DateTime> date = parseRoundTrip(text);
  if (!date) reportOnce(key, "is not a round-trip date");
  return date;
}

void SavedPrefs::setDate(std::string_view key, DateTime value) { store_.setString(key, formatRoundTrip(value)); }

// --- presence ----------------------------------------------------------------------------------

bool SavedPrefs::has(std::string_view key) const { return store_.has(key); }

// This tests presence only: a value that is there but does not decipher still counts, though its
// getter returns the fallback.
bool SavedPrefs::hasEnc(std::string_view key) const { return store_.has(encipheredKey(key)); }

void SavedPrefs::reportOnce(std::string_view key, std::string_view what) const {
  // The set is shared by all kinds of failure and is never cleared, so a key is logged once in
  // this object's lifetime, even if it is rewritten and fails again in another way.
  if (!reported_.emplace(key).second) return;
  engine::log::warn(kChannel, "saved value \"{}\" {}; reading its default", key, what);
}

}  // namespace core
