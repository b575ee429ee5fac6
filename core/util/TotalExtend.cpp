/*
 * Converts colours, byte sizes and times, applies layers and decals, and reads and writes the
 * preference text behind the encrypted JSON templates. The one-argument HexToColor wraps the
 * two-argument one and turns its failure into a logged white. The preference calls look up the
 * current World each time, so they need one to exist; without it a write is dropped and a read
 * gives empty text.
 */
#include "core/util/TotalExtend.h"

#include "core/GameContext.h"
#include "core/SavedPrefs.h"
#include "core/util/Rounding.h"

#include "engine/math/Euler.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Vantor {

namespace {

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * 1024;

// Removes the prefixes wherever they occur, not just at the front, so "#0xFF8800" becomes
// "FF8800". An upper-case "0X" is kept, and its X later fails as a digit.
std::string withoutPrefixes(std::string_view hex) {
  std::string text(hex);
  for (const std::string_view prefix : {std::string_view("0x"), std::string_view("#")}) {
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) text.erase(at, prefix.size());
  }
  return text;
}

// Accepts both letter cases; -1 marks a character that is not a hex digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// --- colours -----------------------------------------------------------------------------------

bool TotalExtend::HexToColor(std::string_view hex, engine::Color& color) {
  const std::string digits = withoutPrefixes(hex);
  if (digits.size() != 6 && digits.size() != 8) return false;
  // Alpha starts at 1, so six digits give an opaque colour.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < digits.size() / 2; ++i) {
    const int high = hexDigit(digits[i * 2]);
    const int low = hexDigit(digits[i * 2 + 1]);
    if (high < 0 || low < 0) return false;
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Written only after every pair has parsed, so a failure leaves the caller's colour untouched.
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

engine::Color TotalExtend::HexToColor(std::string_view hex) {
  engine::Color color;
  if (!HexToColor(hex, color)) {
    engine::log::warn("utils", "\"{}\" is not an RRGGBB or RRGGBBAA colour; white is used", hex);
    return engine::Color::white();
  }
  return color;
}

std::string TotalExtend::ToHex(const engine::Color& color) {
  // The clamp keeps each channel within its own eight bits: 1.2 rounds to 306 and becomes 255
  // instead of spilling into the neighbouring channel.
  auto byte = [](float channel) { return std::clamp(static_cast<int>(core::RoundHalfEven(channel * 255.0f)), 0, 255); };
  const int packed = (byte(color.r) << 16) | (byte(color.g) << 8) | byte(color.b);
  return fmt::format("#{:06X}", packed);
}

void TotalExtend::SetCarPaintDecal(engine::render::Material& material, engine::render::TextureRef texture,
                                   const engine::Color& color) {
  material.setFloat("_DecalUsage", 1.0f);
  material.setTexture("_DecalMap", std::move(texture));
  // Copies the livery's present values, so later changes to the livery don't reach the decal until
  // this runs again.
  material.setFloat("_DecalMetalic", material.getFloat("_LiveryMetalic"));
  material.setFloat("_DecalSmoothness", material.getFloat("_LiverySmoothness"));
  material.setColor("_DecalColor", color);
}

// --- saved JSON ------------------------------------------------------------------------------

void TotalExtend::SetEncryptedText(std::string_view key, std::string_view text) {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("prefs", "no current World: {} is not saved", key);
    return;
  }
  core::SavedPrefs::of(*world).setEncString(key, text);
}

std::string TotalExtend::GetEncryptedText(std::string_view key) {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("prefs", "no current World: {} reads as its default", key);
    return {};
  }
  // A missing key reads as empty text, the same result as having no World; GetEncryptedJson
  // answers both with its default.
  return core::SavedPrefs::of(*world).getEncString(key, "");
}

// --- byte sizes --------------------------------------------------------------------------------

std::string TotalExtend::ToMBString(std::int64_t b) { return fmt::format("{} MB", b / kMiB); }

// The division is done on integers before the cast, so the float is always whole: 1.5 MiB gives
// 1.0.
float TotalExtend::ToMBFloat(std::int64_t b) { return static_cast<float>(b / kMiB); }

std::string TotalExtend::ToKB(std::int64_t b) { return fmt::format("{} KB", b / kKiB); }

// The unit follows the length of the decimal text, not powers of 1024: 999999 has six characters
// and gives "976 KB", 2097152 has seven and gives "2 MB".
std::string TotalExtend::AutoConvertB(std::int64_t b) {
  const size_t digits = std::to_string(b).size();
  if (digits < 4) return fmt::format("{} B", b);
  if (digits < 7) return ToKB(b);
  return ToMBString(b);
}

// --- times -------------------------------------------------------------------------------------

int TotalExtend::ToMS(std::span<const int> times) {
  if (times.size() != 3) return -1;
  // {1, 30, 250} gives 60000 + 30000 + 250 = 90250.
  return times[0] * 60000 + times[1] * 1000 + times[2];
}

int TotalExtend::ToS(std::span<const int> times) {
  if (times.size() != 3) return -1;
  // The milliseconds are dropped, though the span must still hold them: {1, 30, 250} gives 90.
  return times[0] * 60 + times[1];
}

// --- objects -----------------------------------------------------------------------------------

glm::quat TotalExtend::ToQuaternion(glm::vec3 eulerDegrees) { return engine::quatFromEuler(eulerDegrees); }

void TotalExtend::SetLayer(engine::SceneObject& go, int layer, bool isRecursion) {
  if (isRecursion) {
    ReadSonAndSetLayer(go, layer);
  } else {
    go.setLayer(layer);
  }
}

// Sets the parent before its children and goes down through inactive objects too.
void TotalExtend::ReadSonAndSetLayer(engine::SceneObject& tr, int layer) {
  tr.setLayer(layer);
  for (size_t i = 0; i < tr.childCount(); ++i) ReadSonAndSetLayer(*tr.child(i), layer);
}

// Lists direct children only, in child order: of five children, num 2 gives the first two and num
// 9 gives all five.
std::vector<engine::SceneObject*> TotalExtend::GetChildList(const engine::SceneObject& t, int num) {
  const size_t count = num < 0 ? t.childCount() : std::min(t.childCount(), static_cast<size_t>(num));
  std::vector<engine::SceneObject*> children;
  children.reserve(count);
  for (size_t i = 0; i < count; ++i) children.push_back(t.child(i));
  return children;
}

// Changes the group alone; unlike PanelAppearance it leaves the object's active state as it was.
void TotalExtend::SetEnable(engine::ui::CanvasGroup& canvasGroup, bool enable) {
  canvasGroup.alpha = enable ? 1.0f : 0.0f;
  canvasGroup.blocksRaycasts = enable;
  canvasGroup.interactable = enable;
}

}  // namespace Vantor
