#include "core/CoinStarManager.h"

#include "core/SavedPrefs.h"

#include <algorithm>

namespace {

constexpr std::string_view kCoinKey = "coinNum";
constexpr std::string_view kStarKey = "starNum";

// Dead displays are dropped here, so the lists do not grow with every scene load.
void addOnce(std::vector<core::BoundAction>& list, core::BoundAction action) {
  std::erase_if(list, [](const core::BoundAction& each) { return !each.alive(); });
  if (std::find(list.begin(), list.end(), action) == list.end()) list.push_back(std::move(action));
}

// A display may register another while being told; it counts from the next change.
void notify(const std::vector<core::BoundAction>& list) {
  const std::vector<core::BoundAction> snapshot = list;
  for (const core::BoundAction& action : snapshot) action();
}

}  // namespace

void CoinStarManager::StartInit() {
  const core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  coinNum = prefs.getEncInt(kCoinKey, kStartCoins);
  starNum = prefs.getEncInt(kStarKey, 0);
}

void CoinStarManager::CoinNum(int value) {
  coinNum = value;
  core::SavedPrefs::of(world()).setEncInt(kCoinKey, value);
  notify(CallBackCoinNum);
}

void CoinStarManager::StarNum(int value) {
  starNum = value;
  core::SavedPrefs::of(world()).setEncInt(kStarKey, value);
  notify(CallBackStarNum);
}

void CoinStarManager::AddCoinCB(core::BoundAction action) { addOnce(CallBackCoinNum, std::move(action)); }

void CoinStarManager::AddStarCB(core::BoundAction action) { addOnce(CallBackStarNum, std::move(action)); }
