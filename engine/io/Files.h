#pragma once
// Small file helpers that never throw: failures are logged (channel "files") and answered with
// false or std::nullopt.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

[[nodiscard]] bool exists(const std::filesystem::path& path);
[[nodiscard]] bool isRegularFile(const std::filesystem::path& path);
// Size of a regular file; std::nullopt when it is missing or not a regular file.
[[nodiscard]] std::optional<std::uintmax_t> size(const std::filesystem::path& path);
// Removes a file; true when it is gone afterwards (also when it never existed).
bool remove(const std::filesystem::path& path);
// Creates a folder and every missing parent; true when it exists afterwards.
bool createDirectories(const std::filesystem::path& path);

[[nodiscard]] std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path);
[[nodiscard]] std::optional<std::string> readText(const std::filesystem::path& path);

// Writes the whole file through a temporary file in the same folder, flushed to disk and then
// renamed over `path`: a reader sees the old content or the new, never a part. Creates the
// folder when missing.
bool writeAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeAtomic(const std::filesystem::path& path, std::string_view text);

// Removes the temporary files that writeAtomic and append leave behind when the process is
// killed mid-write (".NAME.tmp-XXXXXX"), anywhere under `folder`. For start-up, before anything
// writes. Returns how many were removed.
std::size_t removeTemporaries(const std::filesystem::path& folder);

// Appends to a file, creating it and its folder when missing. A file that did not exist is
// written whole and then renamed into place, so a killed first write leaves no half file.
bool append(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine::files
