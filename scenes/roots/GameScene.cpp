#include "scenes/roots/GameScene.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/PlayerCenter.h"
#include "engine/scene/World.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/GameUIManager.h"
#include "platform/DiVudAdedure.h"
#include "platform/QuenorSdk.h"

#include <algorithm>

namespace Vantor {

void GameScene::OnSceneCreate() { SceneState::OnSceneCreate(); }

void GameScene::OnSceneStart() {
  MusicCenter& music = *MusicCenter::Instance();
  if (ConfigCenter::Instance()->IsNewPlayer()) {
    music.music_level_id = 0;
  } else {
    const auto& ids = music.SongIDs;
    const auto it = std::find(ids.begin(), ids.end(), music.musicItem ? music.musicItem->musicId : std::string());
    music.music_level_id = it == ids.end() ? 0 : static_cast<int>(it - ids.begin()) + 1;
  }
  PlayerCenter::Instance()->LevelRealTime = static_cast<float>(world().time().realtimeSinceStartup());
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::pormel) {
    analytics.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::关卡);
  }
  Quenor::QuenorSdk::Instance()->HideBanner();
}

void GameScene::onApplicationFocus(bool) {
  if (Quenor::QuenorSdk::Instance()->GetNativeFlag()) return;
  GameScriptNodeManager* nodes = GameScriptNodeManager::Instance();
  if (!nodes || !nodes->gameUiManager) return;
  if (nodes->gameUiManager->currentOpenView == ViewCode::GameUI && nodes->gameUI) nodes->gameUI->OnPauseGame();
}

}  // namespace Vantor
