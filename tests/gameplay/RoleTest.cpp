// The car on the straight test road: the start by the start hint, motion by run time, the
// steering clamp and lean, the obstacle hold and its release, the skill timeline and its early
// end, quarter marks and the contacts of its trigger box.
#include "core/EventCenter.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "gameplay/CarParts.h"
#include "gameplay/RoleCollider.h"
#include "tests/gameplay/CarFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gameplay_testing::CarFixture;
using gameplay_testing::Heard;

// Google Test builds a new fixture object for every test, so a hold, a skill or a fade begun in
// one test does not carry over to the next.
class RoleTest : public CarFixture {};

TEST_F(RoleTest, TheHintStartsTheCarAfterTheCameraMoveAndTheSongASecondLater) {
  auto& sound = world().createObject("Sound").addComponent<SoundManager>();
  sound.Init();
  // At 8000 samples a second these 8000 * 5 samples last 5 s, so the song cannot run out by itself
  // before the last check, about 2.1 s after the hint.
  music->Nowclip(engine::AudioClip::create("US001", 8000, 1, std::vector<float>(8000 * 5, 0.0f)));
  startRun();
  EXPECT_FALSE(role->isGame);
  EXPECT_FLOAT_EQ(carZ(), 20) << "the car waits at its start spot";

  hintStarts();
  runFor(0.95);
  EXPECT_FALSE(role->isGame) << "the camera move takes a second";
  EXPECT_FLOAT_EQ(carZ(), 20);
  runFor(0.1);
  ASSERT_TRUE(role->isGame);
  EXPECT_FALSE(sound._audioSource->isPlaying());

  // The waits add up from the hint: 0.95 and 1.05 s lie on either side of the car's start, 1.95
  // and 2.1 s on either side of the song's.
  runFor(0.9);
  EXPECT_FALSE(sound._audioSource->isPlaying()) << "the song waits one second after the car";
  runFor(0.15);
  EXPECT_TRUE(sound._audioSource->isPlaying());

  EXPECT_NEAR(role->gameTime, 1.1, 0.05) << "run time counts from the end of the camera move";
  EXPECT_FLOAT_EQ(role->player_now_len, player->playerSpeed * role->gameTime + 20);
  EXPECT_FLOAT_EQ(carZ(), role->player_now_len) << "on the straight road world z is the road distance";
}

TEST_F(RoleTest, StandsStillWhilePausedDeadOrHeld) {
  startCar();
  struct Case {
    const char* what;
    void (*stop)(Role&);
    void (*go)(Role&);
  };
  // The cases share one car, so each go must fully undo its stop or the next case would begin with
  // a car that is already standing. The run time has to freeze together with z, because z is
  // worked out from it.
  const Case cases[] = {
      {"paused", [](Role& r) { r.isPause = true; }, [](Role& r) { r.isPause = false; }},
      {"dead", [](Role& r) { r.PlayerDie(0); }, [](Role& r) { r.PlayerDie(1); }},
      {"held", [](Role& r) { r.RoleToColli(0); }, [](Role& r) { r.UnRoleToColli(); }},
  };
  for (const Case& c : cases) {
    c.stop(*role);
    const float z = carZ();
    const float t = role->gameTime;
    frame(30);
    EXPECT_FLOAT_EQ(carZ(), z) << c.what;
    EXPECT_FLOAT_EQ(role->gameTime, t) << c.what;
    c.go(*role);
    frame(3);
    EXPECT_GT(carZ(), z) << c.what << ": moves again";
  }
}

TEST_F(RoleTest, SteeringIsClampedAndLeans) {
  startCar();
  // The drags add up: 2.4, then 2.4 - 1.2 = 1.2, then 1.2 + 24 cut to 5, then 5 - 24 cut to -5.
  // Being cut at the edge stores nothing, so the last 13.5 pixels (0.6 units) count from -5 and
  // give -4.4. The lean follows the drag and not the distance moved: 300 degrees per screen width,
  // cut at 15, even where the car is already at the edge.
  struct Step {
    float pixels;
    float targetX;
    float lean;
  };
  // 540 pixels is a full screen width: 24 units, clamped to the road's -5..5.
  const Step steps[] = {
      {54, 2.4f, 15}, {-27, 1.2f, -15}, {540, 5, 15}, {-540, -5, -15}, {-540, -5, -15}, {13.5f, -4.4f, 7.5f},
  };
  for (const Step& s : steps) {
    // Cleared so that the lean read below comes from this drag alone and not from what the step
    // before left.
    role->GetCarLean().LeanAngle = 0;
    drag(s.pixels);
    EXPECT_NEAR(role->TargetX, s.targetX, 1e-4f) << s.pixels;
    EXPECT_NEAR(bodyX(), s.targetX, 1e-4f) << "the body follows";
    EXPECT_NEAR(role->GetCarLean().LeanAngle, s.lean, 1e-4f) << s.pixels;
  }
}

