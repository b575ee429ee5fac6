/*
 * Exercises a broad set of static helpers: number and angle arithmetic, plane geometry, time
 * stamps, animation curves, scene objects, animators and background file work. The pure functions
 * are checked with tables and hand-worked values and need no world. The rest run on the core
 * fixture, because delayed calls and file tasks move forward only as frames pass. In those tests a
 * call merely starts the work, and the test must step frames before it looks at the outcome.
 */
#include "core/util/StaticUtlis.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/CoreFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace core_testing {
namespace {

using Vantor::StaticUtlis;

TEST(StaticUtlisNumbers, FloatIsZeroUsesTheFixedPrecisionFromTenUp) {
  struct Case {
    float num, percision;
    bool zero;
  };
  const Case cases[] = {
      {0.0009f, 20.0f, true}, {0.001f, 20.0f, false}, {-0.0009f, 20.0f, true}, {0.05f, 0.1f, true},
      {0.1f, 0.1f, false},    {5.0f, 9.9f, true},     {5.0f, 10.0f, false},    {0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StaticUtlis::FloatIsZero(c.num, c.percision), c.zero) << c.num << " with " << c.percision;
  }
}

// AngleTo180 keeps the sign of its input at the half turn, so 540 gives 180 and -540 gives -180.
// AngleTo360 gives values from 0 up to but not including 360: -30 becomes 330 and 720 becomes 0.
TEST(StaticUtlisNumbers, AnglesWrapIntoTheirRanges) {
  struct Case {
    float angle, to180, to360;
  };
  const Case cases[] = {
      {190, -170, 190}, {-190, 170, 170}, {540, 180, 180}, {-540, -180, 180}, {180, 180, 180},
      {-180, -180, 180}, {720, 0, 0},     {-30, -30, 330}, {359.5f, -0.5f, 359.5f}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(StaticUtlis::AngleTo180(c.angle), c.to180) << c.angle;
    EXPECT_FLOAT_EQ(StaticUtlis::AngleTo360(c.angle), c.to360) << c.angle;
  }
}

TEST(StaticUtlisNumbers, PowersExtremesAndSequences) {
  float result = 0;
  EXPECT_TRUE(StaticUtlis::TryPow(2.0f, 10, result));
  EXPECT_FLOAT_EQ(result, 1024.0f);
  EXPECT_TRUE(StaticUtlis::TryPow(2.0f, -1, result));
  EXPECT_FLOAT_EQ(result, 0.5f);
  // 10 to the 40th is above the largest float, about 3.4 × 10^38, so overflow is reported through
  // the return value.
  EXPECT_FALSE(StaticUtlis::TryPow(10.0f, 40, result));

  const int ints[] = {3, -7, 12, 0};
  const float floats[] = {0.5f, -2.25f, 9.0f};
  EXPECT_EQ(StaticUtlis::Max(std::span<const int>(ints)), 12);
  EXPECT_EQ(StaticUtlis::MIn(std::span<const int>(ints)), -7);
  EXPECT_FLOAT_EQ(StaticUtlis::Max(std::span<const float>(floats)), 9.0f);
  EXPECT_FLOAT_EQ(StaticUtlis::Min(std::span<const float>(floats)), -2.25f);
  {
    engine::log::Capture capture(engine::log::Level::Error);
    // An empty span has no extreme, so the call logs an error and returns 0. A caller cannot tell
    // that 0 from a real maximum by the value alone.
    EXPECT_EQ(StaticUtlis::Max(std::span<const int>()), 0);
    EXPECT_TRUE(capture.contains("empty"));
  }

  const std::vector<int> a = {1, 2, 3}, b = {1, 2, 3}, c = {1, 2}, d = {1, 2, 4}, none;
  EXPECT_TRUE(StaticUtlis::IsMatch(a, b));
  EXPECT_FALSE(StaticUtlis::IsMatch(a, c));
  EXPECT_FALSE(StaticUtlis::IsMatch(a, d));
  EXPECT_TRUE(StaticUtlis::IsMatch(none, none));
  // A tab follows each element, the last one included.
  EXPECT_EQ(StaticUtlis::ToLogString(a), "1\t2\t3\t");
}

// Turning from +x to +y is counter-clockwise and so comes out as -90. Opposite vectors give +180,
// and a zero vector gives 0 instead of a NaN from dividing by its length.
TEST(StaticUtlisGeometry, VectorAnglesAreClockwisePositive) {
  EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({1, 0}, {0, 1}), -90.0f);
  EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({0, 1}, {1, 0}), 90.0f);
  EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({2, 0}, {-3, 0}), 180.0f);
  EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({0, 0}, {1, 0}), 0.0f);
  // The third argument is the axis that settles the sign; swapping the first two vectors flips it.
  EXPECT_NEAR(StaticUtlis::Vector3Angle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
  EXPECT_NEAR(StaticUtlis::Vector3Angle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  // Height is ignored, which leaves a 3-4-5 triangle in x and z.
  EXPECT_FLOAT_EQ(StaticUtlis::DistanceInPlaneXZ({0, 5, 0}, {3, -9, 4}), 5.0f);
}

TEST(StaticUtlisGeometry, TrianglesCountTheirEdgesAsOutside) {
  const glm::vec2 p0{0, 0}, p1{4, 0}, p2{0, 4};
  EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, p0, p1, p2));
  EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, p0, p2, p1));  // either winding
  EXPECT_FALSE(StaticUtlis::IsInTriangle2D({2, 0}, p0, p1, p2));  // on an edge
  // The slanted edge is the line x + y = 4, and 2 + 2 lies exactly on it.
  EXPECT_FALSE(StaticUtlis::IsInTriangle2D({2, 2}, p0, p1, p2));  // on the slanted edge
  EXPECT_FALSE(StaticUtlis::IsInTriangle2D({0, 0}, p0, p1, p2));  // a corner
  EXPECT_FALSE(StaticUtlis::IsInTriangle2D({3, 3}, p0, p1, p2));
  // Only x and z count, so a height of 99 makes no difference. The next point fails because 1 + 5
  // is beyond the edge x + z = 4.
  EXPECT_TRUE(StaticUtlis::IsInTriangle3DPlaneXZ({1, 99, 1}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}));
  EXPECT_FALSE(StaticUtlis::IsInTriangle3DPlaneXZ({1, 0, 5}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}));
}

