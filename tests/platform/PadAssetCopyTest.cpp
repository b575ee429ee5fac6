/*
 * Checks a copier that brings the files below a pack's assets folder into a destination, writing a
 * file only when it is absent or its MD5 differs. The tests build both trees in a temp folder, run
 * the copy or ask for a single target path, and then look at the disk and at the returned Report,
 * which holds counts, log lines and problems. Links, files outside assets and targets that could
 * leave the destination are refused with a reason, and one refused or failed file does not stop
 * the rest.
 */
#include "platform/PadAssetCopy.h"

#include "support/TempDir.h"

#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Quenor::PadAssetCopy;
namespace fs = std::filesystem;

class PadAssetCopyTest : public ::testing::Test {
 protected:
  // Neither folder exists until a test puts something in it; the missing-pack test relies on this
  // for both.
  fs::path pack() const { return dir_.path() / "pack"; }
  fs::path dest() const { return dir_.path() / "data" / "pad_assets"; }
  // A failed ASSERT returns from this helper only, so the calling test carries on, already marked
  // as failed.
  void put(const fs::path& file, std::string_view text) { ASSERT_TRUE(engine::files::writeAtomic(file, text)); }
  // An unreadable file yields "(missing)", so a comparison fails with a readable value.
  std::string read(const fs::path& file) const { return engine::files::readText(file).value_or("(missing)"); }
  bool anyLine(const PadAssetCopy::Report& report, std::string_view text) const {
    return std::any_of(report.lines.begin(), report.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  bool anyProblem(const PadAssetCopy::Report& report, std::string_view text) const {
    return std::any_of(report.problems.begin(), report.problems.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  testing_support::TempDir dir_;
};

TEST_F(PadAssetCopyTest, Md5IsTheStandardDigest) {
  put(dir_.path() / "abc", "abc");
  put(dir_.path() / "empty", "");
  // Digests are lowercase hex. An empty file still has one, while a missing file gives nullopt and
  // so never matches, which is what makes an absent target get copied.
  EXPECT_EQ(PadAssetCopy::Md5Of(dir_.path() / "abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(PadAssetCopy::Md5Of(dir_.path() / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(PadAssetCopy::Md5Of(dir_.path() / "missing"), std::nullopt);
  EXPECT_FALSE(PadAssetCopy::PadFileIsMatch(dir_.path() / "abc", dir_.path() / "missing"));
  EXPECT_TRUE(PadAssetCopy::PadFileIsMatch(dir_.path() / "abc", dir_.path() / "abc"));
  EXPECT_FALSE(PadAssetCopy::PadFileIsMatch(dir_.path() / "abc", dir_.path() / "empty"));
}

TEST_F(PadAssetCopyTest, CopiesNewAndChangedFilesAndSkipsMatchingOnes) {
  put(pack() / "assets" / "same.txt", "same");
  put(pack() / "assets" / "changed.txt", "new");
  put(pack() / "assets" / "deep" / "er" / "new.bin", "fresh");
  put(dest() / "same.txt", "same");
  put(dest() / "changed.txt", "old");
  // Rewriting the same text would pass a content check, so the write time is what shows that the
  // file was left alone.
  const auto before = fs::last_write_time(dest() / "same.txt");

  const auto report = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack(), dest());

  // changed.txt and new.bin are the two copies, and same.txt is the unchanged one. The assets
  // folder itself is dropped from the target, so assets/deep/er/new.bin lands in deep/er below the
  // destination.
  EXPECT_EQ(report.copied, 2u);
  EXPECT_EQ(report.unchanged, 1u);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(read(dest() / "changed.txt"), "new");
  EXPECT_EQ(read(dest() / "deep" / "er" / "new.bin"), "fresh");
  EXPECT_EQ(fs::last_write_time(dest() / "same.txt"), before);  // not written again
  EXPECT_EQ(report.lines.front(), "[PAD][CopyFolderIfNoExistsOrMD5NoMatch]" + pack().string() + " " + dest().string());
  EXPECT_TRUE(anyLine(report, "[PAD][文件一致，跳过复制]from：" + (pack() / "assets" / "same.txt").string() +
                                  " to:" + (dest() / "same.txt").string()));
  EXPECT_TRUE(anyLine(report, "[PAD][复制文件]从 " + (pack() / "assets" / "changed.txt").string() + " 到 " +
                                  (dest() / "changed.txt").string()));
  // Written through temporary files, none of which is left behind.
  for (const auto& entry : fs::recursive_directory_iterator(dest())) {
    EXPECT_EQ(entry.path().string().find(".pad-part"), std::string::npos) << entry.path();
  }
  // A second copy finds everything in place.
  const auto again = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack(), dest());
  // The two files copied before now match as well, so the unchanged count rises from 1 to 3.
  EXPECT_EQ(again.copied, 0u);
  EXPECT_EQ(again.unchanged, 3u);
}

TEST_F(PadAssetCopyTest, AMissingPackFolderCopiesNothing) {
  put(dir_.path() / "file", "x");
  // Covers a source that does not exist and one that is a plain file. Both give just the opening
  // log line, and the destination folder is not even created.
  for (const fs::path& from : {pack(), dir_.path() / "file"}) {
    const auto report = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(from, dest());
    EXPECT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.copied + report.unchanged + report.problems.size(), 0u);
  }
  EXPECT_FALSE(fs::exists(dest()));
}

TEST_F(PadAssetCopyTest, FilesOutsideTheAssetsFolderAndLinksAreNotCopied) {
  put(pack() / "assets" / "in.txt", "in");
  put(pack() / "manifest.json", "{}");
  // Shares the leading letters of "assets", so a plain text prefix test would let it in; the
  // folder has to be compared as a whole path part.
  put(pack() / "assetsX" / "near.txt", "near");
  put(dir_.path() / "secret" / "key.txt", "secret");
  // Both links lead to real content, so following either of them would produce a copy that the
  // checks below would find.
  fs::create_directory_symlink(dir_.path() / "secret", pack() / "assets" / "linked");
  fs::create_symlink(dir_.path() / "secret" / "key.txt", pack() / "assets" / "key.txt");

  const auto report = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack(), dest());

  EXPECT_EQ(report.copied, 1u);
  EXPECT_EQ(read(dest() / "in.txt"), "in");
  EXPECT_FALSE(fs::exists(dest() / "manifest.json"));
  // This is where the manifest would land if its path relative to assets, "../manifest.json", were
  // simply joined to the destination.
  EXPECT_FALSE(fs::exists(dest() / ".." / "manifest.json"));
  EXPECT_FALSE(fs::exists(dest() / "linked"));
  EXPECT_FALSE(fs::exists(dest() / "key.txt"));
  EXPECT_TRUE(anyProblem(report, "manifest.json skipped: it is outside the pack's assets folder"));
  EXPECT_TRUE(anyProblem(report, "near.txt skipped: it is outside the pack's assets folder"));
  EXPECT_TRUE(anyProblem(report, "linked skipped: it is a link"));
  EXPECT_TRUE(anyProblem(report, "key.txt skipped: it is a link"));
}

TEST_F(PadAssetCopyTest, TargetsThatWouldLeaveTheDestinationAreRefused) {
  const fs::path from = pack();
  const fs::path to = dest();
  fs::create_directories(to);
  fs::create_directories(dir_.path() / "elsewhere");
  // Here the link sits in the destination, so a target that reads as being inside it would really
  // be written to another folder.
  fs::create_directory_symlink(dir_.path() / "elsewhere", to / "out");
  struct Case {
    fs::path file;
    std::string target;  // relative to `to`, or the reason it is refused
  };
  // Any ".." part is refused before asking where it leads, and the assets folder itself is refused
  // because nothing below it is named.
  const std::vector<Case> cases = {
      {from / "assets" / "a.txt", "a.txt"},
      {from / "assets" / "sub" / "b.txt", "sub/b.txt"},
      {from / "assets" / ".." / "a.txt", "holds \"..\""},
      {from / "assets" / "sub" / ".." / ".." / ".." / "x", "holds \"..\""},
      {from / "other" / "a.txt", "outside the pack's assets folder"},
      {from / "assets", "outside the pack's assets folder"},
      {fs::path("/etc/passwd"), "outside the pack's assets folder"},
      {from / "assets" / "out" / "c.txt", "is a link"},  // pad_assets/out leads elsewhere
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string why;
    const auto target = PadAssetCopy::TargetFor(from, c.file, to, why);
    // A refused row that was wrongly accepted fails too, since its expected reason cannot equal
    // the relative path of the target.
    if (target) {
      EXPECT_EQ(target->lexically_relative(to).generic_string(), c.target);
    } else {
      EXPECT_NE(why.find(c.target), std::string::npos) << why;
    }
  }
  // The destination itself as a link.
  fs::create_directory_symlink(dir_.path() / "elsewhere", dir_.path() / "linked_assets");
  std::string why;
  // The destination root is checked for being a link as well, not just the folders below it.
  EXPECT_EQ(PadAssetCopy::TargetFor(from, from / "assets" / "a.txt", dir_.path() / "linked_assets", why), std::nullopt);
  // A pack folder named with ".." is refused whole.
  EXPECT_EQ(PadAssetCopy::TargetFor(from / ".." / "pack", from / ".." / "pack" / "assets" / "a.txt", to, why),
            std::nullopt);
  EXPECT_NE(why.find(".."), std::string::npos);
}

TEST_F(PadAssetCopyTest, AFileThatCannotBeWrittenIsReportedAndTheRestStillGo) {
  put(pack() / "assets" / "a.txt", "a");
  put(pack() / "assets" / "blocked.txt", "b");
  put(pack() / "assets" / "c.txt", "c");
  // Writing a file below blocked.txt turns that name into a non-empty folder, which a finished
  // copy cannot replace.
  put(dest() / "blocked.txt" / "inside", "a folder is in the way");

  const auto report = PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(pack(), dest());

  // a.txt and c.txt make the two copies, so the failure between them by name adds one problem and
  // ends nothing.
  EXPECT_EQ(report.copied, 2u);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("blocked.txt not copied: cannot write"), std::string::npos) << report.problems[0];
  EXPECT_EQ(read(dest() / "a.txt"), "a");
  EXPECT_EQ(read(dest() / "c.txt"), "c");
  EXPECT_EQ(read(dest() / "blocked.txt" / "inside"), "a folder is in the way");
  // The temporary file is a dot-named sibling of its target, and it has to be removed when the
  // final step fails too.
  EXPECT_FALSE(fs::exists(dest() / ".blocked.txt.pad-part"));
}

}  // namespace
