/*
 * Owns an ImGui context and converts what was drawn in it into batches for the renderer. While no
 * context exists, beginning a frame merely stores its input; the first drawing helper then creates
 * the context and starts the frame from that input. Once the context exists, frames start at once.
 * The State hung on the context's UserData carries textures and pointer areas from the helpers
 * back to this class. ImGui works on whichever context is current, so this one is made current
 * before its data is touched.
 */
#include "engine/overlay/ImGuiOverlay.h"

#include "engine/core/Log.h"
#include "engine/overlay/OverlayState.h"

#include <imgui.h>

#include <algorithm>
#include <system_error>

namespace engine {

namespace {
// The overlay in a frame that has not needed its context yet (main thread only).
ImGuiOverlay* waitingOverlay = nullptr;
}  // namespace

ImGuiOverlay::ImGuiOverlay(Options options) : options_(std::move(options)), fontPixels_(options_.fontPixels) {}

bool ImGuiOverlay::startWaitingFrame() {
  if (!waitingOverlay) return false;
  ImGuiOverlay& overlay = *waitingOverlay;
  // Cleared so that the next helper call in this frame finds nothing waiting and does not create a
  // second context.
  waitingOverlay = nullptr;
  overlay.create();
  // create() may leave another context current; starting the frame switches to this one, so the
  // helper that asked draws here.
  overlay.startFrame(overlay.waiting_);
  return true;
}

void ImGuiOverlay::create() {
  const Options& options = options_;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written next to the game
  io.LogFilename = nullptr;
  // Owned by this overlay through a raw pointer; the destructor deletes it before the context
  // goes.
  io.UserData = new overlay::State();
  ImGui::StyleColorsDark();

  std::error_code error;
  ImFont* font = nullptr;
  // With the error code, a path that cannot be examined counts as missing instead of throwing.
  if (!options.font.empty() && std::filesystem::exists(options.font, error)) {
    ImFontConfig config;
    config.OversampleH = 1;
    const ImWchar* ranges = options.chinese ? io.Fonts->GetGlyphRangesChineseSimplifiedCommon()
                                            : io.Fonts->GetGlyphRangesDefault();
    font = io.Fonts->AddFontFromFileTTF(options.font.string().c_str(), fontPixels_, &config, ranges);
    if (!font) log::warn("overlay", "cannot load font {}; using the built-in one", options.font.string());
  }
  if (!font) {
    ImFontConfig config;
    config.SizePixels = fontPixels_;
    io.Fonts->AddFontDefault(&config);
  }

  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // This call builds the atlas, so the fonts must be added before it. The pixels belong to ImGui
  // and are copied into the image, four bytes each.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  render::Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  fontTexture_ = std::make_shared<render::Texture>(std::move(image), "overlay-font");
  // ImGui hands texture ids back in draw commands; 1 stands for the font atlas.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
  // Puts back the context that was current before, if there was one, so creating this overlay does
  // not redirect another's drawing.
  ImGui::SetCurrentContext(previous ? previous : context_);
}

ImGuiOverlay::~ImGuiOverlay() {
  if (waitingOverlay == this) waitingOverlay = nullptr;
  if (!context_) return;
  // GetIO reads the current context, so this one must be current for its own State to be deleted.
  ImGui::SetCurrentContext(context_);
  delete static_cast<overlay::State*>(ImGui::GetIO().UserData);
  ImGui::GetIO().UserData = nullptr;
  ImGui::DestroyContext(context_);
}

void ImGuiOverlay::makeCurrent() const { ImGui::SetCurrentContext(context_); }

void ImGuiOverlay::beginFrame(glm::vec2 displaySize, float deltaSeconds, const OverlayPointer& pointer) {
  if (!context_) {
    waiting_ = {displaySize, deltaSeconds, pointer};
    waitingOverlay = this;
    return;
  }
  startFrame({displaySize, deltaSeconds, pointer});
}

void ImGuiOverlay::startFrame(const FrameInput& input) {
  makeCurrent();
  // A frame that was begun but never ended is closed first, since NewFrame must not follow an open
  // frame.
  if (inFrame_) ImGui::EndFrame();
  ImGuiIO& io = ImGui::GetIO();
  // A minimised window of 0 by 0 becomes 1 by 1. The value is kept because endFrame flips y with
  // this same height.
  displaySize_ = glm::max(input.displaySize, glm::vec2(1.0f));
  io.DisplaySize = ImVec2(displaySize_.x, displaySize_.y);
  // ImGui needs a positive time step, so a zero from a paused frame becomes 0.0001 seconds.
  io.DeltaTime = std::max(input.deltaSeconds, 1e-4f);
  const OverlayPointer& pointer = input.pointer;
  const bool hasPointer = pointer.position.x >= 0.0f && pointer.position.y >= 0.0f;
  // ImGui reads -FLT_MAX as no mouse, so nothing is hovered.
  io.MousePos = hasPointer ? ImVec2(pointer.position.x, pointer.position.y) : ImVec2(-FLT_MAX, -FLT_MAX);
  io.MouseDown[0] = pointer.down;
  auto* state = static_cast<overlay::State*>(io.UserData);
  state->beginFrame(fontPixels_);
  // Texture ids are positions in this list, so it must be empty before the frame's first draw.
  state->textures.clear();
  ImGui::NewFrame();
  inFrame_ = true;
}

std::vector<render::UiBatch> ImGuiOverlay::endFrame() {
  if (waitingOverlay == this) waitingOverlay = nullptr;  // nothing drew
  std::vector<render::UiBatch> batches;
  if (!inFrame_) return batches;
  makeCurrent();
  auto* state = static_cast<overlay::State*>(ImGui::GetIO().UserData);
  // Window order has to be settled before Render builds the draw lists from it.
  state->endFrame();
  ImGui::Render();
  inFrame_ = false;
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return batches;
  const float height = displaySize_.y;
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    for (const ImDrawCmd& command : list->CmdBuffer) {
      // Callbacks and empty commands hold no triangles to pass on.
      if (command.UserCallback || command.ElemCount == 0) continue;
      render::UiBatch batch;
      // Id 1 is the font atlas and id 2 is textures[0], 3 is textures[1] and so on. An id outside
      // that range leaves the batch's texture at its default.
      const auto textureIndex = static_cast<size_t>(reinterpret_cast<intptr_t>(command.GetTexID()));
      if (textureIndex == 1) {
        batch.texture = render::TextureRef(std::shared_ptr<const render::Texture>(fontTexture_));
      } else if (textureIndex >= 2 && textureIndex - 2 < state->textures.size()) {
        batch.texture = state->textures[textureIndex - 2];
      }
      // Top-left origin and y down in ImGui; bottom-left and y up for the renderer.
      batch.clip = render::Rect{command.ClipRect.x, height - command.ClipRect.w, command.ClipRect.z - command.ClipRect.x,
                                command.ClipRect.w - command.ClipRect.y};
      // Indices are expanded into a plain triangle list: a rectangle of 4 vertices and 6 indices
      // becomes 6 vertices.
      batch.vertices.reserve(command.ElemCount);
      for (unsigned i = 0; i < command.ElemCount; ++i) {
        // IdxOffset finds the command's first index in the shared buffer; the indices themselves
        // count from VtxOffset.
        const ImDrawVert& v = list->VtxBuffer[static_cast<int>(list->IdxBuffer[static_cast<int>(command.IdxOffset + i)] +
                                                               command.VtxOffset)];
        render::UiVertex vertex;
        // With a height of 720, a vertex 20 below the top lands at y = 700.
        vertex.position = {v.pos.x, height - v.pos.y};
        // The atlas rows are stored top first and uv (0,0) is the picture's bottom-left.
        vertex.uv = {v.uv.x, 1.0f - v.uv.y};
        // ImGui packs red into the lowest byte and alpha into the highest, so 0xFF0000FF is opaque
        // red.
        vertex.color = Color32{static_cast<uint8_t>(v.col & 0xFF), static_cast<uint8_t>((v.col >> 8) & 0xFF),
                               static_cast<uint8_t>((v.col >> 16) & 0xFF), static_cast<uint8_t>((v.col >> 24) & 0xFF)};
        batch.vertices.push_back(vertex);
      }
      batches.push_back(std::move(batch));
    }
  }
  return batches;
}

// Tests the areas that helpers such as button() registered; labels, boxes and textures add none,
// so the pointer passes through them. Right and bottom edges are excluded, so two touching areas
// do not share a pixel.
bool ImGuiOverlay::wantsPointer() const {
  if (!context_) return false;
  makeCurrent();
  const ImGuiIO& io = ImGui::GetIO();
  const auto* state = static_cast<const overlay::State*>(io.UserData);
  for (const gui::Rect& r : state->pointerAreas) {
    if (io.MousePos.x >= r.x && io.MousePos.y >= r.y && io.MousePos.x < r.x + r.width && io.MousePos.y < r.y + r.height) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
