/*
 * Builds the result screen with its sliding pieces parked at their starting places, then gives the
 * pieces and their positions to GameResultScene, which plays the entrance. The build helpers leave
 * references in a ResultParts, which buildGameResult copies into the root at the end. The car is
 * not part of the canvas: a second camera draws it into a texture, and a layer of its own keeps it
 * out of the main camera. Creation order on the canvas is drawing order, from the backdrop up to
 * the award, celebration and rating overlays.
 */
#include "scenes/result/GameResultSceneBuilder.h"

#include "core/PlayerCenter.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "core/pool/CoinPool.h"
#include "engine/ui/CanvasGroup.h"
#include "frontend/AwardPanel.h"
#include "frontend/AwardSlider.h"
#include "frontend/GameResultScene.h"
#include "frontend/MonoGameResultNextButtonLightEffect.h"
#include "frontend/ResultManager.h"
#include "frontend/ResultScoreAnim.h"
#include "frontend/LoadInter.h"
#include "frontend/MonoRollingText.h"
#include "frontend/ResultMusic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "frontend/UnLockAnimPanel.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"
#include "scenes/game/CarModel.h"
#include "scenes/game/CarTemplates.h"
#include "scenes/result/AwardPanelBuilder.h"

#include <nlohmann/json.hpp>
#include "scenes/panels/LoadingLook.h"

