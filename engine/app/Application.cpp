/*
 * Assembles the engine's services in a World and drives its frames. The constructor reads the
 * settings, decides between window and headless, registers the services and hooks the input,
 * physics, render and audio stages into the frame loop. run then loads a scene and repeats frames,
 * timed by the real clock with a window and by a fixed step without one. Service order matters, as
 * later ones use the renderer, the input or the headless decision made earlier.
 */
#include "engine/app/Application.h"

#include "engine/app/Settings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/WallClockWaits.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/host/HostService.h"
#include "engine/host/SimulatedHost.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/overlay/ImGuiOverlay.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace engine {

Application::Application(LaunchOptions options) : options_(std::move(options)) {
  std::error_code error;
  std::filesystem::create_directories(options_.dataDir, error);
  if (error) log::error("app", "cannot create the data directory {}: {}", options_.dataDir.string(), error.message());
  // A run killed mid-write (a download into the cache, say) leaves its temporary file behind.
  files::removeTemporaries(options_.dataDir);
  world_.setDataDir(options_.dataDir);

  Settings& settings = world_.settings();
  settings.mergeFile(options_.dataDir / "settings.json", /*required=*/false);
  if (!options_.settingsFile.empty()) settings.mergeFile(options_.settingsFile, /*required=*/true);

  const std::string levelName = settings.getString("logLevel", "info");
  bool known = false;
  const log::Level level = log::parseLevel(levelName, &known);
  if (!known) log::warn("app", "unknown log level '{}'; using info", levelName);
  log::setLevel(known ? level : log::Level::Info);

  // On success openWindow has already registered the RenderSystem, so the null one below is added
  // only for headless runs. A failed window sets the headless option too, so that the audio,
  // waiting and browser choices further down follow suit.
  if (!options_.headless && !openWindow()) {
    log::warn("app", "no window could be opened; running headless");
    options_.headless = true;
  }
  if (options_.headless) {
    world_.addService<RenderSystem>(world_, std::make_unique<render::NullRenderer>());
    world_.addService<WallClockWaits>(headlessWaitLimit(settings));
  }
  // Headless runs hear the game clock, so song positions are the same on every run.
  world_.addService<AudioSystem>(options_.headless ? AudioOutput::Virtual : AudioOutput::Real);
  // Registered before the UI system, which takes a reference to it.
  input::Input& input = world_.addService<input::Input>();
  input.setWindowSize(RenderSystem::of(world_).renderer().screenSize());
  ui::UiSystem& ui = world_.addService<ui::UiSystem>(world_, input);
  RenderSystem::of(world_).setUiSource([&ui](std::vector<render::UiBatch>& out) { ui.renderReusing(out); });
  // The desktop stands in for the phone's host, in a window and headless alike; only a window
  // run hands links to the system browser.
  world_.addService<HostService>(std::make_unique<SimulatedHost>(world_, /*openBrowser=*/!options_.headless));

  loop_.stages().input = [this] { inputStage(); };
  // The service is looked up every frame, so physics may be added after construction, and without
  // it the stage does nothing.
  loop_.stages().physics = [this] {
    if (PhysicsSystem* physics = world_.service<PhysicsSystem>()) physics->step();
  };
  loop_.stages().render = [this] { renderStage(); };
  loop_.stages().audio = [this] {
    if (AudioSystem* audio = world_.service<AudioSystem>()) audio->advance(world_.time().unscaledDeltaTime());
  };
}

// Defined here because the header only forward-declares the window and overlay types, and their
// unique_ptr members need the complete types to destroy them.
Application::~Application() = default;

