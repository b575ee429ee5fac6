/*
 * Drives UI handlers from polled input: process() turns touches and a hovering mouse into samples,
 * drops pointers that no longer have one, and runs each sample through raycast, press, hover, drag
 * and release. What a pointer is doing lives in its pointers_ entry, found by sample key, until it
 * is released or disappears. Handlers run in the middle of these steps and can destroy objects or
 * change the selection, so objects are kept as Ref and several are read again after a call.
 * lastPress_ and the selection outlast the pointers.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/StableInsertionSort.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Raycaster.h"

#include <algorithm>

namespace engine::ui {

using input::TouchPhase;

void EventSystem::raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  results.clear();
  world_.collect(raycasters_);
  for (Raycaster* r : raycasters_) {
    if (r->isActiveAndEnabled()) r->raycast(data, results);
  }
  // Sorting order outranks depth, and depth outranks distance: a hit with order 30000 and depth 1
  // comes before one with order 0 and depth 50.
  stableInsertionSort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
}

void EventSystem::setSelectedObject(SceneObject* object) {
  if (selected_.get() == object) return;
  SceneObject* old = selected_.get();
  // Stored before the handlers run, so onDeselect() sees the new selection and may change it;
  // onSelect() is then sent only if the choice still stands.
  selected_ = object;
  execute<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
  if (selected_.get() == object) execute<SelectHandler>(object, [](SelectHandler& h) { h.onSelect(); });
}

SceneObject* EventSystem::hoveredObject(int pointerId) const {
  // The hovering mouse is kept apart from finger 0 but reports as pointer 0.
  for (const auto& [key, data] : pointers_) {
    if (data.pointerId == pointerId && data.pointerEnter) return data.pointerEnter.get();
  }
  return nullptr;
}

void EventSystem::process(const input::Input& input) {
  input_ = &input;
  // Taken out and put back, so a handler that processes input again cannot clobber it.
  std::vector<Sample> samples = std::move(samples_);
  samples.clear();
  bool mouseTouch = false;
  for (const input::Touch& t : input.touches()) {
    Sample s;
    s.key = t.fingerId;
    s.position = t.position;
    s.delta = t.deltaPosition;
    s.pressed = t.phase == TouchPhase::Began;
    s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    s.cancelled = t.phase == TouchPhase::Cancelled;
    s.down = !s.released;
    mouseTouch = mouseTouch || t.fromMouse;
    samples.push_back(s);
  }
  if (input.mousePresent() && !mouseTouch) {
    Sample hover;
    hover.key = -1;
    hover.position = input.mousePosition();
    samples.push_back(hover);
  } else {
    // The hovering mouse became finger 0, or went away.
    if (auto it = pointers_.find(-1); it != pointers_.end()) {
      // Exit events for the hover entry go out before finger 0 enters anything, so the two entries
      // do not overlap.
      updateHover(it->second, nullptr);
      pointers_.erase(it);
    }
  }

  // Pointers that vanished without an end (the input was reset) are released.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const bool seen = std::any_of(samples.begin(), samples.end(), [&](const Sample& s) { return s.key == it->first; });
    if (!seen) {
      if (it->second.pointerPress || it->second.pointerDrag) processRelease(it->second);
      updateHover(it->second, nullptr);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }

  // Scroll belongs to the mouse, whose key is -1 when hovering and 0 when pressed; other fingers
  // get zero.
  for (const Sample& s : samples) processSample(s, s.key <= 0 ? input.scrollDelta() : glm::vec2(0.0f));

  if (SceneObject* sel = selected_.get()) {
    execute<UpdateSelectedHandler>(sel, [this](UpdateSelectedHandler& h) { h.onUpdateSelected(*this); });
  }
  samples_ = std::move(samples);
}

void EventSystem::processSample(const Sample& s, glm::vec2 scroll) {
  PointerEventData& data = pointers_[s.key];
  data.pointerId = s.key < 0 ? 0 : s.key;
  data.position = s.position;
  data.delta = s.delta;
  raycastAll(data, scratch_);
  // Copied out before any handler runs, as a nested raycast may reuse scratch_.
  data.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
  SceneObject* target = data.pointerCurrentRaycast.object.get();

  if (s.pressed) {
    updateHover(data, target);
    processPress(data);
  }
  if (!s.released) {
    updateHover(data, target);
    processDrag(data);
  } else {
    processDrag(data);  // the last movement before the lift
    if (s.cancelled) data.eligibleForClick = false;
    processRelease(data);
    updateHover(data, nullptr);
    // Ends the life of `data`, hence the return before the scroll step.
    pointers_.erase(s.key);
    return;
  }
  if (scroll != glm::vec2(0.0f) && s.key <= 0) {
    data.scrollDelta = scroll;
    executeHierarchy<ScrollHandler>(target, [&](ScrollHandler& h) { h.onScroll(data); });
    data.scrollDelta = glm::vec2(0.0f);
  }
}

void EventSystem::processPress(PointerEventData& data) {
  data.eligibleForClick = true;
  // Zeroed so that processDrag(), which runs in the same frame, sends no onDrag() for the movement
  // that led to the press.
  data.delta = glm::vec2(0.0f);
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  SceneObject* target = data.pointerCurrentRaycast.object.get();

  // Selection moves to what is pressed (or clears when that cannot be selected).
  setSelectedObject(eventHandler<SelectHandler>(target));

  SceneObject* pressed = executeHierarchy<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(data); });
  if (!pressed) pressed = eventHandler<PointerClickHandler>(target);

  const double now = world_.time().unscaledTime();
  LastPress& last = lastPress_[data.pointerId];
  // Each gap is measured from the previous press: at 0.3, presses at 1.0, 1.2 and 1.4 seconds
  // count 1, 2 and 3, and one at 1.8 starts again at 1. A press that nothing takes counts 1.
  if (pressed && pressed == last.object.get() && now - last.time < multiClickTime) {
    ++last.count;
  } else {
    last.count = 1;
  }
  last.object = pressed;
  last.time = now;
  data.clickCount = last.count;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = target;

  data.pointerDrag = eventHandler<DragHandler>(target);
  // A handler may clear useDragThreshold here to let the drag begin without the minimum distance.
  execute<InitializePotentialDragHandler>(data.pointerDrag.get(),
                                          [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
}

void EventSystem::processDrag(PointerEventData& data) {
  SceneObject* drag = data.pointerDrag.get();
  if (!drag) return;
  if (!data.dragging) {
    const glm::vec2 moved = data.position - data.pressPosition;
    // Compares squared lengths: with a threshold of 10, a move of (6, 7) gives 85 < 100 and waits,
    // while (6, 8) gives 100 and begins. The distance is taken from the press point, so slow
    // movement adds up.
    if (data.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
    execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(data); });
    data.dragging = true;
  }
  if (data.delta == glm::vec2(0.0f)) return;
  if (data.pointerPress.get() != data.pointerDrag.get()) {
    // Another object took the drag: the pressed one is let go without a click.
    execute<PointerUpHandler>(data.pointerPress.get(), [&](PointerUpHandler& h) { h.onPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  execute<DragHandler>(data.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(data); });
}

void EventSystem::processRelease(PointerEventData& data) {
  SceneObject* target = data.pointerCurrentRaycast.object.get();
  SceneObject* pressed = data.pointerPress.get();
  execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(data); });
  // The click handler is looked up from the object under the release point, so letting go over a
  // child of the pressed object still clicks it, unless the child handles clicks itself.
  if (pressed && data.eligibleForClick && eventHandler<PointerClickHandler>(target) == pressed) {
    execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(data); });
  }
  if (data.pointerDrag && data.dragging) {
    executeHierarchy<DropHandler>(target, [&](DropHandler& h) { h.onDrop(data); });
    execute<EndDragHandler>(data.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(data); });
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
}

// Moves the pointer's hover from one chain of ancestors to another. Going from a child A of panel
// P to its sibling B, A exits and B enters while P hears nothing; a null target exits the whole
// chain.
void EventSystem::updateHover(PointerEventData& data, SceneObject* target) {
  SceneObject* current = data.pointerEnter.get();
  if (current == target && target) return;
  // The `hovered` list is used here because pointerEnter reads null once its object is destroyed,
  // while ancestors that were entered still need their exit.
  if (!target || !current) {
    for (const Ref<SceneObject>& h : data.hovered) {
      execute<PointerExitHandler>(h.get(), [&](PointerExitHandler& x) { x.onPointerExit(data); });
    }
    data.hovered.clear();
    data.pointerEnter = nullptr;
    if (!target) return;
  }
  // The deepest object that both chains share stays entered.
  SceneObject* common = nullptr;
  for (SceneObject* node = target; node && current; node = node->parent()) {
    if (current == node || current->isChildOf(*node)) {
      common = node;
      break;
    }
  }
  for (SceneObject* node = current; node && node != common; node = node->parent()) {
    execute<PointerExitHandler>(node, [&](PointerExitHandler& x) { x.onPointerExit(data); });
    std::erase_if(data.hovered, [node](const Ref<SceneObject>& h) { return h.get() == node || !h; });
  }
  data.pointerEnter = target;
  for (SceneObject* node = target; node && node != common; node = node->parent()) {
    execute<PointerEnterHandler>(node, [&](PointerEnterHandler& x) { x.onPointerEnter(data); });
    data.hovered.emplace_back(node);
  }
}

// For each pointer the release goes before the exit, as in a normal lift. The selection and
// lastPress_ are left alone.
void EventSystem::cancelAll() {
  for (auto& [key, data] : pointers_) {
    processRelease(data);
    updateHover(data, nullptr);
  }
  pointers_.clear();
}

}  // namespace engine::ui