namespace scenes {
namespace {

using namespace look;

using engine::Color;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kStarOff{0.30f, 0.24f, 0.45f, 1.0f};

// Carries references from the build helpers to buildGameResult. A field stays empty until its
// helper has run, so whatever reads one, such as buildRatePage with coinCounter, must come after
// that helper.
struct ResultParts {
  engine::Ref<ui::Text> score;
  engine::Ref<SceneObject> newBest;
  engine::Ref<SceneObject> newBestImg;
  engine::Ref<ui::Text> coin;
  std::vector<engine::Ref<ui::Image>> stars;
  // Holds a single entry, the score panel, just as starTs below holds the one row of stars; the
  // root takes lists for both.
  std::vector<engine::Ref<ui::RectTransform>> scoreTrans;
  std::vector<engine::Ref<ui::RectTransform>> starTs;
  engine::Ref<ui::RectTransform> money;
  engine::Ref<ui::Button> next;
  engine::Ref<SceneObject> nexttext;
  engine::Ref<ui::RectTransform> nextT;
  engine::Ref<ui::RectTransform> nextBGT;
  engine::Ref<ui::Button> back;
  engine::Ref<ui::RectTransform> card;
  engine::Ref<ui::RectTransform> cardContent;
  engine::Ref<AwardSlider> slider;
  engine::Ref<SceneObject> coinCounter;
  engine::Ref<ResultMusic> card_;
};

// Where the pieces rest and where they wait off screen before sliding in.
constexpr float kScoreOutX = -1100;
// Measured inside StarsSlot, not on the canvas: the slot is at 665, so the waiting row is centred
// at 1165.
constexpr float kStarsOutY = 500;
// A distance, used with a minus sign: the coins start 180 below their slot and rise to its centre.
constexpr float kMoneyOutY = 180;
// Measured inside the frame CD. The card is 900 wide, so its right edge waits at x -630.
constexpr float kCardOutX = -1080;
// Next and its glow share these two heights, as they have to move together.
constexpr float kNextInY = -577;
constexpr float kNextOutY = -1100;
// The view is 760 wide, so at x 1100 its left edge is at 720, well past the 540 half-width of the
// backdrop.
constexpr glm::vec2 kCarIn{0, 470};
constexpr float kCarOutX = 1100;

// A name in a clipping window that rolls when it is too long for it.
MonoRollingText& rollingName(UiBuilder& b, SceneObject& parent, const std::string& name, int fontSize,
                             glm::vec2 centre, glm::vec2 window, ui::Text*& text) {
  // The text is returned through the reference argument, as the return value is the rolling
  // component. The view stays still and only clips; the text inside is what moves.
  SceneObject& view = b.element(parent, name + "View", centre, window);
  // The image gives the Mask a shape to clip with. Its alpha of 0.01 keeps it all but invisible on
  // the card.
  view.addComponent<ui::Image>().setColor(faded(kNight, 0.01f));
  view.addComponent<ui::Mask>();
  text = &b.label(view, name, "", fontSize, {0, 0}, {window.x, window.y}, TextAnchor::MiddleLeft);
  ui::rectOf(text->object()).setPivot({0, 0.5f});  // its x is its left edge
  auto& roll = view.addComponent<MonoRollingText>();
  roll.ViewRect = &ui::rectOf(view);
  roll.TextRect = &ui::rectOf(text->object());
  return roll;
}

// One key with three uses: the registration, the pool's Prefab, and the check in buildGameResult
// for whether the templates are there.
const char* const kCoinTemplate = "Prefabs/rateCoin";
// Both cameras' masks are built from this number, and the root gets it as carLayer. An object
// under the car rig that is left on another layer is missing from the car's texture.
constexpr int kCarLayer = 9;

void buildTitle(UiBuilder& b, SceneObject& canvas, bool won) {
  ui::Text& title = b.localisedLabel(canvas, "Title", won ? "Result_Win" : "Result_Lose", 96, {0, 860}, {1000, 130});
  title.setColor(won ? kNeon : kPink);
  addGlow(title, 8);
}

// Three unlit stars in a row that drops in from above; the root lights and pulses the earned
// ones on its first frame.
void buildStars(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  // The slot marks the resting place and the row waits above it, so the row is home when its local
  // y reaches 0.
  SceneObject& slot = b.element(canvas, "StarsSlot", {0, 665}, {600, 150});
  SceneObject& row = b.element(slot, "Stars", {0, kStarsOutY}, {600, 150});
  parts.starTs.emplace_back(&ui::rectOf(row));
  for (int i = 0; i < 3; ++i) {
    // Star positions are x -170, 0 and 170, with the middle one raised by 18 to form a slight
    // arch.
    ui::Image& star = b.image(row, "Star" + std::to_string(i), {static_cast<float>(i - 1) * 170, i == 1 ? 18 : 0},
                              {105, 105}, kStarOff);
    star.transform().setLocalEulerAngles({0, 0, 45});
    parts.stars.emplace_back(&star);
  }
}

// The score panel (this run's score; the new-best badge slides in beside it when earned), and
// under it the coins earned, which rise into place.
void buildScorePanel(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  // Created at its waiting place to the left. The title, score and badge are its children, so they
  // slide in with it.
  ui::Image& panel = b.image(canvas, "ScorePanel", {kScoreOutX, 195}, {900, 220}, kInk);
  panel.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.6f));
  parts.scoreTrans.emplace_back(&ui::rectOf(panel.object()));
  SceneObject& p = panel.object();
  b.localisedLabel(p, "ScoreTitle", "Result_Score", 44, {0, 70}, {800, 60}).setColor(kSoft);
  ui::Text& score = b.label(p, "Score", "0", 110, {0, -25}, {800, 130});
  score.setColor(Color{1, 1, 1, 1});
  addGlow(score, 6);
  parts.score = &score;
  ui::Image& mark = b.image(p, "NewBestImg", {-158, 70}, {180, 64}, kPink);
  addGlow(mark, 4);
  parts.newBestImg = &mark.object();
  ui::Text& best = b.localisedLabel(mark.object(), "NewBest", "Result_NewBest", 34, {0, 0}, {180, 64});
  parts.newBest = &best.object();
  // The badge is the small image with its label inside. It starts hidden, and the root gets both
  // objects: the image as newBestImg and the label as newBest.
  auto& badge = mark.object().addComponent<ResultScoreAnim>();
  badge.xX = 335;
  mark.object().setActive(false);

