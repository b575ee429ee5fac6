// 10,000 preference writes and 10,000 reads on the real SQLite store in a temp folder.
#include "engine/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kOperations = 10'000;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lanebeat-bench-XXXXXX").string();
    // The folder's final name is written over the X's in place, so mkdtemp needs a writable
    // string; it returns null on failure.
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    // The error_code form reports file errors without throwing; an exception leaving this
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> keys() {
  std::vector<std::string> names;
  // The names cycle through 100 distinct keys, key_0 to key_99, and are built ahead so that string
  // building is not timed.
  for (int i = 0; i < kOperations; ++i) names.push_back("key_" + std::to_string(i % 100));
  return names;
}

void BM_PreferenceWrites(benchmark::State& state) {
  // Declared before the store, so the store is destroyed first and the folder is removed after it.
  TempFolder folder;
  auto store = engine::PreferenceStore::open(folder.path() / "prefs.db");
  const auto names = keys();
  for (auto _ : state) {
    // Each key is written 100 times, with a new value each time: key_7 gets 7, then 107, up to
    // 9907.
    for (int i = 0; i < kOperations; ++i) store.setInt(names[static_cast<size_t>(i)], i);
  }
  state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PreferenceWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreferenceReads(benchmark::State& state) {
  TempFolder folder;
  auto store = engine::PreferenceStore::open(folder.path() / "prefs.db");
  const auto names = keys();
  // The first 100 names are exactly the distinct keys, so each timed read asks for a key already
  // written.
  for (int i = 0; i < 100; ++i) store.setInt(names[static_cast<size_t>(i)], i);
  for (auto _ : state) {
    long sum = 0;
    for (int i = 0; i < kOperations; ++i) sum += store.getInt(names[static_cast<size_t>(i)], -1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PreferenceReads)->Unit(benchmark::kMillisecond);

}  // namespace
