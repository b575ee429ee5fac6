#pragma once
// Shared extensions: tags, colours, JSON, byte sizes, times, layers, children and canvas groups.
// Stateless; main thread only.
#include "core/util/LinqSwitchCase.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/TextureRef.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
namespace render {
class Material;
}
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace Vantor {

class TotalExtend {
 public:
  static constexpr std::string_view CarTag = "Car";
  static constexpr std::string_view CarHeadTag = "CarHeadCollider";
  static constexpr std::string_view RoadTag = "road";
  static constexpr std::string_view Role_Dead = "RoleDead";
  static constexpr std::string_view Role_RagDoll = "RoleRagDoll";
  static constexpr std::string_view InterruptBezierTween = "InterruptBezierTween";

  TotalExtend() = delete;

  // White with alpha 0.
  [[nodiscard]] static constexpr engine::Color Color_White_alpha_0() { return {1.0f, 1.0f, 1.0f, 0.0f}; }

  // --- colours ---------------------------------------------------------------------------------
  // "RRGGBB" or "RRGGBBAA" after removing "0x" and "#"; false for anything else.
  [[nodiscard]] static bool HexToColor(std::string_view hex, engine::Color& color);
  // The same for text known to be valid; bad text is logged and gives white.
  [[nodiscard]] static engine::Color HexToColor(std::string_view hex);
  // "#RRGGBB", each channel x 255 rounded half to even; alpha is not written.
  [[nodiscard]] static std::string ToHex(const engine::Color& color);
  static void SetCarPaintDecal(engine::render::Material& material, engine::render::TextureRef texture,
                               const engine::Color& color);

  // --- JSON ------------------------------------------------------------------------------------
  template <class T>
  [[nodiscard]] static std::string ToCorlenJson(const T& obj) {
    return nlohmann::json(obj).dump();
  }
  // std::nullopt (logged) when the text is not JSON of a T.
  template <class T>
  [[nodiscard]] static std::optional<T> FromCorlenJson(std::string_view str);

  // The object's JSON text as an enciphered string preference under `key` (either argument
  // order), in the current World's saved preferences (core/SavedPrefs.h).
  template <class T>
  static void SetEncryptedJson(std::string_view key, const T& obj) {
    SetEncryptedText(key, ToCorlenJson(obj));
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static void SetEncryptedJson(const T& obj, std::string_view key) {
    SetEncryptedJson(key, obj);
  }
  // That preference parsed as a T; defaultT when it is empty or (logged) not JSON of a T.
  template <class T>
  [[nodiscard]] static T GetEncryptedJson(std::string_view key, T defaultT) {
    const std::string text = GetEncryptedText(key);
    if (text.empty()) return defaultT;
    std::optional<T> parsed = FromCorlenJson<T>(text);
    return parsed ? std::move(*parsed) : std::move(defaultT);
  }

  // --- byte sizes ------------------------------------------------------------------------------
  // Whole mebibytes, truncated towards zero: "1 MB" for 1.5 MiB.
  [[nodiscard]] static std::string ToMBString(std::int64_t b);
  [[nodiscard]] static float ToMBFloat(std::int64_t b);
  [[nodiscard]] static std::string ToKB(std::int64_t b);
  // "999 B" below four digits, then ToKB below seven, then ToMBString.
  [[nodiscard]] static std::string AutoConvertB(std::int64_t b);

  // --- times {minutes, seconds, milliseconds}; -1 unless there are exactly three -----------------
  [[nodiscard]] static int ToMS(std::span<const int> times);
  [[nodiscard]] static int ToS(std::span<const int> times);

  // --- objects ---------------------------------------------------------------------------------
  [[nodiscard]] static glm::quat ToQuaternion(glm::vec3 eulerDegrees);
  static void SetLayer(engine::SceneObject& go, int layer, bool isRecursion);
  static void ReadSonAndSetLayer(engine::SceneObject& tr, int layer);
  // The first min(num, count) children, or all when num < 0; empty without children.
  [[nodiscard]] static std::vector<engine::SceneObject*> GetChildList(const engine::SceneObject& t, int num);
  // Alpha 1 or 0; raycast blocking and interactivity follow `enable`.
  static void SetEnable(engine::ui::CanvasGroup& canvasGroup, bool enable);

  // --- collections -----------------------------------------------------------------------------
  template <class List, class T>
  static List& LinqAdd(List& list, T&& t) {
    list.push_back(std::forward<T>(t));
    return list;
  }
  template <class List>
  static List& LinqClear(List& list) {
    list.clear();
    return list;
  }

  // --- switch builders -------------------------------------------------------------------------
  template <class T>
  [[nodiscard]] static LinqSwitchCase<T> SwitchCase(T t, typename LinqSwitchCase<T>::TSwitch tSwitch,
                                                    typename LinqSwitchCase<T>::TCase tCase) {
    LinqSwitchCase<T> builder(std::move(t));
    if (tSwitch && tCase) builder.Case(std::move(tSwitch), std::move(tCase));
    return builder;
  }
  template <class T>
  [[nodiscard]] static LinqSwitchCase<T> SwitchCase(T t, const T& tSwitch, typename LinqSwitchCase<T>::TCase tCase) {
    LinqSwitchCase<T> builder(std::move(t));
    if (tCase) builder.Case(tSwitch, std::move(tCase));
    return builder;
  }

 private:
  static void SetEncryptedText(std::string_view key, std::string_view text);
  [[nodiscard]] static std::string GetEncryptedText(std::string_view key);
};

template <class T>
std::optional<T> TotalExtend::FromCorlenJson(std::string_view str) {
  const nlohmann::json parsed = nlohmann::json::parse(str, nullptr, false);
  if (parsed.is_discarded()) {
    engine::log::warn("json", "not JSON: {:.80}", str);
    return std::nullopt;
  }
  try {
    return parsed.get<T>();
  } catch (const nlohmann::json::exception& e) {
    engine::log::warn("json", "JSON of the wrong shape ({}): {:.80}", e.what(), str);
    return std::nullopt;
  }
}

}  // namespace Vantor
