#pragma once
// The frame-rate meter and the hidden diagnostics overlay.
//
// Every frame it counts the frame and its game time; each full second of game time it sends the
// rate as EventEnum::FpsCalculate (the quality governor's only input). While the overlay is
// hidden it also sums game time and watches the primary pointer: a press in the top-left corner
// (the left quarter, the top seventh) less than 0.5 s after the previous press, anywhere, counts;
// any other press starts the count again; ten counted presses open the overlay. Press positions
// are taken into the overlay's own coordinates (top-left origin, y down) once, on the way in, so
// the corner and the overlay's rectangles are measured alike.
//
// The open overlay shows the rate, the region, the quality level and the remote-configuration
// facts the setters below fill, and three buttons: hide; back to the hall skipping the new-player
// start (offered once a ConfigCenter exists); and append each song's id to its name, once per
// process. The append changes the names in memory only, so everything that reads them until the
// app ends, analytics included, carries the changed names. The song catalogue sits above this
// layer: the boot hands the append in as `appendSongIds`.
#include "core/MonoSingleton.h"
#include "engine/overlay/ImmediateGui.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <string_view>

class ConfigCenter;

class ShowFPS : public MonoSingleton<ShowFPS> {
 public:
  // Each stores its caption followed by the value.
  void CountId(std::string_view id) { count_ID = std::string("当前地区") + std::string(id); }
  void RemoteTime(float seconds);                 // "云控加载时间" + seconds as "0.000"
  void UseOrder(std::string_view listName);       // "使用顺序" + the order list in use
  void OrderHead(std::string_view order);         // "云控开头两字母" + the order's first two letters

  // One frame of game time: counts it and, once a measurement is full, sends its rate.
  void GetFPS(float deltaTime);
  // A press of the primary pointer at `pos`, in overlay pixels (top-left origin, y down),
  // `timecount` seconds into the hidden overlay's clock.
  void OnPress(glm::vec2 pos);
  void Hide();
  void BackToHall();
  void AppendIds();

  float fpsByDeltatime = 1;  // seconds per measurement
  float passedTime = 0;
  int frameCount = 0;
  float realtimeFPS = 0;
  engine::gui::Style sty;
  glm::vec2 pos{0.0f};
  int count = 0;
  float waittime = 0.5f;
  float timecount = 0;
  float lastTime = 0;
  float clickTime = 0;
  float timeGap = 0;
  float click_x = 0;  // corner: x below this
  float click_y = 0;  // corner: y (down from the top) below this
  std::string BtnText = "隐藏检测界面(按钮)";
  bool isshow = false;
  engine::gui::Rect BtnRect{140, 420, 300, 50};
  std::string fpslevel;
  std::string count_ID;
  std::string remote_time;
  std::string use_order;
  std::string order_head;
  engine::Ref<ConfigCenter> config_center;
  bool addIDtoName = true;
  // Appends every catalogue song's id to its name (set by the boot).
  std::function<void()> appendSongIds;

  static constexpr int kPressesToOpen = 10;
  // The setting that opens the overlay at creation (off by default).
  static constexpr std::string_view kOpenSetting = "devtools.showOverlay";
  static constexpr engine::gui::Rect kBackRect{140, 510, 300, 50};
  static constexpr engine::gui::Rect kAppendRect{140, 690, 300, 50};

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onGui() override;

 private:
  bool styled_ = false;
};
