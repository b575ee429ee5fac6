/*
 * Runs the result screen in phases. Creation takes what the finished run left behind, shows the
 * car, looks up the next gift, then settles counters, unlocks and the wallet; the start slides the
 * page in and plays the stars; a click leaves. Order matters in creation: playedItem_ is kept
 * before SameLogic puts the offered song into MusicCenter, and SameLogic must have chosen nextItem
 * before the song card gets it. Shortly afterwards UnlockTables draws the gift bar for the row
 * GetGift found and sets what the award panel will do. The ways out all pass through TakeExit, so
 * one wins.
 */
#include "frontend/GameResultScene.h"

#include "content/MusicCenter.h"
#include "core/AllTables.h"
#include "core/CoinStarManager.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/SetTextStr.h"
#include "core/SoundManager.h"
#include "core/TableException.h"
#include "core/assets/MyAAManager.h"
#include "core/pool/ObjectPool.h"
#include "core/tables/TableGameRows.h"
#include "core/util/StaticUtlis.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "frontend/AwardPanel.h"
#include "frontend/AwardSlider.h"
#include "frontend/MonoGameResultNextButtonLightEffect.h"
#include "frontend/ResultRoleAnim.h"
#include "frontend/ResultMusic.h"
#include "frontend/TableVec3.h"
#include "frontend/UnLockAnimPanel.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/WinCheck.h"
#include "platform/DiVudAdedure.h"
#include "platform/QuenorSdk.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Vantor {
namespace {

using Corvane::Excel2Json::Export::AllTables;
using Corvane::Excel2Json::Export::TableAwardGift;
using Corvane::Excel2Json::Export::TableException;

constexpr const char* kLog = "result";

DiVudAdedure* dots() { return DiVudAdedure::Instance(); }
// False when there is no analytics instance, so code behind a true answer uses dots() without a
// null check of its own.
bool scheme(DotType type) { return dots() && dots()->DotT() == type; }

std::string songName(const MusicItemPtr& item) { return item ? item->musicName : std::string(); }

}  // namespace

void GameResultScene::OnSceneCreate() {
  SceneState::OnSceneCreate();
  MusicCenter* music = MusicCenter::Instance();
  PlayerCenter* player = PlayerCenter::Instance();
  // Taken here because SameLogic later overwrites music->musicItem; the best score, the star
  // record and several reports still need the song that was played.
  playedItem_ = music ? music->musicItem : nullptr;
  wasNewPlayer_ = WinCheck::RunStartedAsNewPlayer();

  const double now = world().time().realtimeSinceStartup();
  // LevelRealTime serves as the start time up to here and as the run's length afterwards: a start
  // at 100 s and a result at 160 s leave 60. The subtraction must happen once per run and before
  // the report below reads it.
  if (player) player->LevelRealTime = static_cast<float>(now) - player->LevelRealTime;
  result = player && player->gameResult == EnumDotData::win;
  if (scheme(DotType::pormel)) {
    dots()->DoEventMultiple("level", {"level_id", music ? music->music_level_id : 0, "level_time",
                                      player ? player->LevelRealTime : 0.0f, "level_name", songName(playedItem_),
                                      "level_status", result ? "胜利" : "失败"});
  }
  SetCar();
  if (button_return) {
    button_return->onClick.addListener(*this, [this] { OnBackHall(); });
    // The button's own colour is remembered before it is hidden, because the delayed fade in
    // SameLogic ends on it.
    if (auto* image = button_return->object().getComponent<engine::ui::Image>()) returnColor_ = image->color();
    button_return->object().setActive(false);
  }
  GetGift();
  timenow = timefast = world().time().time();
  SameLogic();
  SetCoinScore();
  if (resultMusic) resultMusic->Init(nextItem);
  if (scheme(DotType::pormel)) dots()->DoEventMultiple("ue", {"view_show", result ? "胜利" : "失败"});
  if (result) {
    WinResult();
  } else {
    LoseResult();
  }
}

void GameResultScene::OnSceneStart() {
  OpenAnim();
  if (PlayerCenter* player = PlayerCenter::Instance()) player->TodayPlayNum(player->TodayPlayNum() + 1);
  StarAnim();
}

