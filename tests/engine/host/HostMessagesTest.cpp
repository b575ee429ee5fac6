/*
 * Checks that messages posted to a named object wait in a queue until a world frame delivers them
 * to the receivers on that object, and that the scripted host answers, fails and records calls as
 * told. The message tests set up a receiver, post, and step the world; what was heard is compared
 * before and after the step. Listeners append to a list owned by the test, noting the frame of
 * arrival. The scripted host posts through the same world, so its messages need a frame too.
 */
#include "engine/host/HostMessages.h"

#include "HostTestSupport.h"
#include "engine/core/Log.h"
#include "engine/host/ScriptedHost.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

using host_test::Heard;
using host_test::Listener;

class HostMessagesTest : public testing_support::WorldFixture {
 protected:
  std::vector<Heard> heard_;
};

// Posts a message from inside its own frame, like a host call made by game code.
class Poster : public Behaviour {
 public:
  // Set by the test before the world is stepped, since onUpdate reads through it.
  std::vector<Heard>* heard = nullptr;
  size_t heardDuringCall = 0;

 protected:
  void onUpdate() override {
    // Posts in frame 2 alone, so exactly two messages exist and the frame they must arrive in is
    // known.
    if (world().time().frameCount() != 2) return;
    postHostMessage(world(), std::string(kHostCallbackObject), "OnRemoteResult", "first");
    postHostMessage(world(), std::string(kHostCallbackObject), "OnInOutResult", "second");
    // Counted while the update is still running: a delivery made inside the post would already
    // show here.
    heardDuringCall = heard->size();
  }
};

TEST_F(HostMessagesTest, ArriveInOrderAtTheNextFrameNeverInsideTheCall) {
  host_test::makeCallbackObject(world, heard_);
  auto& poster = world.createObject("game").addComponent<Poster>();
  poster.heard = &heard_;
  // Frame 2 posts and frame 3 delivers, so three frames are the fewest that show the arrival.
  frame(3);
  EXPECT_EQ(poster.heardDuringCall, 0u);
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[0].method, "OnRemoteResult");
  EXPECT_EQ(heard_[0].text, "first");
  EXPECT_EQ(heard_[1].method, "OnInOutResult");
  EXPECT_EQ(heard_[0].frame, 3u);
  EXPECT_EQ(heard_[1].frame, 3u);
}

TEST_F(HostMessagesTest, PostsFromOtherThreadsAreDeliveredOnTheMainThread) {
  std::vector<Heard> heard;
  host_test::makeCallbackObject(world, heard);
  // The thread is joined before anything is checked, so the three posts are complete and the list
  // is not touched from two threads. It stays empty until frame() runs here.
  std::thread([this] {
    for (int i = 0; i < 3; ++i) postHostMessage(world, std::string(kHostCallbackObject), "OnAdResult", std::to_string(i));
  }).join();
  EXPECT_TRUE(heard.empty());
  frame();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].text, "2");
}

TEST_F(HostMessagesTest, EveryReceiverComponentHearsIt) {
  auto& target = world.createObject(std::string(kHostCallbackObject));
  std::vector<Heard> first, second;
  target.addComponent<Listener>(first);
  target.addComponent<Listener>(second);
  postHostMessage(world, std::string(kHostCallbackObject), "OnLoginSuc", "{}");
  frame();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
}

// Goes through three ways of having no receiver: no object of that name, an inactive object, and
// an active object without a receiving component.
TEST_F(HostMessagesTest, MissingOrInactiveReceiversAreLoggedAndDropped) {
  log::Capture capture(log::Level::Warn);
  postHostMessage(world, "nobody", "OnAdResult", "{}");
  frame();
  EXPECT_TRUE(capture.contains("dropped"));
  EXPECT_TRUE(capture.contains("nobody"));

  auto& sleeping = world.createObject(std::string(kHostCallbackObject));
  sleeping.addComponent<Listener>(heard_);
  sleeping.setActive(false);
  // Clears the earlier warning, so "dropped" has to come from the next post.
  capture.clear();
  postHostMessage(world, std::string(kHostCallbackObject), "OnAdResult", "{}");
  frame();
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(capture.contains("dropped"));

  // An object of that name without a receiver is no receiver either.
  sleeping.destroy();
  world.createObject(std::string(kHostCallbackObject));
  // Lets the destruction run its course before the next post, and the log is cleared after it.
  frame();
  capture.clear();
  postHostMessage(world, std::string(kHostCallbackObject), "OnAdResult", "{}");
  frame();
  EXPECT_TRUE(capture.contains("dropped"));
}

