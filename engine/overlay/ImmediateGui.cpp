/*
 * Draws labels, buttons, boxes and textures straight into ImGui draw lists, bypassing ImGui's own
 * widgets. A helper first fetches the overlay's State, which starts a waiting frame if there is
 * one, then draws into a full-screen window named after the current depth. That State carries the
 * depth from call to call, and collects the depths, textures and pointer areas that the overlay
 * uses later. A depth set here therefore applies to the draws that follow it.
 */
#include "engine/overlay/ImmediateGui.h"

#include "engine/overlay/ImGuiOverlay.h"
#include "engine/overlay/OverlayState.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace engine {
namespace overlay {

void State::endFrame() {
  // Walks the depths in reverse, so the first one is raised last and ends in front. With 0 and 5
  // held in ascending order, 5 is raised and then 0, and 0 covers 5.
  for (auto it = depthsUsed.rbegin(); it != depthsUsed.rend(); ++it) {
    const std::string name = "##gui-depth-" + std::to_string(*it);
    if (ImGuiWindow* window = ImGui::FindWindowByName(name.c_str())) ImGui::BringWindowToDisplayFront(window);
  }
}

}  // namespace overlay

namespace gui {

// More than a query: during a waiting frame it creates the context and starts the frame. The
// call's result is ignored because a context may already be current without one.
bool ready() {
  ImGuiOverlay::startWaitingFrame();
  return ImGui::GetCurrentContext() != nullptr;
}

namespace {

// Null tells the helpers to draw nothing; the pointer itself was stored by the overlay when it
// made the context.
overlay::State* state() {
  if (!ready()) return nullptr;
  return static_cast<overlay::State*>(ImGui::GetIO().UserData);
}

ImU32 toImColor(const Color& c) {
  const Color32 b = c.to32();
  return IM_COL32(b.r, b.g, b.b, b.a);
}

// Every draw goes into the window of the current depth; calling Begin again appends to it.
template <class Draw>
void inDepthWindow(overlay::State& s, Draw&& draw) {
  // Recorded so that State::endFrame knows which windows to put in order.
  s.depthsUsed.insert(s.depth);
  const std::string name = "##gui-depth-" + std::to_string(s.depth);
  // Position and size apply to the next Begin alone, so they are set on each call. Covering the
  // display from (0, 0) lets callers use display coordinates unchanged.
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  // With NoInputs the window takes no mouse events, which is why button() does its own hit test.
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                      ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  if (ImGui::Begin(name.c_str(), nullptr, kFlags)) draw(*ImGui::GetWindowDrawList());
  // ImGui requires End even when Begin returned false, and the pop must match the two pushes
  // above.
  ImGui::End();
  ImGui::PopStyleVar(2);
}

// In a rectangle at x = 10 and 100 wide, text 40 wide in column 1 starts at 10 + 60 * 0.5 = 40.
// Text larger than the rectangle has negative spare space, so a centred one sticks out equally on
// both sides.
ImVec2 alignedText(const Rect& rect, const ImVec2& size, Anchor anchor) {
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(row);
  return {x, y};
}

void drawText(ImDrawList& list, const overlay::State& s, const Rect& rect, std::string_view text, const Style& style) {
  ImFont* font = ImGui::GetFont();
  const float size = style.fontSize > 0.0f ? style.fontSize : s.fontPixels;
  // Zero turns wrapping off. The same value goes to measuring and drawing, so the alignment fits
  // the lines that appear.
  const float wrap = style.wordWrap ? rect.width : 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
  // Cuts the text at the rectangle's edges; overflowingLabel avoids the cut by enlarging the
  // rectangle.
  const ImVec4 clip(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
  list.AddText(font, size, alignedText(rect, extent, style.alignment), toImColor(style.textColor), begin, end, wrap,
               &clip);
}

bool inside(const Rect& rect, const ImVec2& p) {
  return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.width && p.y < rect.y + rect.height;
}

}  // namespace

void setDepth(int depth) {
  if (overlay::State* s = state()) s->depth = depth;
}

int depth() {
  const overlay::State* s = state();
  return s ? s->depth : 0;
}

void label(const Rect& rect, std::string_view text, const Style& style) {
  overlay::State* s = state();
  if (!s) return;
  inDepthWindow(*s, [&](ImDrawList& list) { drawText(list, *s, rect, text, style); });
}

// True in the frame where the mouse button is released, provided that both the press and the
// release fell inside the rectangle. Pressing inside and dragging off before letting go therefore
// cancels the click.
bool button(const Rect& rect, std::string_view text, const Style& style) {
  overlay::State* s = state();
  if (!s) return false;
  const ImGuiIO& io = ImGui::GetIO();
  const bool hovered = inside(rect, io.MousePos);
  const bool held = hovered && io.MouseDown[0] && inside(rect, io.MouseClickedPos[0]);
  const bool released = hovered && io.MouseReleased[0] && inside(rect, io.MouseClickedPos[0]);
  // Makes wantsPointer() claim this area, so the UI below can leave the click alone.
  s->pointerAreas.push_back(rect);
  inDepthWindow(*s, [&](ImDrawList& list) {
    const ImGuiStyle& look = ImGui::GetStyle();
    // A background with any opacity replaces all three state colours, so such a button looks the
    // same when hovered or held.
    const ImU32 fill = style.background.a > 0.0f
                           ? toImColor(style.background)
                           : ImGui::GetColorU32(held ? look.Colors[ImGuiCol_ButtonActive]
                                                     : hovered ? look.Colors[ImGuiCol_ButtonHovered]
                                                               : look.Colors[ImGuiCol_Button]);
    list.AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), fill, 4.0f);
    Style centred = style;
    // The caption is centred whatever alignment the caller's style asks for.
    centred.alignment = Anchor::MiddleCenter;
    drawText(list, *s, rect, text, centred);
  });
  return released;
}

void box(const Rect& rect, Color color) {
  overlay::State* s = state();
  if (!s) return;
  inDepthWindow(*s, [&](ImDrawList& list) {
    list.AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), toImColor(color));
  });
}

void texture(const Rect& rect, const render::TextureRef& texture, Color tint) {
  overlay::State* s = state();
  if (!s || !texture) return;
  // Must come before the id is computed: the first texture makes the size 1 and gets id 2, which
  // endFrame maps back to index 0. The list also holds the reference until the batches are built.
  s->textures.push_back(texture);
  const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(s->textures.size() + 1));
  inDepthWindow(*s, [&](ImDrawList& list) {
    // Texture rows are stored top first, so v = 0 is the top of the picture here.
    list.AddImage(id, ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), ImVec2(0, 0),
                  ImVec2(1, 1), toImColor(tint));
  });
}

}  // namespace gui
}  // namespace engine
