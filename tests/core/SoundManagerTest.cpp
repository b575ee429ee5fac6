// The sound manager on the virtual audio device: effects loaded by label from a catalogue of
// its own, the volume rule read straight off the mix, the song source and its use stamps.
#include "core/SoundManager.h"

#include "core/IClipUseTimes.h"
#include "core/SoundButtonTool.h"
#include "core/SoundToggleTool.h"
#include "core/pool/ObjectPool.h"
#include "support/CoreFixture.h"
#include "support/TempDir.h"

#include "engine/assets/AssetsByAddress.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;

constexpr float kLevel = 0.1f;        // every test clip is this constant, so the mix reads gains
constexpr std::size_t kEffectFrames = 2205;  // 0.05 s at 44100 Hz

// A mono 32-bit float WAV of `frames` samples of `value`.
std::vector<std::uint8_t> wavOf(float value, std::size_t frames, std::uint32_t rate = 44100) {
  // One mono sample takes 4 bytes, so 2205 frames make 8820 bytes of data.
  const auto dataBytes = static_cast<std::uint32_t>(frames * 4);
  std::vector<std::uint8_t> out;
  auto text = [&out](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
  };
  // WAV numbers are stored lowest byte first; shifting writes them that way on every machine.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data header make 36. With 8820 bytes of samples it is 8856.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(3);  // IEEE float
  u16(1);
  u32(rate);
  // Bytes per second, then bytes per frame, then bits per sample; with one channel of 32 bits,
  // 44100 Hz gives 176400 bytes a second.
  u32(rate * 4);
  u16(4);
  u16(32);
  text("data");
  u32(dataBytes);
  for (std::size_t i = 0; i < frames; ++i) {
    std::uint32_t bits = 0;
    // Copies the float's bit pattern. A numeric conversion would turn 0.1 into 0.
    std::memcpy(&bits, &value, 4);
    u32(bits);
  }
  return out;
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // An output stream does not create missing folders, so they are made first. The temporary stream
  // below closes at the end of its statement, which leaves the file complete on return.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A constant clip, named as song clips are.
engine::AudioClipPtr songClip(const std::string& name, double seconds) {
  // A low rate keeps long songs small: 30 seconds take 30,000 samples.
  const int rate = 1000;
  return engine::AudioClip::create(name, rate, 1,
                                   std::vector<float>(static_cast<std::size_t>(seconds * rate), kLevel));
}

// Stands in for the catalogue's clip-use map.
class ClipUseRecorder : public engine::Behaviour, public core::IClipUseTimes {
 public:
  // Stamps are kept in order of arrival with repeats, so a test can check when each came as well
  // as which clip it named.
  std::vector<std::pair<std::string, float>> stamps;
  void SetClipUseTime(std::string_view musicId, float realTime) override {
    stamps.emplace_back(std::string(musicId), realTime);
  }
};

// Builds a small catalogue in a temporary folder and registers it with the world before the
// manager is created. Effects come from the catalogue by label, and the menu clip comes from the
// Resources folder by name. Tests then run frames with play() or pull samples with mix() to see
// what sounds.
class SoundManagerTest : public core_testing::CoreFixture {
 protected:
  void SetUp() override {
    const auto& root = dir_.path();
    json entries = json::array();
    // "boom" twice under the label: the second one must not replace the first.
    for (const char* name : {"attack", "normalBtn", "boom", "win"}) {
      writeFile(root / "Sound" / (std::string(name) + ".wav"), wavOf(kLevel, kEffectFrames));
      // The address and the file name differ, even in their extension; the catalogue entry is what
      // connects them.
      entries.push_back({{"address", std::string("Assets/_A/Sound/") + name + ".mp3"},
                         {"file", std::string("Sound/") + name + ".wav"},
                         {"labels", {"Sound"}}});
    }
    // Its level is 0.3 instead of 0.1, so a sample tells which "boom" was kept.
    writeFile(root / "Other" / "boom.wav", wavOf(0.3f, kEffectFrames));
    entries.push_back({{"address", "Assets/_A/Other/boom.mp3"}, {"file", "Other/boom.wav"}, {"labels", {"Sound"}}});
    writeFile(root / "Resources" / "Music" / "menu.wav", wavOf(kLevel, 22050));  // 0.5 s

    auto catalogue = engine::AssetCatalogue::fromJson({{"version", "1"}, {"entries", entries}}, "test");
    ASSERT_TRUE(catalogue);
    engine::AssetsByAddress::Options options;
    options.localRoot = root;
    world().addService<engine::AssetsByAddress>(world(), std::move(*catalogue), options, nullptr);
    world().addService<engine::Resources>(std::vector<std::filesystem::path>{root / "Resources"},
                                          world().templates());
  }

  // Boots the manager and waits for its effects.
  SoundManager& boot() {
    SoundManager& sound = *SoundManager::Instance();
    sound.Init();
    waitForEffects(sound);
    return sound;
  }
  void waitForEffects(SoundManager& sound) {
    // Five entries carry the label but two share the name "boom", so four sources are the complete
    // set. The limit of 120 frames keeps a failed load from looping forever.
    for (int i = 0; i < 120 && sound.audioSources.size() < 4; ++i) frame();
    EXPECT_EQ(sound.audioSources.size(), 4u);
  }

  // Frames with the virtual device mixing in step, as the game's audio stage does.
  void play(double seconds) {
    // The small allowance absorbs rounding in the summed frame times, which could otherwise add
    // one frame too many.
    const double end = world().time().unscaledTime() + seconds - 1e-9;
    while (world().time().unscaledTime() < end) {
      frame();
      // The device does not run by itself; without this step after each frame, clip positions
      // would stand still while game time passed.
      engine::AudioSystem::of(world()).advance(engine::Time::kFixedStep);
    }
  }

  // The next `frames` frames of the master mix (left channel).
  std::vector<float> mix(std::size_t frames) {
    // The mix is interleaved stereo, two samples per frame, so the left channel sits at the even
    // positions. Mixing also moves the sounds forward: frames taken here are not heard again by a
    // later call.
    std::vector<float> out(frames * 2);
    engine::AudioSystem::of(world()).mixer().mix(out);
    std::vector<float> left(frames);
    for (std::size_t i = 0; i < frames; ++i) left[i] = out[2 * i];
    return left;
  }

  // Narrowed to float as the stamps are, so that both can be compared for exact equality.
  float now() { return static_cast<float>(world().time().realtimeSinceStartup()); }

  testing_support::TempDir dir_;
};

TEST_F(SoundManagerTest, InitMakesTheListenerTheSongSourceAndOneEffectSourcePerClip) {
  SoundManager& sound = boot();
  EXPECT_NE(sound.object().getComponent<engine::AudioListener>(), nullptr);
  ASSERT_TRUE(sound._audioSource);
  EXPECT_EQ(&sound._audioSource->object(), &sound.object());
  ASSERT_TRUE(sound.effSoucesPar);
  EXPECT_EQ(sound.effSoucesPar->name(), "effSouce");
  EXPECT_EQ(sound.effSoucesPar->parent(), &sound.object());
  // The effect sources sit on the child object, apart from the song source, so the manager's own
  // object has just one audio source.
  EXPECT_EQ(sound.effSoucesPar->getComponents<engine::AudioSource>().size(), 4u);
  for (const auto& [name, source] : sound.audioSources) {
    ASSERT_TRUE(source) << name;
    EXPECT_EQ(source->clip()->name(), name);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_EQ(&source->object(), sound.effSoucesPar.get());
  }
  // The first "boom" under the label stays.
  EXPECT_EQ(sound.audioSources.at("boom")->clip()->sample(0, 0), kLevel);

  engine::log::Capture log(engine::log::Level::Warn);
  sound.Init();
  EXPECT_TRUE(log.contains("Init called again"));
  // A repeated Init() must return before adding components, or a second song source would appear
  // here.
  EXPECT_EQ(sound.object().getComponents<engine::AudioSource>().size(), 1u);
}

TEST_F(SoundManagerTest, EffectsPlayAtScaleTwoUnlessLevelSoundsOrLoud) {
  SoundManager& sound = boot();
  struct Case {
    EnumSound sound;
    float value;
    bool isLevel;
    float scale;
  };
  // Ordinary effects play at 2 or at their value if that is larger: 0.4 becomes 2, and 2.5 stays.
  // Level sounds use the value unchanged, so 0.3 stays 0.3.
  const Case cases[] = {
      {EnumSound::boom, 0.4f, false, 2.0f},      {EnumSound::normalBtn, 0.5f, false, 2.0f},
      {EnumSound::win, 1.0f, false, 2.0f},       {EnumSound::win, 0.0f, false, 2.0f},
      {EnumSound::win, 2.0f, false, 2.0f},       {EnumSound::win, 2.5f, false, 2.5f},
      {EnumSound::attack, 0.3f, true, 0.3f},     {EnumSound::attack, 0.5f, true, 0.5f},
      {EnumSound::attack, 2.5f, true, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumSoundName(c.sound) << " " << c.value << (c.isLevel ? " level" : ""));
    EXPECT_EQ(SoundManager::OneShotScale(c.value, c.isLevel), c.scale);
    sound.PlayOneShot(c.sound, c.value, c.isLevel, 0.0f);
    // Takes exactly the clip's length. Its first and last samples show that the gain holds
    // throughout, and the source is silent again for the next row; scale 2.5 reads as 0.25.
    const auto out = mix(kEffectFrames);
    EXPECT_FLOAT_EQ(out.front(), kLevel * c.scale);
    EXPECT_FLOAT_EQ(out.back(), kLevel * c.scale);
    EXPECT_EQ(mix(1)[0], 0.0f) << "a one-shot plays once";
  }

  // One-shots of one source overlap.
  sound.PlayOneShot(EnumSound::boom, 0.4f, false, 0.0f);
  sound.PlayOneShot(EnumSound::boom, 0.4f, false, 0.0f);
  // Both shots add up: 2 x 0.1 x 2.0 = 0.4. If the second had restarted the first, the mix would
  // read 0.2.
  EXPECT_FLOAT_EQ(mix(1)[0], 2 * kLevel * 2.0f);
}

TEST_F(SoundManagerTest, EffectsMissingOrNotYetLoadedPlayNothing) {
  SoundManager& sound = *SoundManager::Instance();
  sound.PlayOneShot(EnumSound::boom, 0.4f, false, 0.0f);  // before Init
  sound.Init();
  sound.PlayOneShot(EnumSound::boom, 0.4f, false, 0.0f);  // the clips are still on their way
  // No frame has run since Init(), so loading cannot have delivered a clip yet. The earlier
  // request must be dropped, not kept for later.
  EXPECT_TRUE(sound.audioSources.empty());
  EXPECT_EQ(mix(1)[0], 0.0f);
  waitForEffects(sound);
  sound.PlayOneShot(EnumSound::fail, 1.0f, false, 0.0f);  // not under the label
  // A number outside the enumeration has no clip name to look up, and must end in silence too.
  sound.PlayOneShot(static_cast<EnumSound>(99), 1.0f, false, 0.0f);
  EXPECT_EQ(mix(1)[0], 0.0f);
}

TEST_F(SoundManagerTest, LevelSoundSetsItsSourcePosition) {
  SoundManager& sound = boot();
  sound.PlayOneShot(EnumSound::attack, 0.3f, true, 0.01f);
  EXPECT_NEAR(sound.audioSources.at("attack")->time(), 0.01, 1e-6);
}

TEST_F(SoundManagerTest, UseStampsFollowReplacementsAndStopsOnly) {
  auto& recorder = world().createObject("catalogue").addComponent<ClipUseRecorder>();
  SoundManager& sound = boot();
  auto& song = *sound._audioSource;

  // A stamp belongs to the clip being replaced, and the song source is still empty here.
  sound.AudioPlay(songClip("US001", 30.0), false);  // nothing to stamp yet
  EXPECT_TRUE(recorder.stamps.empty());
  EXPECT_TRUE(sound.CheckNowPlay());
  EXPECT_FALSE(song.loop());
  play(1.0);
  EXPECT_NEAR(song.time(), 1.0, 1.0 / 60);

  sound.AudioPause();
  play(0.5);
  EXPECT_FALSE(sound.CheckNowPlay());
  sound.AudioUnPause();
  play(0.5);
  // The half second spent paused does not count: 1.0 before it and 0.5 after it make 1.5, within
  // one frame.
  EXPECT_NEAR(song.time(), 1.5, 1.0 / 60);
  EXPECT_TRUE(recorder.stamps.empty()) << "pause and resume never stamp";

  // No frame runs between this reading and the replacement, so the stamp must carry exactly this
  // time.
  const float replaced = now();
  sound.AudioClipBenginTime(songClip("US002_preview", 20.0), 15000, true);  // a preview
  EXPECT_TRUE(song.loop());
  play(1.0);
  // The start is given in milliseconds: 15000 is 15 s, and one second of play brings it to 16.
  EXPECT_NEAR(song.time(), 16.0, 1.0 / 60);

  const float stopped = now();
  sound.AudioStop();
  EXPECT_FALSE(sound.CheckNowPlay());
  play(0.5);
  // The clock is read again because the second stop must stamp its own time, not repeat the first
  // one.
  const float stoppedAgain = now();
  sound.AudioStop();  // the stopped clip stays set and is stamped again
  EXPECT_EQ(song.clip()->name(), "US002_preview");

  sound.CloseAudio();  // clears the clip without a stamp
  EXPECT_EQ(song.clip(), nullptr);
  sound.AudioStop();   // no clip: nothing to stamp
  sound.AudioPlay(songClip("US003", 5.0), true);

  // US001 is stamped when the preview replaces it. The preview is stamped once for each of its two
  // stops, under the name without its suffix. US003 adds nothing, as CloseAudio had already
  // cleared the clip before it.
  const std::vector<std::pair<std::string, float>> expected{
      {"US001", replaced}, {"US002", stopped}, {"US002", stoppedAgain}};
  EXPECT_EQ(recorder.stamps, expected);
}

TEST_F(SoundManagerTest, StampKeyIsTheSongIdOrTheWholeShortName) {
  auto& recorder = world().createObject("catalogue").addComponent<ClipUseRecorder>();
  SoundManager& sound = boot();
  // The key is the first five characters of the clip's name, or the whole name if it is shorter,
  // even when empty. Characters are counted, not bytes: the last name has seven and keeps five.
  const std::pair<const char*, const char*> cases[] = {
      {"US001_a", "US001"}, {"MX042", "MX042"}, {"abc", "abc"}, {"", ""}, {"歌曲一二三四五", "歌曲一二三"}};
  for (const auto& [name, key] : cases) {
    recorder.stamps.clear();
    sound.AudioPlay(songClip(name, 1.0), false);
    sound.AudioStop();
    ASSERT_EQ(recorder.stamps.size(), 1u) << name;
    EXPECT_EQ(recorder.stamps.front().first, key);
    sound.CloseAudio();  // so the next AudioPlay has nothing to stamp
  }
}

TEST_F(SoundManagerTest, StampsGoToTheLiveMapAndAreDroppedWithoutOne) {
  SoundManager& sound = boot();
  sound.AudioPlay(songClip("US001", 1.0), false);
  sound.AudioStop();  // no catalogue: dropped, nothing breaks

  engine::SceneObject& first = world().createObject("catalogue");
  EXPECT_EQ(first.addComponent<ClipUseRecorder>().stamps.size(), 0u);
  // The stopped clip is still set, so calling AudioStop again is enough to produce another stamp.
  sound.AudioStop();
  EXPECT_EQ(first.getComponent<ClipUseRecorder>()->stamps.size(), 1u);
  first.destroy();
  // The frame completes the removal of the old map. The next stamp has to reach the new one, so
  // the manager cannot hold on to a map it found earlier.
  frame();
  auto& replacement = world().createObject("catalogue").addComponent<ClipUseRecorder>();
  sound.AudioStop();
  EXPECT_EQ(replacement.stamps.size(), 1u);
}

TEST_F(SoundManagerTest, PreviewStartOutsideTheClipIsClamped) {
  SoundManager& sound = boot();
  auto& song = *sound._audioSource;
  engine::log::Capture log(engine::log::Level::Warn);

  // The clip lasts 2 s but the start asks for 15 s, so the position is brought back within the
  // clip and a warning is logged.
  sound.AudioClipBenginTime(songClip("US004", 2.0), 15000, true);
  EXPECT_TRUE(log.contains("outside"));
  EXPECT_LE(song.time(), 2.0);
  play(0.5);
  EXPECT_TRUE(sound.CheckNowPlay()) << "a looped preview starts over from the top";
  // From the clamped end the loop wraps to the beginning, so half a second of play leaves the
  // position near 0.5.
  EXPECT_NEAR(song.time(), 0.5, 1.0 / 60);

  sound.AudioClipBenginTime(songClip("US005", 2.0), -500, true);
  // A negative start is clamped to the beginning in the same way.
  EXPECT_EQ(song.time(), 0.0);
  sound.AudioClipBenginTime(songClip("US006", 2.0), 15000, false);
  play(0.1);
  EXPECT_FALSE(sound.CheckNowPlay()) << "a one-time preview past its end is over";
}

TEST_F(SoundManagerTest, ByNameOperationsLoadFromTheBuiltInResources) {
  SoundManager& sound = boot();
  auto& song = *sound._audioSource;

  sound.AudioPlay(songClip("US001", 5.0), true);
  // The name is relative to the Resources folder and has no extension; the loaded clip is then
  // called just "menu".
  sound.AudioSwitch("Music/menu");
  ASSERT_TRUE(song.clip());
  EXPECT_EQ(song.clip()->name(), "menu");
  EXPECT_TRUE(sound.CheckNowPlay());
  EXPECT_TRUE(song.loop()) << "switching keeps the looping";

  sound.AudioPlay("Music/menu", false);
  EXPECT_FALSE(song.loop());
  EXPECT_TRUE(sound.CheckNowPlay());

  engine::log::Capture log(engine::log::Level::Warn);
  sound.AudioPlay("Music/none", false);
  // A failed load clears the song as well, so the one playing before does not go on under the
  // wrong name.
  EXPECT_EQ(song.clip(), nullptr);
  EXPECT_FALSE(sound.CheckNowPlay());
  EXPECT_TRUE(log.contains("no audio clip"));

  engine::SceneObject& speaker = world().createObject("speaker");
  auto& own = speaker.addComponent<engine::AudioSource>();
  sound.AudioSourceOther(speaker, "Music/menu");
  EXPECT_TRUE(own.isPlaying());
  // An object without an audio source gets a warning; no source is added for it.
  sound.AudioSourceOther(world().createObject("mute"), "Music/menu");
  EXPECT_TRUE(log.contains("has no audio source"));

  // Counted beforehand because the speaker is already playing; only the increase by one belongs to
  // the sound at the point.
  const std::size_t sounding = engine::AudioSystem::of(world()).mixer().soundingCount();
  sound.AudioAtPoint("Music/menu", {0, 0, 5});
  mix(1);
  EXPECT_EQ(engine::AudioSystem::of(world()).mixer().soundingCount(), sounding + 1);
}

TEST_F(SoundManagerTest, PlayerCallsBackAfterTheClipAndCloseAudioCancels) {
  SoundManager& sound = boot();
  int called = 0;
  sound.AudioPlayer("Music/menu", [&called] { ++called; }, 0.25f);  // 0.5 s clip + 0.25 s
  EXPECT_TRUE(sound.CheckNowPlay());
  // The callback is due at 0.5 + 0.25 = 0.75 s, so it must be absent after 0.7 s and have run once
  // by 0.8 s. The further second shows that it does not repeat.
  play(0.7);
  EXPECT_EQ(called, 0);
  play(0.1);
  EXPECT_EQ(called, 1);
  play(1.0);
  EXPECT_EQ(called, 1);

  sound.AudioPlayer("Music/menu", [&called] { ++called; });
  play(0.2);
  // Closes 0.2 s into a clip of 0.5 s, while the callback is still waiting; the second of play
  // that follows would have reached it.
  sound.CloseAudio();
  EXPECT_EQ(sound._audioSource->clip(), nullptr);
  play(1.0);
  EXPECT_EQ(called, 1) << "CloseAudio cancels pending callbacks";
}

TEST_F(SoundManagerTest, DelayedPlayStartsLaterAndOutlivesCloseAudio) {
  SoundManager& sound = boot();
  sound.AudioDelayPlay("Music/menu", 0.5f);
  // The clip is set at once and only its start waits: still silent after 0.4 s, playing by 0.6 s.
  ASSERT_TRUE(sound._audioSource->clip());
  EXPECT_FALSE(sound.CheckNowPlay());
  play(0.4);
  EXPECT_FALSE(sound.CheckNowPlay());
  play(0.2);
  EXPECT_TRUE(sound.CheckNowPlay());

  sound.AudioDelayPlay("Music/menu", 0.5f);
  sound.CloseAudio();
  EXPECT_TRUE(sound.isInvoking("AudioDelayTime")) << "a delayed play is an invocation, not a routine";
}

TEST_F(SoundManagerTest, PooledPlaybackUsesOneObjectPerSoundAndReturnsThemAfterTheClip) {
  SoundManager& sound = boot();
  Vantor::ObjectPool& pool = *Vantor::ObjectPool::Instance();
  const auto clip = songClip("blip", 0.5);

  sound.AudioInstantiate(clip, 0.8f, 0.0f);
  play(0.2);
  // The second sound starts at 0.2 s, 0.4 s into its clip. Its object still returns a full clip
  // length later, at 0.7 s, not when the sound itself runs out at about 0.3 s.
  sound.AudioInstantiate(clip, 0.6f, 0.4f);  // a start position does not shorten the wait
  std::vector<engine::SceneObject*> made;
  // Collects the pooled objects by name, with the first sound's object expected at index 0 and the
  // second's at index 1.
  world().forEachObject([&made](engine::SceneObject& o) {
    if (o.name() == "eff2D") made.push_back(&o);
  });
  ASSERT_EQ(made.size(), 2u);
  auto* second = made[1]->getComponent<engine::AudioSource>();
  EXPECT_TRUE(second->playOnAwake);
  EXPECT_FLOAT_EQ(second->volume(), 0.6f);
  EXPECT_NEAR(second->time(), 0.4, 1e-6);

  // Now 0.55 s since the first sound: its object is back and inactive while the second is still
  // out. The later 0.2 s passes 0.7 s and brings back that one too.
  play(0.35);
  EXPECT_EQ(pool.CountInPool("eff2D"), 1u);
  EXPECT_FALSE(made[0]->activeSelf());
  play(0.2);
  EXPECT_EQ(pool.CountInPool("eff2D"), 2u);

  // The next one re-activates a pooled object instead of making one.
  sound.AudioInstantiate(clip, 1.0f, 0.0f);
  EXPECT_EQ(pool.CountInPool("eff2D"), 1u);
  EXPECT_TRUE(made[0]->activeSelf());
  EXPECT_TRUE(made[0]->getComponent<engine::AudioSource>()->isPlaying());

  // CloseAudio ends the pending return; a destroyed object is never returned.
  sound.CloseAudio();
  // Takes the last pooled object, made[1], so the pool is empty. Cancelling left made[0] out for
  // good, and made[1] is destroyed before its return is due, so the count must stay 0.
  sound.AudioInstantiate(clip, 1.0f, 0.0f);
  EXPECT_EQ(pool.CountInPool("eff2D"), 0u);
  made[1]->destroy();
  play(1.0);
  EXPECT_EQ(pool.CountInPool("eff2D"), 0u);
}

TEST_F(SoundManagerTest, ClickToolsPlayTheirSoundOnClicksAndOnlyWhenSwitchedOn) {
  SoundManager& sound = boot();
  engine::SceneObject& buttonObject = world().createObject("button");
  engine::SceneObject& toggleObject = world().createObject("toggle");
  engine::SceneObject& bare = world().createObject("bare");
  {
    // Components start when the scope closes, so each tool finds its button or toggle in place and
    // win is set before the toggle tool starts. The bare object checks that the tools also start
    // without a control to listen to.
    engine::World::BuildScope build(world());
    buttonObject.addComponent<engine::ui::Button>();
    buttonObject.addComponent<SoundButtonTool>();
    // Sets the state without telling listeners, so turning the toggle on later is a real change.
    toggleObject.addComponent<engine::ui::Toggle>().setIsOnWithoutNotify(false);
    toggleObject.addComponent<SoundToggleTool>().clickSound = EnumSound::win;
    bare.addComponent<SoundButtonTool>();
    bare.addComponent<SoundToggleTool>();
  }
  auto& button = *buttonObject.getComponent<engine::ui::Button>();
  auto& toggle = *toggleObject.getComponent<engine::ui::Toggle>();

  for (int click = 0; click < 2; ++click) {
    button.press();
    EXPECT_EQ(sound.audioSources.at("normalBtn")->oneShotCount(), 1u);
    // Mixing the whole clip ends the first one-shot, so the second click again counts one sound,
    // not two.
    EXPECT_FLOAT_EQ(mix(kEffectFrames)[0], kLevel * 2.0f) << "the default 0.5 plays at scale 2";
  }

  toggle.setIsOn(true);
  EXPECT_EQ(sound.audioSources.at("win")->oneShotCount(), 1u);
  // Runs the sound of switching on to its end, so a count of 0 after switching off means that no
  // new one was started.
  mix(kEffectFrames);
  toggle.setIsOn(false);
  EXPECT_EQ(sound.audioSources.at("win")->oneShotCount(), 0u);
  EXPECT_EQ(mix(1)[0], 0.0f);
}

// The built-in content: every effect of the label "Sound" arrives, under its enumeration name.
class SoundContentTest : public core_testing::CoreFixture {};

TEST_F(SoundContentTest, EveryEffectOfTheLabelArrivesUnderItsName) {
  SoundManager& sound = *SoundManager::Instance();
  sound.Init();
  // Waits until there are as many sources as enumeration names, or 600 frames have passed. The
  // equal count and the lookup of each name then show that nothing is missing and nothing extra
  // came in.
  for (int i = 0; i < 600 && sound.audioSources.size() < kEnumSoundNames.size(); ++i) frame();
  ASSERT_EQ(sound.audioSources.size(), kEnumSoundNames.size());
  for (const std::string_view name : kEnumSoundNames) {
    const auto found = sound.audioSources.find(name);
    ASSERT_NE(found, sound.audioSources.end()) << name;
    // The source and its clip are both checked before the length is read, which would otherwise go
    // through an empty reference.
    ASSERT_TRUE(found->second && found->second->clip()) << name;
    EXPECT_GT(found->second->clip()->lengthSeconds(), 0.0) << name;
  }
}

}  // namespace