void GameResultScene::OnSceneUpdate() {
  SceneState::OnSceneUpdate();
  if (!canBeDoneLetLieIdle) return;
  timenow = world().time().time();
  if (const auto* input = world().service<engine::input::Input>(); input && input->touchCount() > 0) timefast = timenow;
  if (timenow - timefast > noInputtime) timefast = timenow;
}

void GameResultScene::OnSceneDestroy() {
  // Drops the delayed steps (the Next hold, the return button, the scene load) and the two stored
  // tweens, so that none of them acts on a scene being torn down.
  cancelInvoke();
  if (returnFade_.isActive()) returnFade_.kill();
  if (starSequence_.isActive()) starSequence_.kill();
}

namespace {

// Recursive, so the object itself and its whole subtree get the layer.
void setLayerBelow(engine::SceneObject& object, int layer) {
  object.setLayer(layer);
  for (size_t i = 0; i < object.childCount(); ++i) setLayerBelow(*object.child(i), layer);
}

}  // namespace

// Cars 0 to 2 are instantiated at once from carprefabs; any other index is requested by address
// and built when the answer comes. Both paths end in PlaceCar.
void GameResultScene::SetCar() {
  if (!cars) return;
  PlayerCenter* player = PlayerCenter::Instance();
  const int index = player ? player->CarIndex() : 0;
  if (index >= 0 && index < 3) {
    if (index >= static_cast<int>(carprefabs.size())) {
      engine::log::warn(kLog, "no built-in model for car {}", index);
      return;
    }
    if (engine::SceneObject* car = world().instantiate(carprefabs[static_cast<size_t>(index)], cars.get())) {
      PlaceCar(*car);
    }
    return;
  }
  MyAAManager* aa = MyAAManager::Instance();
  if (!aa) return;
  // Index 4 gives car_41.prefab: the 1 after the index is a fixed suffix.
  const std::string address = fmt::format("Assets/_A/Car/car_{}1.prefab", index);
  aa->RequestAA<nlohmann::json>(address, [self = engine::Ref<GameResultScene>(this), address](
                                             MyAAManager::Ptr<nlohmann::json> model) {
    // Until (unless) the model arrives the screen shows no car; nothing else waits for it.
    if (!model) {
      engine::log::warn(kLog, "car model {} did not load; no car on the result screen", address);
      return;
    }
    // The answer can come after the scene has gone, so the scene, the parent and the builder are
    // checked at that moment and not when the request is made.
    if (!self || !self->cars || !self->buildCarModel) return;
    if (engine::SceneObject* car = self->buildCarModel(*model, *self->cars)) self->PlaceCar(*car);
  });
}

void GameResultScene::PlaceCar(engine::SceneObject& car) {
  glm::vec3 pos{0, 0.6f, -6.5f};
  glm::vec3 rotate{8, 145, 0};
  glm::vec3 scale{1, 1, 1};
  // The values above stay in force when there is no table or the row lookup throws.
  if (const AllTables* tables = AllTables::Current(); tables && tables->CarTrans) {
    try {
      const auto& row = tables->FindTableCarTransById(7);
      pos = vec3Of(row.Pos, pos);
      rotate = vec3Of(row.Rotate, rotate);
      scale = vec3Of(row.Scale, scale);
    } catch (const TableException&) {
      engine::log::warn(kLog, "no car placement row 7; the default placement is used");
    }
  }
  // The placement goes on a pivot so that the car's own win and fail moves play around it.
  engine::SceneObject& pivot = world().createObject("Role", cars.get());
  // The position is negated on all three axes: the default (0, 0.6, -6.5) puts the pivot at (0,
  // -0.6, 6.5). Rotation and scale are used as they are.
  pivot.transform().setLocalPosition(-pos);
  pivot.transform().setLocalEulerAngles(rotate);
  pivot.transform().setLocalScale(scale);
  car.setParent(&pivot, false);
  // The car's own transform is made neutral (glm's quaternion takes w first, so this one is the
  // identity), which leaves the placement to the pivot alone.
  car.transform().setLocalPosition(glm::vec3(0));
  car.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  car.transform().setLocalScale(glm::vec3(1));
  if (roleController) car.getOrAddComponent<engine::Animator>().setController(roleController);
  car.getOrAddComponent<ResultRoleAnim>();
  // Must follow the parenting above, or the layer would reach the pivot without the car.
  setLayerBelow(pivot, carLayer);
  car.setActive(true);
}