TEST(StaticUtlisGeometry, MatricesMovePointsButNotDirections) {
  // The quarter turn about y sends (1, 0, 0) to (0, 0, -1), the scale doubles it to (0, 0, -2),
  // and the translation moves the point to (10, 0, -2).
  const glm::mat4 m =
      StaticUtlis::CreateMatrix4X4({10, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), {2, 2, 2});
  const glm::vec3 world = StaticUtlis::LocalToWorldPoint(m, {1, 0, 0});
  EXPECT_NEAR(world.x, 10.0f, 1e-5f);
  EXPECT_NEAR(world.z, -2.0f, 1e-5f);
  const glm::vec3 back = StaticUtlis::WorldToLocalPoint(m, world);
  EXPECT_NEAR(back.x, 1.0f, 1e-5f);
  // A direction skips the translation but keeps the scale, so its length here is 2 and callers who
  // need a unit vector must normalise it.
  const glm::vec3 direction = StaticUtlis::LocalToWorldDirection(m, {1, 0, 0});
  EXPECT_NEAR(direction.x, 0.0f, 1e-5f);
  EXPECT_NEAR(direction.z, -2.0f, 1e-5f);
  EXPECT_NEAR(StaticUtlis::WorldToLocalDirection(m, direction).x, 1.0f, 1e-5f);
}

