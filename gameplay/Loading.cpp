/*
 * Runs the loading scene through callbacks, flags polled each frame and one routine. OnStart
 * begins an attempt: it draws the setup, sends the requests and starts LoadLevel. OnClip and
 * OnJson store what arrives and raise flags, which onUpdate turns into a single CreatePos call.
 * LoadLevel watches only the progress bar, so filling the bar is what lets the level start. Audio
 * and chart callbacks carry the number of their attempt and are ignored once attempt_ has moved
 * on.
 */
#include "gameplay/Loading.h"

#include "content/MusicCenter.h"
#include "content/MusicItem.h"
#include "core/ConfigCenter.h"
#include "core/PlayerCenter.h"
#include "engine/core/Log.h"
#include "engine/core/WallClockWaits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/JsonLoad.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/LevelRules.h"
#include "gameplay/LevelTuning.h"
#include "platform/DiVudAdedure.h"

#include <cmath>

using Vantor::DiVudAdedure;
using Vantor::DotType;
using Vantor::EnumDotData;
using Vantor::EnumDotEvent;
using Vantor::EnumDotItem;

namespace {

constexpr const char* kChannel = "loading";

bool pormel() { return DiVudAdedure::Instance()->DotT() == DotType::pormel; }

}  // namespace

// Cuts down to tenths instead of rounding: 3.27 s becomes 32.7, then 32, and is reported as 3.2.
float Loading::LoadingSeconds(double start, double end) {
  // The slack absorbs a sum of fixed steps landing a hair under a whole tenth.
  return static_cast<float>(std::floor((end - start) * 10.0 + 1e-9) / 10.0);
}

void Loading::UseContent(std::unique_ptr<LoadingContent> content) { content_ = std::move(content); }

// The generator keeps a reference to the random source, so a new source needs a new generator,
// whose lineBlockCount starts at 0 again.
void Loading::UseRandom(std::unique_ptr<RandomSource> random) {
  random_ = std::move(random);
  generator_ = std::make_unique<LevelGenerator>(*random_);
}

void Loading::onCreate() {
  instance_ = this;
  // Fills in only what UseContent and UseRandom have not already set.
  if (!content_) content_ = std::make_unique<MusicCenterContent>();
  if (!random_) UseRandom(std::make_unique<SeededRandom>(SeededRandom::For(world(), "level")));
}

void Loading::onDestroy() {
  // If another Loading has registered itself meanwhile, its entry must stay.
  if (instance_.get() == this) instance_.reset();
}

void Loading::onStart() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (pormel()) {
    analytics.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::进入关卡加载);
    analytics.DotEvent(EnumDotEvent::game_play_loading, EnumDotItem::view_state, EnumDotData::首帧);
  } else {
    analytics.DotEvent(EnumDotEvent::game_play_loading, EnumDotItem::view_state, EnumDotData::fast);
  }
  MusicCenter& music = *MusicCenter::Instance();
  if (music.RhythmList()) music.RhythmList()->clear();

  instance_ = this;
  if (NetRetry) {
    NetRetry->onClick.addListener(*this, [this] { OnRetry(); });
  } else {
    engine::log::error(kChannel, "LoadGame has no retry button");
  }
  song_ = music.musicItem;
  if (!song_) engine::log::error(kChannel, "no song to load: MusicCenter.musicItem is empty");
  // Read once per scene, so a retry plays by the same answer as the first attempt.
  isNewPlayer_ = ConfigCenter::Instance()->IsNewPlayer();
  // onStart runs once per scene; OnStart, which differs only in case, runs once per attempt.
  OnStart();
}

void Loading::OnStart() {
  // Raised before any request goes out, so that late answers to the previous attempt no longer
  // match.
  ++attempt_;
  starTime = world().time().time();
  InitData();
  if (song_) {
    // The cover carries no attempt number: song_ stays the same for the whole scene, so a late
    // cover is still the right one. The Ref guards against the controller being gone by then.
    content_->LoadCover(*song_, [self = engine::Ref<Loading>(this)](const LoadingContent::TexturePtr& texture) {
      if (!self || !self->fm || !texture) return;
      self->fm->setTexture(texture);
      self->fm->setColor(engine::Color::white());
    });
  }
  // The flags are cleared before the requests start; clearing them afterwards could wipe an answer
  // that came at once.
  isPosOk = false;
  isLoadClipOk = false;
  isLoadJsonOk = false;
  clipArrived = false;
  jsonArrived = false;
  LoadDownTask();
  // LoadDownTask has set the bar back to 0 by now. A routine started while the bar was still full
  // would enter the level straight away.
  startRoutine(LoadLevel());
}

