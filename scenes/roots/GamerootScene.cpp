/*
 * Boots the program: sets the frame rate, initialises the shared singletons one after another,
 * wires two developer tools to them and picks whether to leave the scene. Everything runs
 * synchronously inside the start hook, so each Init call has returned before the next begins. The
 * scene change is requested last, once all of those calls are done.
 */
#include "scenes/roots/GamerootScene.h"

#include "content/MusicCenter.h"
#include "core/CoinStarManager.h"
#include "core/ConfigCenter.h"
#include "core/LanguageManager.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "core/ShowFPS.h"
#include "core/Singleton.h"
#include "core/scene/PanelManager.h"
#include "core/util/FpsTool.h"
#include "core/util/GetPointPath.h"
#include "devtools/AppendSongIds.h"
#include "devtools/TzInGameNationalitySelect.h"
#include "devtools/TzInGameTimeScaleTool.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "gameplay/pages/InoutADManager.h"
#include "platform/QuenorSdk.h"

namespace Vantor {

void GamerootScene::OnSceneCreate() {
  SceneState::OnSceneCreate();
  world().time().setTargetFrameRate(60);
}

void GamerootScene::OnSceneStart() {
  FpsTool::Instance()->Init();
  Quenor::QuenorSdk::Instance()->InitSdk(nullptr, nullptr);
  Singleton<InoutADManager>::Instance().Init();
  PanelManager::Instance()->Init();
  ConfigCenter::Instance()->Init();
  MusicCenter::Instance()->Init();
  PlayerCenter::Instance()->Init();
  SoundManager::Instance()->Init();
  // The tool is optional in the scene. It receives the sound manager only after that manager's
  // Init has run.
  if (auto* timeScaleTool = world().findFirst<TzTools::TzInGameTimeScaleTool>()) {
    timeScaleTool->sound = SoundManager::Instance();
  }
  LanguageManager::Instance()->Init();
  CoinStarManager::Instance()->StartInit();
  [[maybe_unused]] GetPointPath* points = GetPointPath::Instance();
  // The overlay's append-id button reaches the catalogue, which sits above the overlay's layer.
  if (ShowFPS* overlay = ShowFPS::Instance()) {
    // The catalogue is looked up at each call instead of being captured, so a missing instance
    // makes the button do nothing.
    overlay->appendSongIds = [] {
      if (MusicCenter* music = MusicCenter::Instance()) devtools::AppendSongIds(*music);
    };
  }

  const auto* picker = world().findFirst<TzTools::TzInGameNationalitySelect>();
  // A scene without a picker counts as not being in test mode and moves on.
  if (!picker || !picker->isTestMode) {
    world().loadScene("LoadHall");
  } else {
    engine::log::info("boot", "country picker in test mode: staying in Gameroot");
  }
}

}  // namespace Vantor