TEST(StaticUtlisGeometry, ScalingGivesOffsetsFromTheCentre) {
  const std::vector<glm::vec3> points = {{2, 2, 2}, {4, 6, 8}};
  // The result is (point - centre) × factor, and the centre is not added back: (4, 6, 8) - (2, 2,
  // 2) = (2, 4, 6), doubled to (4, 8, 12).
  EXPECT_EQ(StaticUtlis::ScalePosition({2, 2, 2}, 2.0f, points), (std::vector<glm::vec3>{{0, 0, 0}, {4, 8, 12}}));
  // Only z becomes a scaled offset, (8 - 2) × 0.5 = 3; x and y pass through unchanged.
  EXPECT_EQ(StaticUtlis::ScalePositionZ({0, 0, 2}, 0.5f, points), (std::vector<glm::vec3>{{2, 2, 0}, {4, 6, 3}}));
  // Here the centre comes from the points themselves, (3, 4, 5), so a factor of 1 simply shows the
  // offsets from it. For the z version below, (2 - 5) × 2 = -6.
  EXPECT_EQ(StaticUtlis::ScalePositionFromCenter(1.0f, points), (std::vector<glm::vec3>{{-1, -2, -3}, {1, 2, 3}}));
  EXPECT_EQ(StaticUtlis::ScalePositionZFromCenter(2.0f, points), (std::vector<glm::vec3>{{2, 2, -6}, {4, 6, 6}}));
}

TEST(StaticUtlisTime, TimeStampsCountWholeSecondsFromTheEpoch) {
  using namespace std::chrono;
  EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(sys_days{1970y / January / 1} + 10s), 10);
  EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(sys_days{1970y / January / 1} + 10999ms), 10);
  EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(sys_days{1970y / January / 1} - 1500ms), -1);  // towards zero
  EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(StaticUtlis::TimeStampToDateTime(1700000000)), 1700000000);
  EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(StaticUtlis::ZeroTimeStampDateTime()), 0);

  const auto from = sys_days{2024y / March / 1} + 10h;
  EXPECT_DOUBLE_EQ(StaticUtlis::CalculateTimeSpanDoubleValue(from, from + 2500ms), 2.5);
  // The integer span drops the fraction, so 2.5 seconds become 2. The result is the second time
  // minus the first, and is negative when they are given in reverse.
  EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(from, from + 2500ms), 2);
  EXPECT_FLOAT_EQ(StaticUtlis::CalculateTimeSpanFloatValue(from + 1s, from), -1.0f);
  // Starting at 10:00, 13 h 59 min later is 23:59 on the same date, while 14 h later is midnight
  // of the next. The calendar date is compared, not the elapsed time.
  EXPECT_TRUE(StaticUtlis::IsSameDay(from, from + 13h + 59min));
  EXPECT_FALSE(StaticUtlis::IsSameDay(from, from + 14h));
}

