#pragma once
// The hall's templates: the song row "Prefabs/musicItem", the favourites list's header and
// closing tip, and the confirmation page "Prefabs/ADUI" (scenes/hall/ConfirmPageTemplate.h).
#include <glm/vec2.hpp>

#include <memory>
#include <string_view>

namespace engine {
class World;
namespace text {
class Font;
}
}  // namespace engine

namespace scenes::hall {

inline constexpr std::string_view kLoveHeadTemplate = "Prefabs/loveHead";
inline constexpr std::string_view kLoveTipTemplate = "Prefabs/loveTip";
inline constexpr glm::vec2 kRowSize{960, 200};

void registerHallTemplates(engine::World& world, std::shared_ptr<engine::text::Font> font);

}  // namespace scenes::hall