// Without a song the answer is -1, which the rule draw treats like a song outside the list.
int Loading::SongIndex() const {
  const MusicCenter* music = MusicCenter::Instance();
  return song_ && music ? music->SongIndexOf(song_->musicId) : -1;
}

void Loading::InitData() {
  ConfigCenter& config = *ConfigCenter::Instance();
  config.RandomSplineComputer();
  const std::string_view exLevel = song_ ? std::string_view(song_->ex_level) : std::string_view();
  // nownandu goes in as the fallback and comes back as drawn; a song outside the list therefore
  // keeps its difficulty across retries.
  setup_ = LevelRules::InitLevel({SongIndex(), isNewPlayer_, exLevel}, nownandu, LevelTuning::From(config), *random_);
  nownandu = setup_.nownandu;
  config.blockStyles1 = setup_.blockStyles1;
  config.blockStyles2 = setup_.blockStyles2;
  // The speed is set here and again with the audio; posEndTime is filled in only by OnClip.
  setup_.playerSpeed = PlayerCenter::Instance()->playerSpeed;
}

// Writes the drawn difficulty back to nownandu, so GetMoveCount and GetHasLineMove answer for it
// afterwards. setup_ is not touched.
BlockRule Loading::GetGameRule(int idx) {
  const std::string_view exLevel = song_ ? std::string_view(song_->ex_level) : std::string_view();
  GameRule drawn =
      LevelRules::GetGameRule(idx, isNewPlayer_, exLevel, nownandu, LevelTuning::From(*ConfigCenter::Instance()));
  nownandu = drawn.nownandu;
  return std::move(drawn.rule);
}

// May advance the shared random source, so an extra call can change the draws that follow, the
// generator's included.
int Loading::GetMoveCount() {
  return LevelRules::GetMoveCount(nownandu, LevelTuning::From(*ConfigCenter::Instance()), *random_);
}

bool Loading::GetHasLineMove() const {
  return LevelRules::GetHasLineMove(nownandu, LevelTuning::From(*ConfigCenter::Instance()));
}

// Updates the looks in ConfigCenter only; the generator takes its looks from setup_.
void Loading::GetBoomAndBlockStyle() {
  ConfigCenter& config = *ConfigCenter::Instance();
  const LookPairs looks =
      LevelRules::GetBoomAndBlockStyle(song_ ? std::string_view(song_->ex_level) : "", LevelTuning::From(config));
  config.blockStyles1 = looks.blockStyles1;
  config.blockStyles2 = looks.blockStyles2;
}

void Loading::LoadDownTask() {
  // A tween left from the previous attempt would go on moving the bar after the reset.
  tw.kill();
  if (slider) {
    slider->setValue(0);
    // The creep ends at 0.7, short of the full bar LoadLevel waits for; only a finished layout
    // starts the rest.
    tw = engine::tween::value(*slider, kFirstStretch, kCreepTime);
  }
  if (!song_) return;

  const PlayerCenter& player = *PlayerCenter::Instance();
  const int launches = player.game_start_num;
  const int today = player.TodayPlayNum();
  // On the first launch one play today still counts as early, on later launches none does:
  // launches 1 and today 1 is early, launches 2 and today 1 is not.
  const bool earlyRun = (launches == 1 && today <= 1) || (launches > 1 && today <= 0);
  // Local copies replace the network only in an early run; otherwise a connection is required even
  // when the files are on the device.
  const bool canRequest = (earlyRun && content_->HasLocalCopies(*song_)) || content_->InternetReachable();
  if (!canRequest) {
    ReportNoNetwork();
    OpenNetErr();
    return;
  }
  const int attempt = attempt_;
  const engine::Ref<Loading> self(this);
  if (engine::WallClockWaits* waits = world().service<engine::WallClockWaits>()) {
    contentWait_ = waits->hold("the audio and chart of song '" + song_->musicId + "'");
  }
  // Both are marked before either request starts. Otherwise an immediate first answer would find
  // nothing else pending and end the wait too soon.
  clipPending_ = true;
  jsonPending_ = true;
  // The second callback handles failure and only settles the request; the panel is left to the
  // time-out in onUpdate.
  content_->LoadClip(
      *song_, [self, attempt](const engine::AudioClipPtr& clip) { if (self) self->OnClip(attempt, clip); },
      [self, attempt] { if (self) self->Settled(attempt, true); });
  content_->LoadJson(
      *song_, [self, attempt](const std::string& text) { if (self) self->OnJson(attempt, text); },
      [self, attempt] { if (self) self->Settled(attempt, false); });
}

