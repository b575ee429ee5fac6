#pragma once
#include "Composer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace content {

struct ChartNote {
    int timeMs = 0;
    std::string key;
};

// Chart density by difficulty: what makes easy, hard and superhard songs feel different.
struct ChartDensity {
    double notesPerSecond;
    double minGap; // seconds between two playable notes
};
[[nodiscard]] ChartDensity densityFor(const std::string& level);

// Picks the playable notes of a score: every key of the run, long notes that hold nothing
// inside them, and a density set by the song's level. Sorted by time.
[[nodiscard]] std::vector<ChartNote> buildChart(const SongSpec& spec, const Score& score);
[[nodiscard]] nlohmann::json chartToJson(const std::vector<ChartNote>& notes);

} // namespace content
