#include "engine/text/FontLocator.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <system_error>

namespace engine::text {
namespace {

constexpr std::array kKnownPaths = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

std::optional<FontFile> askFontconfig() {
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  if (!config) return std::nullopt;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn")), FcPatternDestroy);
  if (!pattern) return std::nullopt;
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(config.get(), pattern.get(), &result), FcPatternDestroy);
  if (!match || result != FcResultMatch) return std::nullopt;
  // fontconfig always answers with something; make sure it can draw "中".
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch ||
      FcCharSetHasChar(charset, 0x4E2D) == FcFalse)
    return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

std::optional<FontFile> locate() {
  if (auto found = askFontconfig()) {
    log::debug("text", "CJK font from fontconfig: {}", found->path.string());
    return found;
  }
  for (const char* path : kKnownPaths) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return FontFile{path, 0};
  }
  log::error("text", "no font with Chinese glyphs found (fontconfig lang zh-cn, {} and others); "
                     "install the fonts-wqy-microhei package", kKnownPaths[0]);
  return std::nullopt;
}

}  // namespace

std::optional<FontFile> findCjkFont() {
  // fontconfig reads its whole configuration for every question (tens of milliseconds) and
  // every scene builder asks; the fonts installed do not change while the game runs, so the
  // first answer stands for the process.
  static const std::optional<FontFile> found = locate();
  return found;
}

}  // namespace engine::text
