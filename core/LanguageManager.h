#pragma once
// The UI language (Chinese or English) for the whole app, and the texts of the "language"
// table in it.
//
// Boot (Init, after ConfigCenter is up): the saved name ("NoSet" when none; then the system
// language, saved at once) picks the language: "Chinese" and "ChineseSimplified" give Chinese;
// anything else gives English, and a name other than "English" is replaced by "English" in the
// store. Each save is logged.
//
// Refresh callbacks (the labels' refreshes) run in registration order inside the setter of
// LanguageType, every time it is set, the same value included. The list is walked by index
// with its length re-read at each step, so a callback registered during the walk runs too.
// A callback already registered (same object, same method) is not added again; one whose
// object is gone is skipped and dropped.
//
// The system language is named from the device's locale: the setting "device.locale" when
// present (tests, and a desktop that wants another), else LC_ALL, LC_MESSAGES or LANG.
// Main thread only.
#include "core/BoundAction.h"
#include "core/MonoSingleton.h"
#include "core/tables/TableEnums.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Corvane::Excel2Json::Export::EnumLanguageType;

class ConfigCenter;

class LanguageManager : public MonoSingleton<LanguageManager> {
 public:
  static constexpr std::string_view kDeviceLocaleSetting = "device.locale";
  static constexpr std::string_view kUnknownLanguage = "Unknown";

  // Boot: chooses the language from the saved name or the system language.
  void Init();

  [[nodiscard]] EnumLanguageType LanguageType() const { return m_Language; }
  // Stores the language, then runs every registered callback.
  void LanguageType(EnumLanguageType value);
  void InitLan(EnumLanguageType nowType) { LanguageType(nowType); }

  void Add(core::BoundAction callback);
  // Unregisters `callback` (labels do so when destroyed).
  void Remove(const core::BoundAction& callback);
  // Registered callbacks whose object still exists.
  [[nodiscard]] std::size_t CallBackCount() const;

  // The current language's text of the row named `Key` / with id `Key`; nullopt when the row
  // (or the table) is missing. A language other than the two known ones gives "".
  [[nodiscard]] std::optional<std::string> GetValue(std::string_view Key) const;
  [[nodiscard]] std::optional<std::string> GetValue(int Key) const;
  // The same, with the key itself (the id in decimal digits) in place of a missing row.
  [[nodiscard]] std::string GetValueToKey(std::string_view Key) const;
  [[nodiscard]] std::string GetValueToKey(int Key) const;

  // The device's language by name: "ChineseSimplified", "English", "French", ... or "Unknown".
  [[nodiscard]] std::string GetSysytemLanguage() const;
  // "Chinese" or "English".
  [[nodiscard]] std::string GetNowLuaguage() const;

  // The entries that are not empty, in order.
  [[nodiscard]] static std::vector<std::string> RemovedNullString(std::span<const std::string> varContent);
  // True for "Text" + one space + a name of ASCII letters, digits and '_' (surrounding white
  // space allowed); `Key` is left trimmed, and holds only the name when there were two parts.
  [[nodiscard]] static bool TestingKeyLegal(std::string& Key);
  // The language a POSIX locale or language tag names ("zh_CN.UTF-8", "pt-BR", "fr"):
  // "Chinese" for zh alone, "ChineseSimplified" / "ChineseTraditional" by region or script,
  // otherwise the language's English name; "Unknown" for what names none ("C", "").
  [[nodiscard]] static std::string SystemLanguageOf(std::string_view locale);

  std::string systemLanguage;

 private:
  void save(ConfigCenter& config, std::string_view name);
  void dropDead();

  // Empty entries are left by a removal during a walk and dropped after it.
  std::vector<std::optional<core::BoundAction>> CallBack;
  EnumLanguageType m_Language = EnumLanguageType::English;
  int walking_ = 0;
};
