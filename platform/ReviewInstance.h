#pragma once
// The review service both rate popups share: asks the channel for the store's review prompt
// and, when the channel could ask for it, runs the success action once and forgets it (so no
// popup of a finished scene is reached later).
#include "core/MonoSingleton.h"

#include <functional>

namespace Vantor {

class ReviewInstance : public MonoSingleton<ReviewInstance> {
 public:
  bool showRate = false;  // not used
  std::function<void()> onSuccess;
  // Shows the review prompt; true when the channel could ask for it. By default the SDK facade's
  // review operation, which only the Google channel carries to a prompt.
  std::function<bool()> review;

  void OnReview();
  void OnSuccess();
};

}  // namespace Vantor
