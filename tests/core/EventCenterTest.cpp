/*
 * Subscribes small recording components to the static event bus, dispatches on it, and compares
 * who ran and in what order. Each Ear appends to one shared journal, which the fixture's
 * dispatch() clears, fills and joins into text such as "a b". The table-driven suites apply a
 * row's action to a fresh set of ears and then compare one or two dispatches, the second showing
 * what lasted. The tests count on a bus with no chains at their start, since some expect HasEvent
 * to be false for a topic they never subscribed to.
 */
#include "core/EventCenter.h"
#include "core/IAREvent.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace core_testing {
namespace {

using Journal = std::vector<std::string>;

// Writes "<name>" (Hear) or "<name>:other" (Other) into a shared journal; `then` runs after.
class Ear : public engine::Behaviour {
 public:
  Ear(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  // The name goes into the journal before `then` runs. Entries of a nested dispatch therefore
  // follow their sender's, and a listener that throws from `then` has still left its name.
  void Hear(const EventPayload& payload) {
    journal_.push_back(name_);
    heard.push_back(payload);
    if (then) then(payload);
  }
  void Other(const EventPayload&) { journal_.push_back(name_ + ":other"); }

  // Payloads of every Hear call since creation; unlike the journal, dispatch() does not clear it.
  std::vector<EventPayload> heard;
  std::function<void(const EventPayload&)> then;

 private:
  // Shared with the other ears of the test and held by reference, so it must outlive every call to
  // this component.
  Journal& journal_;
  std::string name_;
};

// An empty journal gives "", which the tables use for "nobody heard".
std::string joined(const Journal& journal) {
  std::string text;
  for (const auto& entry : journal) text += (text.empty() ? "" : " ") + entry;
  return text;
}

class EventCenterTest : public CoreFixture {
 protected:
  // Each call creates a new object, even for a name used before. Keep the returned reference to
  // subscribe or remove the same ear again.
  Ear& ear(const std::string& name) { return world().createObject(name).addComponent<Ear>(journal, name); }

  // Dispatches `event` and returns who heard it, in order.
  std::string dispatch(EventEnum event = EventEnum::ZChange, const EventPayload& payload = {}) {
    // Clearing first limits the result to this one dispatch. Nested dispatches inside `then` call
    // EventCenter::Dispatch directly, because this helper would wipe the entries of the outer one.
    journal.clear();
    EventCenter::Dispatch(event, payload);
    return joined(journal);
  }

