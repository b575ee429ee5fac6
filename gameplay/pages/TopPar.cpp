/*
 * Fills the top bar once at start, slides its parts in, and scrolls a long song name every frame.
 * onUpdate first retries the name's layout until it can be measured, which isFirstSetPose records,
 * and from then on moves it. Scrolling also waits for isAllowStartRectMusicAnim, set when the
 * opening slide ends and cleared by CloseTop. Going back closes the pages and loads the hall after
 * a short delay.
 */
#include "gameplay/pages/TopPar.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/pages/PageAnalytics.h"

namespace {
constexpr std::string_view kTestSuffix = "(test)";
// The marquee speed is in name widths of the reference bar; on the canvas that is 60 units a
// second for each unit of animSpeed.
constexpr float kCanvasUnitsPerSpeed = 60;
}  // namespace

std::string TopPar::ShownName(std::string_view name) {
  // At least one character must remain before the suffix, so a name is never cut to nothing:
  // "Song(test)" becomes "Song", while "(test)" alone is shown as it is.
  if (name.size() >= kTestSuffix.size() + 1 && name.ends_with(kTestSuffix)) {
    name.remove_suffix(kTestSuffix.size());
  }
  return std::string(name);
}

void TopPar::onCreate() { AddEvent(); }
void TopPar::onDestroy() { RemoveEvent(); }
void TopPar::AddEvent() { EventCenter::AddListener(EventEnum::CloseTop, EventListener(this, &TopPar::OnClose)); }
void TopPar::RemoveEvent() { EventCenter::RemoveListener(EventEnum::CloseTop, EventListener(this, &TopPar::OnClose)); }

void TopPar::onStart() {
  ConfigCenter* config = ConfigCenter::Instance();
  if (back && config && (config->IsNewPlayer() || config->Play_num() <= 1)) back->object().setActive(false);
  const MusicCenter* music = MusicCenter::Instance();
  const MusicItemPtr song = music ? music->musicItem : nullptr;
  if (musicName) musicName->setText(ShownName(song ? song->musicName : ""));
  ScoreManager* scores = ScoreManager::Instance();
  // The text "0" stands for no score, whether the song, the score manager or the score itself is
  // lacking. The label then stays at scale zero and showHigh stays false, so opening and closing
  // leave it alone.
  highScoreText = std::to_string(scores && song ? scores->GetMyHighScore(song->musicId, 0) : 0);
  if (highScore) {
    highScore->object().transform().setLocalScale(glm::vec3(0));
    if (highScoreText != "0") {
      highScore->setText(highScoreText);
      showHigh = true;
    }
  }
  if (back) back->onClick.addListener(*this, [this] { OnBack(); });
  // The bar listens for CloseTop only, so its opening has to be started here.
  OnOpen();
}

void TopPar::OnOpen() {
  if (showHigh && highScore) engine::tween::scale(highScore->object().transform(), 1.0f, 0.2f);
  if (backRect) engine::tween::anchorPosX(*backRect, backnei, 0.2f);
  if (viewRectMusic) {
    // The flag is set at the end of the slide, so the name does not scroll while its window is
    // still moving.
    engine::tween::anchorPosY(*viewRectMusic, namenei, 0.2f).whenCompleted([this] { isAllowStartRectMusicAnim = true; });
  }
}

void TopPar::OnClose(const EventPayload&) {
  if (showHigh && highScore) engine::tween::scale(highScore->object().transform(), 0.0f, 0.2f);
  if (backRect) engine::tween::anchorPosX(*backRect, backwai, 0.2f);
  isAllowStartRectMusicAnim = false;
  if (viewRectMusic) engine::tween::anchorPosY(*viewRectMusic, namewai, 0.2f);
}

void TopPar::OnBack() {
  // The scale is put back to 1 first, so leaving does not depend on whatever value the run had
  // set.
  world().time().setTimeScale(1);
  pages::UeButton(Vantor::EnumDotData::返回, Vantor::EnumDotData::关卡);
  pages::GamePlayAction(Vantor::EnumDotData::back_click);
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseTOP();
    views->CloseStartInit();
  }
  // The 0.2 s wait equals the length of the slides in OnClose.
  invoke("LoadHall", 0.2, [this] { world().loadScene("Hall"); }, engine::InvokeOnDisable::Cancel);
}

void TopPar::ReturnToMidPos() {
  if (!musicName || !rectMusicName || !viewRectMusic) return;
  const float width = musicName->preferredWidth();
  // A width under 1 means there is nothing to lay out yet. isFirstSetPose stays false, so onUpdate
  // tries again next frame.
  if (width < 1) return;
  rectMusicName->setSizeDelta({width, rectMusicName->sizeDelta().y});
  const float window = viewRectMusic->sizeDelta().x;
  if (width <= window) {
    rectMusicName->setAnchoredPosition({0, 0});
  } else {
    // Left edge at the window's left edge; wrap from past the left back to the right.
    rectMusicName->setAnchoredPosition({-window / 2 + width / 2, 0});
    // For a window of 200 and a name of 300, the name starts at x 50, wraps at -260 and re-enters
    // at 250. At -260 its right edge is 10 units past the window's left edge; at 250 its left edge
    // meets the window's right edge.
    LeftPos = {-window / 2 - width / 2 - 10, 0};
    RightPos = {window / 2 + width / 2, 0};
  }
  isFirstSetPose = true;
}

void TopPar::onUpdate() {
  if (!isFirstSetPose) {
    ReturnToMidPos();
    return;
  }
  if (!isAllowStartRectMusicAnim || !rectMusicName || !viewRectMusic) return;
  // A name that fits stays centred. LeftPos and RightPos are not set for it, so this test must
  // come before the wrap below.
  if (rectMusicName->sizeDelta().x <= viewRectMusic->sizeDelta().x) return;
  glm::vec2 at = rectMusicName->anchoredPosition();
  // Frame time keeps the speed steady at any frame rate. At the default animSpeed of 2 that is 120
  // units a second, so the 510 units from 250 to -260 take 4.25 s.
  at.x -= animSpeed * kCanvasUnitsPerSpeed * world().time().deltaTime();
  if (at.x <= LeftPos.x) at = RightPos;
  rectMusicName->setAnchoredPosition(at);
}
