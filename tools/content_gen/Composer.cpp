/*
 * Turns a song spec into a time-sorted list of note events. compose lays the sections end to end
 * on a bar grid, draws three melodic motifs, then has the drum, bass and chord, arp and lead
 * writers append to one score, section by section. The Writer they share converts bars, steps and
 * scale degrees into seconds and MIDI pitches. One seeded random generator runs through motifs,
 * drums and lead in a fixed order, so an added draw shifts the numbers that later draws receive.
 */
#include "Composer.h"

#include "Rng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>

namespace content {

namespace {

// An unknown name falls back to minor. Every table has seven offsets rising from 0, and the code
// below relies on that when it uses +2 and +4 as third and fifth and +7 as the octave.
std::vector<int> scaleSteps(const std::string& name) {
    static const std::map<std::string, std::vector<int>> scales = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},   {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},  {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"phrygian", {0, 1, 3, 5, 7, 8, 10}}, {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
    };
    const auto it = scales.find(name);
    return it == scales.end() ? scales.at("minor") : it->second;
}

// Scale degree (any integer) to a MIDI note.
double degreeToMidi(int degree, int root, const std::vector<int>& steps) {
    const int n = static_cast<int>(steps.size());
    // Floor division by hand: C++ rounds towards zero, which would make idx negative for negative
    // degrees. With seven steps, degree -1 gives octave -((1 + 6) / 7) = -1 and idx 6, so minor on
    // root 60 yields 60 - 12 + 10 = 58.
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int idx = degree - octave * n;
    return root + 12 * octave + steps[static_cast<std::size_t>(idx)];
}

// 16-step drum grids per style: kick, snare, closed hat, open hat.
struct DrumGrid {
    // kick, snare and hat need 16 characters because writeDrums indexes them with steps 0 to 15;
    // only open may be empty. The views point at string literals, so copies stay valid.
    std::string_view kick, snare, hat, open;
    bool clap = false;
    double swing = 0.0;
};

// An unlisted style gets the last row. bassGridFor has the same fallback, so a new style needs a
// row in both.
DrumGrid gridFor(const std::string& style) {
    if (style == "house") return {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "..x...x...x...x.", true, 0.0};
    if (style == "breakbeat") return {"x.....x...x..x..", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", false, 0.0};
    if (style == "dnb") return {"x.........x.....", "....x.......x...", "x.xxx.x.x.xxx.x.", "", false, 0.0};
    if (style == "lofi") return {"x......x..x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "", false, 0.16};
    if (style == "rock") return {"x...x.x.x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "", false, 0.0};
    if (style == "halftime") return {"x......x..x.....", "........x.......", "xxxxxxxxxxxxxxxx", "", true, 0.0};
    return {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "......x.......x.", false, 0.0}; // synthwave
}

// Bass rhythm per style, as 16-step grids: 'x' root, 'o' octave up, 'f' fifth.
std::string_view bassGridFor(const std::string& style) {
    if (style == "house") return "..x...x...x...x.";
    if (style == "breakbeat") return "x.....x...x..x..";
    if (style == "dnb") return "x.........x.....";
    if (style == "lofi") return "x......x..f.....";
    if (style == "rock") return "x.x.x.x.x.x.x.x.";
    if (style == "halftime") return "x......x..x.....";
    return "xoxoxoxoxoxoxoxo"; // synthwave octave pulses
}

// The vectors run in parallel: steps[i] is the degree change applied when rhythm[i] sounds, so
// they must grow together. Rests are gaps between offsets.
struct Motif {
    std::vector<std::pair<double, double>> rhythm; // (beat offset, length in beats) over two bars
    std::vector<int> steps;                          // melodic movement per note
};

Motif makeMotif(Rng& rng, bool dense) {
    Motif m;
    double pos = 0.0;
    static constexpr std::array<double, 5> sparseLens = {1.0, 1.0, 1.5, 2.0, 0.5};
    static constexpr std::array<double, 5> denseLens = {0.5, 0.5, 1.0, 0.5, 1.5};
    // Lengths are multiples of half a beat, which doubles hold exactly, so the equality tests on
    // pos and on offsets are reliable. The latest start is 6.5, where a length of 2.0 is cut to
    // 1.5.
    while (pos < 7.0) {
        double len = dense ? denseLens[rng.next() % denseLens.size()] : sparseLens[rng.next() % sparseLens.size()];
        len = std::min(len, 8.0 - pos);
        if (!rng.chance(dense ? 0.1 : 0.18) || pos == 0.0) {
            m.rhythm.emplace_back(pos, len);
            m.steps.push_back(rng.between(-2, 2));
        }
        pos += len;
    }
    // A held note to close the phrase.
    if (pos < 8.0) {
        m.rhythm.emplace_back(pos, 8.0 - pos);
        m.steps.push_back(rng.between(-1, 1));
    }
    return m;
}

// Keeps references, so the spec and score must outlive it, and score.beat must be set before any
// timing call. note only appends; compose puts the events in time order at the end.
class Writer {
public:
    Writer(const SongSpec& spec, Score& score) : spec_(spec), score_(score), steps_(scaleSteps(spec.scale)) {}

    double barStart(int bar) const { return kLeadIn + bar * 4.0 * score_.beat; }
    double stepTime(int bar, int step, double swing) const {
        double t = barStart(bar) + step * score_.beat / 4.0;
        if (step % 2 == 1) {
            t += swing * score_.beat / 4.0;
        }
        return t;
    }
    void note(Track track, double time, double dur, double midi, float vel, bool accent = false) {
        score_.notes.push_back({time, dur, midi, vel, track, accent});
    }
    double midi(int degree, int octaveShift) const {
        return degreeToMidi(degree, spec_.root, steps_) + 12.0 * octaveShift;
    }
    // The progression restarts with each section and wraps: with four chords, the sixth bar uses
    // entry 5 % 4 = 1. The chosen list must not be empty, since its size is the divisor.
    int chordRoot(const Section& sec, int bar) const {
        const auto& prog = (sec.kind == "chorus" && !spec_.chorusProgression.empty()) ? spec_.chorusProgression
                                                                                         : spec_.progression;
        return prog[static_cast<std::size_t>((bar - sec.firstBar) % static_cast<int>(prog.size()))];
    }
    // Works modulo the scale size, so octaves don't matter; adding n keeps the remainder positive.
    // Degree 1 over root 4 gives (-3 + 7) % 7 = 4, the chord's fifth.
    bool isChordTone(int degree, int root) const {
        const int n = static_cast<int>(steps_.size());
        const int d = ((degree - root) % n + n) % n;
        return d == 0 || d == 2 || d == 4;
    }

    const SongSpec& spec_;
    Score& score_;
    std::vector<int> steps_;
};

// break and build write their own patterns and skip the grid. Verse and chorus play it in full;
// other kinds get no snare, open hat or fill, and only off-beat hats.
void writeDrums(Writer& w, const Section& sec, Rng& rng) {
    const DrumGrid grid = gridFor(w.spec_.style);
    const bool full = sec.kind == "verse" || sec.kind == "chorus";
    for (int bar = sec.firstBar; bar < sec.firstBar + sec.bars; ++bar) {
        const int inSec = bar - sec.firstBar;
        const bool lastBar = inSec == sec.bars - 1;
        if (sec.kind == "break") {
            // Breakdown: only a soft hat pulse in its second half.
            if (inSec >= sec.bars / 2) {
                for (int s = 0; s < 16; s += 4) {
                    w.note(Track::HatClosed, w.stepTime(bar, s + 2, 0.0), 0.05, 0, 0.6f);
                }
            }
            continue;
        }
        if (sec.kind == "build") {
            // Snare roll that doubles its rate each half of the build.
            const double progress = static_cast<double>(inSec) / std::max(1, sec.bars);
            // In a four-bar build progress is 0, 0.25, 0.5 and 0.75: two bars of quarters, one of
            // eighths, one of sixteenths.
            const int every = progress < 0.5 ? 4 : (progress < 0.75 ? 2 : 1);
            for (int s = 0; s < 16; s += every) {
                const float vel = static_cast<float>(0.35 + 0.6 * (inSec * 16 + s) / (sec.bars * 16.0));
                w.note(Track::Snare, w.stepTime(bar, s, 0.0), 0.1, 0, vel);
            }
            if (!lastBar) {
                for (int s = 0; s < 16; s += 4) {
                    w.note(Track::Kick, w.stepTime(bar, s, 0.0), 0.1, 0, 0.9f);
                }
            }
            continue;
        }
        const bool sparse = sec.kind == "intro" || sec.kind == "outro";
        for (int s = 0; s < 16; ++s) {
            const double t = w.stepTime(bar, s, grid.swing);
            if (grid.kick[static_cast<std::size_t>(s)] == 'x' && (!sparse || s % 8 == 0)) {
                w.note(Track::Kick, t, 0.1, 0, s == 0 ? 1.0f : 0.9f, s == 0);
            }
            if (full && grid.snare[static_cast<std::size_t>(s)] == 'x') {
                w.note(grid.clap ? Track::Clap : Track::Snare, t, 0.1, 0, 0.95f, true);
                if (grid.clap && sec.kind == "chorus") {
                    w.note(Track::Snare, t, 0.1, 0, 0.5f);
                }
            }
            if (grid.hat[static_cast<std::size_t>(s)] == 'x' && (full || s % 4 == 2)) {
                // Each hat hit draws from the generator that writeLead also uses, so editing a hat
                // grid changes the later melodies too.
                const float vel = (s % 4 == 0 ? 0.8f : 0.55f) + static_cast<float>(rng.range(-0.08, 0.08));
                w.note(Track::HatClosed, t, 0.05, 0, vel);
            }
            if (!grid.open.empty() && full && grid.open[static_cast<std::size_t>(s)] == 'x') {
                w.note(Track::HatOpen, t, 0.2, 0, 0.6f);
            }
        }
        // A tom fill into the next section.
        if (lastBar && full) {
            for (int s = 12; s < 16; ++s) {
                w.note(Track::Tom, w.stepTime(bar, s, 0.0), 0.1, 180.0 - 25.0 * (s - 12), 0.8f);
            }
        }
    }
    if (sec.kind == "chorus" || sec.kind == "verse") {
        w.note(Track::Crash, w.barStart(sec.firstBar), 1.5, 0, sec.kind == "chorus" ? 1.0f : 0.7f, true);
    }
}

void writeBassAndChords(Writer& w, const Section& sec) {
    const std::string_view bassGrid = bassGridFor(w.spec_.style);
    const double beat = w.score_.beat;
    for (int bar = sec.firstBar; bar < sec.firstBar + sec.bars; ++bar) {
        const int root = w.chordRoot(sec, bar);
        const double t0 = w.barStart(bar);
        // Chords: a held pad voicing, or stabs on the off-beats for house.
        const std::array<int, 3> voicing = {root, root + 2, root + 4};
        const bool stabs = w.spec_.style == "house" && sec.kind != "break" && sec.kind != "intro";
        for (const int d : voicing) {
            // Folds each voice into 55 to 72, so successive chords stay close in pitch: 76 becomes
            // 64, 50 becomes 62. The window exceeds an octave, so the second loop can't lift a
            // note above 72.
            double m = w.midi(d, 0);
            while (m > 72.0) m -= 12.0;
            while (m < 55.0) m += 12.0;
            if (stabs) {
                for (int b = 0; b < 4; ++b) {
                    w.note(Track::Chord, t0 + (b + 0.5) * beat, beat * 0.4, m, 0.8f);
                }
            } else {
                w.note(Track::Chord, t0, beat * 3.9, m, sec.kind == "chorus" ? 0.95f : 0.8f);
            }
        }
        if (sec.kind == "break" || sec.kind == "intro") {
            // Sparse bass: one long root per bar under the pads.
            if (sec.kind == "break" || bar - sec.firstBar >= sec.bars / 2) {
                w.note(Track::Bass, t0, beat * 3.5, w.midi(root, w.spec_.root >= 52 ? -2 : -1), 0.8f);
            }
            continue;
        }
        for (int s = 0; s < 16; ++s) {
            const char c = bassGrid[static_cast<std::size_t>(s)];
            if (c == '.') {
                continue;
            }
            int len = 1;
            while (s + len < 16 && bassGrid[static_cast<std::size_t>(s + len)] == '.') ++len;
            // len counts steps up to the next hit or the end of the bar. It is capped at one beat,
            // then cut by a tenth to leave a gap: the first lofi hit spans 7 steps, counts as 4
            // and lasts 0.9 beats.
            const double dur = std::min(len, 4) * beat / 4.0 * 0.9;
            const int bassOctave = w.spec_.root >= 52 ? -2 : -1;
            double m = w.midi(root, bassOctave);
            if (c == 'o') m += 12.0;
            // Looked up as a scale degree, not as 7 semitones, so it stays in key: in minor,
            // degrees 1 and 5 sit at 2 and 8, six semitones apart.
            if (c == 'f') m = w.midi(root + 4, bassOctave);
            w.note(Track::Bass, w.stepTime(bar, s, 0.0), dur, m, s == 0 ? 1.0f : 0.85f);
        }
    }
}

void writeArp(Writer& w, const Section& sec) {
    if (sec.kind != "chorus" && sec.kind != "build") {
        return;
    }
    static constexpr std::array<int, 8> shape = {0, 2, 4, 7, 4, 2, 4, 7};
    for (int bar = sec.firstBar; bar < sec.firstBar + sec.bars; ++bar) {
        const int root = w.chordRoot(sec, bar);
        for (int s = 0; s < 16; ++s) {
            const double m = w.midi(root + shape[static_cast<std::size_t>(s % 8)], 1);
            w.note(Track::Arp, w.stepTime(bar, s, 0.0), w.score_.beat / 4.0 * 0.8, m, s % 4 == 0 ? 0.9f : 0.65f);
        }
    }
}

// degree is a reference that carries the melody across phrases and sections, so each line
// continues from where the previous one stopped.
void writeLead(Writer& w, const Section& sec, const Motif& motif, Rng& rng, int& degree) {
    if (sec.kind == "intro" || sec.kind == "build") {
        return;
    }
    const double beat = w.score_.beat;
    // Choruses lift low keys an octave; higher keys would turn shrill.
    const int octave = (sec.kind == "chorus" && w.spec_.root < 54) ? 1 : 0;
    for (int bar = sec.firstBar; bar < sec.firstBar + sec.bars; bar += 2) {
        const int phrase = (bar - sec.firstBar) / 2;
        const bool cadence = bar + 2 >= sec.firstBar + sec.bars;
        if (sec.kind == "outro" && phrase > 0) {
            break;
        }
        for (std::size_t i = 0; i < motif.rhythm.size(); ++i) {
            auto [offset, len] = motif.rhythm[i];
            // Offsets lie between 0 and 8, so this is the first or second bar of the phrase. With
            // an odd number of bars the last phrase loses its second-bar notes.
            const int noteBar = bar + static_cast<int>(offset / 4.0);
            if (noteBar >= sec.firstBar + sec.bars) {
                break;
            }
            const int root = w.chordRoot(sec, noteBar);
            int step = motif.steps[i];
            // Vary every other phrase so the hook repeats without looping.
            if (phrase % 2 == 1 && rng.chance(0.35)) {
                step += rng.chance(0.5) ? 1 : -1;
            }
            degree += step;
            const bool strong = std::fmod(offset, 2.0) == 0.0;
            if (strong && !w.isChordTone(degree, root)) {
                // One step is always enough: counted from the root, 1, 3 and 6 have a chord tone
                // just above, and 5 has one just below.
                degree += w.isChordTone(degree + 1, root) ? 1 : -1;
            }
            // The steps add up from note to note, so without this limit the line could wander out
            // of its register.
            degree = std::clamp(degree, 0, 9);
            const bool last = cadence && i + 1 == motif.rhythm.size();
            int d = degree;
            if (last) {
                // Changes d and leaves degree alone, so the next section resumes from the melody's
                // own position. Roots below 3 go up an octave: root 0 ends on degree 7.
                d = root + (root < 3 ? 7 : 0);
            }
            const double t = w.barStart(bar) + offset * beat;
            w.note(Track::Lead, t, len * beat * 0.92, w.midi(d, octave + 1), strong ? 0.95f : 0.8f, strong);
        }
    }
}

} // namespace

double songDuration(const SongSpec& spec) {
    return kLeadIn + spec.totalBars() * 4.0 * spec.beatSeconds() + kTail;
}

Score compose(const SongSpec& spec) {
    Score score;
    score.beat = spec.beatSeconds();
    Writer w(spec, score);
    int bar = 0;
    for (const auto& s : spec.sections) {
        Section sec{s.kind, w.barStart(bar), w.barStart(bar + s.bars), bar, s.bars};
        score.sections.push_back(sec);
        bar += s.bars;
    }
    score.musicEnd = w.barStart(bar);
    score.duration = songDuration(spec);

    Rng rng(spec.seed);
    const Motif verse = makeMotif(rng, false);
    const Motif chorus = makeMotif(rng, true);
    const Motif breakdown = makeMotif(rng, false);
    int degree = 4;
    for (const auto& sec : score.sections) {
        writeDrums(w, sec, rng);
        writeBassAndChords(w, sec);
        writeArp(w, sec);
        const Motif& m = sec.kind == "chorus" ? chorus : (sec.kind == "break" ? breakdown : verse);
        writeLead(w, sec, m, rng, degree);
    }
    // The writers append one track after another, so times are out of order here. Stability keeps
    // simultaneous notes in writing order, such as kick before bass on a downbeat.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
    return score;
}

} // namespace content
