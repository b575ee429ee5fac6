#pragma once
// One card of the award panel: face down (its back `NoClick` over it) until turned. Turning
// plays the card's sound, folds it to an edge, shows its face and icon, bursts its sparks and
// unfolds it. A card of one coin is the best reward.
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class ParticleSystem;
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class AwardPanel;

enum class AwardType { coin = 0, cloth = 1 };

class AwardItem : public engine::Behaviour {
 public:
  static constexpr float kFoldTime = 0.2f;

  void Init(const std::string& aname, engine::Color icon, AwardPanel& pare, int num);
  void GetAwardAnim();
  // The card's place in the grid.
  [[nodiscard]] int Index() const;

  [[nodiscard]] AwardType Type() const { return _type; }
  [[nodiscard]] int CoinNum() const { return coinNum_; }
  [[nodiscard]] bool Already() const { return already; }

  // Handed in by the card's template.
  engine::Ref<engine::SceneObject> NoClick;
  engine::Ref<engine::ui::Image> awardicon;
  engine::Ref<engine::ui::Text> awardname;
  engine::Ref<engine::ParticleSystem> dian;

 private:
  AwardType _type = AwardType::coin;
  engine::Ref<AwardPanel> parent;
  int coinNum_ = 0;
  bool already = false;
};
