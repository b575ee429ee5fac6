#pragma once
// Enumerations read from table ids.
namespace Corvane::Excel2Json::Export {

// Also the language of the texts.
enum class EnumLanguageType { Chinese = 0, English = 1 };

enum class EnumEnumExample { Weapon = 1, Armor = 2, Accessory = 3, Belt = 4 };

}  // namespace Corvane::Excel2Json::Export
