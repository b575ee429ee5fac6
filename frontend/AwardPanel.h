#pragma once
// The award panel: nine face-down cards (the best reward and eight coin cards of the
// "AwardConfig" table) in a random order, of which the player turns three. Open() fills the
// grid, binds one card per frame and fades the panel in, counting the opening in
// "historyAwardNum". Some picks are steered to the best reward: the first pick of the first panel
// ever, and the third pick of the second panel or of a panel after one that ended without it
// ("lastNoGetBest"). After the third pick the button confirms; the coins won are counted up and
// paid once, either at once (with the best reward, which then runs `awardAction`) or when the
// player confirms. A count-up still running when the panel goes is completed, so nothing is lost.
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class AwardItem;
class SetTextStr;

enum class AwardEnum { isCloth = 0, isFace = 1, isWeapon = 2 };

class AwardPanel : public engine::Behaviour {
 public:
  static constexpr int awardCount = 9;
  static constexpr int kPicks = 3;
  static constexpr const char* HISTNUM = "historyAwardNum";
  static constexpr const char* kLastNoGetBest = "lastNoGetBest";
  static constexpr const char* kCardTemplate = "Prefabs/awardItem";
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kCountUpTime = 0.3f;

  // Starts the fill routine; nothing when the panel has been filled already.
  void Open();
  void OnBtnAwardItem(AwardItem& ai);
  void OnBtnConfirm();
  void CoinAnim();
  void OpenAnim();

  [[nodiscard]] engine::ui::RectTransform& M_RT();
  [[nodiscard]] engine::ui::CanvasGroup& MCanvasGroup();
  [[nodiscard]] const std::vector<engine::Ref<AwardItem>>& Items() const { return awarditems; }
  [[nodiscard]] const engine::Ref<AwardItem>& Best() const { return awardbest; }
  [[nodiscard]] int HistoryAwardNum() const { return historyAwardNum; }
  [[nodiscard]] int Picks() const { return userAwardCount; }
  [[nodiscard]] int CoinsWon() const { return CoinAddNum; }
  [[nodiscard]] bool CoinsPaid() const { return coinsPaid_; }
  // Open over the page and taking its touches.
  [[nodiscard]] bool Showing();

  std::function<void()> awardAction;  // run after a panel that gave the best reward
  bool isAlreadyGetAward = false;
  AwardEnum _awardState = AwardEnum::isWeapon;

  // Handed in by the builder.
  engine::Color icon{1, 1, 1, 1};      // the best reward's picture
  engine::Color coinIcon{1, 1, 1, 1};  // a coin card's picture
  engine::Ref<SetTextStr> awardName;
  engine::Ref<engine::ui::Image> awardIcon;
  engine::Ref<engine::SceneObject> awardParent;
  engine::Ref<engine::ui::Button> TipAndBtn;
  engine::Ref<SetTextStr> StrTip;
  engine::Ref<engine::ui::Text> BtnStr;
  engine::Ref<engine::ui::Text> coinCount;  // the balance while it counts up (optional)

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  engine::Routine InitUI();
  // Whether this pick is turned into the best reward.
  [[nodiscard]] bool SteerToBest(const AwardItem& picked) const;
  void AfterPick();

  std::vector<engine::Ref<AwardItem>> awarditems;
  engine::Ref<AwardItem> awardbest;
  engine::Tween tw;
  int historyAwardNum = 0;
  int userAwardCount = 0;
  int CoinAddNum = 0;
  bool lastnoget = false;
  bool filled_ = false;
  bool coinsPaid_ = false;
};