  Journal journal;
};

// --- chains ----------------------------------------------------------------------------------

struct ChainStep {
  // True subscribes, false removes.
  bool add;
  int ear;          // index into the test's ears a, b
  bool other = false;  // Ear::Other instead of Ear::Hear
};

struct ChainCase {
  const char* name;
  std::vector<ChainStep> steps;
  // Kept apart from the count because a chain emptied by removals still exists: HasEvent stays
  // true with 0 listeners. Only a topic without a chain reports false.
  bool hasEvent;
  size_t listeners;
  const char* heard;
};

class ChainTest : public EventCenterTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, StepsLeaveTheChainAndItsCalls) {
  Ear* ears[] = {&ear("a"), &ear("b")};
  for (const ChainStep& step : GetParam().steps) {
    // Every step builds a fresh listener value; equal ones must match.
    EventListener listener = step.other ? EventListener(ears[step.ear], &Ear::Other)
                                        : EventListener(ears[step.ear], &Ear::Hear);
    if (step.add) {
      EventCenter::AddListener(EventEnum::ZChange, listener);
    } else {
      EventCenter::RemoveListener(EventEnum::ZChange, listener);
    }
  }
  // Both queries come before the dispatch, so they show what the steps alone left behind.
  EXPECT_EQ(EventCenter::HasEvent(EventEnum::ZChange), GetParam().hasEvent);
  EXPECT_EQ(EventCenter::ListenerCount(EventEnum::ZChange), GetParam().listeners);
  EXPECT_EQ(dispatch(), GetParam().heard);
}

// Removal searches from the end: a, b, a minus one a leaves "a b", where removing the first match
// would leave "b a". A match needs both the object and the method, so a:other survives the removal
// of a's Hear. The row names become part of the test names, so they must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    EventCenter, ChainTest,
    ::testing::Values(
        ChainCase{"AddedTwiceRunsTwice", {{true, 0}, {true, 0}}, true, 2, "a a"},
        ChainCase{"OneRemovalOfTwoLeavesOnce", {{true, 0}, {true, 0}, {false, 0}}, true, 1, "a"},
        ChainCase{"RemovesTheLastOccurrence", {{true, 0}, {true, 1}, {true, 0}, {false, 0}}, true, 2, "a b"},
        ChainCase{"RemoveOnAValueWithNoChain", {{false, 0}}, false, 0, ""},
        ChainCase{"LastRemovalLeavesAnEmptyChain", {{true, 0}, {false, 0}}, true, 0, ""},
        ChainCase{"RemovingTooOftenIsHarmless", {{true, 0}, {false, 0}, {false, 0}}, true, 0, ""},
        ChainCase{"OtherMethodOfTheSameObjectStays", {{true, 0}, {true, 0, true}, {false, 0}}, true, 1, "a:other"},
        ChainCase{"SameMethodOfAnotherObjectStays", {{true, 0}, {true, 1}, {false, 1}}, true, 1, "a"},
        ChainCase{"RemovingAnAbsentListenerChangesNothing", {{true, 0}, {false, 1}, {false, 0, true}}, true, 1, "a"},
        ChainCase{"RunsInOrderOfSubscription", {{true, 1}, {true, 0}, {true, 1, true}}, true, 3, "b a b:other"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, ListenersBuiltFromARefOrAPointerAreEqual) {
  Ear& a = ear("a");
  // Subscribed through a Ref and removed through a raw pointer. A removal that finds no match
  // changes nothing, so a count of 0 proves that the two forms compare equal.
  EventCenter::AddListener(EventEnum::OpenShop, {engine::Ref<Ear>(a), &Ear::Hear});
  EventCenter::RemoveListener(EventEnum::OpenShop, {&a, &Ear::Hear});
  EXPECT_EQ(EventCenter::ListenerCount(EventEnum::OpenShop), 0u);
}

struct Base : engine::Behaviour {
  void Hear(const EventPayload&) { ++heard; }
  int heard = 0;
};
// Adds no Hear of its own, so &Derived::Hear names the inherited member and has the type of a
// pointer to a member of Base.
struct Derived : Base {};

TEST_F(EventCenterTest, AnInheritedHandlerMatchesThroughTheDerivedObject) {
  Derived& d = world().createObject("d").addComponent<Derived>();
  EventCenter::AddListener(EventEnum::OpenSet, {&d, &Base::Hear});
  // The same listener as the line above, reached through the base pointer, so the chain now holds
  // two entries. The one removal takes one of them and the dispatch counts 1; if the forms did not
  // match, it would count 2.
  EventCenter::AddListener(EventEnum::OpenSet, {static_cast<Base*>(&d), &Base::Hear});
  EventCenter::RemoveListener(EventEnum::OpenSet, {&d, &Derived::Hear});
  EventCenter::Dispatch(EventEnum::OpenSet);
  EXPECT_EQ(d.heard, 1);
}

TEST_F(EventCenterTest, EachValueHasItsOwnChain) {
  // Exists but is never subscribed, so its absence from the results shows that hearing takes a
  // subscription.
  ear("a");
  EventCenter::AddListener(EventEnum::OpenMusic, {&ear("m"), &Ear::Hear});
  EventCenter::AddListener(EventEnum::CloseMusic, {&ear("c"), &Ear::Hear});
  EXPECT_EQ(dispatch(EventEnum::OpenMusic), "m");
  EXPECT_EQ(dispatch(EventEnum::CloseMusic), "c");
  EXPECT_EQ(dispatch(EventEnum::OpenShop), "");
}

TEST_F(EventCenterTest, ClearEmptiesTheMap) {
  EventCenter::AddListener(EventEnum::OpenMusic, {&ear("m"), &Ear::Hear});
  EventCenter::Clear();
  // Clear drops the chain itself, whereas removing the last listener leaves an empty chain and
  // HasEvent true.
  EXPECT_FALSE(EventCenter::HasEvent(EventEnum::OpenMusic));
  EXPECT_EQ(dispatch(EventEnum::OpenMusic), "");
}

// --- dispatch --------------------------------------------------------------------------------

TEST_F(EventCenterTest, DispatchWithNoListenersDoesNothing) {
  EXPECT_EQ(dispatch(EventEnum::FpsControl, 3), "");
  // Dispatching must not create a chain as a side effect of looking one up.
  EXPECT_FALSE(EventCenter::HasEvent(EventEnum::FpsControl));
}

TEST_F(EventCenterTest, ThePayloadArrivesAsSent) {
  Ear& a = ear("a");
  EventCenter::AddListener(EventEnum::HPUI, {&a, &Ear::Hear});
  // One payload of each kind: none, bool, int, float, std::string and a string literal. The
  // literal is held as a std::string, as the last check reads it.
  const std::vector<EventPayload> sent = {{}, true, -1, 12.5f, std::string("120"), "MusicPage"};
  for (const EventPayload& payload : sent) EventCenter::Dispatch(EventEnum::HPUI, payload);
  EXPECT_EQ(a.heard, sent);
  EXPECT_TRUE(a.heard[0].isNone());
  EXPECT_EQ(*a.heard[2].get<int>(), -1);
  // get does not convert: the stored int -1 asked for as a float gives a null pointer, so a
  // handler must test the result before using it.
  EXPECT_EQ(a.heard[2].get<float>(), nullptr);
  EXPECT_EQ(*a.heard[5].get<std::string>(), "MusicPage");
}

TEST_F(EventCenterTest, ListenersRunBeforeDispatchReturns) {
  Ear& a = ear("a");
  Ear& b = ear("b");
  // a answers ZChange by sending OpenShop, which b hears inside a's call.
  a.then = [&](const EventPayload&) {
    EventCenter::Dispatch(EventEnum::OpenShop);
    journal.push_back("a-done");
  };
  EventCenter::AddListener(EventEnum::ZChange, {&a, &Ear::Hear});
  EventCenter::AddListener(EventEnum::OpenShop, {&b, &Ear::Hear});
  // A bus that queued nested events would give "a a-done b" instead.
  EXPECT_EQ(dispatch(), "a b a-done");
}

struct ChangeDuringDispatchCase {
  const char* name;
  // What a does when it hears the first dispatch (a, b and c are subscribed in that order).
  std::function<void(Ear& a, Ear& b, Ear& c)> change;
  // Heard by the dispatch during which the change is made, including any nested dispatch.
  const char* first;
  // Heard by the following dispatch, which sees the changed chain from its start.
  const char* second;
};

class ChangeDuringDispatchTest : public EventCenterTest,
                                 public ::testing::WithParamInterface<ChangeDuringDispatchCase> {};

TEST_P(ChangeDuringDispatchTest, CountsFromTheNextDispatch) {
  Ear& a = ear("a");
  Ear& b = ear("b");
  Ear& c = ear("c");
  bool changed = false;
  a.then = [&](const EventPayload&) {
    if (changed) return;
    // Set before the change runs, because a nested dispatch calls a again. Without this guard the
    // nested rows would recurse without end, and the second dispatch would repeat the change.
    changed = true;
    GetParam().change(a, b, c);
  };
  for (Ear* each : {&a, &b, &c}) EventCenter::AddListener(EventEnum::ZChange, {each, &Ear::Hear});
  EXPECT_EQ(dispatch(), GetParam().first);
  EXPECT_EQ(dispatch(), GetParam().second);
}

// A running dispatch keeps the entries it began with, so additions, removals and Clear show only
// in dispatches started later. Destruction is the exception: whether a listener is alive is looked
// at when its turn comes, so destroying c gives "a b" at once.
INSTANTIATE_TEST_SUITE_P(
    EventCenter, ChangeDuringDispatchTest,
    ::testing::Values(
        ChangeDuringDispatchCase{"ListenerRemovesItself",
                                 [](Ear& a, Ear&, Ear&) { EventCenter::RemoveListener(EventEnum::ZChange, {&a, &Ear::Hear}); },
                                 "a b c", "b c"},
        ChangeDuringDispatchCase{"ListenerRemovesALaterOne",
                                 [](Ear&, Ear&, Ear& c) { EventCenter::RemoveListener(EventEnum::ZChange, {&c, &Ear::Hear}); },
                                 "a b c", "a b"},
        ChangeDuringDispatchCase{"ListenerAddsOne",
                                 [](Ear&, Ear& b, Ear&) { EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Other}); },
                                 "a b c", "a b c b:other"},
        ChangeDuringDispatchCase{"ListenerClearsTheBus", [](Ear&, Ear&, Ear&) { EventCenter::Clear(); }, "a b c", ""},
        ChangeDuringDispatchCase{"ListenerDestroysALaterOne", [](Ear&, Ear&, Ear& c) { c.destroy(); }, "a b", "a b"},
        // A nested dispatch begins after the change, so it already counts it; the outer one
        // goes on with the chain it began with.
        ChangeDuringDispatchCase{"NestedDispatchAfterARemoval",
                                 [](Ear&, Ear&, Ear& c) {
                                   EventCenter::RemoveListener(EventEnum::ZChange, {&c, &Ear::Hear});
                                   // The outer dispatch has called a. The nested one runs the
                                   // shortened chain and adds "a b", then the outer one goes on
                                   // with its own b and c, giving "a a b b c".
                                   EventCenter::Dispatch(EventEnum::ZChange);
                                 },
                                 "a a b b c", "a b"},
        ChangeDuringDispatchCase{"NestedDispatchAfterAnAddition",
                                 [](Ear&, Ear& b, Ear&) {
                                   EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Other});
                                   // The nested dispatch already includes the new entry and adds
                                   // "a b c b:other"; the outer one then finishes with b and c and
                                   // never reaches b:other.
                                   EventCenter::Dispatch(EventEnum::ZChange);
                                 },
                                 "a a b c b:other b c", "a b c b:other"},
        ChangeDuringDispatchCase{"ListenerClearsTheBusAndSubscribesAgain",
                                 [](Ear&, Ear& b, Ear&) {
                                   // The outer dispatch still calls b and c from its own chain.
                                   // The new subscription starts a fresh chain, so the second
                                   // dispatch hears b:other alone.
                                   EventCenter::Clear();
                                   EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Other});
                                 },
                                 "a b c", "b:other"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, AnExceptionEndsTheDispatchAndReachesTheSender) {
  Ear& a = ear("a");
  Ear& b = ear("b");
  Ear& c = ear("c");
  b.then = [](const EventPayload&) { throw std::runtime_error("listener failed"); };
  for (Ear* each : {&a, &b, &c}) EventCenter::AddListener(EventEnum::ZChange, {each, &Ear::Hear});
  // Cleared by hand because the throwing dispatch bypasses the fixture's helper, whose return
  // value would be lost with the exception.
  journal.clear();
  EXPECT_THROW(EventCenter::Dispatch(EventEnum::ZChange), std::runtime_error);
  // b recorded its name before throwing, and c was never reached.
  EXPECT_EQ(joined(journal), "a b");
  // The chain itself is untouched.
  b.then = nullptr;
  EXPECT_EQ(dispatch(), "a b c");
}

