#pragma once
// The saved preferences of the game, in the five forms every saved key uses:
//
//   plain bool     the int 1 or 0 under the key; reads true for any non-zero int, else the
//                  default when absent
//   plain int, plain string   the store's own value under the key, or the default
//   enciphered int, float, string
//                  a string under "ENC-" + enciphered(key): a type tag ("0" float, "1" int,
//                  "2" string) and enciphered(value); an int or float is first turned into
//                  its four little-endian bytes written as Base64. Reads the default when
//                  absent or empty; the tag is dropped unchecked.
//   DateTime       the round-trip text (core/DateText.h) under the key; the default when
//                  absent or empty
//
// enciphered(text) is AES-256-ECB with PKCS#7 over the UTF-8 bytes, written as Base64
// (engine/storage/Cipher.h). It is deterministic, so a key name always maps to one stored key.
// The 32-character cipher key is the setting "prefs.cipherKey"; its built-in default must
// never change, or every enciphered value saved so far becomes unreadable. The key is never
// logged.
//
// A saved value that cannot be read (an enciphered value that does not decipher, a date that
// does not parse, a value of another kind) reads as the caller's default; the first failure of
// each key is logged. Main thread only.
#include "core/DateText.h"
#include "engine/storage/Cipher.h"
#include "engine/storage/PreferenceStore.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace core {

class SavedPrefs {
 public:
  static constexpr std::string_view kCipherKeySetting = "prefs.cipherKey";
  static constexpr std::string_view kFileName = "prefs.db";
  static constexpr std::string_view kEncipheredKeyPrefix = "ENC-";
  static constexpr char kFloatTag = '0';
  static constexpr char kIntTag = '1';
  static constexpr char kStringTag = '2';

  // Over `store`, which must outlive this. `cipherKey` must be 32 printable ASCII characters;
  // any other is logged (without the key) and the built-in key is used instead.
  SavedPrefs(engine::PreferenceStore& store, std::string_view cipherKey);

  // The World's saved preferences, made on first use over storeOf(world) with the cipher key
  // setting. Managers reach the store through this, so the whole game shares one.
  [[nodiscard]] static SavedPrefs& of(engine::World& world);
  // The World's preference store (its engine::PreferenceStore service), opened on first use at
  // DATA_DIR/prefs.db, or kept in memory when the World has no data folder.
  [[nodiscard]] static engine::PreferenceStore& storeOf(engine::World& world);

  [[nodiscard]] static std::string_view builtInCipherKey();

  // --- plain ---------------------------------------------------------------------------------
  [[nodiscard]] bool getBool(std::string_view key, bool fallback) const;
  void setBool(std::string_view key, bool value);
  [[nodiscard]] int getInt(std::string_view key, int fallback) const;
  void setInt(std::string_view key, int value);
  [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback) const;
  void setString(std::string_view key, std::string_view value);

  // --- enciphered ----------------------------------------------------------------------------
  [[nodiscard]] int getEncInt(std::string_view key, int fallback) const;
  void setEncInt(std::string_view key, int value);
  [[nodiscard]] float getEncFloat(std::string_view key, float fallback) const;
  void setEncFloat(std::string_view key, float value);
  [[nodiscard]] std::string getEncString(std::string_view key, std::string_view fallback) const;
  void setEncString(std::string_view key, std::string_view value);

  // --- DateTime ------------------------------------------------------------------------------
  [[nodiscard]] std::optional<DateTime> getDate(std::string_view key) const;
  [[nodiscard]] DateTime getDate(std::string_view key, DateTime fallback) const {
    return getDate(key).value_or(fallback);
  }
  void setDate(std::string_view key, DateTime value);

  // Whether the key itself holds a value (plain forms and dates), or its enciphered form does.
  [[nodiscard]] bool has(std::string_view key) const;
  [[nodiscard]] bool hasEnc(std::string_view key) const;

  // "ENC-" + enciphered(key): where the enciphered forms keep `key`.
  [[nodiscard]] std::string encipheredKey(std::string_view key) const;

  [[nodiscard]] engine::PreferenceStore& store() { return store_; }
  [[nodiscard]] const engine::PreferenceStore& store() const { return store_; }

 private:
  void setEnc(std::string_view key, char tag, std::string_view plain);
  // The deciphered text of an enciphered value; std::nullopt when absent, empty or unreadable.
  [[nodiscard]] std::optional<std::string> getEnc(std::string_view key) const;
  [[nodiscard]] std::optional<std::uint32_t> getEncWord(std::string_view key) const;
  void reportOnce(std::string_view key, std::string_view what) const;

  engine::PreferenceStore& store_;
  engine::Cipher cipher_;
  mutable std::map<std::string, std::string, std::less<>> encipheredKeys_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace core
