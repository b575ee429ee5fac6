// The touch-area relay: flags follow the gesture, a cut-off gesture is reported once to the
// interrupt listeners (and only cleared when someone hears it), and the chains clear alone or
// all together.
#include "gameplay/PointerHandleEvent.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls the pointer handlers directly with one blank event. The flags and the listener chains are
// what is watched, so the position in the event does not matter.
class PointerHandleEventTest : public testing_support::WorldFixture {
 protected:
  PointerHandleEvent& area = world.createObject("area").addComponent<PointerHandleEvent>();
  engine::ui::PointerEventData data;
};

TEST_F(PointerHandleEventTest, FlagsFollowTheGestureAndChainsHearIt) {
  int downs = 0;
  int drags = 0;
  area.OnDown.addListener([&](engine::ui::PointerEventData&) { ++downs; });
  area.OnDragEvent.addListener([&](engine::ui::PointerEventData&) { ++drags; });
  area.onPointerDown(data);
  EXPECT_TRUE(area.TriggerDown);
  area.onBeginDrag(data);
  EXPECT_TRUE(area.TriggerDrag);
  area.onDrag(data);
  area.onDrag(data);
  area.onEndDrag(data);
  EXPECT_FALSE(area.TriggerDrag);
  area.onPointerUp(data);
  EXPECT_FALSE(area.TriggerDown);
  EXPECT_EQ(downs, 1);
  // Two, because beginning and ending a drag go to chains of their own and do not count as drag
  // steps.
  EXPECT_EQ(drags, 2);
}

TEST_F(PointerHandleEventTest, FocusLossInterruptsTheGestureInProgress) {
  std::vector<PointerInterruptType> heard;
  area.onPointerDown(data);
  area.onBeginDrag(data);
  // The first loss finds no listener. Since the flags stay up, the second one can still report the
  // same gesture.
  world.sendApplicationFocus(false);
  EXPECT_TRUE(area.TriggerDown) << "nobody listens: the flags stay";
  area.OnInterrupt.addListener([&](PointerInterruptType t) { heard.push_back(t); });
  world.sendApplicationFocus(false);
  // The order is part of the check: the press is reported before the drag.
  EXPECT_EQ(heard, (std::vector<PointerInterruptType>{PointerInterruptType::InterruptDown,
                                                      PointerInterruptType::InterruptDrag}));
  EXPECT_FALSE(area.TriggerDown);
  EXPECT_FALSE(area.TriggerDrag);
  // Switching the component off is the other way a gesture can be cut short. With both flags
  // already down it adds nothing.
  area.setEnabled(false);
  EXPECT_EQ(heard.size(), 2u) << "nothing left to interrupt";
}

TEST_F(PointerHandleEventTest, RemoveAllClearsEveryChain) {
  // Takes the chain by reference, since a listener added to a copy would never reach the area.
  const auto add = [](PointerHandleEvent::PointerChain& chain) { chain.addListener([](engine::ui::PointerEventData&) {}); };
  for (auto* chain : {&area.OnDown, &area.OnUp, &area.OnEnter, &area.OnExit, &area.OnBeginDragEvent,
                      &area.OnEndDragEvent, &area.OnDragEvent}) {
    add(*chain);
  }
  area.OnInterrupt.addListener([](PointerInterruptType) {});
  area.RemoveAllOnDragEvent();
  EXPECT_EQ(area.OnDragEvent.listenerCount(), 0u);
  EXPECT_EQ(area.OnDown.listenerCount(), 1u) << "one chain at a time";
  area.RemoveAllEvent();
  // OnDragEvent is left out, as it was already emptied and checked above.
  for (auto* chain : {&area.OnDown, &area.OnUp, &area.OnEnter, &area.OnExit, &area.OnBeginDragEvent,
                      &area.OnEndDragEvent}) {
    EXPECT_EQ(chain->listenerCount(), 0u);
  }
  EXPECT_EQ(area.OnInterrupt.listenerCount(), 0u);
}

}  // namespace
