#pragma once
// The immediate-mode overlay: one Dear ImGui context per World, fed with the window size, the
// frame time and the pointer, and turned into UI batches that any renderer draws over the frame
// (the null renderer counts them). Behaviours draw from onGui through engine/overlay/ImmediateGui.h.
//
// Per frame, in the render stage: beginFrame → World::sendGui() → endFrame.
// The context, its font atlas and the font file's copy are made when something first draws
// (the first helper call inside a frame), so a run that never draws with the overlay pays
// nothing for them.
#include "engine/render/Frame.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <vector>

struct ImGuiContext;

namespace engine {

struct OverlayPointer {
  glm::vec2 position{-1.0f, -1.0f};  // window pixels, top-left origin; negative: none
  bool down = false;
};

class ImGuiOverlay {
 public:
  struct Options {
    std::filesystem::path font;  // empty: the built-in font (ASCII only)
    float fontPixels = 32.0f;
    bool chinese = true;  // add the common Chinese glyphs of `font`
  };

  explicit ImGuiOverlay(Options options);
  ~ImGuiOverlay();
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  void beginFrame(glm::vec2 displaySize, float deltaSeconds, const OverlayPointer& pointer);
  // Ends the frame and returns its batches in screen pixels with the origin bottom-left.
  std::vector<render::UiBatch> endFrame();

  // The pointer is over something the overlay drew this frame; the UI below should ignore it.
  bool wantsPointer() const;
  float fontPixels() const { return fontPixels_; }
  bool hasContext() const { return context_ != nullptr; }

  // Makes the context of the overlay whose frame began without one and starts that frame.
  // The immediate-mode helpers call it before they draw; false when no such frame waits.
  static bool startWaitingFrame();

 private:
  struct FrameInput {
    glm::vec2 displaySize{0.0f};
    float deltaSeconds = 0.0f;
    OverlayPointer pointer;
  };

  void create();
  void startFrame(const FrameInput& input);
  void makeCurrent() const;

  Options options_;
  FrameInput waiting_;
  ImGuiContext* context_ = nullptr;
  std::shared_ptr<render::Texture> fontTexture_;
  float fontPixels_;
  glm::vec2 displaySize_{0.0f};
  bool inFrame_ = false;
};

}  // namespace engine
