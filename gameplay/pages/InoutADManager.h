#pragma once
// The app return: when the player comes back to the app it remembers the open in-run view,
// pauses the run, shows the native ad "inout" and, when the ad closes, brings that view back.
#include "core/Singleton.h"
#include "gameplay/GameUIManager.h"

class InoutADManager : public Singleton<InoutADManager> {
 public:
  static constexpr float kAdDelay = 0.2f;

  // The view open when the player came back; Null when none.
  ViewCode LastView = ViewCode::Null;

  // At boot: hooks OnInOutGame to the SDK's app-return notice.
  void Init();
  void OnInOutGame(const std::string& ignored = {});
  // The close of the native ad.
  void OnClosePause();
};