  SceneObject& slot = b.element(canvas, "MoneySlot", {0, 20}, {620, 90});
  // Placed at -180 in its slot, the same value the root later gets as moneyY.
  ui::Image& money = b.image(slot, "Money", {0, -kMoneyOutY}, {620, 90}, kInk);
  parts.money = &ui::rectOf(money.object());
  SceneObject& m = money.object();
  b.localisedLabel(m, "CoinTitle", "Result_Coin", 40, {-110, 0}, {360, 70}, TextAnchor::MiddleRight).setColor(kSoft);
  // The icon's object is kept because buildRatePage passes it to LoadInter as moneyPar.
  parts.coinCounter = &b.image(m, "CoinIcon", {110, 0}, {56, 56}, kGold).object();
  ui::Text& coin = b.label(m, "Coin", "0", 60, {250, 0}, {200, 80}, TextAnchor::MiddleLeft);
  coin.setColor(kGold);
  parts.coin = &coin;
}

// The next-song card (a frame whose content slides in from the left) and the gift bar's
// container above it, which unfolds.
void buildCardAndGift(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  // Two rects on purpose: the frame stays in place and only its content starts at kCardOutX. The
  // root gets the frame as CD and the content as CDchild.
  SceneObject& frame = b.element(canvas, "CD", {0, -330}, {900, 280});
  parts.card = &ui::rectOf(frame);
  ui::Image& card = b.image(frame, "CDchild", {kCardOutX, 0}, {900, 280}, kDusk);
  card.object().addComponent<ui::Outline>().setEffectColor(faded(kPink, 0.7f));
  parts.cardContent = &ui::rectOf(card.object());
  SceneObject& c = card.object();
  b.localisedLabel(c, "UpNext", "Result_NextSong", 36, {60, 100}, {520, 56}, TextAnchor::MiddleLeft).setColor(kSoft);
  ui::Image& cover = b.image(c, "CoverFrame", {-310, 0}, {220, 220}, faded(kNeon, 0.9f));
  auto& fm = b.element(cover.object(), "fm", {0, 0}, {200, 200}).addComponent<ui::RawImage>();
  fm.setColor(kDusk);
  auto& music = c.addComponent<ResultMusic>();
  music.fm = &fm;
  // rollingName sets both pointers before they are used below.
  ui::Text* name = nullptr;
  ui::Text* singer = nullptr;
  music.nameRoll = &rollingName(b, c, "MusicName", 54, {60, 35}, {520, 80}, name);
  music.singerRoll = &rollingName(b, c, "SingerName", 38, {60, -30}, {520, 60}, singer);
  name->setColor(engine::Color{1, 1, 1, 1});
  singer->setColor(kSoft);
  music.musicName = name;
  music.singerName = singer;
  music.level = &b.label(c, "Level", "", 36, {-60, -95}, {200, 56}, TextAnchor::MiddleLeft);
  ui::Image& play = b.image(c, "Play", {300, -90}, {90, 90}, kNeon);
  b.label(play.object(), "Icon", ">", 56, {0, 0}, {90, 90}).setColor(kNight);
  music.play = &play.object().addComponent<ui::Button>();
  ui::Image& pause = b.image(c, "Pause", {300, -90}, {90, 90}, kNeon);
  b.label(pause.object(), "Icon", "||", 48, {0, 0}, {90, 90}).setColor(kNight);
  music.pause = &pause.object().addComponent<ui::Button>();
  // Play and pause lie on the same spot, so one of them has to be hidden; the card starts out
  // showing pause.
  play.object().setActive(false);
  ui::Image& heart = b.image(c, "Love", {390, 100}, {64, 64}, kTrack);
  heart.transform().setLocalEulerAngles({0, 0, 45});
  music.love = &heart;
  music.setLove = &heart.object().addComponent<ui::Button>();
  // The heart was created in the noLove colour, so it reads as not marked until ResultMusic sets
  // it.
  music.yesLove = kPink;
  music.noLove = kTrack;
  parts.card_ = &music;

  SceneObject& gift = b.element(canvas, "GiftBar", {0, -110}, {900, 100});
  // Height scale 0 folds the whole bar flat, children included. Setting y back to 1 unfolds it
  // without moving anything.
  gift.transform().setLocalScale({1, 0, 1});
  b.localisedLabel(gift, "GiftTitle", "Result_Gift", 36, {-300, 0}, {280, 60}, TextAnchor::MiddleLeft).setColor(kSoft);
  SceneObject& bar = b.element(gift, "AwardSlider", {120, 0}, {560, 100});
  // Same place and size as the bar, so what is put under either container lines up with the other.
  SceneObject& reached = b.element(gift, "AlreadyAward", {120, 0}, {560, 100});
  auto& slider = bar.addComponent<AwardSlider>();
  slider.parentAlready = &reached;
  // Grey marks what is not reached, neon what is reached, and gold is set aside for the last
  // award.
  slider.awardNo = kTrack;
  slider.lineNo = kTrack;
  slider.awardYes = kNeon;
  slider.lineYes = kNeon;
  slider.awardLast = kGold;
  parts.slider = &slider;
}

