/*
 * Puts a run's starting values into shared singletons and pauses it on focus changes. The start
 * hook writes to MusicCenter and PlayerCenter, sends a view event for one analytics type only,
 * then hides the banner. The focus handler works apart from it, reaching the page through the node
 * manager.
 */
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

namespace Vantor {

void GameScene::OnSceneCreate() { SceneState::OnSceneCreate(); }

void GameScene::OnSceneStart() {
  MusicCenter& music = *MusicCenter::Instance();
  // 1-based; 0 for a new player or a song that is not listed.
  music.music_level_id = ConfigCenter::Instance()->IsNewPlayer() ? 0 : music.NowSongIndex() + 1;
  PlayerCenter::Instance()->LevelRealTime = static_cast<float>(world().time().realtimeSinceStartup());
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::pormel) {
    analytics.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::关卡);
  }
  Quenor::QuenorSdk::Instance()->HideBanner();
}

// The argument is ignored, so both directions of a focus change take the same path. Each pointer
// is tested before use, so with no page present nothing happens.
void GameScene::onApplicationFocus(bool) {
  if (Quenor::QuenorSdk::Instance()->GetNativeFlag()) return;
  GameScriptNodeManager* nodes = GameScriptNodeManager::Instance();
  if (!nodes || !nodes->gameUiManager) return;
  if (nodes->gameUiManager->currentOpenView == ViewCode::GameUI && nodes->gameUI) nodes->gameUI->OnPauseGame();
}

}  // namespace Vantor
