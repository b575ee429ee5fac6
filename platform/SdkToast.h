#pragma once
// The SDK's toast entry point for game code: forwards to the facade, which reaches the channel
// (or ToastGUI without one). blocksRaycasts has no effect on this toast.
#include <string>

namespace Quenor {

class SdkToast {
 public:
  SdkToast() = delete;

  // Returns the toast's number.
  static int Toast(const std::string& text, bool blocksRaycasts, float duration);
};

}  // namespace Quenor