// Null when the slider or its parent is missing; callers check before use.
engine::SceneObject* GameResultScene::GiftContainer() const {
  return award_slider ? award_slider->object().parent() : nullptr;
}

// Picks the lowest-numbered gift whose key is not yet set in the saved prefs. Ids are expected to
// run from 1 to the row count; a gap costs a warning and the search goes on. An empty giftId_
// means that no gift is pending, and UnlockTables then does nothing.
void GameResultScene::GetGift() {
  giftId_.reset();
  const AllTables* tables = AllTables::Current();
  const core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  if (tables && tables->AwardGift) {
    const int rows = static_cast<int>(tables->AwardGift->Data.size());
    for (int id = 1; id <= rows; ++id) {
      try {
        const TableAwardGift& gift = tables->FindTableAwardGiftById(id);
        if (prefs.getBool(gift.Key, false)) continue;
        giftId_ = id;
        giftKey_ = gift.Key;
        giftFinish_ = gift.Finish;
        giftIdx_ = gift.Idx;
        break;
      } catch (const TableException&) {
        engine::log::warn(kLog, "the gift table has no row {}; skipped", id);
      }
    }
  }
  if (!giftId_) {
    if (engine::SceneObject* container = GiftContainer()) container->setActive(false);
    // Without a gift bar the song card's frame moves to y -187 and keeps its x.
    if (CD) CD->setAnchoredPosition({CD->anchoredPosition().x, -187});
    return;
  }
  // One point short of the goal, for example Finish 5 with already_award 4. Next is locked for 2
  // s, which outlasts the 0.3 s before UnlockTables starts the bar, so the player cannot press it
  // before the bar has begun.
  if (giftFinish_ == prefs.getEncInt("already_award", 0) + 1 && next) {
    next->setInteractable(false);
    invoke("NextHold", kNextHoldTime, [this] {
      if (next) next->setInteractable(true);
    });
  }
}

// Chooses the offered song and brings the saved counters up to date. Without either manager it
// stops before all of that, so nextItem stays empty and Next gets no click listener.
void GameResultScene::SameLogic() {
  MusicCenter* music = MusicCenter::Instance();
  ConfigCenter* config = ConfigCenter::Instance();
  if (!music || !config) {
    engine::log::error(kLog, "the result needs the music and config managers");
    return;
  }
  if (result) {
    music->OldItem = playedItem_;
    nextItem = music->nextItem;
    config->Finished_Num(config->Finished_Num() + 1);
    // Tested for equality, so the asset manager is initialised at the win that brings the count to
    // 2 and not again at later ones.
    if (config->Finished_Num() == 2) {
      if (MyAAManager* aa = MyAAManager::Instance()) aa->Init();
    }
  } else {
    nextItem = playedItem_;
  }
  if (!nextItem) {
    // An empty catalogue has no next song: offer the one just played.
    engine::log::warn(kLog, "no next song; the played song is offered again");
    nextItem = playedItem_;
  }
  ComfirmMusicADOrFree();
  UpdataXJ();
  if (StaticUtlis::FloatIsZero(world().time().timeScale(), 20)) world().time().setTimeScale(1);
  const ScoreManager* scores = ScoreManager::Instance();
  // A run that scored 0 is not counted, so it does not bring the return button any closer.
  if (scores && scores->score != 0) config->Play_num(config->Play_num() + 1);
  if (config->Play_num() > 1 && button_return) {
    // The two delays add up: after 2 s the button is active but has alpha 0, and 2 s later a fade
    // of 0.5 s begins, so it is fully visible 4.5 s after this point.
    invoke("ReturnIn", kReturnActiveDelay, [this] {
      if (!button_return) return;
      button_return->object().setActive(true);
      auto* image = button_return->object().getComponent<engine::ui::Image>();
      if (!image) return;
      image->setColor({returnColor_.r, returnColor_.g, returnColor_.b, 0});
      returnFade_ = engine::tween::color(*image, returnColor_, kReturnFadeTime).delay(kReturnFadeDelay);
    });
  }
  music->musicItem = nextItem;
  if (ObjectPool* pool = ObjectPool::Instance()) pool->ClearPool();
  Quenor::QuenorSdk::HideBanner();
  if (scheme(DotType::shushu)) {
    int number = 0;
    // A one-based position in SongIDs: the first song reports 1. A new player's run, a missing
    // song or one that is not in the list reports 0.
    if (!wasNewPlayer_ && playedItem_) {
      const auto it = std::find(music->SongIDs.begin(), music->SongIDs.end(), playedItem_->musicId);
      if (it != music->SongIDs.end()) number = static_cast<int>(it - music->SongIDs.begin()) + 1;
    }
    dots()->DoEventMultiple("game_result", {"action", "view_show", "view_state", ResultName(), "music_name",
                                            songName(playedItem_), "music_number", number});
  }
  if (result && !wasNewPlayer_ && nextItem) core::SavedPrefs::of(world()).setEncString("old_win_id", nextItem->musicId);
  config->IsNewPlayer(false);
  // In effect a timer of 0.3 s, made of a 0.2 s delay and a 0.1 s tween, after which the gift is
  // handled.
  engine::tween::scale(transform(), 1.0f, 0.1f).delay(0.2f).whenCompleted([self = engine::Ref<GameResultScene>(this)] {
    if (self) self->UnlockTables();
  });
}