// Next, with its glow pulsing behind it, rises from below; the return button waits hidden.
void buildButtons(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  // Created before Next so that it is drawn behind it.
  ui::Image& glow = b.image(canvas, "NextBG", {0, kNextOutY}, {620, 150}, faded(kPink, 0.45f));
  auto& light = glow.object().addComponent<MonoGameResultNextButtonLightEffect>();
  light.animTime = 1.2f;
  // At full pulse the glow is 150 × 1.3 = 195 high. Resting at -577, its top reaches -479.5, just
  // below the card's lower edge at -470.
  light.targetScale = {1.2f, 1.3f, 1};  // stays clear of the card above
  parts.nextBGT = &ui::rectOf(glow.object());
  ui::Image& next = b.image(canvas, "Next", {0, kNextOutY}, {620, 150}, kPink);
  addGlow(next, 8);
  parts.nextT = &ui::rectOf(next.object());
  parts.next = &next.object().addComponent<ui::Button>();
  // The root gives this label its language key.
  ui::Text& label = b.label(next.object(), "NextText", "", 64, {0, 0}, {600, 140});
  parts.nexttext = &label.object();

  ui::Image& back = b.image(canvas, "ButtonReturn", {0, -790}, {440, 110}, faded(kTrack, 0.95f));
  back.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.7f));
  b.localisedLabel(back.object(), "Text", "Result_Back", 46, {0, 0}, {420, 100}).setColor(kSoft);
  parts.back = &back.object().addComponent<ui::Button>();
}

// The result screen's templates: the rating page's flying coin and the celebration's arrows.
void registerResultTemplates(engine::World& world) {
  world.templates().add(kCoinTemplate, [](SceneObject& root) {
    ui::rectOf(root).setSizeDelta({48, 48});
    root.addComponent<ui::Image>().setColor(kGold);
  });
  // Both arrow keys get the same plain bar, so the template itself gives no direction.
  for (const char* arrow : {UnLockAnimPanel::kRightArrow, UnLockAnimPanel::kLeftArrow}) {
    world.templates().add(arrow, [](SceneObject& root) {
      ui::rectOf(root).setSizeDelta({120, 70});
      root.addComponent<ui::Image>().setColor(kNeon);
    });
  }
}