bool Application::openWindow() {
  platform::WindowSettings settings;
  settings.targetFrameRate = world_.time().targetFrameRate();
  window_ = platform::SdlWindow::create(settings);
  if (!window_) return false;
  const auto dialect =
      window_->flavor() == platform::GlFlavor::Es30 ? render::GlDialect::Es300 : render::GlDialect::Core330;
  auto renderer = render::GlesRenderer::create(dialect, window_->drawableSize());
  if (!renderer) {
    // Without a renderer the window is of no use; dropping it makes hasWindow and run treat this
    // as a headless run.
    window_.reset();
    return false;
  }
  log::info("app", "window {}x{}, {}", window_->drawableSize().x, window_->drawableSize().y, window_->glDescription());
  world_.addService<RenderSystem>(world_, std::move(renderer));
  return true;
}

// Events pile up until the next input stage, which takes them all. They join after the window's
// events have been scaled, so their positions must already be in drawable pixels.
void Application::injectEvents(std::vector<platform::WindowEvent> events) {
  for (auto& event : events) injected_.push_back(std::move(event));
}

void Application::inputStage() {
  std::vector<platform::WindowEvent> events;
  if (window_) {
    events = window_->pollEvents();
    // Everything downstream works in drawable pixels; on a high-density screen those are
    // finer than the window's, so pointer positions are scaled to match.
    const glm::vec2 scale = glm::vec2(window_->drawableSize()) / glm::max(glm::vec2(window_->windowSize()), glm::vec2(1.0f));
    // A window of 800x600 with a drawable of 1600x1200 gives a scale of 2, so a click at (100, 50)
    // becomes (200, 100). The lower bound of 1 above avoids dividing by a zero window size.
    if (scale != glm::vec2(1.0f)) {
      for (platform::WindowEvent& event : events) {
        event.position *= scale;
        event.delta *= scale;
      }
    }
  }
  for (auto& event : injected_) events.push_back(std::move(event));
  injected_.clear();

  input::Input& input = *world_.service<input::Input>();
  for (const platform::WindowEvent& event : events) {
    switch (event.type) {
      case platform::WindowEventType::Quit: world_.requestQuit(0); break;
      case platform::WindowEventType::FocusGained:
        world_.sendApplicationFocus(true);
        if (auto* host = world_.service<HostService>()->as<SimulatedHost>()) host->onFocusRegained();
        break;
      case platform::WindowEventType::FocusLost: world_.sendApplicationFocus(false); break;
      case platform::WindowEventType::Minimized: world_.sendApplicationPause(true); break;
      case platform::WindowEventType::Restored: world_.sendApplicationPause(false); break;
      case platform::WindowEventType::Resized:
        RenderSystem::of(world_).renderer().setScreenSize(event.size);
        input.setWindowSize(event.size);
        break;
      default: break;
    }
  }
  // Comes after the loop above, so a resize in this batch has already reached the input's window
  // size. The UI goes last because it works on the input of this frame.
  input.beginFrame(events);
  world_.service<ui::UiSystem>()->processInput();
}

