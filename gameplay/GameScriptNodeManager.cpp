/*
 * Publishes the hub on creation, gives the current song's id to the player data, schedules the
 * start page, and withdraws the hub on destruction. SetLow switches effect roots in place and
 * skips a root that is unset.
 */
#include "gameplay/GameScriptNodeManager.h"

#include "content/MusicCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "gameplay/GameUIManager.h"
#include "engine/tween/TweenManager.h"

void GameScriptNodeManager::onCreate() {
  instance = this;
  PlayerCenter* player = PlayerCenter::Instance();
  MusicCenter* music = MusicCenter::Instance();
  if (player && music && music->musicItem) player->SetLevelExpend(music->musicItem->musicId);
}

void GameScriptNodeManager::onStart() {
  // The start page opens a moment after the scene, once every page has taken its place.
  invoke(
      "OpenInit", 0.2,
      [] {
        if (GameUIManager* views = GameUIManager::Instance()) {
          views->OpenStartInit();
        } else {
          // OpenStartInit raises OpenInit itself, so this direct dispatch is needed only when no
          // view switcher exists.
          EventCenter::Dispatch(EventEnum::OpenInit);
        }
      },
      engine::InvokeOnDisable::Cancel);
}

void GameScriptNodeManager::onDestroy() {
  // A newer hub may already have taken the slot; clearing it unchecked would drop that one.
  if (instance.get() == this) instance.reset();
}

void GameScriptNodeManager::SetLow() {
  if (engine::SceneObject* effects = skilleff.get()) {
    for (size_t i = 0; i < effects->childCount(); ++i) {
      engine::SceneObject* child = effects->child(i);
      child->setActive(child->name() == "blockEff");
    }
  }
  if (skillImgEff) skillImgEff->setActive(false);
  if (perfectEff) perfectEff->setActive(false);
}
