/*
 * Keeps typed preferences in one SQLite table and falls back in steps when the file cannot be
 * used: a new file after a damaged one is moved aside, an in-memory copy of a file that cannot be
 * opened for writing, and last an empty in-memory store. Setters, getters and removals run
 * statements prepared once by Impl::setUp, one at a time under its mutex, and StatementUse resets
 * each after use. A kind is stored beside each value, and a read must match it or the caller's
 * fallback is returned.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <bit>
#include <ctime>
#include <cstdint>
#include <limits>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kChannel = "prefs";

// The kind column says how `value` was stored; a read of another kind gives the default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct DatabaseClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Resets a statement after use so the next call starts clean and no read lock lingers.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  // Runs at the end of the caller's scope, after any error has been logged, so the reset cannot
  // disturb the message that sqlite3_errmsg gives.
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// Parameter indices start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so the view need only
// live for this call, and the explicit length means it needs no terminating NUL.
bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8) == SQLITE_OK;
}

// Why a file could not be used as the store.
enum class OpenFailure { None, Damaged, ReadOnly, Other };

// The low byte of an extended code is its primary code: SQLITE_READONLY_DIRECTORY, 1544, gives 8,
// which is SQLITE_READONLY.
OpenFailure classify(int extendedCode) {
  switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return OpenFailure::Damaged;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return OpenFailure::ReadOnly;
    default: return OpenFailure::Other;
  }
}

// "20261227T011637Z": when a damaged store was moved aside.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The stamp takes 16 characters and a NUL.
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

// One open connection with its statements. The statements are null until setUp prepares them, and
// the calls that use them test for that.
struct PreferenceStore::Impl {
  std::string name;  // the file, or ":memory:", for log lines
  bool persistent = false;
  OpenFailure failure = OpenFailure::None;
  // Mutable because read is const and still has to lock: reads share the statements and their
  // bindings with other threads.
  mutable std::mutex mutex;
  // Declared before the statements, so it is destroyed after them and they are finalized while the
  // connection is open.
  Database db;
  Statement select;
  Statement upsert;
  Statement exists;
  Statement erase;
  Statement eraseAll;

  bool exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      failure = classify(sqlite3_extended_errcode(db.get()));
      log::error(kChannel, "{}: '{}' failed: {}", name, sql, message ? message : sqlite3_errstr(rc));
      // SQLite allocated the message, so SQLite frees it; a null pointer is allowed.
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  // Runs a one-row text PRAGMA and returns its answer ("" on failure).
  std::string pragma(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
      failure = classify(sqlite3_extended_errcode(db.get()));
      log::error(kChannel, "{}: '{}' failed: {}", name, sql, sqlite3_errmsg(db.get()));
      return {};
    }
    // Takes ownership at once, so that each return below finalizes the statement.
    Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) {
      failure = classify(sqlite3_extended_errcode(db.get()));
      log::error(kChannel, "{}: '{}' failed: {}", name, sql, sqlite3_errmsg(db.get()));
      return {};
    }
    const auto* text = sqlite3_column_text(raw, 0);
    // The text belongs to the statement; it is copied into the returned string before the
    // statement is finalized.
    return text ? reinterpret_cast<const char*>(text) : "";
  }

  bool prepare(const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and used many times.
    if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      log::error(kChannel, "{}: cannot prepare '{}': {}", name, sql, sqlite3_errmsg(db.get()));
      return false;
    }
    out.reset(raw);
    return true;
  }

  // The order matters: error codes and the lock timeout first, then the checks of a file on disk,
  // and the table before the statements, which cannot be compiled without it.
  bool setUp(bool onDisk) {
    sqlite3_extended_result_codes(db.get(), 1);
    // Waits up to 2 seconds for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db.get(), 2000);
    if (onDisk) {
      // Reading the journal mode is the first real access, so a file that is not a database
      // shows up here.
      const std::string mode = pragma("PRAGMA journal_mode=WAL");
      if (mode.empty()) return false;
      if (mode != "wal")
        log::warn(kChannel, "{}: WAL journal unavailable (got '{}'), using it as it is", name, mode);
      if (!exec("PRAGMA synchronous=NORMAL")) return false;
      const std::string check = pragma("PRAGMA quick_check");
      if (check != "ok") {
        if (!check.empty()) {
          log::error(kChannel, "{}: integrity check failed: {}", name, check);
          failure = OpenFailure::Damaged;
        }
        return false;
      }
      // SQLite can open a file read-only although writing was asked for, and still report success,
      // so this has to be asked separately.
      if (sqlite3_db_readonly(db.get(), "main") == 1) {
        failure = OpenFailure::ReadOnly;
        return false;
      }
    }
    return exec("CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID") &&
           prepare("SELECT kind, value FROM prefs WHERE key = ?1", select) &&
           prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   upsert) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1", exists) &&
           prepare("DELETE FROM prefs WHERE key = ?1", erase) &&
           prepare("DELETE FROM prefs", eraseAll);
  }

  // bindValue fills parameter 3, and the first step that fails skips the rest. An existing key has
  // its kind replaced too: after setInt and then setString on one key, getInt gives its fallback.
  void write(std::string_view key, Kind kind, const auto& bindValue) {
    std::lock_guard lock(mutex);
    if (!upsert) return;
    sqlite3_stmt* statement = upsert.get();
    StatementUse use(statement);
    if (!bindText(statement, 1, key) || sqlite3_bind_int(statement, 2, static_cast<int>(kind)) != SQLITE_OK ||
        !bindValue(statement) || sqlite3_step(statement) != SQLITE_DONE)
      log::error(kChannel, "{}: cannot save '{}': {}", name, key, sqlite3_errmsg(db.get()));
  }

  // Calls `take` with the stored value's statement row when `key` holds a value of `kind`.
  template <class Take>
  void read(std::string_view key, Kind kind, int columnType, const Take& take) const {
    // Held while take runs, so take must not call back into the store: the mutex is not recursive.
    std::lock_guard lock(mutex);
    if (!select) return;
    sqlite3_stmt* statement = select.get();
    StatementUse use(statement);
    if (!bindText(statement, 1, key)) return;
    const int rc = sqlite3_step(statement);
    // No row means that the key is not stored, which is normal and not logged.
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) {
      log::error(kChannel, "{}: cannot read '{}': {}", name, key, sqlite3_errmsg(db.get()));
      return;
    }
    if (sqlite3_column_int(statement, 0) != static_cast<int>(kind)) return;
    // The kind matches but SQLite holds another storage type, so the row was not written by the
    // matching setter.
    if (sqlite3_column_type(statement, 1) != columnType) {
      log::warn(kChannel, "{}: the value under '{}' is damaged; using the default", name, key);
      return;
    }
    take(statement);
  }

  // nullptr when the store cannot be used; `failure` (when given) says why.
  static std::unique_ptr<Impl> open(const std::string& name, bool onDisk, OpenFailure* failure = nullptr) {
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->persistent = onDisk;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails. It is owned before rc is
    // checked, so that it gets closed; it is null only when memory ran out.
    impl->db.reset(raw);
    if (rc != SQLITE_OK) {
      log::error(kChannel, "{}: cannot open: {}", name, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
      if (failure) *failure = classify(raw ? sqlite3_extended_errcode(raw) : rc);
      return nullptr;
    }
    if (!impl->setUp(onDisk)) {
      if (failure) *failure = impl->failure == OpenFailure::None ? OpenFailure::Other : impl->failure;
      // Returning destroys impl and closes the connection, so the caller can then rename the file.
      return nullptr;
    }
    return impl;
  }

  // The values of a store that cannot be written, copied into memory: the session sees them and
  // its own changes, and nothing goes back to the file. nullptr when the file cannot be read.
  static std::unique_ptr<Impl> readOnlyCopy(const std::filesystem::path& file) {
    auto impl = open(":memory:", false);
    if (!impl) return nullptr;
    // A read-only folder cannot take the journal's shared-memory file; immutable reads without it.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
      const std::string uri = "file:" + file.string() + "?" + mode;
      sqlite3* raw = nullptr;
      // SQLITE_OPEN_URI is needed for the mode and immutable parameters to be understood.
      const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      // Closes this attempt's connection on each continue, before the next mode is tried.
      const Database source(raw);
      if (rc != SQLITE_OK) continue;
      sqlite3_backup* backup = sqlite3_backup_init(impl->db.get(), "main", raw, "main");
      if (!backup) continue;
      // -1 copies all pages in one step; anything but SQLITE_DONE means the copy is incomplete.
      const int stepped = sqlite3_backup_step(backup, -1);
      // Must be called whatever the step returned, and before the source closes.
      sqlite3_backup_finish(backup);
      if (stepped != SQLITE_DONE) continue;
      // Log lines now name the file, while persistent stays false because the data lives in
      // memory.
      impl->name = file.string();
      // The copy brought the file's table; the statements are prepared again over it.
      if (impl->setUp(false)) return impl;
    }
    return nullptr;
  }

  // Does not lock: the caller must hold the mutex. Removing a key that is not stored also ends in
  // SQLITE_DONE and is no error.
  void runKeyed(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
    StatementUse use(statement);
    if (!bindText(statement, 1, key) || sqlite3_step(statement) != SQLITE_DONE)
      log::error(kChannel, "{}: cannot {} '{}': {}", name, what, key, sqlite3_errmsg(db.get()));
  }
};

// The special members are defined here because unique_ptr needs the complete Impl to destroy it. A
// moved-from store has no Impl and may only be assigned to, destroyed or asked for persistent().
PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;
PreferenceStore::~PreferenceStore() = default;

namespace {

// Renames a damaged store (and its journal) to "<file>.damaged-<UTC time>", so that it is kept
// for a look and a new store can take its place. False when it cannot be moved.
bool moveAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = file.string() + ".damaged-" + utcStamp();
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) {
    log::error(kChannel, "{} is damaged and cannot be moved aside: {}", file.string(), error.message());
    return false;
  }
  // The journal may hold changes not yet in the main file, so it goes along under the matching
  // name. The error is ignored, as there may be no journal.
  std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", error);
  // Holds only the journal's index, which SQLite can rebuild.
  std::filesystem::remove(file.string() + "-shm", error);
  log::error(kChannel, "{} is damaged; moved aside to {} and starting a new store", file.string(), aside.string());
  return true;
}

}  // namespace

PreferenceStore PreferenceStore::open(const std::filesystem::path& file) {
  std::error_code error;
  // Without a parent path nothing is created and error stays clear.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    log::error(kChannel, "cannot create the folder of {}: {}", file.string(), error.message());
  } else {
    OpenFailure failure = OpenFailure::None;
    auto impl = Impl::open(file.string(), true, &failure);
    // One retry, and only after the damaged file was moved. The second attempt overwrites failure,
    // so the test below sees the newest reason.
    if (!impl && failure == OpenFailure::Damaged && moveAside(file)) impl = Impl::open(file.string(), true, &failure);
    if (impl) {
      log::info(kChannel, "preferences in {}", file.string());
      return PreferenceStore(std::move(impl));
    }
    std::error_code ignored;
    // A copy makes sense only if there is a file to read; one still marked as damaged is left out.
    if (failure != OpenFailure::Damaged && std::filesystem::is_regular_file(file, ignored)) {
      if (auto copy = Impl::readOnlyCopy(file)) {
        log::error(kChannel, "{} cannot be written; its values are read, but nothing will be saved", file.string());
        return PreferenceStore(std::move(copy));
      }
    }
  }
  log::error(kChannel, "{} is unusable; preferences are kept in memory and will be lost at exit",
             file.string());
  return inMemory();
}

PreferenceStore PreferenceStore::inMemory() {
  auto impl = Impl::open(":memory:", false);
  if (!impl) {
    // Only out-of-memory gets here; every call then answers with its default.
    impl = std::make_unique<Impl>();
    impl->name = ":memory:";
    impl->db.reset();
  }
  return PreferenceStore(std::move(impl));
}

void PreferenceStore::setInt(std::string_view key, int value) {
  impl_->write(key, Kind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value) == SQLITE_OK; });
}

void PreferenceStore::setFloat(std::string_view key, float value) {
  // Stored as its bit pattern: exact, and NaN survives (SQLite turns a NaN REAL into NULL).
  const auto bits = static_cast<sqlite3_int64>(std::bit_cast<std::uint32_t>(value));
  // 1.0f is stored as the integer 1065353216. Going through an unsigned 32-bit value keeps the
  // stored number from being negative, as getFloat expects.
  impl_->write(key, Kind::Float, [bits](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, bits) == SQLITE_OK; });
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  impl_->write(key, Kind::String, [value](sqlite3_stmt* s) { return bindText(s, 3, value); });
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  int result = fallback;
  impl_->read(key, Kind::Int, SQLITE_INTEGER, [&](sqlite3_stmt* s) {
    // Read as 64 bits because SQLite integers can be wider than int: a stored 3000000000 gives the
    // fallback and is not cut down to another number.
    const sqlite3_int64 stored = sqlite3_column_int64(s, 1);
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
      log::warn(kChannel, "{}: the value under '{}' is out of range; using the default", impl_->name, key);
      return;
    }
    result = static_cast<int>(stored);
  });
  return result;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
  float result = fallback;
  impl_->read(key, Kind::Float, SQLITE_INTEGER, [&](sqlite3_stmt* s) {
    const sqlite3_int64 stored = sqlite3_column_int64(s, 1);
    // Only values that fit 32 bits can be a float's bit pattern.
    if (stored < 0 || stored > std::numeric_limits<std::uint32_t>::max()) {
      log::warn(kChannel, "{}: the value under '{}' is out of range; using the default", impl_->name, key);
      return;
    }
    result = std::bit_cast<float>(static_cast<std::uint32_t>(stored));
  });
  return result;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
  std::string result(fallback);
  impl_->read(key, Kind::String, SQLITE_TEXT, [&](sqlite3_stmt* s) {
    // The text is fetched before its byte count, the order SQLite asks for. Using the count keeps
    // zero bytes inside the string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  });
  return result;
}

// Looks at the key alone, so it can be true while a getter of another kind still returns its
// fallback.
bool PreferenceStore::has(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->exists) return false;
  sqlite3_stmt* statement = impl_->exists.get();
  StatementUse use(statement);
  return bindText(statement, 1, key) && sqlite3_step(statement) == SQLITE_ROW;
}

void PreferenceStore::remove(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  if (impl_->erase) impl_->runKeyed(impl_->erase.get(), key, "remove");
}

// Empties the table but keeps it, so the prepared statements stay usable.
void PreferenceStore::removeAll() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->eraseAll) return;
  sqlite3_stmt* statement = impl_->eraseAll.get();
  StatementUse use(statement);
  if (sqlite3_step(statement) != SQLITE_DONE)
    log::error(kChannel, "{}: cannot remove every value: {}", impl_->name, sqlite3_errmsg(impl_->db.get()));
}

// Each setter has already committed its value; this moves what is in the WAL journal into the main
// file. A passive checkpoint does not wait for other connections and may leave part of the journal
// for later.
void PreferenceStore::save() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->persistent || !impl_->db) return;
  const int rc = sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    log::warn(kChannel, "{}: checkpoint failed: {}", impl_->name, sqlite3_errmsg(impl_->db.get()));
}

// Also false for the in-memory copy of a file that cannot be written.
bool PreferenceStore::persistent() const { return impl_ && impl_->persistent; }

}  // namespace engine