TEST_F(RoleTest, LeanTurnsTheBodyAndSpringsBack) {
  startCar();
  drag(5.4f);  // 0.01 of the screen: a lean of 3 degrees
  CarLean& lean = role->GetCarLean();
  EXPECT_FLOAT_EQ(lean.LeanAngle, 3);
  frame();
  const float yaw = role->tran_child->transform().localEulerAngles().y;
  EXPECT_GT(yaw, 0.1f);
  EXPECT_LT(yaw, 3.0f);
  // At 50 degrees a second the 3 degrees are used up after 0.06 s. The ten frames run on past
  // that, so a spring without a stop at 0 would show up as a negative lean.
  frame(10);
  EXPECT_FLOAT_EQ(lean.LeanAngle, 0) << "50 degrees a second back, never past 0";
}

TEST_F(RoleTest, DragsAreIgnoredBeforeTheStartWhilePausedAndWithoutSteering) {
  // One listener counts through the whole test. It stays at 0 over three blocked drags, each with
  // a different reason to be blocked, so the final count of 1 can only be the last drag.
  Heard& heard = hear(EventEnum::OnDragInput);
  drag(54);
  EXPECT_EQ(heard.count(), 0u) << "before the start";
  startCar();
  role->isPause = true;
  drag(54);
  EXPECT_EQ(heard.count(), 0u) << "paused";
  role->isPause = false;
  role->isTouch = false;
  drag(54);
  EXPECT_EQ(heard.count(), 0u) << "steering off";
  role->isTouch = true;
  drag(54);
  ASSERT_EQ(heard.count(), 1u);
  // The event carries the share of the screen width, not pixels: 54 / 540 = 0.1.
  EXPECT_FLOAT_EQ(heard.values<float>().back(), 0.1f);
}

TEST_F(RoleTest, HoldIsReleasedOnlyBeyondOnePointSeven) {
  auto& sound = world().createObject("Sound").addComponent<SoundManager>();
  sound.Init();
  startCar();
  std::vector<bool> tips;
  role->carDragTip = [&tips](bool open) { tips.push_back(open); };
  // More than one hit point is needed here, since a car on its last one gets no drag hint and tips
  // would stay empty.
  player->hp = 3;
  role->RoleToColli(0);
  ASSERT_TRUE(role->isColli);
  EXPECT_EQ(tips, std::vector<bool>{true});

  // A distance d in road units takes 540 * d / 24 pixels, so 1.6 units are 36 pixels. The three
  // drags add up to 1.6, 1.69 and 1.72 from the machine at x 0, closing in on the 1.7 limit from
  // both sides.
  drag(540 * 1.6f / 24);
  EXPECT_TRUE(role->isColli) << "1.6 from the machine: still held";
  drag(540 * 0.09f / 24);
  EXPECT_TRUE(role->isColli) << "1.69: still held";
  drag(540 * 0.03f / 24);
  EXPECT_FALSE(role->isColli) << "1.72: let go";
  EXPECT_EQ(tips, (std::vector<bool>{true, false}));

  // The release works on either side, from the machine's x.
  role->RoleToColli(bodyX());
  // The car goes from about 1.72 to about -0.08. That is 1.8 from the machine but almost on the
  // road's middle, so a release measured from x 0 would keep holding.
  drag(-540 * 1.8f / 24);
  EXPECT_FALSE(role->isColli);
}

TEST_F(RoleTest, AHoldAtTheLastHitPointShowsNoDragHint) {
  startCar();
  int opened = 0;
  role->carDragTip = [&opened](bool open) { opened += open ? 1 : 0; };
  player->hp = 1;
  role->RoleToColli(0);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(role->isColli);
}