// The celebration of a completed gift bar: closed until the bar opens it.
UnLockAnimPanel& buildUnlockPanel(UiBuilder& b, SceneObject& canvas) {
  SceneObject& panel = b.stretched(canvas, "UnLockAnimPanel");
  panel.addComponent<ui::Image>().setColor(kVeil);
  // The group covers the panel and everything under it, so UnLockAnimPanel can fade the
  // celebration through one component.
  auto& group = panel.addComponent<ui::CanvasGroup>();
  auto& unlock = panel.addComponent<UnLockAnimPanel>();
  unlock.cg = &group;
  SceneObject& arrows = b.element(panel, "Animjt", {0, 0}, {1080, 600});
  unlock.arrowParent = &arrows;
  // At x 700 and 220 wide, the inner edge is at 590, outside the 1080 wide arrow area; the left
  // arrow mirrors it. Both therefore start out of sight at the sides.
  unlock.jtrightbig = &ui::rectOf(b.image(arrows, "JtRightBig", {700, 147}, {220, 120}, faded(kNeon, 0.8f)).object());
  unlock.jtleftbig = &ui::rectOf(b.image(arrows, "JtLeftBig", {-700, 147}, {220, 120}, faded(kNeon, 0.8f)).object());
  ui::Image& picture = b.image(panel, "Img", {0, 147}, {360, 360}, kGold);
  addGlow(picture, 10);
  unlock.Img = &picture;
  unlock.En = &b.localisedLabel(panel, "TextEn", "Result_Gift", 72, {0, 520}, {900, 110}).object();
  unlock.Cn = &b.localisedLabel(panel, "TextCn", "Result_Gift", 72, {0, 520}, {900, 110}).object();
  unlock.ImgName = &b.label(panel, "ImgName", "", 48, {0, -120}, {900, 80});
  ui::Image& use = b.image(panel, "UseBtn", {0, -420}, {480, 130}, kPink);
  b.localisedLabel(use.object(), "Text", "Game_Set_Confirm", 54, {0, 0}, {460, 120});
  // Only created here. The click handlers for this button and for Close are added at the end of
  // buildGameResult.
  unlock.UseBtn = &use.object().addComponent<ui::Button>();
  ui::Image& close = b.image(panel, "Close", {420, 760}, {110, 110}, faded(kTrack, 0.95f));
  b.label(close.object(), "X", "X", 60, {0, 0}, {100, 100});
  unlock.Close = &close.object().addComponent<ui::Button>();
  return unlock;
}

// The rating page, hidden: its stars (shrunk until a review succeeds), the confirm and the two
// close buttons, the coin the flight starts from, and the pool of flying coins.
LoadInter& buildRatePage(UiBuilder& b, SceneObject& canvas, const ResultParts& parts) {
  // LoadInter lives on its own object rather than on the page, so it stays active while the page
  // is hidden and can open it.
  auto& rate = b.world.createObject("LoadInter").addComponent<LoadInter>();
  SceneObject& page = b.stretched(canvas, "RatePage");
  page.addComponent<ui::Image>().setColor(kVeil);
  auto& group = page.addComponent<ui::CanvasGroup>();
  ui::Image& body = b.image(page, "Body", {0, 60}, {900, 820}, kDusk);
  body.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.8f));
  SceneObject& d = body.object();
  ui::Text& title = b.localisedLabel(d, "Title", "Set_RateUs", 72, {0, 300}, {820, 110});
  title.setColor(kNeon);
  addGlow(title);
  // Five stars at x -300 to 300 in steps of 150, each at 0.7 of its size so there is room to grow.
  for (int i = 0; i < 5; ++i) {
    ui::Image& star = b.image(d, "Star" + std::to_string(i), {static_cast<float>(i - 2) * 150, 140}, {110, 110}, kGold);
    star.transform().setLocalEulerAngles({0, 0, 45});
    star.transform().setLocalScale({0.7f, 0.7f, 1});
    rate.stars.emplace_back(&star);
  }
  ui::Image& reward = b.image(d, "RateCoinImg", {-60, -20}, {70, 70}, kGold);
  b.label(d, "RateCoin", "+200", 60, {80, -20}, {220, 80}, TextAnchor::MiddleLeft).setColor(kGold);
  ui::Image& confirm = b.image(d, "ConfirmBtn", {0, -200}, {520, 140}, kPink);
  b.localisedLabel(confirm.object(), "Text", "Set_RateUs", 56, {0, 0}, {500, 130});
  ui::Image& later = b.image(d, "CloseBottom", {0, -340}, {360, 90}, faded(kTrack, 0.95f));
  b.localisedLabel(later.object(), "Text", "Game_Set_Confirm", 42, {0, 0}, {340, 80}).setColor(kSoft);
  ui::Image& close = b.image(d, "Close", {390, 350}, {90, 90}, faded(kTrack, 0.95f));
  b.label(close.object(), "X", "X", 52, {0, 0}, {90, 90});
  // The pool is a sibling of the page, created after it: coins are drawn over the page and do not
  // vanish when the page is hidden.
  SceneObject& coins = b.stretched(canvas, "CoinPool");
  auto& pool = coins.addComponent<Vantor::CoinPool>();
  // Just a template key, so registerResultTemplates must have run before the pool makes its first
  // coin.
  pool.Prefab = kCoinTemplate;

  rate.ratePage = &page;
  rate.pageGroup = &group;
  rate.ConfirmBtn = &confirm.object().addComponent<ui::Button>();
  rate.CloseBottom = &later.object().addComponent<ui::Button>();
  rate.Close = &close.object().addComponent<ui::Button>();
  rate.RateCoinImg = &reward;
  rate.coinP = &pool;
  // Set only if buildScorePanel has already run; otherwise moneyPar keeps its default.
  if (parts.coinCounter) rate.moneyPar = &ui::rectOf(*parts.coinCounter);
  page.setActive(false);
  return rate;
}