// --- sleeping entries ------------------------------------------------------------------------

struct SleepCase {
  const char* name;
  // Gets the tickets of a, b, c (in that order in the chain); runs before the dispatches.
  std::function<void(const std::vector<EventCenter::Ticket>& tickets, Ear& a, Ear& b, Ear& c)> act;
  // Heard by the first dispatch after act; `second` differs where a listener changes a sleep state
  // after its own turn.
  const char* first;
  const char* second;
};

class SleepTest : public EventCenterTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepTest, ASleepingEntryIsPassedOverAndKeepsItsPlace) {
  Ear& a = ear("a");
  Ear& b = ear("b");
  Ear& c = ear("c");
  // Must stay alive through both dispatches, since several rows install `then` callbacks that hold
  // a reference to this vector.
  std::vector<EventCenter::Ticket> tickets;
  for (Ear* each : {&a, &b, &c}) tickets.push_back(EventCenter::AddListener(EventEnum::ZChange, {each, &Ear::Hear}));
  GetParam().act(tickets, a, b, c);
  EXPECT_EQ(dispatch(), GetParam().first);
  EXPECT_EQ(dispatch(), GetParam().second);
}

// Fixes the topic to ZChange, the one the tickets of these rows were issued for.
void setAsleep(EventCenter::Ticket ticket, bool asleep = true) { EventCenter::SetAsleep(EventEnum::ZChange, ticket, asleep); }