TEST_F(RoleTest, SkillTimelineBlinksSevenTimesAndEndsAtNineSeconds) {
  startCar();
  Heard& tips = hear(EventEnum::SkillTip);
  auto* box = role->tran_child->getComponent<engine::Collider>();
  EventCenter::Dispatch(EventEnum::UseSkill);
  EXPECT_TRUE(role->isSkill);
  EXPECT_EQ(box->size(), role->skillsize);
  EXPECT_EQ(box->center(), role->skillcenter);

  // The second trigger comes at 3 s. Were it to restart the timeline, the first warning would move
  // from 6 s to 9 s and the end to 12 s, and the checks below would fail.
  runFor(3);
  EventCenter::Dispatch(EventEnum::UseSkill);  // again at 3 s: refreshes, keeps the first end
  EXPECT_EQ(box->size(), role->skillsize);
  runFor(2.95);
  EXPECT_EQ(tips.count(), 0u) << "no warning before 6 s";
  runFor(0.1);
  EXPECT_EQ(tips.count(), 1u);
  runFor(2.8);
  EXPECT_TRUE(role->isSkill) << "8.95 s";
  runFor(0.15);
  EXPECT_EQ(tips.values<bool>(), (std::vector<bool>{false, true, false, true, false, true, false}));
  EXPECT_FALSE(role->isSkill) << "9 s after the first trigger";
  EXPECT_EQ(box->size(), role->normolsize) << "a timed end leaves the normal box";
  EXPECT_EQ(box->center(), role->normolcenter);
}

TEST_F(RoleTest, SkillEndTriggerStopsItAtOnceWithANarrowBox) {
  startCar();
  Heard& tips = hear(EventEnum::SkillTip);
  EventCenter::Dispatch(EventEnum::UseSkill);
  runFor(2);
  EventCenter::Dispatch(EventEnum::OnStopSkillCompolete);
  EXPECT_FALSE(role->isSkill);
  auto* box = role->tran_child->getComponent<engine::Collider>();
  EXPECT_EQ(box->size(), Role::kStoppedSkillSize);
  EXPECT_EQ(box->center(), role->normolcenter);
  EXPECT_EQ(tips.values<bool>(), std::vector<bool>{false});
  // Ten seconds after the trigger, both the first warning at 6 s and the timed end at 9 s would
  // have passed. The count stays at the one tip that the stop itself sent.
  runFor(8);
  EXPECT_EQ(tips.count(), 1u) << "the timer is gone";
}

TEST_F(RoleTest, KeyKStartsTheSkillOnlyInTestMode) {
  startCar();
  auto& input = world().addService<engine::input::Input>();
  engine::platform::WindowEvent k;
  k.type = engine::platform::WindowEventType::KeyDown;
  k.key = std::string(1, 'K');  // a move: GCC 12 warns falsely on assigning a one-letter literal
  input.beginFrame({k});
  frame();
  EXPECT_FALSE(role->isSkill) << "a player's build ignores the key";
  role->isTestMode = true;
  // K is still down from the first press, so it is let go and pressed again. Both input frames
  // come before the one world frame, which then sees a new press with test mode on.
  engine::platform::WindowEvent up = k;
  up.type = engine::platform::WindowEventType::KeyUp;
  input.beginFrame({up});
  input.beginFrame({k});
  frame();
  EXPECT_TRUE(role->isSkill);
}

