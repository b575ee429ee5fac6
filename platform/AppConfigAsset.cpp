/*
 * Turns the JSON resource at kResourcePath into an AppConfigAsset. Instance() works out the
 * resource roots from the settings, loads the document, has FromJson() lay its fields over the
 * defaults, then applies the sdk.channel setting and stores the result behind last(). FromJson()
 * is driven by three tables of key and member, with the two enumerations handled apart because
 * they may be names or numbers. A bad field costs only that field; a bad document costs the whole
 * load and clears the remembered asset.
 */
#include "platform/AppConfigAsset.h"

#include "core/GameContext.h"
#include "engine/app/Settings.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Quenor {
namespace {

constexpr std::string_view kChannel = "sdk";

// Pairs a JSON key with the member it fills, so one loop can serve all the fields of a type
// through asset.*field.
template <class T>
using Field = std::pair<std::string_view, T AppConfigAsset::*>;

// A new int member needs a row here; without one its JSON key is ignored with no warning and the
// default stays. The same holds for the two tables below and their types.
constexpr Field<int> kInts[] = {
    {"BYTE_DANCE_ANDROID_CHANNEL_ID", &AppConfigAsset::BYTE_DANCE_ANDROID_CHANNEL_ID},
    {"DOUYIN_QELSDK_CHANNEL_ID", &AppConfigAsset::DOUYIN_QELSDK_CHANNEL_ID},
    {"KUAISHOU_QELSDK_CHANNEL_ID", &AppConfigAsset::KUAISHOU_QELSDK_CHANNEL_ID},
    {"KUAISHOU_GE_VERSION", &AppConfigAsset::KUAISHOU_GE_VERSION},
    {"BYTE_DANCE_GE_VERSION", &AppConfigAsset::BYTE_DANCE_GE_VERSION},
    {"HUAWEI_QELSDK_CHANNEL_ID", &AppConfigAsset::HUAWEI_QELSDK_CHANNEL_ID},
    {"HUAWEI_KUAIGAME_GE_VERSION", &AppConfigAsset::HUAWEI_KUAIGAME_GE_VERSION},
    {"WX_QELSDK_CHANNEL_ID", &AppConfigAsset::WX_QELSDK_CHANNEL_ID},
    {"VIVO_QELSDK_CHANNEL_ID", &AppConfigAsset::VIVO_QELSDK_CHANNEL_ID},
    {"OPPO_QELSDK_CHANNEL_ID", &AppConfigAsset::OPPO_QELSDK_CHANNEL_ID},
    {"BILIBILI_QELSDK_CHANNEL_ID", &AppConfigAsset::BILIBILI_QELSDK_CHANNEL_ID},
    {"BILIBILI_GE_VERSION", &AppConfigAsset::BILIBILI_GE_VERSION},
    {"WX_GE_VERSION", &AppConfigAsset::WX_GE_VERSION},
};
constexpr Field<std::string> kTexts[] = {
    {"VERSION", &AppConfigAsset::VERSION},
    {"BUILD_DATE_TIME", &AppConfigAsset::BUILD_DATE_TIME},
    {"KUAISHOU_APP_ID", &AppConfigAsset::KUAISHOU_APP_ID},
    {"KUAISHOU_GE_ACCESS_TOKEN", &AppConfigAsset::KUAISHOU_GE_ACCESS_TOKEN},
    {"BYTE_DANCE_GE_ACCESS_TOKEN", &AppConfigAsset::BYTE_DANCE_GE_ACCESS_TOKEN},
    {"BYTE_DANCE_GE_AES_KEY", &AppConfigAsset::BYTE_DANCE_GE_AES_KEY},
    {"HUAWEI_QELSDK_VERSION_NAME", &AppConfigAsset::HUAWEI_QELSDK_VERSION_NAME},
    {"HUAWEI_APP_ID", &AppConfigAsset::HUAWEI_APP_ID},
    {"HUAWEI_KUAIGAME_GE_ACCESS_TOKEN", &AppConfigAsset::HUAWEI_KUAIGAME_GE_ACCESS_TOKEN},
    {"BILIBILI_GE_ACCESS_TOKEN", &AppConfigAsset::BILIBILI_GE_ACCESS_TOKEN},
    {"WX_GE_ACCESS_TOKEN", &AppConfigAsset::WX_GE_ACCESS_TOKEN},
};
constexpr Field<bool> kFlags[] = {
    {"KUAISHOU_GE_IS_ON", &AppConfigAsset::KUAISHOU_GE_IS_ON},
    {"BYTE_DANCE_GE_IS_ON", &AppConfigAsset::BYTE_DANCE_GE_IS_ON},
    {"HUAWEI_KUAIGAME_GE_IS_ON", &AppConfigAsset::HUAWEI_KUAIGAME_GE_IS_ON},
    {"BILIBILI_GE_IS_ON", &AppConfigAsset::BILIBILI_GE_IS_ON},
    {"WX_GE_IS_ON", &AppConfigAsset::WX_GE_IS_ON},};

// The value is printed on one line, and invalid UTF-8 in it is replaced, as a strict dump would
// throw while reporting the problem.
void wrongKind(std::string_view field, std::string_view expected, const nlohmann::json& value) {
  engine::log::warn(kChannel, "build configuration: {} should be {}, not {}; using the default", field, expected,
                    value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// An enumeration written by name or by number.
template <class E>
std::optional<E> readEnum(const nlohmann::json& value, std::optional<E> (*parse)(std::string_view), int count) {
  if (value.is_string()) return parse(value.get<std::string>());
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    // The bound is exclusive: with a count of 5, the numbers 0 to 4 are cast, while 5 or -1 gives
    // no value.
    if (number >= 0 && number < count) return static_cast<E>(number);
  }
  return std::nullopt;
}

// Returns a reference so that Instance() can replace or clear the pointer. Holders of an earlier
// asset keep it alive through their own shared_ptr.
std::shared_ptr<const AppConfigAsset>& last() {
  static std::shared_ptr<const AppConfigAsset> asset;
  return asset;
}

}  // namespace

AppConfigAsset AppConfigAsset::FromJson(const nlohmann::json& object) {
  AppConfigAsset asset;
  if (!object.is_object()) return asset;
  if (const auto it = object.find("CHANNEL"); it != object.end()) {
    if (const auto channel = readEnum<AppChannel>(*it, &ParseAppChannel, kAppChannelCount)) {
      asset.CHANNEL = *channel;
    } else {
      wrongKind("CHANNEL", "a channel name", *it);
    }
  }
  if (const auto it = object.find("BUILD_TYPE"); it != object.end()) {
    if (const auto type = readEnum<BuildType>(*it, &ParseBuildType, 5)) {
      asset.BUILD_TYPE = *type;
    } else {
      wrongKind("BUILD_TYPE", "a build type name", *it);
    }
  }
  for (const auto& [name, field] : kInts) {
    const auto it = object.find(name);
    // An absent key is normal and stays quiet; a key that is present with null is reported as the
    // wrong kind.
    if (it == object.end()) continue;
    // A number such as 3000000000 does not fit an int and is refused, as is 1.0, which the JSON
    // library holds as a float.
    if (it->is_number_integer() && it->get<long long>() >= INT32_MIN && it->get<long long>() <= INT32_MAX) {
      asset.*field = it->get<int>();
    } else {
      wrongKind(name, "a 32-bit integer", *it);
    }
  }
  for (const auto& [name, field] : kTexts) {
    const auto it = object.find(name);
    if (it == object.end()) continue;
    if (it->is_string()) {
      asset.*field = it->get<std::string>();
    } else {
      wrongKind(name, "a text", *it);
    }
  }
  for (const auto& [name, field] : kFlags) {
    const auto it = object.find(name);
    if (it == object.end()) continue;
    if (it->is_boolean()) {
      asset.*field = it->get<bool>();
    } else {
      wrongKind(name, "true or false", *it);
    }
  }
  return asset;
}

std::shared_ptr<const AppConfigAsset> AppConfigAsset::Instance() {
  const engine::World* world = core::GameContext::world();
  // These locals are declared before resources, so they are destroyed after it and any reference
  // it keeps to them stays valid.
  const engine::TemplateRegistry noTemplates;
  const engine::Settings noSettings;
  const engine::Settings& settings = world ? world->settings() : noSettings;
  engine::Resources resources(engine::Resources::rootsFromSettings(settings, engine::defaultResourceRoots()),
                              noTemplates);
  const auto document = resources.load<nlohmann::json>(kResourcePath);
  if (!document || !document->is_object()) {
    engine::log::error(kChannel, "the build configuration {} is {}", kResourcePath,
                       document ? "not a JSON object" : "missing");
    // Cleared so that Last() does not go on offering an asset from before the failed load.
    last().reset();
    return nullptr;
  }
  auto asset = std::make_shared<AppConfigAsset>(FromJson(*document));
  // Applied after FromJson(), so a valid name wins over the resource's channel; an unknown name
  // leaves that channel as it was.
  if (settings.has("sdk.channel")) {
    const std::string name = settings.getString("sdk.channel", "");
    if (const auto channel = ParseAppChannel(name)) {
      asset->CHANNEL = *channel;
    } else {
      engine::log::warn(kChannel, "sdk.channel \"{}\" names no channel; using {}", name, EnumName(asset->CHANNEL));
    }
  }
  last() = asset;
  return asset;
}

// Does no loading: nullptr until a first successful Instance(), and again after a failed one.
std::shared_ptr<const AppConfigAsset> AppConfigAsset::Last() { return last(); }

}  // namespace Quenor