// Unlike membership of the chain, sleep is read when an entry's turn comes. An earlier listener
// can thus wake or silence a later one within the same dispatch, while b putting itself to sleep
// shows only in the next: "a b c", then "a c".
INSTANTIATE_TEST_SUITE_P(
    EventCenter, SleepTest,
    ::testing::Values(
        SleepCase{"Asleep", [](const auto& t, Ear&, Ear&, Ear&) { setAsleep(t[1]); }, "a c", "a c"},
        SleepCase{"WokenInItsPlace",
                  [](const auto& t, Ear& a, Ear&, Ear&) {
                    setAsleep(t[1]);
                    // b is asleep when the dispatch starts and a wakes it before its turn, so it
                    // is heard between a and c and not at the end.
                    a.then = [&t](const EventPayload&) { setAsleep(t[1], false); };
                  },
                  "a b c", "a b c"},
        SleepCase{"PutToSleepByAnEarlierListener",
                  [](const auto& t, Ear& a, Ear&, Ear&) { a.then = [&t](const EventPayload&) { setAsleep(t[2]); }; },
                  "a b", "a b"},
        SleepCase{"SleepsItselfAfterItsCall",
                  [](const auto& t, Ear&, Ear& b, Ear&) { b.then = [&t](const EventPayload&) { setAsleep(t[1]); }; },
                  "a b c", "a c"},
        // Dropping a removed entry moves the later ones down the chain; their tickets still find them.
        SleepCase{"AfterAnEarlierEntryWasDropped",
                  [](const auto& t, Ear& a, Ear&, Ear&) {
                    EventCenter::RemoveListener(EventEnum::ZChange, {&a, &Ear::Hear});
                    // With a removed the chain is b, c, and the third ticket must still reach c.
                    // Read as a position, it would point past the end.
                    setAsleep(t[2]);
                  },
                  "b", "b"},
        SleepCase{"ARemovedEntrysTicketTouchesNoOther",
                  [](const auto& t, Ear&, Ear& b, Ear&) {
                    EventCenter::RemoveListener(EventEnum::ZChange, {&b, &Ear::Hear});
                    // c now stands where b stood. The stale ticket must not silence it, so tickets
                    // cannot be reused as places in the chain.
                    setAsleep(t[1]);
                  },
                  "a c", "a c"},
        SleepCase{"TicketZeroIsNone", [](const auto&, Ear&, Ear&, Ear&) { setAsleep(0); }, "a b c", "a b c"},
        SleepCase{"ANewEntryIsAwake",
                  [](const auto& t, Ear&, Ear& b, Ear&) {
                    setAsleep(t[1]);
                    // Sleep belongs to the entry, not to the object: b's second handler is heard
                    // while its first one sleeps.
                    EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Other});
                  },
                  "a c b:other", "a c b:other"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, ASleepingEntryOfOneTopicLeavesTheOthersAwake) {
  Ear& a = ear("a");
  const EventCenter::Ticket ticket = EventCenter::AddListener(EventEnum::ZChange, {&a, &Ear::Hear});
  EventCenter::AddListener(EventEnum::RoleLen, {&a, &Ear::Other});
  // The ticket came from ZChange, so using it with another topic changes neither chain, as the
  // next two dispatches show.
  EventCenter::SetAsleep(EventEnum::RoleLen, ticket, true);
  EXPECT_EQ(dispatch(EventEnum::ZChange), "a");
  EXPECT_EQ(dispatch(EventEnum::RoleLen), "a:other");
  EventCenter::SetAsleep(EventEnum::ZChange, ticket, true);
  EXPECT_EQ(dispatch(EventEnum::ZChange), "");
  // A sleeping entry is silent but still counted as a listener.
  EXPECT_EQ(EventCenter::ListenerCount(EventEnum::ZChange), 1u);
}