// Needs nextItem to be chosen already. The unlock is saved here, before any click, so the offered
// song stays unlocked even if the player goes back to the hall. Each call adds another listener to
// Next, so call it once per scene.
void GameResultScene::ComfirmMusicADOrFree() {
  if (nexttext) {
    auto* label = nexttext->getComponent<SetTextStr>();
    if (!label) label = &nexttext->addComponent<SetTextStr>();
    label->SettingKey("Result_Next");
  }
  if (nextItem) {
    core::SavedPrefs::of(world()).setBool(nextItem->musicId + "unlock", true);
    nextItem->unlockType = "Free";
  }
  if (next) next->onClick.addListener(*this, [this] { OnBtnNext(); });
}

// Pays out only the improvement over the song's saved star count. With 1 star saved and 3 earned
// now, 3 is saved and the wallet grows by 2; an equal or lower result changes nothing.
void GameResultScene::UpdataXJ() {
  ConfigCenter* config = ConfigCenter::Instance();
  const ScoreManager* scores = ScoreManager::Instance();
  if (!config || !scores || !playedItem_) return;
  // SameLogic raises Play_num after this call, so the current run is not in the count yet.
  if (config->Play_num() <= 0) return;
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const std::string key = playedItem_->musicId + "xj";
  const int old = prefs.getEncInt(key, 0);
  if (scores->starNum <= old) return;
  prefs.setEncInt(key, scores->starNum);
  if (CoinStarManager* wallet = CoinStarManager::Instance()) wallet->StarNum(wallet->StarNum() + scores->starNum - old);
}

void GameResultScene::SetCoinScore() {
  ScoreManager* scores = ScoreManager::Instance();
  if (!scores) return;
  if (score) score->setText(std::to_string(scores->score));
  if (coin) coin->setText(std::to_string(scores->getCoinNum));
  if (CoinStarManager* wallet = CoinStarManager::Instance()) wallet->CoinNum(wallet->CoinNum() + scores->getCoinNum);
  if (scheme(DotType::pormel)) {
    dots()->DoEventMultiple("obtain", {"name", "金币", "num", scores->getCoinNum, "scence", result ? "胜利" : "失败"});
  }
  if (!playedItem_) return;
  // Read before GetMyHighScore is called, so that nothing it may save can affect the comparison. A
  // score equal to the old best does not count as a new one.
  const int best = core::SavedPrefs::of(world()).getEncInt(playedItem_->musicId, 0);
  static_cast<void>(scores->GetMyHighScore(playedItem_->musicId, scores->score));
  const bool raised = scores->score > best;
  if (newBest) newBest->setActive(raised);
  if (newBestImg) newBestImg->setActive(raised);
}

