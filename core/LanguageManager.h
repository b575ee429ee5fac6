#pragma once
// The game's text language (being filled in).
#include "core/MonoSingleton.h"

class LanguageManager : public MonoSingleton<LanguageManager> {
 public:
  void Init() {}
};
