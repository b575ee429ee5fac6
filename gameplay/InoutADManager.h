#pragma once
// Shows a native ad when the player comes back to the app. At boot it registers its app-return
// handler with the SDK.
#include "core/Singleton.h"

class InoutADManager : public Singleton<InoutADManager> {
 public:
  void Init();
  [[nodiscard]] int returnsSeen() const { return returnsSeen_; }

 private:
  int returnsSeen_ = 0;
};
