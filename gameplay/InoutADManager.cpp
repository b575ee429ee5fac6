/*
 * Counts app returns through an SDK callback that captures this, so the manager must outlive the
 * registration.
 */
#include "gameplay/InoutADManager.h"

#include "platform/QuenorSdk.h"

void InoutADManager::Init() {
  Quenor::QuenorSdk::Instance()->SetInOutCallback([this](const std::string&) { ++returnsSeen_; });
}
