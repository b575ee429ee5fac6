/*
 * Creates a uniquely named directory and deletes its whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lanebeat-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so it needs a writable buffer; on failure path_ stays empty
  // and nothing is removed later.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
