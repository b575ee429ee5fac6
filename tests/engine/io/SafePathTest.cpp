/*
 * Pins down which names count as a plain file name that may be joined to a folder, and that each
 * refusal gives an empty result and a log line.
 */
#include "engine/io/SafePath.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SafePath, JoinsPlainFileNames) {
  // Leading dots, inner double dots and spaces are fine, and %2e%2e stays literal because nothing
  // is decoded here.
  for (std::string_view name : {"song.mp3", "cover 01.png", ".hidden", "a..b", "歌.json", "%2e%2e"}) {
    const auto joined = joinFileName("/data/Download/bgm", name);
    ASSERT_TRUE(joined) << name;
    EXPECT_EQ(*joined, std::filesystem::path("/data/Download/bgm") / name);
  }
}

TEST(SafePath, RefusesNamesThatCouldLeaveTheFolder) {
  // The last entry states its length of 3, since otherwise the text would end at the null byte and
  // pass as the plain name a.
  const std::string_view refused[] = {
      "", ".", "..", "/etc/passwd", "../prefs.db", "a/b", "a\\b", "..\\x", "song.mp3?v=2", "song.mp3#t",
      std::string_view("a\0b", 3),
  };
  for (std::string_view name : refused) {
    log::Capture capture;
    EXPECT_FALSE(isPlainFileName(name)) << name;
    EXPECT_FALSE(joinFileName("/data", name)) << name;
    EXPECT_TRUE(capture.contains("refused file name", "files")) << name;
  }
}

}  // namespace
}  // namespace engine
