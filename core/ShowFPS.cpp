/*
 * Measures the frame rate and runs the diagnostics overlay. onUpdate feeds GetFPS on every frame,
 * and while the overlay is closed it also advances the press clock and passes new touches to
 * OnPress. onGui draws the stored captions once isshow is set, and its buttons lead to Hide,
 * BackToHall and AppendIds.
 */
#include "core/ShowFPS.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/pool/ObjectPool.h"
#include "core/util/Rounding.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/overlay/GuiRichText.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

namespace {
constexpr std::string_view kLog = "devtools";
}

void ShowFPS::onCreate() {
  MonoSingleton::onCreate();
  world().markPersistent(object());
  const glm::vec2 screen(engine::RenderSystem::of(world()).renderer().screenSize());
  click_x = screen.x * 0.25f;
  click_y = screen.y / 7.0f;
  // A developer can have it open from the start (screenshots of the overlay use this).
  isshow = world().settings().getBool(kOpenSetting, false);
  fpslevel = "当前平台画质等级" + engine::RenderSystem::of(world()).quality().levelName();
}

void ShowFPS::RemoteTime(float seconds) { remote_time = fmt::format("云控加载时间{:.3f}", seconds); }

void ShowFPS::UseOrder(std::string_view listName) { use_order = std::string("使用顺序") + std::string(listName); }

void ShowFPS::OrderHead(std::string_view order) {
  order_head = std::string("云控开头两字母") + std::string(order.substr(0, 2));
}

void ShowFPS::onUpdate() {
  const float deltaTime = world().time().deltaTime();
  GetFPS(deltaTime);
  // The press clock stands still while the overlay is open, so time spent in it does not count
  // towards the gap between presses.
  if (isshow) return;
  timecount += deltaTime;
  const auto* input = world().service<engine::input::Input>();
  if (!input || input->touchCount() == 0) return;
  const engine::input::Touch& touch = input->touch(0);
  if (touch.phase != engine::input::TouchPhase::Began) return;
  // Input is y up from the bottom; the overlay is y down from the top.
  const float height = static_cast<float>(engine::RenderSystem::of(world()).renderer().screenSize().y);
  // On a screen 1080 high, a touch at y = 1000 becomes 80 from the top.
  OnPress({touch.position.x, height - touch.position.y});
}

void ShowFPS::GetFPS(float deltaTime) {
  // Scaled time: nothing is measured while the game is frozen.
  frameCount += 1;
  passedTime += deltaTime;
  // The second test prevents a division by zero when fpsByDeltatime is set to zero or less. With
  // the default of 1, 61 frames over 1.01 s give 60.396, sent as 60.4.
  if (passedTime < fpsByDeltatime || passedTime <= 0) return;
  realtimeFPS = core::RoundTenths(static_cast<float>(frameCount) / passedTime);
  passedTime = 0;
  frameCount = 0;
  EventCenter::Dispatch(EventEnum::FpsCalculate, realtimeFPS);
}

void ShowFPS::OnPress(glm::vec2 at) {
  clickTime = timecount;
  pos = at;
  timeGap = clickTime - lastTime;
  const bool inCorner = pos.x < click_x && pos.y < click_y;
  // A press after a long pause sets the count to 0, not 1, so opening usually takes eleven quick
  // presses: one to start and ten counted. A gap of 0, as when game time is frozen, also resets
  // the count.
  if (inCorner && timeGap > 0 && timeGap < waittime) {
    if (++count >= kPressesToOpen) {
      isshow = true;
      engine::log::info(kLog, "diagnostics overlay opened");
    }
  } else {
    count = 0;
  }
  lastTime = timecount;
}

void ShowFPS::Hide() {
  isshow = false;
  count = 0;
}

void ShowFPS::BackToHall() {
  ConfigCenter* config = config_center ? config_center.get() : ConfigCenter::Instance();
  if (!config) return;
  config->IsNewPlayer(false);
  // A count of 0 becomes 2 and 1 becomes 3, so it ends above 1; higher counts are left alone.
  if (const int played = config->Play_num(); played <= 1) config->Play_num(played + 2);
  // The pool is emptied before the hall scene is asked for.
  if (Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance()) pool->ClearPool();
  world().loadScene("Hall");
}

void ShowFPS::AppendIds() {
  if (!addIDtoName) return;
  if (appendSongIds) {
    appendSongIds();
  } else {
    engine::log::warn(kLog, "no song catalogue to append ids to");
  }
  // Cleared whether or not the append ran, which removes the button and keeps the ids from being
  // added twice.
  addIDtoName = false;
}

void ShowFPS::onGui() {
  if (!styled_) {
    sty.fontSize = 30;
    sty.textColor = engine::Color::white();
    styled_ = true;
  }
  if (!isshow) return;
  namespace gui = engine::gui;
  gui::overflowingLabel({140, 100, 100, 100}, fmt::format("常时统计{}", realtimeFPS), sty);
  gui::overflowingLabel({140, 150, 100, 100}, count_ID, sty);
  gui::overflowingLabel({140, 200, 100, 100}, fpslevel, sty);
  gui::overflowingLabel({140, 250, 100, 100}, remote_time, sty);
  gui::overflowingLabel({140, 300, 100, 100}, use_order, sty);
  gui::overflowingLabel({140, 350, 100, 100}, order_head, sty);
  // Hide only clears the flag, so the remaining buttons are still drawn in this pass.
  if (gui::button(BtnRect, BtnText, sty)) Hide();
  if (config_center) {
    if (gui::button(kBackRect, "返回大厅(跳过新手引导)", sty)) BackToHall();
  } else {
    // The search repeats on each pass until a ConfigCenter is found; the back button appears from
    // the next pass.
    config_center = world().findFirst<ConfigCenter>();
  }
  if (addIDtoName && gui::button(kAppendRect, "添加ID到歌名", sty)) AppendIds();
}