// The car's two moves: a hop with a full turn after a win, a sagging wobble after a loss.
std::shared_ptr<const engine::AnimatorController> carMoves() {
  using engine::AnimatedProperty;
  // Wraps a list of keys into a curve for one property, leaving the two text fields blank in each
  // case.
  auto curve = [](AnimatedProperty property, std::vector<engine::Keyframe> keys) {
    return engine::PropertyCurve{"", property, engine::AnimationCurve(std::move(keys)), ""};
  };
  auto win = std::make_shared<engine::AnimationClip>();
  win->name = "win";
  win->length = 1.2f;
  // The hop peaks at 0.45 after 0.3 seconds and lands at 0.6, while the turn goes on to 1.2. The
  // turn's slopes of 300 equal 360 degrees / 1.2 seconds, so it runs at an even speed, and 360
  // leaves the car facing as it began.
  win->curves = {curve(AnimatedProperty::PositionY, {{0, 0}, {0.3f, 0.45f}, {0.6f, 0}, {1.2f, 0}}),
                 curve(AnimatedProperty::RotationY, {{0, 0, 0, 300}, {1.2f, 360, 300, 0}})};
  auto fail = std::make_shared<engine::AnimationClip>();
  fail->name = "fail";
  fail->length = 1.0f;
  // The swings shrink from -7 to 5 to -3 and end at 0. The dip returns to 0 as well, so the clip
  // finishes in the resting pose.
  fail->curves = {curve(AnimatedProperty::RotationZ, {{0, 0}, {0.2f, -7}, {0.45f, 5}, {0.7f, -3}, {1, 0}}),
                  curve(AnimatedProperty::PositionY, {{0, 0}, {0.3f, -0.12f}, {1, 0}})};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->defaultState = "idle";
  // Idle has no clip, so the car simply stands until a trigger fires.
  controller->states = {{"idle", nullptr, 1}, {"win", win, 1}, {"fail", fail, 1}};
  controller->parameters = {{"win", engine::ParameterKind::Trigger, 0}, {"fail", engine::ParameterKind::Trigger, 0}};
  // Each trigger leads to the state with its own name. There is no way back to idle, which is why
  // both clips have to end in the resting pose.
  controller->transitions = {{"", "win", {{"win"}}, false, 1}, {"", "fail", {{"fail"}}, false, 1}};
  return controller;
}

