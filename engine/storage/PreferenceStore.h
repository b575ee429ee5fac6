#pragma once
// The key-value preference store: ints, floats and strings under string keys, kept across
// launches in an SQLite file. Every set/remove is its own committed transaction in a WAL
// journal, so once the call returns the value survives the process being killed, and a crash
// mid-write leaves the previous value; the game never needs to call save().
//
// synchronous=NORMAL: a commit is written to the journal but not fsynced (about 20 us a write
// instead of several ms, which would stall frames). A power cut may lose the last commits since
// the previous checkpoint but never corrupts the file; save() checkpoints with an fsync.
//
// A value read back as another kind than it was stored with gives the caller's default. A file
// that cannot be opened (unwritable folder, corrupt database) is logged and replaced by an
// in-memory store, so the game keeps running without keeping anything.
//
// Main-thread use is expected; calls are serialised internally all the same.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  // Opens or creates the store at `file` (normally DATA_DIR/prefs.db). Never fails: see above.
  [[nodiscard]] static PreferenceStore open(const std::filesystem::path& file);
  // A store that keeps nothing once destroyed (tests, fallback).
  [[nodiscard]] static PreferenceStore inMemory();

  PreferenceStore(PreferenceStore&&) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) noexcept;
  ~PreferenceStore();

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float getFloat(std::string_view key, float fallback = 0.0f) const;
  [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = {}) const;

  [[nodiscard]] bool has(std::string_view key) const;
  void remove(std::string_view key);
  void removeAll();

  // Values already survive a crash; this folds the journal into the main file and syncs it,
  // which also makes them survive a power cut.
  void save();

  // False for an in-memory store, also one that stands in for a file that failed to open.
  [[nodiscard]] bool persistent() const;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
