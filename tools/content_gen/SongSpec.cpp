/*
 * Loads a song definition from JSON into a SongSpec and rejects it if it cannot be used.
 * loadSongSpec parses without exceptions, copies the fields out under one catch block, then checks
 * the id, file name, tempo and level. Every failure prints the path and returns nullopt, so a
 * caller never receives a half-filled spec.
 */
#include "SongSpec.h"

#include <fstream>
#include <iostream>

namespace content {

int SongSpec::totalBars() const {
    int bars = 0;
    for (const auto& s : sections) {
        bars += s.bars;
    }
    return bars;
}

namespace {
bool validId(const std::string& id) {
    if (id.size() != 5) {
        return false;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const char c = id[i];
        const bool ok = i < 2 ? (c >= 'A' && c <= 'Z') : (c >= '0' && c <= '9');
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Allowing just ASCII letters, digits and underscores keeps path separators, dots and spaces out
// of the file name.
bool validFileName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<SongSpec> loadSongSpec(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "content_gen: cannot open song definition " << path << "\n";
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is tested next.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::cerr << "content_gen: " << path << " is not a JSON object\n";
        return std::nullopt;
    }
    SongSpec s;
    // Fields read with at() are required and throw when missing. Those read with value() fall back
    // to a default when missing, but still throw if present with the wrong type.
    try {
        s.id = doc.at("id").get<std::string>();
        s.file = doc.at("file").get<std::string>();
        s.title = doc.at("title").get<std::string>();
        // The fallback is the title just read, so this has to come after it.
        s.titleZh = doc.value("titleZh", s.title);
        s.artist = doc.at("artist").get<std::string>();
        s.level = doc.value("level", std::string{});
        s.remote = doc.value("remote", false);
        s.bpm = doc.at("bpm").get<double>();
        s.root = doc.at("root").get<int>();
        // The fallback is the member's own initial value, which keeps the defaults in SongSpec
        // alone.
        s.scale = doc.value("scale", s.scale);
        s.style = doc.value("style", s.style);
        s.seed = doc.at("seed").get<std::uint64_t>();
        s.progression = doc.at("progression").get<std::vector<int>>();
        s.chorusProgression = doc.value("chorusProgression", std::vector<int>{});
        for (const auto& sec : doc.at("sections")) {
            // Each section is a pair such as ["verse", 8]; elements after the second are ignored.
            s.sections.push_back({sec.at(0).get<std::string>(), sec.at(1).get<int>()});
        }
        // Without a patches object the empty one stands in, and all four patches keep their
        // defaults.
        const auto& patches = doc.value("patches", nlohmann::json::object());
        s.bassPatch = patches.value("bass", s.bassPatch);
        s.chordPatch = patches.value("chords", s.chordPatch);
        s.leadPatch = patches.value("lead", s.leadPatch);
        s.arpPatch = patches.value("arp", s.arpPatch);
        s.hue = doc.value("hue", s.hue);
        s.motif = doc.value("motif", s.motif);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "content_gen: " << path << ": " << e.what() << "\n";
        return std::nullopt;
    }
    // rfind with position 0 can match only at the start, so it is a prefix test: AB123_song passes
    // for AB123. The valid id also guarantees region() its two letters.
    if (!validId(s.id) || !validFileName(s.file) || s.file.rfind(s.id, 0) != 0) {
        std::cerr << "content_gen: " << path << ": id must be two letters and three digits and the file name must start with it\n";
        return std::nullopt;
    }
    // Both tempo limits are allowed, which keeps beatSeconds() between 0.3 and 1 second.
    if (s.bpm < 60.0 || s.bpm > 200.0 || s.progression.empty() || s.sections.empty()) {
        std::cerr << "content_gen: " << path << ": tempo, progression or sections out of range\n";
        return std::nullopt;
    }
    if (s.level != "" && s.level != "hard" && s.level != "superhard") {
        std::cerr << "content_gen: " << path << ": unknown level " << s.level << "\n";
        return std::nullopt;
    }
    return s;
}

} // namespace content