// The miss rate is reported in thousandths, rounded down: 200 hits out of 300 give 100 / 300 *
// 1000, so 333. The cast to double keeps the division from being an integer one, which would give
// 0.
void GameResultScene::WinResult() {
  const ScoreManager* scores = ScoreManager::Instance();
  if (scheme(DotType::shushu) && scores) {
    // No notes laid out: nothing was missed.
    const int missProb = scores->hitMax > 0
                             ? static_cast<int>(std::floor(static_cast<double>(scores->hitMax - scores->hit) /
                                                           scores->hitMax * 1000.0))
                             : 0;
    dots()->DoEventMultiple("game_result",
                            {"miss_prob", missProb, "view_state", ResultName(), "music_name", songName(playedItem_)});
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::win, 1, false, 0);
}

void GameResultScene::LoseResult() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::fail, 1, false, 0);
}

// Called by the delayed tween in SameLogic. The bar is set up after a loss too, but the award
// panel's action is set after a win only.
void GameResultScene::UnlockTables() {
  if (!giftId_) return;
  // The bar is drawn after every result and advances only after a run that was not lost; a
  // completed bar opens the award panel.
  if (award_slider) {
    award_slider->Init(core::SavedPrefs::of(world()).getEncInt("already_award", 0), giftFinish_, result,
                       [self = engine::Ref<GameResultScene>(this)] {
                         if (self) self->OpenAwardPanel();
                       });
  }
  if (!result || !award_panel) return;
  // The first four characters of the gift's key choose the action. A weapon is granted through
  // SetWeaponByIndex, "Clot" and "face" get an empty action, and any other prefix leaves
  // awardAction as it was.
  const std::string prefix = giftKey_.substr(0, 4);
  if (prefix == "weap") {
    const int index = giftIdx_;
    award_panel->awardAction = [self = engine::Ref<GameResultScene>(this), index] {
      if (self) self->SetWeaponByIndex(index);
    };
  } else if (prefix == "Clot" || prefix == "face") {
    award_panel->awardAction = [] {};
  }
}

void GameResultScene::OpenAwardPanel() {
  if (award_panel) award_panel->Open();
}

// The flag is saved before anything is shown, so a second call for the same weapon returns early
// and starts no second celebration. Without an unlock panel the weapon is still granted.
void GameResultScene::SetWeaponByIndex(int index) {
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const std::string key = "weapon" + std::to_string(index);
  if (prefs.getBool(key, false)) return;
  prefs.setBool(key, true);
  if (!unlockpanel) return;
  unlockpanel->actionWp = [self = engine::Ref<GameResultScene>(this)] {
    if (!self) return;
    if (scheme(DotType::shushu)) {
      dots()->DoEventMultiple("game_result", {"action", "use_click", "music_name", songName(self->nextItem)});
    }
    // Has no effect if another way out was taken while the celebration was on screen.
    self->NextClick();
  };
  // The celebration shows the weapon just granted; its use button plays on.
  unlockpanel->StartAnim();
}

