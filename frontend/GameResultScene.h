#pragma once
// Root of "GameResult": records the finished run (coins, best score, stars, counters), reports
// it, picks the song offered next (after a win the catalogue's next song, after a loss the same
// one) and offers two ways out: Next (plays the offered song through "LoadGame") and, from the
// second scored run on, the return button to "Hall". The first way out taken wins; the others do
// nothing afterwards. The played song and whether the run started as a new player are taken when
// the scene is created, from what the run kept.
//
// The car of the run is a built-in template (cars 0-2) or comes by address (the others; none is
// shown when it does not arrive), on a pivot placed from the car table's result row. After a win
// the gift bar advances; a bar it completes opens the award panel, whose best reward runs the
// gift's action: a weapon not yet granted is granted and celebrated, and the celebration's use
// button plays on.
#include "content/MusicItem.h"
#include "core/scene/SceneState.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SceneObject;
struct AnimatorController;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class AwardPanel;
class AwardSlider;
class ResultMusic;
class UnLockAnimPanel;

namespace Vantor {

class GameResultScene : public SceneState {
 public:
  static constexpr float kLeaveDelay = 0.3f;         // slide-out before the next scene loads
  static constexpr float kReturnActiveDelay = 2.0f;  // the return button becomes active
  static constexpr float kReturnFadeDelay = 2.0f;    // ... and fades in this much later
  static constexpr float kReturnFadeTime = 0.5f;
  static constexpr float kNextHoldTime = 2.0f;  // Next held when the gift is one point away
  static constexpr float kGiftDelay = 0.3f;     // gift handling after creation

  GameResultScene() : SceneState("GameResult") {}

  // --- the steps of the scene, public for tests ---------------------------------------------
  void SetCar();
  void SameLogic();
  void ComfirmMusicADOrFree();
  void UpdataXJ();
  void SetCoinScore();
  void WinResult();
  void LoseResult();
  void GetGift();
  void UnlockTables();
  void SetWeaponByIndex(int index);
  // The bar's opener: a completed gift bar opens the award panel.
  void OpenAwardPanel();
  void OpenAnim();
  void CloseAnim();
  void StarAnim();
  void StarAnimTest(int num);
  // The Next button's click: the offered song through "LoadGame".
  void OnBtnNext();
  // The return button's click: "Hall".
  void OnBackHall();
  // Leave for the offered song without analytics (the weapon gift's follow-up).
  void NextClick();

  // Whether a way out has been taken.
  [[nodiscard]] bool Leaving() const { return leaving_; }
  [[nodiscard]] const MusicItemPtr& PlayedItem() const { return playedItem_; }
  [[nodiscard]] bool WasNewPlayer() const { return wasNewPlayer_; }
  [[nodiscard]] const std::optional<int>& PendingGiftId() const { return giftId_; }

  // --- scene references (handed in by the builder) --------------------------------------------
  engine::Ref<engine::SceneObject> cars;
  std::vector<std::string> carprefabs;  // templates of the three built-in cars
  // Builds a car that came by address from its description (under the given parent).
  std::function<engine::SceneObject*(const nlohmann::json&, engine::SceneObject&)> buildCarModel;
  std::shared_ptr<const engine::AnimatorController> roleController;  // the car's "win" and "fail"
  int carLayer = 0;                     // the layer the car view's camera draws
  engine::Ref<ResultMusic> resultMusic;
  engine::Ref<engine::ui::Text> score;
  engine::Ref<engine::SceneObject> newBest;
  engine::Ref<engine::SceneObject> newBestImg;
  engine::Ref<engine::ui::Text> coin;
  engine::Ref<engine::ui::Button> next;
  engine::Ref<engine::SceneObject> nexttext;
  engine::Ref<engine::ui::Button> button_return;
  std::vector<engine::Ref<engine::ui::Image>> stars;
  engine::Ref<engine::ParticleSystem> resultEff;
  std::vector<engine::Ref<engine::ui::RectTransform>> scoreTrans;
  std::vector<engine::Ref<engine::ui::RectTransform>> starTs;
  engine::Ref<engine::ui::RectTransform> money;
  engine::Ref<engine::ui::RectTransform> nextT;
  engine::Ref<engine::ui::RectTransform> nextBGT;  // carries the Next glow
  engine::Ref<engine::ui::RectTransform> CD;       // the next-song card's frame
  engine::Ref<engine::ui::RectTransform> CDchild;  // ... and its content, which slides
  engine::Ref<engine::ui::RectTransform> roleshow;
  engine::Ref<AwardSlider> award_slider;  // its parent is the gift bar's container
  engine::Ref<AwardPanel> award_panel;
  engine::Ref<UnLockAnimPanel> unlockpanel;

  engine::Color starLit{1, 1, 1, 1};  // an earned star's colour
  float scoreTAnimX = -500;
  float startY = 500;
  float moneyY = 180;
  float CDX = -1080;  // the card's x when slid out
  float nextTY_NEI = -577;
  float nextTY_WAI = -1100;
  float roleneix = 455.6f;
  float roleneiY = -20.09998f;
  float rolewai = 760;
  float noInputtime = 60;
  bool canBeDoneLetLieIdle = false;
  bool result = false;
  MusicItemPtr nextItem;
  double timenow = 0;
  double timefast = 0;

 protected:
  void OnSceneCreate() override;
  void OnSceneStart() override;
  void OnSceneUpdate() override;
  void OnSceneDestroy() override;

 private:
  // Takes the way out once; false when one was taken already.
  bool TakeExit();
  void LeaveForNext();
  void PlaceCar(engine::SceneObject& car);
  [[nodiscard]] engine::SceneObject* GiftContainer() const;
  [[nodiscard]] std::string ResultName() const;
  void Report(std::string_view event, std::initializer_list<std::pair<std::string_view, std::string>> pairs) const;

  MusicItemPtr playedItem_;
  bool wasNewPlayer_ = false;
  bool leaving_ = false;
  std::optional<int> giftId_;
  std::string giftKey_;
  int giftFinish_ = 0;
  int giftIdx_ = 0;
  engine::Color returnColor_{1, 1, 1, 1};
  engine::Tween returnFade_;
  engine::Tween starSequence_;
};

}  // namespace Vantor
