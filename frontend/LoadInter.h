#pragma once
// The result screen's rating page: every result scene counts one visit ("EnterLoadInter"); on the
// fourth, for a player who has not rated ("torating"), the page asks for a review. Confirming
// works once: it opens the store's review prompt (reaching the prompt counts as success), credits
// and saves the 200 coins at once, and sends ten coins flying to the counter as the picture of it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Vantor {
class CoinPool;
}

class LoadInter : public engine::Behaviour {
 public:
  static constexpr const char* EnterLoadInter = "EnterLoadInter";
  static constexpr const char* kRated = "torating";
  static constexpr int kOpenVisit = 3;  // visits before the one that opens the page
  static constexpr int kCoinCount = 10;
  static constexpr int kCoinValue = 20;

  void OnCloseRate(float delay);
  // The confirm button: the review prompt and the reward, once.
  void OnConfirm();
  void CoinFlyFun();

  [[nodiscard]] bool Opened() const { return opened_; }
  [[nodiscard]] bool Rewarded() const { return rewarded_; }
  [[nodiscard]] bool Closing() const { return closing_; }
  [[nodiscard]] int CoinsLanded() const { return landed_; }

  engine::Ref<engine::SceneObject> roleShow;
  engine::Ref<engine::SceneObject> ratePage;
  engine::Ref<engine::ui::CanvasGroup> pageGroup;
  engine::Ref<engine::ui::Button> Close;
  engine::Ref<engine::ui::Button> CloseBottom;
  engine::Ref<engine::ui::Button> ConfirmBtn;
  std::vector<engine::Ref<engine::ui::Image>> stars;
  engine::Ref<Vantor::CoinPool> coinP;
  engine::Ref<engine::ui::RectTransform> moneyPar;  // where the coins land
  engine::Ref<engine::ui::Image> RateCoinImg;       // where they start

 protected:
  void onStart() override;

 private:
  void open();

  bool opened_ = false;
  bool closing_ = false;
  bool rewarded_ = false;
  int landed_ = 0;
};
