/*
 * Turns a review request into at most one run of the stored success action, which is dropped when
 * the channel could not ask.
 */
#include "platform/ReviewInstance.h"

#include "engine/core/Log.h"
#include "platform/QuenorSdk.h"

namespace Vantor {
namespace {

bool askChannel() {
  if (!Quenor::QuenorSdk::HasInstance()) return false;
  Quenor::QuenorSdk::OpenNativeReview();
  return Quenor::QuenorSdk::Channel() == Quenor::AppChannel::Google;
}

}  // namespace

void ReviewInstance::OnReview() {
  const bool asked = review ? review() : askChannel();
  if (!asked) {
    engine::log::info("sdk", "the channel has no review prompt; the rating is not counted");
    onSuccess = nullptr;
    return;
  }
  OnSuccess();
}

void ReviewInstance::OnSuccess() {
  // Moved out and cleared before the call, so an action that stores a new onSuccess does not have
  // it wiped afterwards.
  std::function<void()> action = std::move(onSuccess);
  onSuccess = nullptr;
  if (action) action();
}

}  // namespace Vantor
