/*
 * Opens an SDL window with a GL context, hands its input out as plain events and paces its frames.
 * create() tries each context flavor in turn and keeps the first pair of window and context that
 * works, so a returned object holds both. Calls to GL, including the swap interval and the
 * description strings, come after that loop because they need a current context. pollEvents()
 * passes each SDL event through translateEvent(), and present() either leaves the timing to vsync
 * or sleeps until a stored deadline.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <glm/common.hpp>

#include <algorithm>
#include <thread>

namespace engine::platform {
namespace {

void setContextAttributes(GlFlavor flavor) {
  // SDL keeps these attributes globally and reads them when a window is created, so this runs
  // before each SDL_CreateWindow, and the reset clears what the previous flavor asked for.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  if (flavor == GlFlavor::Es30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
}

// glGetString returns null on failure; the placeholder keeps a null pointer out of the formatted
// description.
const char* glString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s != nullptr ? s : "?";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowSettings& settings) {
  // The game is portrait only; desktops ignore this.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error("window", "cannot start SDL video: {}", SDL_GetError());
    return nullptr;
  }
  // Made right after SDL started, so each later return, even a failed one, runs the destructor and
  // balances the init above.
  std::unique_ptr<SdlWindow> self(new SdlWindow());
  const glm::ivec2 size = glm::max(settings.size, glm::ivec2(1));
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  for (const GlFlavor flavor : {GlFlavor::Es30, GlFlavor::Core33}) {
    setContextAttributes(flavor);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, flags);
    if (window == nullptr) {
      log::warn("window", "no window for {}: {}", flavor == GlFlavor::Es30 ? "GL ES 3.0" : "GL 3.3", SDL_GetError());
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      log::warn("window", "no {} context: {}", flavor == GlFlavor::Es30 ? "GL ES 3.0" : "GL 3.3 core", SDL_GetError());
      // The window was made with this flavor's attributes, so the next attempt needs a new one.
      SDL_DestroyWindow(window);
      continue;
    }
    self->window_ = window;
    self->context_ = context;
    self->flavor_ = flavor;
    break;
  }
  if (self->window_ == nullptr) {
    log::error("window", "neither an OpenGL ES 3.0 nor a GL 3.3 core context is available");
    return nullptr;  // the destructor quits the video subsystem
  }

  // True only when vsync was asked for and the driver accepted it, since SDL returns 0 on success;
  // otherwise present() does the pacing.
  self->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!self->vsync_) SDL_GL_SetSwapInterval(0);
  self->targetFrameRate_ = settings.targetFrameRate;
  self->glDescription_ = fmt::format("{} | {} | {}", glString(GL_VERSION), glString(GL_RENDERER), glString(GL_VENDOR));
  log::info("window", "{}x{} {}, vsync {}", size.x, size.y, self->glDescription_, self->vsync_ ? "on" : "off");
  return self;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window. Either may be null when create() gave up.
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::vector<WindowEvent> SdlWindow::pollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (auto translated = translateEvent(event, windowSize())) {
      // The event carries window units, while renderers need pixels: on a display scaled by two, a
      // 540x960 window reports 1080x1920 here.
      if (translated->type == WindowEventType::Resized) translated->size = drawableSize();
      events.push_back(std::move(*translated));
    }
  }
  return events;
}

void SdlWindow::present() {
  SDL_GL_SwapWindow(window_);
  if (vsync_ || targetFrameRate_ <= 0) return;
  // Whole nanoseconds: 60 frames per second gives 16,666,666. The early return above keeps zero
  // and negative rates out of this division.
  const auto frame = std::chrono::nanoseconds(1'000'000'000 / targetFrameRate_);
  const auto now = std::chrono::steady_clock::now();
  // After a long stall start pacing afresh instead of rushing to catch up.
  if (nextFrame_ < now - frame) nextFrame_ = now;
  // Advancing the deadline by a fixed step, not from the time of waking, keeps small oversleeps
  // from adding up: a frame 3 ms late just gets a sleep 3 ms shorter.
  nextFrame_ += frame;
  std::this_thread::sleep_until(nextFrame_);
}

glm::ivec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void SdlWindow::setSize(glm::ivec2 size) { SDL_SetWindowSize(window_, std::max(size.x, 1), std::max(size.y, 1)); }

void SdlWindow::startTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace engine::platform
