// Window pictures of the hall (run under Xvfb by the hall.xvfb_screenshot_* tests, which check
// each picture; skipped without a display): the song list, the favourites tab with one
// favourite, a search result, the rate-for-coins popup, the car shop and the settings page in Chinese and in
// English.
#include "content/MusicCenter.h"
#include "core/SavedPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "frontend/HallCNManager.h"
#include "frontend/LevelChoose.h"
#include "frontend/NavigationBtn.h"
#include "frontend/SeachPage.h"
#include "frontend/SetBtnManager.h"
#include "platform/WXJiangli.h"
#include "support/WindowShot.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Step = std::pair<int, std::function<void(engine::World&)>>;

// Counts frames in the hall, runs each step at its frame, and ends the launch after the last.
class ShotScript : public engine::Behaviour {
 public:
  std::vector<Step> steps;
  int endFrame = 0;

 protected:
  void onUpdate() override {
    if (world().activeSceneName() != "Hall") return;
    ++frames_;
    for (const auto& [at, step] : steps) {
      if (at == frames_) step(world());
    }
    if (frames_ >= endFrame) world().requestQuit();
  }

 private:
  int frames_ = 0;
};

void shoot(const std::string& name, std::vector<Step> steps) {
  testing_support::ShootWindow("hall_" + name + ".png", "Hall", [&](engine::SceneObject& holder) {
    auto& script = holder.addComponent<ShotScript>();
    script.steps = std::move(steps);
    script.endFrame = 150;
  });
}

TEST(HallScreenshotTest, list) { shoot("list", {}); }

TEST(HallScreenshotTest, favourites) {
  shoot("favourites", {{60, [](engine::World& world) {
                          const MusicCenter& music = *MusicCenter::Instance();
                          core::SavedPrefs::of(world).setEncString(music.SongIDs.at(1) + "love", "yes");
                          world.findFirst<LevelChoose>()->toggles[3]->setIsOn(true);
                        }}});
}

TEST(HallScreenshotTest, search) {
  shoot("search", {{60, [](engine::World& world) { world.findFirst<LevelChoose>()->OnBtnClick5(); }},
                   {70, [](engine::World& world) {
                      const MusicCenter& music = *MusicCenter::Instance();
                      std::string word = music.FindItem(music.SongIDs.at(2))->musicName;
                      word = word.substr(0, word.find(' '));
                      for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                      world.findFirst<SeachPage>()->field->setText(word);
                    }}});
}

TEST(HallScreenshotTest, rate) {
  shoot("rate", {{60, [](engine::World&) { HallCNManager::Instance()->wxJiangli->object().setActive(true); }}});
}

// The settings page, chosen through its tab, in each language chosen through its dropdown.
void shootSettings(const std::string& name, int language) {
  shoot(name, {{60, [](engine::World& world) { world.findFirst<NavigationBtn>()->OnClickBtn(NavigationBtn::SET); }},
               {70, [language](engine::World& world) { world.findFirst<SetBtnManager>()->language->setValue(language); }}});
}

TEST(HallScreenshotTest, shop) {
  shoot("shop", {{60, [](engine::World& world) { world.findFirst<NavigationBtn>()->OnClickBtn(NavigationBtn::SHOP); }}});
}

TEST(HallScreenshotTest, settings_zh) { shootSettings("settings_zh", 0); }
TEST(HallScreenshotTest, settings_en) { shootSettings("settings_en", 1); }

}  // namespace
