#pragma once
// Marks the result screen: its instance is set at creation and reads as null once the screen
// has gone.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class ResultManager : public engine::Behaviour {
 public:
  [[nodiscard]] static ResultManager* Instance() { return instance.get(); }

 protected:
  void onCreate() override { instance = engine::Ref<ResultManager>(this); }

 private:
  static inline engine::Ref<ResultManager> instance;
};
