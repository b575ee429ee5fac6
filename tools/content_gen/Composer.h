#pragma once
#include "SongSpec.h"

#include <vector>

namespace content {

enum class Track { Kick, Snare, Clap, HatClosed, HatOpen, Crash, Tom, Bass, Chord, Arp, Lead };

struct NoteEvent {
    double time = 0.0;  // seconds from the start of the audio
    double dur = 0.0;   // seconds the note is held
    double midi = 0.0;
    float vel = 1.0f;
    Track track = Track::Kick;
    bool accent = false;
};

struct Section {
    std::string kind;
    double start = 0.0;
    double end = 0.0;
    int firstBar = 0;
    int bars = 0;
};

// Everything the renderer and the chart builder share: one set of note events.
struct Score {
    std::vector<NoteEvent> notes;
    std::vector<Section> sections;
    double beat = 0.5;
    double musicEnd = 0.0;  // end of the last bar
    double duration = 0.0;  // audio length including the reverb tail
};

inline constexpr double kLeadIn = 0.1;
inline constexpr double kTail = 2.5;

[[nodiscard]] Score compose(const SongSpec& spec);
// Audio length of a song in seconds, known without rendering it.
[[nodiscard]] double songDuration(const SongSpec& spec);

} // namespace content