// `a` (under `parent`) sleeps up to 10 while it stands where it is; then one thing happens and
// two dispatches follow.
struct SleepUpToCase {
  const char* name;
  std::function<void(Ear& a, engine::SceneObject& parent, EventCenter::Ticket ticket)> act;
  // Sent first, to show whether this value or the earlier act ends the sleep. A float up to and
  // including the mark of 10 keeps a asleep; 10.5 wakes it.
  EventPayload first;
  const char* heardFirst;
  // 5 lies below the mark, so a is heard here only if its watch has ended for good and not merely
  // been skipped once.
  const char* heardThen;  // at a dispatch of 5 after that
};

class SleepUpToTest : public EventCenterTest, public ::testing::WithParamInterface<SleepUpToCase> {};

TEST_P(SleepUpToTest, TheWatchEndsAtALargerValueOrAMove) {
  engine::SceneObject& parent = world().createObject("parent");
  Ear& a = ear("a");
  // Parented before the watch starts, so that in the ParentMoved row a changes place only through
  // its parent.
  a.object().setParent(&parent, false);
  // Never sleeps, so the "b" in every row proves that the dispatch itself ran.
  Ear& b = ear("b");
  const EventCenter::Ticket ticket = EventCenter::AddListener(EventEnum::ZChange, {&a, &Ear::Hear});
  EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Hear});
  // Ties the sleep to the mark and to where a stands now; act must come after this call to count
  // as a change.
  EventCenter::SleepUpTo(EventEnum::ZChange, ticket, 10.0f, a.transform());
  GetParam().act(a, parent, ticket);
  EXPECT_EQ(dispatch(EventEnum::ZChange, GetParam().first), GetParam().heardFirst);
  EXPECT_EQ(dispatch(EventEnum::ZChange, 5.0f), GetParam().heardThen);
}