void Loading::Settled(int attempt, bool clip) {
  // A late answer from an earlier attempt must not release the wait that the current one holds.
  if (attempt != attempt_) return;
  (clip ? clipPending_ : jsonPending_) = false;
  if (!clipPending_ && !jsonPending_) contentWait_.release();
}

void Loading::OnClip(int attempt, const engine::AudioClipPtr& clip) {
  // Settling comes first, so an answer without a usable clip also ends the wait.
  Settled(attempt, true);
  // Settled drops stale attempts only for itself, so the check is needed again before anything is
  // stored.
  if (attempt != attempt_) return;
  if (!clip) {
    engine::log::warn(kChannel, "song '{}': the audio came without a clip", song_->musicId);
    return;
  }
  MusicCenter& music = *MusicCenter::Instance();
  music.Nowclip(clip);
  const float speed = PlayerCenter::Instance()->playerSpeed;
  // The same speed goes into the end calculation and into setup_, so the generator measures the
  // road with the speed the end was worked out for.
  const AudioEnd end =
      LevelEnd::OnAudio(isNewPlayer_, music.newMusicLen, static_cast<float>(clip->lengthSeconds()), speed);
  music.Zlast = end.Zlast;
  setup_.posEndTime = end.posEndTime;
  setup_.playerSpeed = speed;
  isLoadClipOk = true;
  clipArrived = true;
}

void Loading::OnJson(int attempt, const std::string& text) {
  Settled(attempt, false);
  if (attempt != attempt_) return;
  auto notes = JsonLoad::ParseENJsonToObj(text);
  if (!notes) {
    engine::log::warn(kChannel, "song '{}': the chart does not parse; waiting for the time-out", song_->musicId);
    return;
  }
  // Each chart gets a new vector; CreatePos later writes the road spots and adds the bombs in
  // place.
  list = std::make_shared<std::vector<Rhythm>>(std::move(*notes));
  MusicCenter::Instance()->RhythmList(list);
  isLoadJsonOk = true;
  jsonArrived = true;
}

// Every early return leaves isPosOk false, so the bar never fills and the attempt runs into the
// time-out.
void Loading::CreatePos() {
  const ConfigCenter& config = *ConfigCenter::Instance();
  if (!config.spline_computer_level_use) {
    engine::log::error(kChannel, "no road to lay the level on; waiting for the time-out");
    return;
  }
  if (!list) return;
  // Must wait until OnClip has put posEndTime into setup_, since that value decides where the note
  // walk stops.
  generator_->InitData(setup_);
  const auto result = generator_->CreatePos(*list, config.spline_computer_level_use->spline);
  if (!result) return;  // an empty chart: the generator has logged it
  MusicCenter::Instance()->stopIndex = result->stopIndex;
  isPosOk = true;
  engine::log::info(kChannel, "level of '{}' laid out on road '{}': {} notes ({} placed, {} bombs, {} moving)",
                    song_ ? song_->musicId : "", config.spline_computer_level_use->name, list->size(),
                    result->placed, result->bombs, result->moves);
}

void Loading::UpdataUI() {
  if (!slider || !loadValue) return;
  // Rounds halves up: 0.346 gives 34.6, then 35.1, and shows as 35%.
  const double percent = std::floor(static_cast<double>(slider->value()) * 100.0 + 0.5);
  loadValue->setText(std::to_string(static_cast<long long>(percent)) + "%");
}

void Loading::onUpdate() {
  if (isLoadJsonOk && isLoadClipOk) {
    // Consuming both flags before the call gives one layout per attempt, even when CreatePos
    // fails.
    isLoadJsonOk = false;
    isLoadClipOk = false;
    CreatePos();
  }
  if (isPosOk) {
    // Cleared at once, or the fill tween would be restarted on every frame.
    isPosOk = false;
    tw.kill();
    if (slider) tw = engine::tween::value(*slider, 1.0f, kFillTime);
  } else {
    UpdataUI();
  }

  if (!is_net_fail) loadTime += static_cast<float>(world().time().deltaTime());
  // isFail is never reset, so the report goes out once per scene, while is_net_fail is cleared by
  // a retry and lets the panel open again. The report has to come first because the next block
  // sets loadTime to 0.
  if (loadTime >= kTimeOut && !isFail) {
    isFail = true;
    ReportTimeOut();
  }
  if (loadTime >= kTimeOut && !is_net_fail) {
    is_net_fail = true;
    stopAllRoutines();
    loadTime = 0;
    OpenNetErr();
  }
}