TEST(StaticUtlisCurves, BothLinerMakesEverySegmentStraight) {
  // Keys are time, value, in tangent and out tangent. The segment slopes are (2 - 0) / 1 = 2 and
  // (0 - 2) / 2 = -1, and each must appear on both ends of its segment. The outer tangents, which
  // border no segment, become 0.
  engine::AnimationCurve curve({{0, 0, 5, 5}, {1, 2, 0, 0}, {3, 0, 1, 1}});
  StaticUtlis::BothLiner(curve);
  const auto& keys = curve.keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_FLOAT_EQ(keys[0].inTangent, 0.0f);
  EXPECT_FLOAT_EQ(keys[0].outTangent, 2.0f);
  EXPECT_FLOAT_EQ(keys[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(keys[1].outTangent, -1.0f);
  EXPECT_FLOAT_EQ(keys[2].inTangent, -1.0f);
  EXPECT_FLOAT_EQ(keys[2].outTangent, 0.0f);
  EXPECT_NEAR(curve.evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(curve.evaluate(2.0f), 1.0f, 1e-5f);
}

class StaticUtlisWorldTest : public CoreFixture {};

TEST_F(StaticUtlisWorldTest, DelayedCallCountsGameTimeAndCanBeKilled) {
  int calls = 0;
  // The second call is killed before it is due; had it still run, its 100 would show in the total.
  StaticUtlis::VessimDelayMashion(0.5f, [&] { ++calls; });
  engine::Tween cancelled = StaticUtlis::VessimDelayMashion(0.5f, [&] { calls += 100; });
  cancelled.kill();
  // Twenty-nine frames stop just short of the half second. The ten paused frames would carry it
  // past if they counted, and the two after the pause complete it.
  frame(29);
  EXPECT_EQ(calls, 0);
  world().time().setTimeScale(0.0f);
  frame(10);
  EXPECT_EQ(calls, 0) << "a paused game does not count towards the delay";
  world().time().setTimeScale(1.0f);
  frame(2);
  EXPECT_EQ(calls, 1);

  // Switched to unscaled time, it runs through a pause.
  bool ran = false;
  // unscaled() is applied to the returned tween before a frame has passed, so the whole delay
  // ignores the zero time scale.
  StaticUtlis::VessimDelayMashion(0.2f, [&] { ran = true; }).unscaled();
  world().time().setTimeScale(0.0f);
  frame(14);
  EXPECT_TRUE(ran);
  StaticUtlis::VessimDelayMashion(0.0f, nullptr);  // no action: nothing to call
  frame(2);
}

TEST_F(StaticUtlisWorldTest, ObjectsAreLaidOutInColumnsAndLayersSkipIgnoredBranches) {
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < 5; ++i) objects.push_back(&world().createObject("o" + std::to_string(i)));
  // Two objects go along z before x moves on by the spacing of 3. Object 1 is at z = 3, and object
  // 4 starts the third group at x = 2 × 3 = 6.
  StaticUtlis::TidyGameObjects(2, 3.0f, objects);
  EXPECT_EQ(objects[0]->transform().position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(objects[1]->transform().position(), glm::vec3(0, 0, 3));
  EXPECT_EQ(objects[4]->transform().position(), glm::vec3(6, 0, 0));
  {
    engine::log::Capture capture(engine::log::Level::Error);
    // Zero columns cannot be laid out, so the call logs an error instead of dividing by zero.
    StaticUtlis::TidyGameObjects(0, 1.0f, objects);
    EXPECT_TRUE(capture.contains("column"));
  }

  engine::SceneObject& root = world().createObject("root");
  engine::SceneObject& kept = world().createObject("kept", &root);
  engine::SceneObject& keptChild = world().createObject("keptChild", &kept);
  engine::SceneObject& other = world().createObject("other", &root);
  engine::SceneObject& otherChild = world().createObject("otherChild", &other);
  engine::SceneObject* ignore[] = {&kept};
  // An ignored object shields its whole branch: keptChild keeps layer 0 although it is not in the
  // list itself.
  StaticUtlis::SetLayer(root, 5, ignore);
  EXPECT_EQ(root.layer(), 5);
  EXPECT_EQ(kept.layer(), 0);
  EXPECT_EQ(keptChild.layer(), 0);
  EXPECT_EQ(other.layer(), 5);
  EXPECT_EQ(otherChild.layer(), 5);

  otherChild.transform().setLocalPosition({1, 2, 3});
  otherChild.transform().setLocalScale({2, 2, 2});
  otherChild.transform().setLocalEulerAngles({0, 45, 0});
  StaticUtlis::Reset(otherChild.transform());
  EXPECT_EQ(otherChild.transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(otherChild.transform().localScale(), glm::vec3(1));
  // glm::quat takes w first, so this is the identity rotation.
  EXPECT_EQ(otherChild.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(StaticUtlisWorldTest, PathsLeaveOutTheTopLevels) {
  engine::SceneObject& root = world().createObject("Root");
  engine::SceneObject& canvas = world().createObject("Canvas", &root);
  engine::SceneObject& panel = world().createObject("Panel", &canvas);
  engine::SceneObject& button = world().createObject("Button", &panel);
  // The UI path drops the two top levels, Root and Canvas, while the hierarchy path below drops
  // only the root. The root's own hierarchy path is therefore empty.
  EXPECT_EQ(StaticUtlis::GetUICompentPath(button.transform(), "Button"), "Panel/Button");
  EXPECT_EQ(StaticUtlis::GetUICompentPath(panel.transform(), "Panel"), "Panel");
  EXPECT_EQ(StaticUtlis::GetGameObjectHierarchyPath(button.transform()), "Canvas/Panel/Button");
  EXPECT_EQ(StaticUtlis::GetGameObjectHierarchyPath(root.transform()), "");
}

class Helper : public engine::Behaviour {};

TEST_F(StaticUtlisWorldTest, CreatManagerMakesANamedChild) {
  engine::SceneObject& parent = world().createObject("Managers");
  // The child is named after the component's full type name, so the expected name is computed with
  // the same function rather than written out.
  Helper& made = StaticUtlis::CreatManager<Helper>(parent);
  EXPECT_EQ(made.object().parent(), &parent);
  EXPECT_EQ(made.object().name(), core::fullTypeName<Helper>());
}

TEST_F(StaticUtlisWorldTest, AnimatorClipsCanBeListedAndCopied) {
  auto clip = [](std::string name, float length) {
    auto made = std::make_shared<engine::AnimationClip>();
    made->name = std::move(name);
    made->length = length;
    return made;
  };
  auto run = clip("run", 1.5f);
  auto jump = clip("jump", 0.75f);
  // Same name as the first clip but a separate object, which sets up the name clash tested below.
  auto otherRun = clip("run", 9.0f);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->defaultState = "Run";
  controller->states = {{"Run", run}, {"Jump", jump}, {"Run2", otherRun}, {"Again", run}};
  auto& animator = world().createObject("car").addComponent<engine::Animator>(controller);

  EXPECT_FLOAT_EQ(StaticUtlis::GetClipLength(&animator, "jump"), 0.75f);
  EXPECT_FLOAT_EQ(StaticUtlis::GetClipLength(&animator, "fly"), 0.0f);
  EXPECT_FLOAT_EQ(StaticUtlis::GetClipLength(&animator, ""), 0.0f);
  EXPECT_FLOAT_EQ(StaticUtlis::GetClipLength(nullptr, "jump"), 0.0f);
  // Four states share three clip objects, because Run and Again use the same one. Clips are
  // counted by identity, as two of the three are both named run.
  EXPECT_EQ(StaticUtlis::GetAnimatorClips(animator).size(), 3u);
  EXPECT_TRUE(StaticUtlis::IsPlayingAnimClip(animator, "run"));

  {
    engine::log::Capture capture(engine::log::Level::Error);
    // Passing true copies all clips, one for each name. The clash over run is logged, and the
    // later clip of that name stays shared.
    StaticUtlis::RebuildInstantiateAnimatorClips(animator, true);
    EXPECT_TRUE(capture.contains("存在同名的动画片段：run"));
  }
  // The animator must end up with a controller of its own. Changing the shared one in place would
  // swap clips for other animators that use it.
  const engine::AnimatorController* rebuilt = animator.controller();
  ASSERT_NE(rebuilt, controller.get());
  EXPECT_NE(rebuilt->state("Run")->clip, run);
  EXPECT_EQ(rebuilt->state("Run")->clip->name, "run");
  EXPECT_EQ(rebuilt->state("Again")->clip, rebuilt->state("Run")->clip) << "one copy per clip";
  EXPECT_NE(rebuilt->state("Jump")->clip, jump);
  EXPECT_EQ(rebuilt->state("Run2")->clip, otherRun) << "the second clip of a taken name is left as it was";
  EXPECT_EQ(controller->state("Run")->clip, run) << "the shared controller is untouched";

  auto& second = world().createObject("car2").addComponent<engine::Animator>(controller);
  // With false, only the clips named after it are copied; the run clip stays the shared one.
  StaticUtlis::RebuildInstantiateAnimatorClips(second, false, "jump");
  EXPECT_NE(second.controller()->state("Jump")->clip, jump);
  EXPECT_EQ(second.controller()->state("Run")->clip, run);
}

class StaticUtlisFilesTest : public CoreFixture {
 protected:
  template <class Handle>
  void finish(const Handle& handle) {
    for (int i = 0; i < 2000 && handle.status() == engine::LoadStatus::Running; ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(handle.isDone());
  }
  testing_support::TempDir dir_;
};

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST_F(StaticUtlisFilesTest, AppendsKeepBothContentsInOrder) {
  const auto file = dir_.path() / "Download" / "bgm" / "song.mp3";
  // Both appends are started before either is finished, so the test covers their order as well as
  // their content. The two folders do not exist yet, and the write has to create them.
  const Vantor::FileTask first = StaticUtlis::WriteByteToFile(file, bytesOf("first-"));
  const Vantor::FileTask second = StaticUtlis::WriteByteToFile(file, bytesOf("second"));
  finish(first);
  finish(second);
  EXPECT_TRUE(first.succeeded());
  EXPECT_TRUE(second.succeeded());
  EXPECT_EQ(engine::files::readText(file).value_or(""), "first-second");
}

TEST_F(StaticUtlisFilesTest, AFailedAppendEndsTheTaskWithItsError) {
  const auto blocker = dir_.path() / "plain";
  ASSERT_TRUE(engine::files::writeAtomic(blocker, std::string_view("x")));
  engine::log::Capture capture(engine::log::Level::Warn);
  // The parent of the target is an ordinary file, so no folder can be made there and the write has
  // to fail. The failure is reported through the handle with a message, not thrown.
  const Vantor::FileTask task = StaticUtlis::WriteByteToFile(blocker / "inside.bin", bytesOf("data"));
  finish(task);
  EXPECT_TRUE(task.failed());
  EXPECT_FALSE(task.error().empty());
}

TEST_F(StaticUtlisFilesTest, CopiesHonourOverWrite) {
  const auto from = dir_.path() / "from.txt";
  const auto to = dir_.path() / "out" / "to.txt";
  ASSERT_TRUE(engine::files::writeAtomic(from, std::string_view("new")));

  Vantor::FileTask copy = StaticUtlis::CopyFileToAsync(from, to, false);
  finish(copy);
  EXPECT_TRUE(copy.succeeded());
  EXPECT_EQ(engine::files::readText(to).value_or(""), "new");

  // The old text is longer than the new one, so a later overwrite that did not shorten the file
  // would leave a visible tail.
  ASSERT_TRUE(engine::files::writeAtomic(to, std::string_view("old and longer")));
  copy = StaticUtlis::CopyFileToAsync(from, to, false);
  finish(copy);
  EXPECT_TRUE(copy.succeeded()) << "declining to overwrite is not an error";
  EXPECT_EQ(engine::files::readText(to).value_or(""), "old and longer");

  copy = StaticUtlis::CopyFileToAsync(from, to, true);
  finish(copy);
  EXPECT_EQ(engine::files::readText(to).value_or(""), "new");

  engine::log::Capture capture(engine::log::Level::Warn);
  // The source is missing, and the existing target must survive even with overwriting allowed: it
  // may not be emptied before the source is known to be readable.
  copy = StaticUtlis::CopyFileToAsync(dir_.path() / "missing.txt", to, true);
  finish(copy);
  EXPECT_TRUE(copy.failed());
  EXPECT_EQ(engine::files::readText(to).value_or(""), "new");
}

}  // namespace
}  // namespace core_testing
