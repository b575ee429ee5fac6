/*
 * Exercises the file helpers and the data folder built on them: reading, atomic replacement,
 * appending, clearing leftovers and refusing bad names. The fixture gives each file test a
 * temporary folder, and counting its entries reveals stray temporary files. Two tests fork a child
 * that writes in an endless loop and kill it, then inspect what is on disk. The DataDirectory
 * tests stand apart, since one needs its own root and the other changes an environment variable
 * that it has to put back.
 */
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

class FilesTest : public ::testing::Test {
 protected:
  std::filesystem::path at(const char* relative) const { return dir_.path() / relative; }
  // Counts direct entries only, hidden ones included, so a leftover temporary file with a leading
  // dot shows up.
  size_t entriesIn(const std::filesystem::path& folder) const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }
  testing_support::TempDir dir_;
};

TEST_F(FilesTest, AnswersForMissingFilesWithoutThrowing) {
  const auto missing = at("none/here.bin");
  EXPECT_FALSE(files::exists(missing));
  EXPECT_FALSE(files::size(missing));
  EXPECT_FALSE(files::readBytes(missing));
  EXPECT_FALSE(files::readBytes(dir_.path()));  // a folder is not a file
  EXPECT_FALSE(files::size(dir_.path()));
  // Removing a file that is not there counts as success, as the wanted state is already reached.
  EXPECT_TRUE(files::remove(missing));
}

TEST_F(FilesTest, WritesAtomicallyReplacingOldContentAndLeavingNoTemporaryFile) {
  const auto file = at("Download/json/chart.json");
  // The parent folders do not exist yet, so this first write creates them as well.
  ASSERT_TRUE(files::writeAtomic(file, std::string_view("first version")));
  ASSERT_TRUE(files::writeAtomic(file, std::string_view("second")));
  // The new text is shorter than the old one, so any tail of the first version left behind would
  // show here.
  EXPECT_EQ(files::readText(file), "second");
  EXPECT_EQ(files::size(file), 6u);
  EXPECT_EQ(entriesIn(file.parent_path()), 1u);
  EXPECT_TRUE(files::remove(file));
  EXPECT_FALSE(files::exists(file));
}

TEST_F(FilesTest, AFailedAtomicWriteIsLoggedAndLeavesTheOldFile) {
  // A regular file stands where the next write needs a folder, so creating the parent must fail.
  std::ofstream(at("blocker")) << "file";
  log::Capture capture;
  EXPECT_FALSE(files::writeAtomic(at("blocker/inside.txt"), std::string_view("x")));
  EXPECT_TRUE(capture.contains("cannot create"));

  ASSERT_TRUE(files::createDirectories(at("target")));
  EXPECT_FALSE(files::writeAtomic(at("target"), std::string_view("x")));  // a folder is in the way
  EXPECT_TRUE(std::filesystem::is_directory(at("target")));
  EXPECT_EQ(entriesIn(dir_.path()), 2u);  // no temporary file left behind
}

TEST_F(FilesTest, AKilledWriterLeavesTheOldFileOrTheNewOneWhole) {
  const auto file = at("cache.bin");
  // 1 MiB per write gives the kill a fair chance to land in the middle of one.
  const size_t kSize = 1 << 20;
  ASSERT_TRUE(files::writeAtomic(file, std::vector<std::uint8_t>(kSize, 'a')));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only by the signal or by _exit, so it never returns into its copy of the test
  // and the fixture.
  if (child == 0) {
    // Fills run from b to z and start over at b. The letter a is never used again, so it marks the
    // file written before the fork.
    for (std::uint8_t fill = 'b';; fill = fill == 'z' ? 'b' : fill + 1)
      if (!files::writeAtomic(file, std::vector<std::uint8_t>(kSize, fill))) _exit(1);
  }
  usleep(30'000);
  kill(child, SIGKILL);
  int status = 0;
  // Once the child is reaped nothing writes any more, so the file can be read in peace.
  waitpid(child, &status, 0);
  // Proves that the kill ended the child; a failed write would have ended it through _exit(1).
  ASSERT_TRUE(WIFSIGNALED(status));

  const auto bytes = files::readBytes(file);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), kSize);
  // Each version consists of one repeated byte, so a mix of two versions would give a count below
  // the full size.
  EXPECT_EQ(std::count(bytes->begin(), bytes->end(), bytes->front()), static_cast<long>(kSize));
}

