#pragma once
// The hall's main song list on the recycling list beside it: the ids of a mode, the scroll
// position remembered per mode, the rows' appear animation, and at hall start the recommended
// preview (one song played in place as background music).
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "frontend/ListMode.h"
#include "frontend/LittleItem.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class MusicCenter;
class UIList;
namespace core {
class SavedPrefs;
}

class MusicContent : public engine::Behaviour {
 public:
  static constexpr float ENTRY_DELAY = 0.05f;

  // Set by the scene, handed to every row.
  LittleItem::Looks loveStyle{};
  LittleItem::Looks starStyle{};
  engine::Color lgChoose{};

  bool isPlayMusic = false;
  std::vector<std::string> ListIds;
  std::map<ListMode, int> lastidx;
  ListMode mode = ListMode::ALL;

  [[nodiscard]] UIList* musicList();
  void ChangeMode(ListMode next, const std::function<void()>& action = {});
  void OnListRefresh(int index, LittleItem& row);
  void TryPlayTJ();
  void Init();
  void NewCreateMusicItemUI();

  // The ids a mode lists, in display order.
  [[nodiscard]] static std::vector<std::string> IdsOf(ListMode listMode, const MusicCenter& music,
                                                      const core::SavedPrefs& prefs);
  // The song the hall recommends, if any (see TryPlayTJ).
  [[nodiscard]] static std::optional<std::string> RecommendedId(const MusicCenter& music,
                                                                const core::SavedPrefs& prefs, bool isPlayMusic);

 protected:
  void onStart() override { Init(); }

 private:
  engine::Ref<UIList> list_;
};