TEST_F(RoleTest, QuarterMarksAtOneQuarterHalfAndThreeQuarters) {
  music->Zlast = 400;
  startCar();
  std::vector<float> seats;
  float last = player->gameToResultSeat;
  // The marks lie at 100, 200 and 300 of 400. The limit of 720 frames makes a car that stands
  // still fail the test instead of hanging it.
  for (int i = 0; i < 60 * 12 && carZ() < 390; ++i) {
    frame();
    if (player->gameToResultSeat != last) {
      last = player->gameToResultSeat;
      seats.push_back(last);
      EXPECT_GT(carZ(), 400 * last) << "marked once the car is past it";
      EXPECT_LT(carZ(), 400 * last + 1.0f) << "and on that frame";
    }
  }
  EXPECT_EQ(seats, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(role->GetDotNum(), 4);
}

TEST_F(RoleTest, SpeedFadeEasesTheRunToAStop) {
  startCar();
  Heard& closed = hear(EventEnum::CloseWheel);
  role->OnChangeMoveFactor(0.7f);
  runFor(0.8);
  EXPECT_FLOAT_EQ(role->MoveFactor, 0);
  EXPECT_EQ(closed.count(), 1u);
  // The run has not been paused or ended here. Only the move factor is 0, and that alone must keep
  // z where it is.
  const float z = carZ();
  frame(10);
  EXPECT_FLOAT_EQ(carZ(), z);
}

TEST_F(RoleTest, JumpSidesAndCarAddresses) {
  EXPECT_EQ(RoleCollider::JumpSide("JumpLStep(Clone)"), -1);
  EXPECT_EQ(RoleCollider::JumpSide("JumpRStep(Clone)"), 1);
  EXPECT_EQ(RoleCollider::JumpSide("JumpStep(Clone)"), 0);
  EXPECT_EQ(RoleCollider::CarAddress(3), "Assets/_A/Car/car_3.prefab");
  EXPECT_EQ(RoleCollider::CarAddress(6), "Assets/_A/Car/car_6.prefab");
}

TEST_F(RoleTest, JumpArcRisesAndLands) {
  CarJumpAnim* jump = CarJumpAnim::Instance();
  ASSERT_NE(jump, nullptr);
  // The jump moves the registered model in its parent's space, so the height is read as a local
  // position and the car's own motion along the road does not show in it.
  engine::SceneObject& model = world().createObject("model", role->tran_child.get());
  jump->RegisterCar(model);
  role->CarJump(1);
  runFor(0.375);
  EXPECT_NEAR(model.transform().localPosition().y, 1.7f, 0.1f) << "half-way: the top of the arc";
  // 0.375 + 0.45 = 0.825 s, just past the 0.75 s jump. Height and rotation are compared exactly,
  // so the landing has to put the model back at rest and not merely close to it.
  runFor(0.45);
  EXPECT_TRUE(jump->animComplete);
  EXPECT_FLOAT_EQ(model.transform().localPosition().y, 0);
  EXPECT_EQ(model.transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RoleTest, TheJumpLastsThePlayersJumpTime) {
  CarJumpAnim* jump = CarJumpAnim::Instance();
  ASSERT_NE(jump, nullptr);
  engine::SceneObject& model = world().createObject("model", role->tran_child.get());
  jump->RegisterCar(model);
  // Twice the 0.75 s of the test before. A jump that ignored this value would already have landed
  // at the first check, where the model must be at the top.
  player->car_jump_time = 1.5f;
  role->CarJump(0);
  runFor(0.75);
  EXPECT_NEAR(model.transform().localPosition().y, 1.7f, 0.1f) << "half-way through 1.5 s";
  EXPECT_FALSE(jump->animComplete);
  runFor(0.8);
  EXPECT_TRUE(jump->animComplete);
}

TEST_F(RoleTest, FinishSpinTurnsAWholeNumberOfDegreesInRange) {
  // One call would show a single turn out of the 90 whole degrees from 285 to 374, so the range is
  // tried twenty times.
  for (int i = 0; i < 20; ++i) {
    role->GetCarFinishAnim().OnFinishAnim();
    EXPECT_GE(role->GetCarFinishAnim().lastTurn(), 285);
    EXPECT_LE(role->GetCarFinishAnim().lastTurn(), 374);
  }
}

}  // namespace

namespace {

class NewPlayerRoleTest : public gameplay_testing::CarFixture {};

TEST_F(NewPlayerRoleTest, TheShortRunFadesTheSongOutThirtyBeforeTheEnd) {
  auto& sound = world().createObject("Sound").addComponent<SoundManager>();
  sound.Init();
  config->IsNewPlayer(true);
  music->newMusicLen = 30000;
  music->Zlast = 200;
  // The clip lasts 60 s, far longer than the run, so the silence at the end of the test comes from
  // the fade and not from the end of the clip.
  sound.AudioPlay(engine::AudioClip::create("US001", 8000, 1, std::vector<float>(8000 * 60, 0.0f)), false);
  // The loops below have no frame limit and end only because the car is moving, so the run must be
  // started first.
  startCar();
  while (carZ() < 169) frame();
  EXPECT_FALSE(role->isStopMusic) << "not before Zlast - 30";
  while (carZ() < 170.5f) frame();
  EXPECT_TRUE(role->isStopMusic);
  runFor(1.5);
  EXPECT_GT(sound._audioSource->volume(), 0.05f);
  EXPECT_LT(sound._audioSource->volume(), 0.95f) << "half-way through the 3 s fade";
  EXPECT_TRUE(sound._audioSource->isPlaying());
  runFor(1.6);
  EXPECT_FALSE(sound._audioSource->isPlaying()) << "stopped at the end of the fade";
  EXPECT_FLOAT_EQ(sound._audioSource->volume(), 1) << "and ready for the next song";
}

TEST_F(NewPlayerRoleTest, AReturningPlayerHearsTheWholeSong) {
  auto& sound = world().createObject("Sound").addComponent<SoundManager>();
  sound.Init();
  // Length and end are the same as in the short run, so this flag is the only one of these
  // settings that differs. The car goes to 190, well past the 170 where a new player's fade
  // begins.
  config->IsNewPlayer(false);
  music->newMusicLen = 30000;
  music->Zlast = 200;
  startCar();
  while (carZ() < 190) frame();
  EXPECT_FALSE(role->isStopMusic);
}

}  // namespace