TEST_F(FilesTest, TheTemporaryFileOfAKilledWriterIsRemovedAtTheNextStart) {
  const auto folder = at("data/Download/bgm");
  ASSERT_TRUE(files::createDirectories(folder));
  std::ofstream(folder / "US011.mp3") << "a finished download";
  // The name contains .tmp- but lacks the form of the writer's own names, so the clean-up must
  // leave it alone.
  std::ofstream(at("data/.hidden.tmp-notes")) << "not one of ours";
  // Kill a writer of big files until one dies with its temporary file on disk.
  std::vector<std::filesystem::path> left;
  // Whether a kill lands during a write is a matter of timing. The wait grows by 1 ms per attempt,
  // from 20 ms up to 69 ms, so the tries do not all hit the same moment.
  for (int attempt = 0; attempt < 50 && left.empty(); ++attempt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // 8 MiB per append, and the file is removed after each one, so every round starts afresh and
      // the disk does not fill up.
      const std::vector<std::uint8_t> song(8 << 20, 'm');
      for (;;)
        if (!files::append(folder / "US012.mp3", song) || !files::remove(folder / "US012.mp3")) _exit(1);
    }
    usleep(20'000 + attempt * 1'000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(".US012.mp3.tmp-")) left.push_back(entry.path());
    }
  }
  ASSERT_FALSE(left.empty()) << "no kill landed mid-write";

  // The search starts at data while the leftovers lie in Download/bgm, so it has to go down into
  // subfolders. The count returned covers the removed files only.
  EXPECT_EQ(files::removeTemporaries(at("data")), left.size());
  for (const auto& path : left) EXPECT_FALSE(files::exists(path)) << path;
  EXPECT_TRUE(files::exists(folder / "US011.mp3"));
  EXPECT_TRUE(files::exists(at("data/.hidden.tmp-notes"))) << "only names our writer makes";
  EXPECT_EQ(files::removeTemporaries(at("no-such-folder")), 0u);
}

TEST_F(FilesTest, AppendCreatesTheFileAndKeepsEarlierContent) {
  const auto file = at("a/b/log.txt");
  ASSERT_TRUE(files::append(file, bytesOf("one,")));
  ASSERT_TRUE(files::append(file, bytesOf("two")));
  // Appending nothing succeeds and leaves the content as it is.
  ASSERT_TRUE(files::append(file, {}));
  EXPECT_EQ(files::readText(file), "one,two");

  std::string error;
  // The target is a folder, so opening it fails, and the reason is passed out through the optional
  // error argument.
  EXPECT_FALSE(files::append(dir_.path() / "a", bytesOf("x"), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(DataDirectory, CreatesFoldersOnDemandAndGuardsNames) {
  testing_support::TempDir temp;
  const DataDirectory data(temp.path() / "deep" / "lanebeat");
  // Constructing the object touches nothing on disk; only ensure() creates the root, along with
  // its missing parent.
  EXPECT_FALSE(files::exists(data.root()));
  ASSERT_TRUE(data.ensure());
  EXPECT_TRUE(std::filesystem::is_directory(data.root()));

  // Creates the folder but not the file, and returns the path to write to.
  const auto cover = data.file("Download/fm", "cover.png");
  ASSERT_TRUE(cover);
  EXPECT_EQ(*cover, data.root() / "Download" / "fm" / "cover.png");
  EXPECT_TRUE(std::filesystem::is_directory(cover->parent_path()));

  log::Capture capture;
  EXPECT_FALSE(data.file("Download/fm", "../../prefs.db"));
  EXPECT_FALSE(data.file("Download/fm", "x.png?raw=1"));
  EXPECT_FALSE(data.folder("../outside"));
  EXPECT_FALSE(data.folder("/etc"));
  // The refusal has to come before any folder is created.
  EXPECT_FALSE(files::exists(temp.path() / "deep" / "outside"));
  EXPECT_EQ(capture.count("refused"), 4u);
}

TEST(DataDirectory, DefaultsToTheXdgDataFolder) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // A copy is needed because setenv may invalidate the pointer returned by getenv. After this,
  // saved only tells whether the variable was set.
  const std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(DataDirectory::defaultRoot(), std::filesystem::path("/tmp/xdg-test/lanebeat"));
  setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
  const char* home = std::getenv("HOME");
  // The fallback is checked only where HOME holds an absolute path.
  if (home && *home == '/') {
    EXPECT_EQ(DataDirectory::defaultRoot(), std::filesystem::path(home) / ".local/share/lanebeat");
  }
  if (saved)
    setenv("XDG_DATA_HOME", restore.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
