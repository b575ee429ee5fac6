#include "scenes/result/GameResultSceneBuilder.h"

#include "core/PlayerCenter.h"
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
#include "frontend/AwardSlider.h"
#include "frontend/GameResultScene.h"
#include "frontend/LoadInter.h"
#include "frontend/MonoRollingText.h"
#include "frontend/ResultMusic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "frontend/UnLockAnimPanel.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"
#include "scenes/game/CarTemplates.h"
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

struct ResultParts {
  engine::Ref<ui::Text> score;
  engine::Ref<SceneObject> newBest;
  engine::Ref<SceneObject> newBestImg;
  engine::Ref<ui::Text> coin;
  std::vector<engine::Ref<ui::Image>> stars;
  std::vector<engine::Ref<ui::RectTransform>> scoreTrans;
  engine::Ref<ui::Button> next;
  engine::Ref<SceneObject> nexttext;
  engine::Ref<ui::RectTransform> nextT;
  engine::Ref<ui::Button> back;
  engine::Ref<ui::RectTransform> card;
  engine::Ref<SceneObject> gift;
  engine::Ref<AwardSlider> slider;
  engine::Ref<SceneObject> coinCounter;
  engine::Ref<ResultMusic> card_;
};

// A name in a clipping window that rolls when it is too long for it.
MonoRollingText& rollingName(UiBuilder& b, SceneObject& parent, const std::string& name, int fontSize,
                             glm::vec2 centre, glm::vec2 window, ui::Text*& text) {
  SceneObject& view = b.element(parent, name + "View", centre, window);
  view.addComponent<ui::Image>().setColor(faded(kNight, 0.01f));
  view.addComponent<ui::Mask>();
  text = &b.label(view, name, "", fontSize, {0, 0}, {window.x, window.y}, TextAnchor::MiddleLeft);
  ui::rectOf(text->object()).setPivot({0, 0.5f});  // its x is its left edge
  auto& roll = view.addComponent<MonoRollingText>();
  roll.ViewRect = &ui::rectOf(view);
  roll.TextRect = &ui::rectOf(text->object());
  return roll;
}

const char* const kCoinTemplate = "Prefabs/rateCoin";
constexpr int kCarLayer = 9;

void buildTitle(UiBuilder& b, SceneObject& canvas, bool won) {
  ui::Text& title = b.localisedLabel(canvas, "Title", won ? "Result_Win" : "Result_Lose", 96, {0, 850}, {1000, 140});
  title.setColor(won ? kNeon : kPink);
  addGlow(title, 8);
}

// Three unlit stars in a row; the root lights and pulses the earned ones on its first frame.
void buildStars(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  SceneObject& row = b.element(canvas, "Stars", {0, 720}, {600, 160});
  for (int i = 0; i < 3; ++i) {
    ui::Image& star = b.image(row, "Star" + std::to_string(i), {static_cast<float>(i - 1) * 190, i == 1 ? 20 : 0},
                              {130, 130}, kStarOff);
    star.transform().setLocalEulerAngles({0, 0, 45});
    parts.stars.emplace_back(&star);
  }
}

// The score panel: this run's score with the new-best mark, then the coins earned.
void buildScorePanel(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  ui::Image& panel = b.image(canvas, "ScorePanel", {0, 120}, {900, 300}, kInk);
  panel.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.6f));
  parts.scoreTrans.emplace_back(&ui::rectOf(panel.object()));
  SceneObject& p = panel.object();
  b.localisedLabel(p, "ScoreTitle", "Result_Score", 44, {0, 100}, {800, 70}).setColor(kSoft);
  ui::Text& score = b.label(p, "Score", "0", 110, {0, 15}, {800, 130});
  score.setColor(Color{1, 1, 1, 1});
  addGlow(score, 6);
  parts.score = &score;
  ui::Image& mark = b.image(p, "NewBestImg", {330, 100}, {170, 64}, kPink);
  parts.newBestImg = &mark.object();
  ui::Text& best = b.localisedLabel(mark.object(), "NewBest", "Result_NewBest", 34, {0, 0}, {170, 64});
  parts.newBest = &best.object();
  mark.object().setActive(false);
  b.localisedLabel(p, "CoinTitle", "Result_Coin", 40, {-160, -100}, {420, 70}, TextAnchor::MiddleRight)
      .setColor(kSoft);
  parts.coinCounter = &b.image(p, "CoinIcon", {110, -100}, {56, 56}, kGold).object();
  ui::Text& coin = b.label(p, "Coin", "0", 64, {260, -100}, {220, 80}, TextAnchor::MiddleLeft);
  coin.setColor(kGold);
  parts.coin = &coin;
}

