// Audio, pictures, roads and cars of the generated content.
#include "ContentFixture.h"

#include "engine/audio/Mp3Decoder.h"

#include <cmath>

namespace content_test {
namespace {

// Checks the generated media against the numbers and addresses that describe it: audio is decoded
// and timed, pictures are measured from their PNG headers, and road and car documents are walked
// point by point and part by part. Songs and sound lengths come from the manifest, while labelled
// assets are found through the address catalogue, which gives the file to open. The helpers turn
// an unreadable file into a value that the calling test's range checks reject.
const std::vector<std::string> kSounds = {"attack",  "normalBtn", "award",     "boom",    "fail",   "funBtn",
                                          "musicItemMove", "oneStar", "shopAnim", "startBtn", "threeStar",
                                          "twoStar", "uieffct",   "win",       "leveltip", "litaward", "bestAward"};

double decodedSeconds(const std::filesystem::path& path) {
  const auto bytes = readBytes(path);
  const auto result = engine::decodeMp3(bytes, path.filename().string());
  if (!result) {
    // ADD_FAILURE is used because a fatal ASSERT can't return from a function with a result; the
    // -1 then misses the caller's expected length as well.
    ADD_FAILURE() << path << ": " << result.error;
    return -1.0;
  }
  EXPECT_EQ(result.clip->frequency(), 44100) << path;
  EXPECT_EQ(result.clip->channels(), 2) << path;
  return result.clip->lengthSeconds();
}

// Width and height from a PNG header, or {0, 0}.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& path) {
  const auto b = readBytes(path);
  // 24 bytes cover the 8-byte signature, the 8-byte chunk header, and the width and height at
  // offsets 16 and 20.
  if (b.size() < 24 || b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
  auto be32 = [&](std::size_t at) {
    // Each byte is widened before its shift, so a high byte can't overflow a signed int. Bytes 00
    // 00 01 00 give 256.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
  };
  return {be32(16), be32(20)};
}

TEST(MediaContent, EverySongDecodesToItsStatedLength) {
  for (const auto& s : manifest()["songs"]) {
    const double stated = s["durationMs"].get<double>() / 1000.0;
    EXPECT_GE(stated, 60.0) << s["id"];
    EXPECT_LE(stated, 153.0) << s["id"];
    std::vector<std::filesystem::path> files = {kGenerated / s["server"]["audio"].get<std::string>()};
    if (s.contains("builtIn")) files.push_back(kGenerated / s["builtIn"]["audio"].get<std::string>());
    // The server and built-in files must both match: for a stated 90 s, anything from 89.97 to
    // 90.03 s passes.
    for (const auto& f : files) EXPECT_NEAR(decodedSeconds(f), stated, 0.03) << f;
  }
}

TEST(MediaContent, SoundEffectsAreTheSeventeenNamedClipsUnderTheirLabel) {
  std::set<std::string> expected;
  for (const auto& name : kSounds) expected.insert("Assets/_A/Sound/" + name + ".mp3");
  // Set equality works both ways: a missing clip fails, and so does an extra one carrying the
  // label.
  EXPECT_EQ(addressesWithLabel("Sound"), expected);
  const auto& stated = manifest()["soundEffects"];
  ASSERT_EQ(stated.size(), kSounds.size());
  for (const auto& sound : stated) {
    const std::string address = sound["path"];
    ASSERT_TRUE(expected.count(address)) << address;
    const double seconds = decodedSeconds(kGenerated / (*findAddress(address))["file"].get<std::string>());
    EXPECT_NEAR(seconds, sound["durationMs"].get<double>() / 1000.0, 0.03) << address;
    EXPECT_GT(seconds, 0.05) << address;
    EXPECT_LT(seconds, 2.5) << address;
  }
}

TEST(MediaContent, CoversAreSquareAndDistinct) {
  std::set<std::string> seen;
  for (const auto& s : manifest()["songs"]) {
    const auto path = kGenerated / s["server"]["cover"].get<std::string>();
    const auto [w, h] = pngSize(path);
    EXPECT_GE(w, 256u) << path;
    EXPECT_EQ(w, h) << path;
    // The set holds whole file contents, so only byte-identical covers count as shared.
    EXPECT_TRUE(seen.insert(readText(path)).second) << "two songs share a cover: " << path;
  }
}

TEST(MediaContent, SpritesTheScenesLoadByPathExist) {
  std::vector<std::string> paths = {"Res/carImg/wait", "QuenorTamrelTool/QUENOR_TAMREL_TOAST_BACKGROUND",
                                    "UI/heart_full",   "UI/star_on", "UI/coin", "UI/skill", "UI/hud_frame"};
  for (int i = 0; i < 7; ++i) paths.push_back("Res/carImg/" + std::to_string(i));
  for (const auto& p : paths) {
    const auto [w, h] = pngSize(kGenerated / "Resources" / (p + ".png"));
    // pngSize gives {0, 0} for a missing file or one that is no PNG, which makes the product 0.
    EXPECT_GT(w * h, 0u) << p;
  }
}

TEST(MediaContent, RoadsAdvanceAlongZAndOutlastTheLongestLevel) {
  double lastNote = 0.0;
  for (const auto& s : manifest()["songs"]) lastNote = std::max(lastNote, s["lastNoteMs"].get<double>());
  // For a last note at 120000 ms, levelEndLength gives 6060 + 120 = 6180, so the road must exceed
  // 7380 units.
  const double needed = levelEndLength(lastNote) + 1200.0;
  const auto roads = addressesWithLabel("Road");
  ASSERT_GE(roads.size(), 3u);
  for (const auto& address : roads) {
    SCOPED_TRACE(address);
    const auto road = readJson(kGenerated / (*findAddress(address))["file"].get<std::string>());
    EXPECT_EQ(road["type"], "catmullrom");
    EXPECT_EQ(road["closed"], false);
    EXPECT_TRUE(road["sampleRate"].is_number());
    const auto& pts = road["points"];
    ASSERT_GE(pts.size(), 4u);
    for (const auto& p : pts) {
      ASSERT_EQ(p["position"].size(), 3u);
      ASSERT_EQ(p["normal"].size(), 3u);
      ASSERT_EQ(p["color"].size(), 4u);
      ASSERT_TRUE(p["size"].is_number());
    }
    const auto& start = pts[0]["position"];
    EXPECT_LT(std::hypot(start[0].get<double>(), start[1].get<double>(), start[2].get<double>()), 1.0);
    double length = 0.0, prevHeading = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const auto& a = pts[i - 1]["position"];
      const auto& b = pts[i]["position"];
      const double dx = b[0].get<double>() - a[0].get<double>();
      const double dy = b[1].get<double>() - a[1].get<double>();
      const double dz = b[2].get<double>() - a[2].get<double>();
      // Fatal, because the heading below relies on it: with dz above 0, atan2(dx, dz) stays within
      // a quarter turn of +z, and 0 means straight ahead.
      ASSERT_GT(dz, 0.0) << "point " << i << " does not advance along +z";
      const double heading = std::atan2(dx, dz);
      // 0.5 rad is about 29 degrees. Only dx and dz enter the heading, so climbs don't count as
      // bends.
      EXPECT_LT(std::fabs(heading), 0.5) << "point " << i;
      // The first segment has no predecessor, and prevHeading still holds its initial 0 there.
      if (i > 1) {
        EXPECT_LT(std::fabs(heading - prevHeading), 0.06) << "sharp bend at point " << i;
      }
      prevHeading = heading;
      // Sums straight lines between points. A Catmull-Rom curve passes through its points and
      // can't be shorter than these chords, so the total errs on the low side.
      length += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    EXPECT_GT(length, needed);
  }
}

TEST(MediaContent, CarsHaveSeparateWheelsAndLoadFromTheirAddresses) {
  std::vector<std::filesystem::path> models;
  for (int i = 0; i < 3; ++i) {
    models.push_back(kGenerated / "Resources/Cars" / ("car_" + std::to_string(i) + ".json"));
    // Every car has a second model with "1" appended: car_0 and car_01 here, car_3 and car_31
    // below.
    models.push_back(kGenerated / "Resources/Cars" / ("car_" + std::to_string(i) + "1.json"));
  }
  for (int i = 3; i < 7; ++i) {
    for (const std::string suffix : {"", "1"}) {
      const std::string address = "Assets/_A/Car/car_" + std::to_string(i) + suffix + ".prefab";
      const auto* entry = findAddress(address);
      // Must be fatal, since the entry is dereferenced next.
      ASSERT_NE(entry, nullptr) << address;
      models.push_back(kGenerated / (*entry)["file"].get<std::string>());
    }
  }
  for (const auto& path : models) {
    SCOPED_TRACE(path.string());
    const auto model = readJson(path);
    ASSERT_TRUE(model["parts"].is_array());
    int wheels = 0;
    std::set<std::string> names;
    for (const auto& part : model["parts"]) {
      EXPECT_TRUE(names.insert(part["name"].get<std::string>()).second) << "part names must be unique";
      EXPECT_TRUE(model["materials"].contains(part["material"].get<std::string>())) << part["name"];
      // Parts without a "wheel" field count as bodywork, and only wheels need a radius.
      if (part.value("wheel", false)) {
        ++wheels;
        EXPECT_GT(part["radius"].get<double>(), 0.0);
      }
    }
    EXPECT_EQ(wheels, 4);
    EXPECT_TRUE(names.count("body"));
    EXPECT_TRUE(names.count("cabin"));
  }
}

}  // namespace
}  // namespace content_test
