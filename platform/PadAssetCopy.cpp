/*
 * Mirrors a pack's assets folder into the data directory, touching only files whose content
 * differs. The copy lists and sorts the pack first, then takes each file through TargetFor, which
 * vets the destination, PadFileIsMatch, which compares digests, and CopyThroughTemporary, which
 * writes it. File errors are gathered in the Report through error codes, so the remaining files
 * still get their turn.
 */
#include "platform/PadAssetCopy.h"

#include <fmt/format.h>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <system_error>

namespace Quenor {
namespace fs = std::filesystem;
namespace {

// Lets each early return in Md5Of release the digest context.
struct DigestFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Compares whole path parts, so "a/../b" is caught while a file named "a..b" passes.
bool HoldsDotDot(const fs::path& path) {
  return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// Looks at the entry itself without following it; a path that does not exist yet is not a link.
bool IsLink(const fs::path& path) {
  std::error_code ignored;
  return fs::is_symlink(fs::symlink_status(path, ignored));
}

// Copies through a temporary file beside the target, renamed over it at the end.
bool CopyThroughTemporary(const fs::path& file, const fs::path& target, std::string& error) {
  std::error_code code;
  // A missing folder can leave an error in code, which create_directories then overwrites with its
  // own result.
  if (!fs::is_directory(target.parent_path(), code)) fs::create_directories(target.parent_path(), code);
  if (code) {
    error = "cannot create " + target.parent_path().string() + ": " + code.message();
    return false;
  }
  // "img/x.png" is written as "img/.x.png.pad-part" first. Staying in the same folder keeps the
  // rename within one file system, and a leftover from an interrupted run is simply overwritten.
  const fs::path temporary = target.parent_path() / fmt::format(".{}.pad-part", target.filename().string());
  fs::copy_file(file, temporary, fs::copy_options::overwrite_existing, code);
  if (!code) fs::rename(temporary, target, code);
  if (code) {
    error = "cannot write " + target.string() + ": " + code.message();
    // The temporary may never have been created, so a failure to remove it does not matter.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace

fs::path PlayAssetDeliveryPaths::RuntimePathRoot(const fs::path& dataDir) {
  // Joined as text because operator/ would take "/pad_assets" as an absolute path and drop
  // dataDir.
  return fs::path(dataDir.string() + "/pad_assets");
}

std::optional<std::string> PadAssetCopy::Md5Of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
  // If the library refuses MD5, the result is nullopt and PadFileIsMatch treats the files as
  // different.
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
  std::array<char, 64 * 1024> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually falls short and fails the stream, yet its bytes still count: a 150 KiB
    // file is digested as 64, 64 and 22 KiB.
    const auto got = static_cast<size_t>(in.gcount());
    if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), got) != 1) return std::nullopt;
  }
  // Reaching the end sets the fail bit as well, so only the bad bit tells a real read error.
  if (in.bad()) return std::nullopt;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x5e becomes "5" and then "e".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

bool PadAssetCopy::PadFileIsMatch(const fs::path& path1, const fs::path& path2) {
  std::error_code ignored;
  if (!fs::exists(fs::symlink_status(path2, ignored))) return false;
  const auto first = Md5Of(path1);
  const auto second = Md5Of(path2);
  // An unreadable file gives no digest and so no match, which sends the caller on to copy.
  return first && second && *first == *second;
}

// With from "/packs/a" and to "/data/pad_assets", the file "/packs/a/assets/img/x.png" maps to
// "/data/pad_assets/img/x.png".
std::optional<fs::path> PadAssetCopy::TargetFor(const fs::path& from, const fs::path& file, const fs::path& to,
                                                std::string& why) {
  // Must come before lexically_relative, which works on the text alone and never consults the
  // disk.
  if (HoldsDotDot(file) || HoldsDotDot(from)) {
    why = "its path holds \"..\"";
    return std::nullopt;
  }
  const fs::path relative = file.lexically_relative(from / "assets");
  // "/packs/a/meta.json" comes out as "../meta.json" and is refused; "." would be the assets
  // folder itself.
  if (relative.empty() || relative == "." || *relative.begin() == "..") {
    why = "it is outside the pack's assets folder";
    return std::nullopt;
  }
  if (relative.has_root_path()) {
    why = "its target would be an absolute path";
    return std::nullopt;
  }
  // Nothing below the destination may be a link: writing through one could land anywhere.
  fs::path walked = to;
  if (IsLink(walked)) {
    why = walked.string() + " is a link";
    return std::nullopt;
  }
  // Checks each level on the way down; levels not created yet pass, and after the last part walked
  // is the full target.
  for (const fs::path& part : relative) {
    walked /= part;
    if (IsLink(walked)) {
      why = walked.string() + " is a link";
      return std::nullopt;
    }
  }
  return walked;
}

PadAssetCopy::Report PadAssetCopy::CopyFolderIfNoExistsOrMD5NoMatch(const fs::path& from, const fs::path& to) {
  Report report;
  report.lines.push_back("[PAD][CopyFolderIfNoExistsOrMD5NoMatch]" + from.string() + " " + to.string());
  std::error_code code;
  // Not an error: the report then holds just its opening line.
  if (!fs::is_directory(from, code)) return report;

  // Listed first and sorted, so a pack copies in the same order every time.
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(from, fs::directory_options::skip_permission_denied, code), end;
       !code && it != end; it.increment(code)) {
    // Tested before is_regular_file, which follows links and would accept one that points to a
    // file.
    if (it->is_symlink(code)) {
      report.problems.push_back(it->path().string() + " skipped: it is a link, not followed");
    } else if (it->is_regular_file(code)) {
      files.push_back(it->path());
    }
  }
  // The files found before the listing stopped are still copied.
  if (code) report.problems.push_back("listing " + from.string() + " stopped: " + code.message());
  std::sort(files.begin(), files.end());

  // Each listed file ends in exactly one place: unchanged, copied or problems.
  for (const fs::path& file : files) {
    std::string why;
    const auto target = TargetFor(from, file, to, why);
    if (!target) {
      report.problems.push_back(file.string() + " skipped: " + why);
      continue;
    }
    // Both files are read in full for this, so even a run that copies nothing costs time in
    // proportion to the pack's size.
    if (PadFileIsMatch(file, *target)) {
      report.lines.push_back("[PAD][文件一致，跳过复制]from：" + file.string() + " to:" + target->string());
      ++report.unchanged;
      continue;
    }
    report.lines.push_back("[PAD][复制文件]从 " + file.string() + " 到 " + target->string());
    std::string error;
    if (CopyThroughTemporary(file, *target, error)) {
      ++report.copied;
    } else {
      report.problems.push_back(file.string() + " not copied: " + error);
    }
  }
  return report;
}

}  // namespace Quenor