using engine::SceneObject;

// An empty payload ends the watch as a larger value does, so a listener is not kept asleep by
// something that cannot be compared with the mark. Moving the parent ends it too, although a's own
// position was not set. A destroyed a stays unheard, whatever the move or value.
INSTANTIATE_TEST_SUITE_P(
    EventCenter, SleepUpToTest,
    ::testing::Values(
        SleepUpToCase{"Below", [](Ear&, SceneObject&, EventCenter::Ticket) {}, 5.0f, "b", "b"},
        SleepUpToCase{"AtTheMark", [](Ear&, SceneObject&, EventCenter::Ticket) {}, 10.0f, "b", "b"},
        SleepUpToCase{"AboveWakesForGood", [](Ear&, SceneObject&, EventCenter::Ticket) {}, 10.5f, "a b", "a b"},
        SleepUpToCase{"NotAFloat", [](Ear&, SceneObject&, EventCenter::Ticket) {}, EventPayload{}, "a b", "a b"},
        SleepUpToCase{"Moved",
                      [](Ear& a, SceneObject&, EventCenter::Ticket) { a.transform().setPosition({0, 0, 1}); },
                      5.0f, "a b", "a b"},
        SleepUpToCase{"ParentMoved",
                      [](Ear&, SceneObject& parent, EventCenter::Ticket) { parent.transform().setPosition({0, 1, 0}); },
                      5.0f, "a b", "a b"},
        SleepUpToCase{"WokenByHand",
                      [](Ear&, SceneObject&, EventCenter::Ticket ticket) {
                        EventCenter::SetAsleep(EventEnum::ZChange, ticket, false);
                      },
                      5.0f, "a b", "a b"},
        SleepUpToCase{"Destroyed",
                      [](Ear& a, SceneObject&, EventCenter::Ticket) { a.world().destroy(a.object()); },
                      5.0f, "b", "b"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- destroyed listeners ---------------------------------------------------------------------

struct LivenessCase {
  const char* name;
  std::function<void(Ear& a, engine::World& world)> act;
  bool framePasses;  // run a frame first, so destruction takes effect
  const char* heard;
};

class LivenessTest : public EventCenterTest, public ::testing::WithParamInterface<LivenessCase> {};

TEST_P(LivenessTest, OnlyLiveListenersAreCalled) {
  Ear& a = ear("a");
  Ear& b = ear("b");
  EventCenter::AddListener(EventEnum::ZChange, {&a, &Ear::Hear});
  EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Hear});
  GetParam().act(a, world());
  // Skipped in the DestroyCalledThisFrame row, which shows that a component is passed over as soon
  // as destroy() has been called, before a frame completes the destruction.
  if (GetParam().framePasses) frame();
  EXPECT_EQ(dispatch(), GetParam().heard);
}

// Only destruction silences a listener. Disabling the component or deactivating its object does
// not, so a handler may run in either state.
INSTANTIATE_TEST_SUITE_P(
    EventCenter, LivenessTest,
    ::testing::Values(
        LivenessCase{"DisabledStillHears", [](Ear& a, engine::World&) { a.setEnabled(false); }, true, "a b"},
        LivenessCase{"InactiveObjectStillHears", [](Ear& a, engine::World&) { a.object().setActive(false); }, true, "a b"},
        LivenessCase{"DestroyCalledThisFrame", [](Ear& a, engine::World&) { a.destroy(); }, false, "b"},
        LivenessCase{"ComponentDestroyed", [](Ear& a, engine::World&) { a.destroy(); }, true, "b"},
        LivenessCase{"ObjectDestroyed", [](Ear& a, engine::World& w) { w.destroy(a.object()); }, true, "b"},
        LivenessCase{"LeftWithItsScene",
                     [](Ear&, engine::World& w) {
                       // The new scene builds nothing, and both ears belong to the one being left.
                       // The expected text is therefore "" and not "b".
                       w.registerScene("Next", [](engine::World&, engine::Scene&) {});
                       w.loadScene("Next");
                     },
                     true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventCenterTest, DeadListenersAreDroppedWhenTheChainChanges) {
  Ear& a = ear("a");
  Ear& b = ear("b");
  EventCenter::AddListener(EventEnum::ZChange, {&a, &Ear::Hear});
  a.destroy();
  frame();
  // a never unsubscribed, so its dead entry is still in the chain here. Adding b sweeps it out,
  // and the count is 1 where it would otherwise be 2.
  EventCenter::AddListener(EventEnum::ZChange, {&b, &Ear::Hear});
  EXPECT_EQ(EventCenter::ListenerCount(EventEnum::ZChange), 1u);
}

// The subscription pattern: subscribe at creation, unsubscribe at destruction.
class Subscriber : public engine::Behaviour, public IAREvent {
 public:
  explicit Subscriber(int& heard) : heard_(heard) {}
  // Each pair added here needs the same topic and method in RemoveEvent. The listeners are built
  // anew there and found by equality, so no ticket has to be kept.
  void AddEvent() override {
    EventCenter::AddListener(EventEnum::OpenInit, {this, &Subscriber::OnOpen});
    EventCenter::AddListener(EventEnum::CloseInit, {this, &Subscriber::OnClose});
  }
  void RemoveEvent() override {
    EventCenter::RemoveListener(EventEnum::OpenInit, {this, &Subscriber::OnOpen});
    EventCenter::RemoveListener(EventEnum::CloseInit, {this, &Subscriber::OnClose});
  }

 protected:
  // Subscribes once the component is created and not in the constructor; onDestroy is its
  // counterpart, so the chains hold no entry beyond the component's life.
  void onCreate() override { AddEvent(); }
  void onDestroy() override { RemoveEvent(); }

 private:
  // Private handlers work because the member pointers are formed inside the class.
  void OnOpen(const EventPayload&) { ++heard_; }
  void OnClose(const EventPayload&) { --heard_; }
  // Counts opens minus closes in a variable of the test, which must outlive the component.
  int& heard_;
};

TEST_F(EventCenterTest, AComponentSubscribesAtCreationAndLeavesAtDestruction) {
  int heard = 0;
  Subscriber& s = world().createObject("s").addComponent<Subscriber>(heard);
  EventCenter::Dispatch(EventEnum::OpenInit);
  EventCenter::Dispatch(EventEnum::OpenInit);
  EventCenter::Dispatch(EventEnum::CloseInit);
  // Two opens and one close: 1 + 1 - 1. A handler bound to the wrong topic would give another
  // total.
  EXPECT_EQ(heard, 1);
  s.destroy();
  // Lets the destruction complete, so that onDestroy has run before the counts are read.
  frame();
  EXPECT_EQ(EventCenter::ListenerCount(EventEnum::OpenInit), 0u);
  EXPECT_EQ(EventCenter::ListenerCount(EventEnum::CloseInit), 0u);
  // The chains were emptied by removal, not cleared, so the topic is still known.
  EXPECT_TRUE(EventCenter::HasEvent(EventEnum::OpenInit));
}

// --- the topic numbers -----------------------------------------------------------------------

TEST(EventEnumTest, NumbersAreFixed) {
  // Written out as literals so that inserting or reordering a value in the enum fails here instead
  // of silently shifting the numbers after it.
  const std::vector<std::pair<EventEnum, int>> numbers = {
      {EventEnum::LoadHall, 0},       {EventEnum::OpenUiPage, 1},       {EventEnum::ChangeScoreUI, 2},
      {EventEnum::ChangeAddScoreUI, 3}, {EventEnum::UseSkill, 4},       {EventEnum::SkillCharged, 5},
      {EventEnum::SkillTip, 6},       {EventEnum::HPUI, 7},             {EventEnum::PerfectTip, 8},
      {EventEnum::CoinGetInGame, 9},  {EventEnum::OnStopSkillCompolete, 10}, {EventEnum::OnClearBoom, 11},
      {EventEnum::OnYincJM, 12},      {EventEnum::OnYincMs, 13},        {EventEnum::ZChange, 14},
      {EventEnum::DescAnim, 15},      {EventEnum::OpenMusic, 16},       {EventEnum::OpenShop, 17},
      {EventEnum::OpenSet, 18},       {EventEnum::CloseMusic, 19},      {EventEnum::CloseShop, 20},
      {EventEnum::CloseSet, 21},      {EventEnum::CloseResult, 22},     {EventEnum::OpenTop, 23},
      {EventEnum::OpenInit, 24},      {EventEnum::OpenRemake, 25},      {EventEnum::OpenGameUI, 26},
      {EventEnum::OpenRolePage, 27},  {EventEnum::OpenLR, 28},          {EventEnum::OpenVib, 29},
      {EventEnum::OpenPause, 30},     {EventEnum::CloseTop, 31},        {EventEnum::CloseInit, 32},
      {EventEnum::CloseRemake, 33},   {EventEnum::CloseGameUI, 34},     {EventEnum::CloseRolePage, 35},
      {EventEnum::CloseLR, 36},       {EventEnum::CloseVib, 37},        {EventEnum::ClosePause, 38},
      {EventEnum::ShopUseParAnim, 39}, {EventEnum::HomeUsePar, 40},     {EventEnum::FpsControl, 41},
      {EventEnum::OnBuildAnim, 42},   {EventEnum::OnDragInput, 43},     {EventEnum::RoleLen, 44},
      {EventEnum::BuildZChange, 45},  {EventEnum::OpenWheel, 46},       {EventEnum::CloseWheel, 47},
      {EventEnum::FpsCalculate, 48},
  };
  // Catches a value added without a row: the table holds 0 to 48, so the count must be 49. It is
  // an ASSERT, so a mismatch stops the test before the rows are compared.
  ASSERT_EQ(numbers.size(), static_cast<size_t>(kEventEnumCount));
  for (const auto& [value, number] : numbers) EXPECT_EQ(static_cast<int>(value), number);
}

}  // namespace
}  // namespace core_testing
