/*
 * Hands its three arguments unchanged to QuenorSdk and returns the number that gives back.
 */
#include "platform/SdkToast.h"

#include "platform/QuenorSdk.h"

namespace Quenor {

int SdkToast::Toast(const std::string& text, bool blocksRaycasts, float duration) {
  return QuenorSdk::ShowToast(text, blocksRaycasts, duration);
}

}  // namespace Quenor