// Confetti around the car after a win, drawn with it into its texture.
engine::ParticleSystem& buildWinSparks(engine::World& world, SceneObject& rig) {
  // A child of the camera's rig, so the position is relative to that camera, 7.5 along its z axis.
  SceneObject& sparks = world.createObject("resultEff", &rig);
  sparks.transform().setLocalPosition({0, 0.9f, 7.5f});
  sparks.transform().setLocalEulerAngles({-90, 0, 0});
  // Needed for the sparks to show at all, because the car's camera draws this layer alone.
  sparks.setLayer(kCarLayer);
  auto& effect = sparks.addComponent<engine::ParticleSystem>();
  effect.settings.playOnAwake = false;
  effect.settings.looping = true;
  effect.settings.duration = 1.5f;
  effect.settings.startLifetime = 1.4f;
  effect.settings.startSpeed = 3.5f;
  effect.settings.startSize = 0.16f;
  effect.settings.startColor = kGold;
  // Together with the burst below, each 1.5 second loop emits 40 sparks at once and about 60 more
  // over its length.
  effect.settings.emissionRate = 40;
  effect.settings.bursts = {{0.0f, 40}};
  effect.settings.coneAngle = 40;
  effect.settings.gravity = 4;
  effect.settings.radius = 1.2f;
  // Inactive, and with playOnAwake off as well, so the effect has to be activated and then played.
  sparks.setActive(false);
  return effect;
}

// The car of the run, drawn by its own camera into a texture that the page shows between its
// layers (over the backdrop, under the panels); it slides in from the right.
struct CarView {
  // Plain pointers to objects that the world owns; the struct just carries them from buildCarView
  // to buildGameResult.
  SceneObject* cars = nullptr;
  engine::ParticleSystem* sparks = nullptr;
  SceneObject* shown = nullptr;
};

CarView buildCarView(UiBuilder& b, SceneObject& canvas) {
  // The same 760 by 400 as the image that shows it, so the car is not stretched.
  auto target = std::make_shared<engine::render::RenderTexture>(760, 400, "ResultCar");
  SceneObject& rig = b.world.createObject("CarView");
  // Moves the camera, light, car and sparks far above the origin in one step, as they are all
  // children of the rig.
  rig.transform().setPosition({0, 1000, 0});
  auto& camera = rig.addComponent<engine::Camera>();
  // Alpha 0 leaves the texture clear around the car, so the backdrop shows through.
  camera.settings.clearColor = faded(kNight, 0);
  camera.settings.cullingMask = 1u << kCarLayer;
  camera.settings.target = target;
  // The lower depth puts this camera ahead of the main one, so the canvas shows the car as drawn
  // in the same frame.
  camera.settings.depth = -1;
  camera.settings.fieldOfView = 32;  // close on the car
  SceneObject& light = b.world.createObject("CarLight", &rig);
  light.transform().setLocalEulerAngles({40, -20, 0});
  light.addComponent<engine::Light>().intensity = 1.2f;
  CarView view;
  // An empty parent; no model is created here. The root is given this object along with the car
  // keys and the model builder.
  view.cars = &b.world.createObject("cars", &rig);
  view.sparks = &buildWinSparks(b.world, rig);
  auto& shown = b.element(canvas, "RoleShow", {kCarOutX, kCarIn.y}, {760, 400}).addComponent<ui::RawImage>();
  // The image shares ownership of the texture with the camera, so it outlives the local pointer.
  shown.setTexture(engine::render::TextureRef(std::shared_ptr<const engine::render::RenderTexture>(target)));
  view.shown = &shown.object();
  return view;
}

}  // namespace