TEST_F(HostMessagesTest, BodiesNeverReachTheLogEvenAtTraceLevel) {
  host_test::makeCallbackObject(world, heard_);
  const log::Level before = log::level();
  log::setLevel(log::Level::Trace);
  log::Capture capture(log::Level::Trace);
  postHostMessage(world, std::string(kHostCallbackObject), "OnLoginSuc", R"({"token":"secret-7f3a","name":"x"})");
  frame();
  // The log level is global, so it is put back before the first ASSERT, which could leave the test
  // early and keep later tests at Trace.
  log::setLevel(before);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_TRUE(capture.contains("OnLoginSuc")) << "the message itself is still traced";
  for (const auto& line : capture.lines()) EXPECT_EQ(line.message.find("secret-7f3a"), std::string::npos) << line.message;
}

TEST_F(HostMessagesTest, ScriptedHostRecordsAnswersAndFails) {
  ScriptedHost host(world);
  host.answer("getNetworkType", std::string("wifi"));
  // A sequence is used up one answer per call, and its last answer stays: three calls give false,
  // true, true.
  host.answerSequence("isRewardFlag", {false, true});
  // The trailing 1 limits the failure to a single call; the second login goes through.
  host.failOn("login", "activity gone", 1);

  EXPECT_EQ(host.callString(HostTarget::Activity, "getNetworkType"), "wifi");
  EXPECT_FALSE(host.callBool(HostTarget::AdBridge, "isRewardFlag"));
  EXPECT_TRUE(host.callBool(HostTarget::AdBridge, "isRewardFlag"));
  EXPECT_TRUE(host.callBool(HostTarget::AdBridge, "isRewardFlag")) << "the last answer repeats";
  EXPECT_FALSE(host.callBool(HostTarget::AdBridge, "isIntersFlag")) << "unscripted flags are false";
  EXPECT_EQ(host.callString(HostTarget::Activity, "getDeviceInfo"), "");
  EXPECT_FALSE(host.callBool(HostTarget::Activity, "getNetworkType")) << "a string answer is no bool";

  try {
    host.call(HostTarget::Activity, "login");
    ADD_FAILURE() << "no HostCallError";
  } catch (const HostCallError& error) {
    EXPECT_STREQ(error.what(), "activity gone");
  }
  EXPECT_NO_THROW(host.call(HostTarget::Activity, "login")) << "failed once only";

  host.call(HostTarget::AdBridge, "showRewardAd", {std::string("inout")});
  host.call(HostTarget::Activity, "crossAction", {std::string("click"), std::string("pkg"), 3, true});
  // The call that threw is recorded as well, so one failed and one successful login make 2.
  EXPECT_EQ(host.countOf("login"), 2u);
  const auto cross = host.callsOf("crossAction");
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_EQ(cross[0].describe(), "activity.crossAction(click, pkg, 3, true)");
  // Arguments keep their types in the record; text is made of them only by describe().
  EXPECT_EQ(std::get<int>(cross[0].args[2]), 3);
  EXPECT_EQ(host.callsOf("showRewardAd")[0].target, HostTarget::AdBridge);

  host.setPackagedAssets("aa/Android", {"a.bundle"});
  EXPECT_EQ(host.listPackagedAssets("aa/Android"), (std::vector<std::string>{"a.bundle"}));
  EXPECT_TRUE(host.listPackagedAssets("elsewhere").empty());
}

TEST_F(HostMessagesTest, ScriptedHostPostsWellFormedAndMalformedMessages) {
  host_test::makeCallbackObject(world, heard_);
  ScriptedHost host(world);
  host.postMessage("OnAdResult", R"({"eventType":"onAdShow","adType":"reward","adId":"inout"})");
  // Broken JSON is delivered like any other text, because delivery does not parse it; the receiver
  // has to cope.
  host.postMalformed("OnAdResult");
  EXPECT_TRUE(heard_.empty());
  frame();
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(host_test::adEvent(heard_[0]), "onAdShow/reward/inout");
  EXPECT_FALSE(nlohmann::json::accept(heard_[1].text));
}

TEST_F(HostMessagesTest, ScriptedFailuresCanBeEndless) {
  ScriptedHost host(world);
  // Without a count the failure never wears off.
  host.failOn("showReviewAlert", "no store");
  for (int i = 0; i < 3; ++i) EXPECT_THROW(host.call(HostTarget::Activity, "showReviewAlert"), HostCallError);
  EXPECT_EQ(host.countOf("showReviewAlert"), 3u) << "failed calls are recorded too";
}

}  // namespace
}  // namespace engine
