#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (the phone's code path), falling
// back to desktop GL 3.3 core when no ES context can be had. Works under Xvfb with Mesa's
// software rasteriser. Without vsync, present() paces frames to the target rate itself.
#include "engine/platform/WindowEvent.h"
#include "engine/render/GlShaders.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine::platform {

enum class GlFlavor { Es30, Core33 };

struct WindowSettings {
  std::string title = "Lanebeat";
  glm::ivec2 size{540, 960};  // portrait
  bool resizable = true;
  bool vsync = true;
  int targetFrameRate = 60;   // used when vsync is off or unavailable; <= 0 means unpaced
  bool hidden = false;        // for tools that only render off-screen
};

class SdlWindow {
 public:
  // Logs why and returns nothing when no window or GL context can be made.
  [[nodiscard]] static std::unique_ptr<SdlWindow> create(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Drains the SDL queue. Resizes are applied to drawableSize() before this returns.
  [[nodiscard]] std::vector<WindowEvent> pollEvents();
  // Shows the frame (swap), then waits for the target frame time if vsync is not doing it.
  void present();

  [[nodiscard]] GlFlavor flavor() const { return flavor_; }
  // What GlesRenderer::create needs for this context.
  [[nodiscard]] render::GlDialect glslDialect() const {
    return flavor_ == GlFlavor::Es30 ? render::GlDialect::Es300 : render::GlDialect::Core330;
  }
  [[nodiscard]] bool vsync() const { return vsync_; }
  [[nodiscard]] glm::ivec2 windowSize() const;
  [[nodiscard]] glm::ivec2 drawableSize() const;
  void setSize(glm::ivec2 size);
  void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  void startTextInput(bool on);
  [[nodiscard]] const std::string& glDescription() const { return glDescription_; }

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  GlFlavor flavor_ = GlFlavor::Es30;
  bool vsync_ = false;
  int targetFrameRate_ = 60;
  std::string glDescription_;
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine::platform