// Needs a world without these objects yet. The root component is created early but its fields are
// filled at the end, so all of them must be set before its first frame, when it lights the stars.
void buildGameResult(engine::World& world) {
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  auto& mainCamera = camera.addComponent<engine::Camera>();
  mainCamera.settings.clearColor = kNight;
  // All layers except the car's, so the car appears only through its texture.
  mainCamera.settings.cullingMask = ~(1u << kCarLayer);
  SceneObject& canvas = ui::createCanvas(world, "Canvas");
  canvas.addComponent<ui::GraphicRaycaster>();
  world.createObject("ResultManager").addComponent<ResultManager>();
  auto& root = world.createObject("GameResultScene").addComponent<Vantor::GameResultScene>();

  const PlayerCenter* player = PlayerCenter::Instance();
  // Without a PlayerCenter the screen is built as a loss instead of failing.
  const bool won = player && player->gameResult == Vantor::EnumDotData::win;
  // One key is enough to test, because registerResultTemplates adds the coin and both arrows
  // together.
  if (!world.templates().has(kCoinTemplate)) registerResultTemplates(world);
  // The built-in cars come with the run's templates; a result shown first registers them.
  if (!world.templates().has("Cars/car_0")) game::registerCarTemplates(world);
  UiBuilder b{world, engine::text::Font::loadDefault()};
  loading_look::buildBackdrop(b, canvas, -900);
  const CarView car = buildCarView(b, canvas);
  ResultParts parts;
  buildTitle(b, canvas, won);
  buildStars(b, canvas, parts);
  buildScorePanel(b, canvas, parts);
  buildCardAndGift(b, canvas, parts);
  buildButtons(b, canvas, parts);
  // The three overlays come after the page's own pieces so that they cover them; the rating page
  // is last and also needs the coin icon from parts.
  AwardPanel& award = buildAwardPanel(b, canvas);
  UnLockAnimPanel& unlock = buildUnlockPanel(b, canvas);
  LoadInter& rate = buildRatePage(b, canvas, parts);
  rate.roleShow = car.shown;

  root.cars = car.cars;
  root.carLayer = kCarLayer;
  // These keys have to be registered by now, which the check for the first car above takes care
  // of.
  root.carprefabs = {"Cars/car_0", "Cars/car_1", "Cars/car_2"};
  root.buildCarModel = game::buildCarModel;
  root.roleController = carMoves();
  root.resultEff = car.sparks;
  root.roleshow = &ui::rectOf(*car.shown);
  // roleneix and roleneiY are the resting place and rolewai is the waiting x, the same value
  // buildCarView used to place the view.
  root.roleneix = kCarIn.x;
  root.roleneiY = kCarIn.y;
  root.rolewai = kCarOutX;
  root.score = parts.score;
  root.newBest = parts.newBest;
  root.newBestImg = parts.newBestImg;
  root.coin = parts.coin;
  root.stars = parts.stars;
  root.starTs = parts.starTs;
  // From here on, each waiting position must be the constant its helper used to place the piece;
  // with another value the piece would jump when its slide begins.
  root.startY = kStarsOutY;
  root.scoreTrans = parts.scoreTrans;
  root.scoreTAnimX = kScoreOutX;
  root.money = parts.money;
  root.moneyY = -kMoneyOutY;
  root.next = parts.next;
  root.nexttext = parts.nexttext;
  root.nextT = parts.nextT;
  root.nextBGT = parts.nextBGT;
  // NEI is the height on screen and WAI the one below it, matching the car's fields above.
  root.nextTY_NEI = kNextInY;
  root.nextTY_WAI = kNextOutY;
  root.starLit = kGold;
  root.button_return = parts.back;
  root.CD = parts.card;
  root.CDchild = parts.cardContent;
  root.CDX = kCardOutX;
  root.resultMusic = parts.card_;
  root.award_slider = parts.slider;
  root.award_panel = &award;
  root.unlockpanel = &unlock;
  // The close button just closes, without running the pending action.
  unlock.Close->onClick.addListener(unlock, [&unlock] { unlock.CloseAnim(); });
  // The use button closes the celebration first and then runs actionWp. That may be unset, so it
  // is tested before the call.
  unlock.UseBtn->onClick.addListener(unlock, [&unlock] {
    unlock.CloseAnim();
    if (unlock.actionWp) unlock.actionWp();
  });
}

}  // namespace scenes
