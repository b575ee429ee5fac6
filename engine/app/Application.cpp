#include "engine/app/Application.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/overlay/ImGuiOverlay.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <system_error>

namespace engine {

Application::Application(LaunchOptions options) : options_(std::move(options)) {
  std::error_code error;
  std::filesystem::create_directories(options_.dataDir, error);
  if (error) log::error("app", "cannot create the data directory {}: {}", options_.dataDir.string(), error.message());
  world_.setDataDir(options_.dataDir);

  Settings& settings = world_.settings();
  settings.mergeFile(options_.dataDir / "settings.json", /*required=*/false);
  if (!options_.settingsFile.empty()) settings.mergeFile(options_.settingsFile, /*required=*/true);

  const std::string levelName = settings.getString("logLevel", "info");
  bool known = false;
  const log::Level level = log::parseLevel(levelName, &known);
  if (!known) log::warn("app", "unknown log level '{}'; using info", levelName);
  log::setLevel(known ? level : log::Level::Info);

  // Headless runs hear the game clock, so song positions are the same on every run.
  world_.addService<AudioSystem>(options_.headless ? AudioOutput::Virtual : AudioOutput::Real);

  loop_.stages().physics = [this] {
    if (PhysicsSystem* physics = world_.service<PhysicsSystem>()) physics->step();
  };
  loop_.stages().render = [this] { renderStage(); };
  loop_.stages().audio = [this] {
    if (AudioSystem* audio = world_.service<AudioSystem>()) audio->advance(world_.time().unscaledDeltaTime());
  };
}

Application::~Application() = default;

void Application::renderStage() {
  RenderSystem& render = RenderSystem::of(world_);
  if (!overlay_) {
    ImGuiOverlay::Options font;
    font.font = world_.settings().getString("overlay.font", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    overlay_ = std::make_unique<ImGuiOverlay>(font);
  }
  overlay_->beginFrame(glm::vec2(render.renderer().screenSize()), world_.time().unscaledDeltaTime(), {});
  world_.sendGui();
  render.renderFrame(overlay_->endFrame());
}

int Application::run(std::string_view firstScene) {
  const std::string_view scene = options_.scene.empty() ? firstScene : std::string_view(options_.scene);
  if (!world_.loadScene(scene)) return 1;
  if (!options_.headless) {
    log::warn("app", "this build has no window yet; running headless");
  }
  return runHeadless();
}

int Application::runHeadless() {
  // Without --frames a headless run still ends: at most an hour of game time by default.
  const uint64_t limit = options_.frames ? *options_.frames
                                         : static_cast<uint64_t>(std::max(1, world_.settings().getInt(
                                                                                "headless.maxFrames", 60 * 60 * 60)));
  uint64_t frames = 0;
  while (!world_.quitRequested()) {
    if (frames >= limit) {
      if (!options_.frames) log::warn("app", "headless run reached its limit of {} frames", limit);
      break;
    }
    loop_.runFrame(Time::kFixedStep);
    ++frames;
  }
  log::info("app", "stopped after {} frames", frames);
  return world_.exitCode();
}

}  // namespace engine