// The next-song card frame and the gift bar's container above it.
void buildCardAndGift(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  ui::Image& card = b.image(canvas, "CD", {0, -320}, {900, 300}, kDusk);
  card.object().addComponent<ui::Outline>().setEffectColor(faded(kPink, 0.7f));
  parts.card = &ui::rectOf(card.object());
  SceneObject& c = card.object();
  b.localisedLabel(c, "UpNext", "Result_NextSong", 36, {60, 110}, {520, 56}, TextAnchor::MiddleLeft).setColor(kSoft);
  ui::Image& frame = b.image(c, "CoverFrame", {-310, 0}, {230, 230}, faded(kNeon, 0.9f));
  auto& cover = b.element(frame.object(), "fm", {0, 0}, {210, 210}).addComponent<ui::RawImage>();
  cover.setColor(kDusk);
  auto& music = c.addComponent<ResultMusic>();
  music.fm = &cover;
  ui::Text* name = nullptr;
  ui::Text* singer = nullptr;
  music.nameRoll = &rollingName(b, c, "MusicName", 54, {60, 40}, {520, 80}, name);
  music.singerRoll = &rollingName(b, c, "SingerName", 38, {60, -30}, {520, 60}, singer);
  name->setColor(engine::Color{1, 1, 1, 1});
  singer->setColor(kSoft);
  music.musicName = name;
  music.singerName = singer;
  music.level = &b.label(c, "Level", "", 36, {-60, -100}, {200, 56}, TextAnchor::MiddleLeft);
  ui::Image& play = b.image(c, "Play", {300, -100}, {90, 90}, kNeon);
  b.label(play.object(), "Icon", ">", 56, {0, 0}, {90, 90}).setColor(kNight);
  music.play = &play.object().addComponent<ui::Button>();
  ui::Image& pause = b.image(c, "Pause", {300, -100}, {90, 90}, kNeon);
  b.label(pause.object(), "Icon", "||", 48, {0, 0}, {90, 90}).setColor(kNight);
  music.pause = &pause.object().addComponent<ui::Button>();
  play.object().setActive(false);
  ui::Image& heart = b.image(c, "Love", {390, 110}, {70, 70}, kTrack);
  heart.transform().setLocalEulerAngles({0, 0, 45});
  music.love = &heart;
  music.setLove = &heart.object().addComponent<ui::Button>();
  music.yesLove = kPink;
  music.noLove = kTrack;
  parts.card_ = &music;
  SceneObject& gift = b.element(canvas, "GiftBar", {0, -90}, {900, 110});
  b.localisedLabel(gift, "GiftTitle", "Result_Gift", 36, {-300, 0}, {280, 60}, TextAnchor::MiddleLeft).setColor(kSoft);
  SceneObject& bar = b.element(gift, "AwardSlider", {120, 0}, {560, 105});
  SceneObject& reached = b.element(gift, "AlreadyAward", {120, 0}, {560, 105});
  auto& slider = bar.addComponent<AwardSlider>();
  slider.parentAlready = &reached;
  slider.awardNo = kTrack;
  slider.lineNo = kTrack;
  slider.awardYes = kNeon;
  slider.lineYes = kNeon;
  slider.awardLast = kGold;
  parts.gift = &gift;
  parts.slider = &slider;
}

void buildButtons(UiBuilder& b, SceneObject& canvas, ResultParts& parts) {
  ui::Image& nextBg = b.image(canvas, "NextBG", {0, -620}, {620, 160}, kPink);
  addGlow(nextBg, 8);
  parts.nextT = &ui::rectOf(nextBg.object());
  parts.next = &nextBg.object().addComponent<ui::Button>();
  // The root gives this label its language key.
  ui::Text& label = b.label(nextBg.object(), "NextText", "", 64, {0, 0}, {600, 150});
  parts.nexttext = &label.object();

  ui::Image& back = b.image(canvas, "ButtonReturn", {0, -810}, {440, 110}, faded(kTrack, 0.95f));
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
  auto& group = panel.addComponent<ui::CanvasGroup>();
  auto& unlock = panel.addComponent<UnLockAnimPanel>();
  unlock.cg = &group;
  SceneObject& arrows = b.element(panel, "Animjt", {0, 0}, {1080, 600});
  unlock.arrowParent = &arrows;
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
  unlock.UseBtn = &use.object().addComponent<ui::Button>();
  ui::Image& close = b.image(panel, "Close", {420, 760}, {110, 110}, faded(kTrack, 0.95f));
  b.label(close.object(), "X", "X", 60, {0, 0}, {100, 100});
  unlock.Close = &close.object().addComponent<ui::Button>();
  return unlock;
}