void Application::renderStage() {
  RenderSystem& render = RenderSystem::of(world_);
  // Created at the first render, so a font setting changed between construction and the first
  // frame still counts.
  if (!overlay_) {
    ImGuiOverlay::Options font;
    font.font = world_.settings().getString("overlay.font", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    overlay_ = std::make_unique<ImGuiOverlay>(font);
  }
  // The overlay works in window pixels from the top-left; the first finger is its pointer.
  const input::Input& input = *world_.service<input::Input>();
  const glm::vec2 screen(render.renderer().screenSize());
  OverlayPointer pointer;
  if (input.touchCount() > 0) {
    const input::Touch& touch = input.touch(0);
    // Input counts y up from the bottom, the overlay down from the top: on a screen 720 high, a
    // touch at y 700 lands at 20.
    pointer.position = {touch.position.x, screen.y - touch.position.y};
    // In the frame a touch ends, the position is still passed on but the pointer is up, so the
    // release happens where the finger was.
    pointer.down = touch.phase != input::TouchPhase::Ended && touch.phase != input::TouchPhase::Cancelled;
  } else if (input.mousePresent()) {
    pointer.position = {input.mousePosition().x, screen.y - input.mousePosition().y};
  }
  overlay_->beginFrame(screen, world_.time().unscaledDeltaTime(), pointer);
  // Must stay between beginFrame and endFrame, so that what the GUI handlers draw is part of the
  // overlay handed to renderFrame.
  world_.sendGui();
  render.renderFrame(overlay_->endFrame());
}

void Application::saveScreenshot() {
  if (options_.screenshot.empty()) return;
  // A failure is only logged; it does not change the exit code.
  std::optional<render::Image> image = RenderSystem::of(world_).renderer().readFrame();
  if (!image || !render::writePng(*image, options_.screenshot)) {
    log::error("app", "could not write the screenshot {}", options_.screenshot.string());
    return;
  }
  log::info("app", "screenshot {}", options_.screenshot.string());
}

uint64_t Application::headlessFrameLimit(const Settings& settings) {
  // 216000 frames, an hour at 60 a second.
  constexpr int kAnHour = 60 * 60 * 60;
  const int configured = settings.getInt("headless.maxFrames", kAnHour);
  if (configured < 1) {
    log::warn("settings", "setting 'headless.maxFrames' must be at least 1, not {}; using {}", configured, kAnHour);
    return kAnHour;
  }
  return static_cast<uint64_t>(configured);
}

void Application::step() {
  // The service exists only in headless runs. It settles before the frame, so that the frame can
  // use the finished work.
  if (WallClockWaits* waits = world_.service<WallClockWaits>()) waits->settle(world_.mainThread());
  loop_.runFrame(Time::kFixedStep);
}

std::chrono::milliseconds Application::headlessWaitLimit(const Settings& settings) {
  constexpr double kDefault = 60;  // beyond the HTTP client's own connect and idle time-outs
  double seconds = settings.getNumber("headless.waitSeconds", kDefault);
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(seconds >= 0)) {
    log::warn("settings", "setting 'headless.waitSeconds' must not be negative; using {}", kDefault);
    seconds = kDefault;
  }
  // Capping at a day, 86400000 ms, keeps a huge or infinite setting within the integer's range.
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(seconds, 86400.0) * 1000));
}

int Application::run(std::string_view firstScene) {
  const std::string_view scene = options_.scene.empty() ? firstScene : std::string_view(options_.scene);
  if (!world_.loadScene(scene)) return 1;

  // Without --frames a headless run still ends: at most an hour of game time by default.
  const uint64_t limit = options_.frames ? *options_.frames : window_ ? UINT64_MAX : headlessFrameLimit(world_.settings());
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  uint64_t frames = 0;
  // --frames takes precedence; otherwise a window run has no practical limit and a headless one
  // uses its setting. A limit of 0 runs no frame and so takes no screenshot.
  while (!world_.quitRequested() && frames < limit) {
    if (window_) {
      const Clock::time_point now = Clock::now();
      // The first frame has no previous one to measure from, so it uses the fixed step instead of
      // the time since just before the loop.
      loop_.runFrame(frames == 0 ? Time::kFixedStep : std::chrono::duration<double>(now - last).count());
      last = now;
    } else {
      step();
    }
    ++frames;
    // Repeats the loop's condition after the count has gone up, so it also notices a quit
    // requested during this very frame.
    const bool lastFrame = world_.quitRequested() || frames >= limit;
    if (lastFrame) saveScreenshot();  // before present: the GL back buffer still holds the frame
    if (window_) window_->present();
  }
  // Reaching --frames is an expected end and gives no warning. The handler runs before the exit
  // code is read below, so a code it sets is the one returned.
  if (!options_.frames && !window_ && frames >= limit && !world_.quitRequested()) {
    log::warn("app", "headless run reached its limit of {} frames in scene {}", limit, world_.activeSceneName());
    if (onFrameLimit_) onFrameLimit_(frames);
  }
  log::info("app", "stopped after {} frames", frames);
  return world_.exitCode();
}

}  // namespace engine