bool GameResultScene::TakeExit() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void GameResultScene::OnBtnNext() {
  if (!TakeExit()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioStop();
  if (scheme(DotType::pormel)) dots()->DoEventMultiple("ue", {"button", "开始游戏", "view_show", "胜利"});
  if (scheme(DotType::shushu)) {
    dots()->DoEventMultiple("game_result",
                            {"action", "playnext_click", "view_state", ResultName(), "music_name", songName(nextItem)});
  }
  LeaveForNext();
}

void GameResultScene::NextClick() {
  if (!TakeExit()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioStop();
  LeaveForNext();
}

void GameResultScene::LeaveForNext() {
  EventCenter::Dispatch(EventEnum::CloseResult);
  CloseAnim();
  // The delay of 0.3 s must stay longer than the 0.2 s slides in CloseAnim, or the scene would
  // change in the middle of them.
  invoke("LoadNext", kLeaveDelay, [this] { world().loadScene("LoadGame"); });
}

// Unlike the way to the next song, this one has no slide-out and loads at once. ResultID gets the
// offered song, which after a win can differ from the one just played.
void GameResultScene::OnBackHall() {
  if (!TakeExit()) return;
  if (scheme(DotType::pormel)) {
    dots()->DoEventMultiple("ue", {"button", "返回", "view_show", result ? "胜利" : "失败"});
  }
  if (MusicCenter* music = MusicCenter::Instance(); music && nextItem) music->ResultID = nextItem->musicId;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  world().loadScene("Hall");
}

// The tweens name end positions only, so the elements slide in from wherever the scene was built
// with them.
void GameResultScene::OpenAnim() {
  constexpr float t = 0.2f;
  for (const auto& rect : scoreTrans) {
    if (rect) engine::tween::anchorPosX(*rect, 0, t);
  }
  for (const auto& rect : starTs) {
    if (rect) engine::tween::anchorPosY(*rect, 50, t);
  }
  // The panel is put in place at once, without a tween: zero x offsets line its left and right
  // edges up with its anchors, while the vertical offsets are kept.
  if (award_panel) {
    engine::ui::RectTransform& panel = award_panel->M_RT();
    panel.setOffsetMin({0, panel.offsetMin().y});
    panel.setOffsetMax({0, panel.offsetMax().y});
  }
  if (money) engine::tween::anchorPosY(*money, 0, t);
  if (nextT) engine::tween::anchorPosY(*nextT, nextTY_NEI, t);
  if (nextBGT) {
    // The glow waits for the end of the slide, and the reference is checked again because the
    // button may be gone by then.
    engine::tween::anchorPosY(*nextBGT, nextTY_NEI, t).whenCompleted([glow = nextBGT] {
      if (!glow) return;
      if (auto* light = glow->object().getComponent<MonoGameResultNextButtonLightEffect>()) light->BeginAnim();
    });
  }
  if (CDchild) {
    engine::tween::anchorPosX(*CDchild, 0, t).whenCompleted([card = resultMusic] {
      if (card) card->OnCDGetInAnimComplete();
    });
  }
  if (engine::SceneObject* gift = GiftContainer()) engine::tween::scaleY(gift->transform(), 1, t);
  if (roleshow) engine::tween::anchorPos(*roleshow, {roleneix, roleneiY}, t);
}

void GameResultScene::CloseAnim() {
  constexpr float t = 0.2f;
  for (const auto& rect : scoreTrans) {
    if (rect) engine::tween::anchorPosX(*rect, scoreTAnimX, t);
  }
  for (const auto& rect : starTs) {
    if (rect) engine::tween::anchorPosY(*rect, startY, t);
  }
  if (money) engine::tween::anchorPosY(*money, moneyY, t);
  if (nextT) engine::tween::anchorPosY(*nextT, nextTY_WAI, t);
  if (nextBGT) engine::tween::anchorPosY(*nextBGT, nextTY_WAI, t);
  if (CDchild) engine::tween::anchorPosX(*CDchild, CDX, t);
  if (engine::SceneObject* gift = GiftContainer()) engine::tween::scaleY(gift->transform(), 0, t);
  if (roleshow) engine::tween::anchorPosX(*roleshow, rolewai, t);
  if (resultMusic) resultMusic->OnCDGoOutAnimStart();
}

// The particles belong to a win, but the stars follow the star count alone, whatever the result.
void GameResultScene::StarAnim() {
  if (result && resultEff) {
    resultEff->object().setActive(true);
    resultEff->play();
  }
  const ScoreManager* scores = ScoreManager::Instance();
  StarAnimTest(scores ? scores->starNum : 0);
}

// Lights the earned stars at once, then makes them swell to double size and shrink back one after
// another, 0.6 s a star: 3 stars take 1.8 s. A count outside 1 to 3 gives neither animation nor
// sound; the upper limit also keeps the index into kSounds in range.
void GameResultScene::StarAnimTest(int num) {
  static constexpr EnumSound kSounds[] = {EnumSound::oneStar, EnumSound::twoStar, EnumSound::threeStar};
  if (num < 1 || num > 3) return;
  engine::Sequence sequence = world().tweens().sequence(*this);
  for (int i = 0; i < num && i < static_cast<int>(stars.size()); ++i) {
    if (!stars[static_cast<size_t>(i)]) continue;
    stars[static_cast<size_t>(i)]->setColor(starLit);
    engine::Transform& t = stars[static_cast<size_t>(i)]->transform();
    sequence.append(engine::tween::scale(t, 2.0f, 0.3f));
    sequence.append(engine::tween::scale(t, 1.0f, 0.3f));
  }
  // Kept so that OnSceneDestroy can stop it if the player leaves early.
  starSequence_ = sequence.asTween();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(kSounds[num - 1], 1, false, 0);
}

std::string GameResultScene::ResultName() const { return result ? "win" : "lose"; }

}  // namespace Vantor