// The rating page, hidden: its stars (shrunk until a review succeeds), the confirm and the two
// close buttons, the coin the flight starts from, and the pool of flying coins.
LoadInter& buildRatePage(UiBuilder& b, SceneObject& canvas, const ResultParts& parts) {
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
  SceneObject& coins = b.stretched(canvas, "CoinPool");
  auto& pool = coins.addComponent<Vantor::CoinPool>();
  pool.Prefab = kCoinTemplate;

  rate.ratePage = &page;
  rate.pageGroup = &group;
  rate.ConfirmBtn = &confirm.object().addComponent<ui::Button>();
  rate.CloseBottom = &later.object().addComponent<ui::Button>();
  rate.Close = &close.object().addComponent<ui::Button>();
  rate.RateCoinImg = &reward;
  rate.coinP = &pool;
  if (parts.coinCounter) rate.moneyPar = &ui::rectOf(*parts.coinCounter);
  page.setActive(false);
  return rate;
}

// The car of the run, drawn by its own camera into a texture that the page shows between its
// layers (over the backdrop, under the panels). Returns the car's parent.
SceneObject& buildCarView(UiBuilder& b, SceneObject& canvas, SceneObject*& view) {
  auto target = std::make_shared<engine::render::RenderTexture>(640, 380, "ResultCar");
  SceneObject& rig = b.world.createObject("CarView");
  rig.transform().setPosition({0, 1000, 0});
  auto& camera = rig.addComponent<engine::Camera>();
  camera.settings.clearColor = faded(kNight, 0);
  camera.settings.cullingMask = 1u << kCarLayer;
  camera.settings.target = target;
  camera.settings.depth = -1;
  SceneObject& light = b.world.createObject("CarLight", &rig);
  light.transform().setLocalEulerAngles({40, -20, 0});
  light.addComponent<engine::Light>().intensity = 1.2f;
  SceneObject& cars = b.world.createObject("cars", &rig);
  auto& shown = b.element(canvas, "RoleShow", {0, 470}, {640, 380}).addComponent<ui::RawImage>();
  shown.setTexture(engine::render::TextureRef(std::shared_ptr<const engine::render::RenderTexture>(target)));
  view = &shown.object();
  return cars;
}

}  // namespace

void buildGameResult(engine::World& world) {
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  auto& mainCamera = camera.addComponent<engine::Camera>();
  mainCamera.settings.clearColor = kNight;
  mainCamera.settings.cullingMask = ~(1u << kCarLayer);
  SceneObject& canvas = ui::createCanvas(world, "Canvas");
  canvas.addComponent<ui::GraphicRaycaster>();
  auto& root = world.createObject("GameResultScene").addComponent<Vantor::GameResultScene>();

  const PlayerCenter* player = PlayerCenter::Instance();
  const bool won = player && player->gameResult == Vantor::EnumDotData::win;
  if (!world.templates().has(kCoinTemplate)) registerResultTemplates(world);
  // The built-in cars come with the run's templates; a result shown first registers them.
  if (!world.templates().has("Cars/car_0")) game::registerCarTemplates(world);
  UiBuilder b{world, engine::text::Font::loadDefault()};
  loading_look::buildBackdrop(b, canvas, -900);
  SceneObject* carView = nullptr;
  SceneObject& cars = buildCarView(b, canvas, carView);
  ResultParts parts;
  buildTitle(b, canvas, won);
  buildStars(b, canvas, parts);
  buildScorePanel(b, canvas, parts);
  buildCardAndGift(b, canvas, parts);
  buildButtons(b, canvas, parts);
  UnLockAnimPanel& unlock = buildUnlockPanel(b, canvas);
  LoadInter& rate = buildRatePage(b, canvas, parts);
  rate.roleShow = carView;

  root.cars = &cars;
  root.carLayer = kCarLayer;
  root.carprefabs = {"Cars/car_0", "Cars/car_1", "Cars/car_2"};
  root.score = parts.score;
  root.newBest = parts.newBest;
  root.newBestImg = parts.newBestImg;
  root.coin = parts.coin;
  root.stars = parts.stars;
  root.scoreTrans = parts.scoreTrans;
  root.next = parts.next;
  root.nexttext = parts.nexttext;
  root.nextT = parts.nextT;
  root.nextTY_NEI = -620;
  root.nextTY_WAI = -1200;
  root.starLit = kGold;
  root.button_return = parts.back;
  root.CD = parts.card;
  root.resultMusic = parts.card_;
  root.awardContainer = parts.gift;
  root.initAwardSlider = [slider = parts.slider, won](int already, int max, std::function<void()> opener) {
    if (slider) slider->Init(already, max, won, std::move(opener));
  };
  root.openUnlockPanel = [panel = engine::Ref<UnLockAnimPanel>(&unlock)] {
    if (panel) panel->StartAnim();
  };
  unlock.Close->onClick.addListener(unlock, [&unlock] { unlock.CloseAnim(); });
  unlock.UseBtn->onClick.addListener(unlock, [&unlock, resultRoot = engine::Ref<Vantor::GameResultScene>(&root)] {
    unlock.CloseAnim();
    if (resultRoot && resultRoot->unlockActionWp) resultRoot->unlockActionWp();
  });
}

}  // namespace scenes
