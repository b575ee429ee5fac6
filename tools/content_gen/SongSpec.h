#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace content {

struct SectionSpec {
    std::string kind; // intro, verse, build, chorus, break, outro
    int bars = 4;
};

// A song's score as committed in assets/songs/<id>.json.
struct SongSpec {
    std::string id;
    std::string file;     // base file name shared by the audio, cover and chart
    std::string title;
    std::string titleZh;
    std::string artist;
    std::string level;    // "", "hard" or "superhard"
    bool remote = false;
    double bpm = 120.0;
    int root = 57;        // MIDI note of the key's tonic
    std::string scale = "minor";
    std::string style = "synthwave";
    std::uint64_t seed = 1;
    std::vector<int> progression;        // chord roots as scale degrees, one per bar
    std::vector<int> chorusProgression;  // empty: same as the verse
    std::vector<SectionSpec> sections;
    std::string bassPatch = "bass_sub";
    std::string chordPatch = "pad_warm";
    std::string leadPatch = "lead_saw";
    std::string arpPatch = "arp_pluck";
    double hue = 200.0;   // cover palette
    std::string motif = "sun";

    [[nodiscard]] int totalBars() const;
    [[nodiscard]] double beatSeconds() const { return 60.0 / bpm; }
    [[nodiscard]] std::string region() const { return id.substr(0, 2); }
};

// Reads and checks one definition; nullopt (with a message on stderr) when it is unusable.
[[nodiscard]] std::optional<SongSpec> loadSongSpec(const std::string& path);

} // namespace content