void Loading::ReportTimeOut() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (!pormel()) {
    analytics.DotEvent(EnumDotEvent::game_play_loading, EnumDotItem::view_state, EnumDotData::loading_failed);
    return;
  }
  std::string detail;
  if (!clipArrived) detail = EnumName(EnumDotData::error_musicFail);
  if (!jsonArrived) {
    if (!detail.empty()) detail += ",";
    detail += EnumName(EnumDotData::error_JsonFail);
  }
  // With both missing, the two names are joined by a comma behind one colon. The detail stays
  // empty when both arrived but the layout failed, for example on an empty chart.
  if (!detail.empty()) detail = ":" + detail;
  engine::log::warn(kChannel, "loading timed out{}", detail);
  analytics.DotEvent(EnumDotEvent::game_play_loading, EnumDotItem::view_state,
                     std::string(EnumName(EnumDotData::加载错误)) + detail);
}

// Needs song_ to be set; LoadDownTask returns before this call when there is none.
void Loading::ReportNoNetwork() {
  engine::log::warn(kChannel, "no network and no local copy of song '{}'", song_->musicId);
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (pormel()) {
    analytics.DotEvent(EnumDotEvent::game_play_loading, EnumDotItem::view_state,
                       std::string(EnumName(EnumDotData::加载错误)) + ":无网络");
  } else {
    analytics.DotEvent(EnumDotEvent::game_play_loading, EnumDotItem::view_state, EnumDotData::loading_failed);
  }
}

void Loading::OpenNetErr() {
  tw.kill();
  contentWait_.release();  // the attempt is over; a retry waits anew
  if (!NetERR) {
    engine::log::error(kChannel, "LoadGame has no network-error panel");
    return;
  }
  NetERR->setActive(true);
  if (engine::SceneObject* body = NetERR->child(0)) {
    body->setActive(true);
    // A retry has shrunk the body to 0, so it must grow back each time the panel opens.
    engine::tween::scale(body->transform(), 1.0f, kPanelTime);
  }
}

void Loading::OnRetry() {
  // closing_ ignores further presses while the panel shrinks; without it each press would start
  // another attempt.
  if (closing_ || !content_->InternetReachable()) return;
  ++retryCount;
  closing_ = true;
  const auto reopen = [self = engine::Ref<Loading>(this)] {
    if (!self) return;
    if (self->NetERR && self->NetERR->activeSelf()) self->NetERR->setActive(false);
    self->closing_ = false;
    // Lets onUpdate count loadTime again.
    self->is_net_fail = false;
    // Downloads of the earlier attempt that still hang would be joined, not started again.
    if (self->song_) self->content_->CancelLoads(*self->song_);
    self->OnStart();
  };
  engine::SceneObject* body = NetERR ? NetERR->child(0) : nullptr;
  if (!body) {
    // With no body to shrink, no tween would ever call reopen, so it runs directly.
    reopen();
    return;
  }
  engine::tween::scale(body->transform(), 0.0f, kPanelTime).whenCompleted(reopen);
}

// Checks the bar once per frame. The fill to 1 begins only after CreatePos succeeds, so once the
// bar is full, Zlast and the sorted list are ready.
engine::Routine Loading::LoadLevel() {
  while (slider && slider->value() < 1.0f) co_await engine::wait::nextFrame();
  if (!slider) engine::log::error(kChannel, "LoadGame has no progress bar; entering the level");

  MusicCenter& music = *MusicCenter::Instance();
  ConfigCenter& config = *ConfigCenter::Instance();
  const float speed = PlayerCenter::Instance()->playerSpeed;
  // The layout sorts the list by time, so the last entry is the latest; an absent or empty list
  // counts as 0.
  const float lastNote = list && !list->empty() ? list->back().time : 0.0f;
  if (config.spline_computer_level_use) {
    config.level_end_len =
        LevelEnd::LevelEndLen(isNewPlayer_, music.Zlast, speed, lastNote, config.spline_computer_level_use->spline);
  }
  DiVudAdedure::Instance()->DoEventMultiple(
      EnumDotEvent::game_play_loading,
      {EnumDotItem::view_state, pormel() ? EnumDotData::尾帧 : EnumDotData::end, EnumDotItem::loading_time,
       LoadingSeconds(starTime, world().time().time())});
  world().loadScene("Game");
}
