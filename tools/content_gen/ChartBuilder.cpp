/*
 * Turns a composed score into the list of timed keys the player has to hit. Score notes first
 * become weighted candidates. A Picker then accepts them greedily, in the order set pieces, one
 * long note of each kind, and finally the rest by priority until the density target is met. What
 * is accepted early blocks the time around it, so the order of these passes decides what a chart
 * contains. Randomness comes only from the song's seed, so the same song and score give the same
 * chart.
 */
#include "ChartBuilder.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace content {

// Notes per second, then the smallest gap in seconds. Any level not named here gets the sparsest
// chart.
ChartDensity densityFor(const std::string& level) {
    if (level == "superhard") return {2.9, 0.15};
    if (level == "hard") return {2.0, 0.24};
    return {1.15, 0.36};
}

namespace {

// A note on offer, with times in seconds. An endKey marks a pair, either a long note or a high
// stretch, and blocksInside tells the two apart.
struct Candidate {
    double start = 0.0;
    double end = 0.0;         // equal to start for a single note
    std::string startKey;
    std::string endKey;       // empty for a single note
    double priority = 0.0;
    bool blocksInside = false; // long notes: the chart parser drops anything inside them
    double clearance = 0.0;    // extra free time around obstacles
};

// Keeps the accepted candidates free of conflicts. Nothing is ever taken back, so whoever asks
// first wins the time.
class Picker {
public:
    explicit Picker(double minGap) : minGap_(minGap) {}

    bool fits(const Candidate& c) const {
        // The widest of the minimum gap and both clearances applies, whichever note came first. A
        // Jump with clearance 0.6 keeps others 0.6 s away even where the minimum gap is 0.15.
        const double pad = std::max(minGap_, c.clearance);
        for (const auto& a : accepted_) {
            const double aPad = std::max(pad, a.clearance);
            // Keep off the endpoints of every accepted note.
            for (const double t : {c.start, c.end}) {
                for (const double u : {a.start, a.end}) {
                    if (std::fabs(t - u) < aPad) {
                        return false;
                    }
                }
            }
            // Nothing may start inside a long note, and a long note may not swallow anything.
            if (a.blocksInside && c.start > a.start - minGap_ && c.start < a.end + minGap_) return false;
            if (a.blocksInside && c.end > a.start - minGap_ && c.end < a.end + minGap_) return false;
            // The mirror of the two checks above: here the new long note would enclose one already
            // accepted.
            if (c.blocksInside && a.start > c.start - minGap_ && a.start < c.end + minGap_) return false;
            if (c.blocksInside && a.end > c.start - minGap_ && a.end < c.end + minGap_) return false;
            // High stretches may hold notes, but two of them must not overlap.
            if (!c.blocksInside && !c.endKey.empty() && !a.endKey.empty() && !a.blocksInside &&
                c.start < a.end + minGap_ && a.start < c.end + minGap_) {
                // Single notes have no endKey and so pass this test, which lets them sit inside a
                // high stretch.
                return false;
            }
        }
        return true;
    }
    bool take(const Candidate& c) {
        if (!fits(c)) {
            return false;
        }
        accepted_.push_back(c);
        // A pair counts as two because it puts two entries in the chart.
        count_ += c.endKey.empty() ? 1 : 2;
        return true;
    }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] const std::vector<Candidate>& accepted() const { return accepted_; }

private:
    double minGap_;
    std::vector<Candidate> accepted_;
    int count_ = 0;
};

// Returns a pointer into score.sections, or null if the song has no such section. buildChart also
// compares these addresses to recognise a section.
const Section* firstSection(const Score& score, const std::string& kind) {
    for (const auto& s : score.sections) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

} // namespace

std::vector<ChartNote> buildChart(const SongSpec& spec, const Score& score) {
    const ChartDensity density = densityFor(spec.level);
    const double beat = score.beat;
    const double lastAllowed = score.musicEnd - 0.2;
    const double firstAllowed = std::max(1.0, kLeadIn + beat);
    Rng rng(spec.seed * 7919ull + 17ull);

    std::vector<Candidate> pool;
    auto inRange = [&](double t) { return t >= firstAllowed && t <= lastAllowed; };
    auto sectionAt = [&](double t) -> const Section* {
        for (const auto& s : score.sections) {
            // Half-open, so a note on a boundary belongs to the section that begins there.
            if (t >= s.start && t < s.end) return &s;
        }
        return nullptr;
    };

    for (const auto& n : score.notes) {
        if (!inRange(n.time)) continue;
        const Section* sec = sectionAt(n.time);
        const bool chorus = sec && sec->kind == "chorus";
        switch (n.track) {
        case Track::Lead:
            // A lead note becomes a held one only if it is long both in beats and in seconds and
            // ends in range. The release comes a quarter beat early: with a beat of 0.5 s, a 1 s
            // note at 10.0 is held until 10.875.
            if (n.dur >= 1.4 * beat && n.dur >= 0.45 && inRange(n.time + n.dur)) {
                pool.push_back({n.time, n.time + n.dur - 0.25 * beat, "startLightLong", "endLightLong", 3.0, true, 0.0});
            } else {
                pool.push_back({n.time, n.time, "light", "", n.accent ? 2.6 : 2.2, false, 0.0});
            }
            break;
        case Track::Snare:
        case Track::Clap:
            if (n.accent) pool.push_back({n.time, n.time, "heavy", "", chorus ? 2.5 : 1.8, false, 0.0});
            else pool.push_back({n.time, n.time, "light", "", 0.9, false, 0.0});
            break;
        case Track::Crash:
            pool.push_back({n.time, n.time, "heavy", "", 3.5, false, 0.0});
            break;
        case Track::Kick:
            pool.push_back({n.time, n.time, "light", "", n.accent ? 1.4 : 1.1, false, 0.0});
            break;
        case Track::HatClosed:
        case Track::HatOpen:
            pool.push_back({n.time, n.time, "light", "", 0.4, false, 0.0});
            break;
        case Track::Tom:
            pool.push_back({n.time, n.time, "light", "", 1.2, false, 0.0});
            break;
        case Track::Bass:
            // Long bass roots under pads become heavy long notes.
            if (n.dur >= 2.0 * beat && sec && (sec->kind == "break" || sec->kind == "intro")) {
                pool.push_back({n.time, n.time + n.dur * 0.75, "startLong", "endLong", 3.2, true, 0.0});
            }
            break;
        default:
            break;
        }
    }

    Picker picker(density.minGap);
    // Set pieces first: each chart shows every key the run knows at least once.
    std::vector<Candidate> setPieces;
    const Section* verse = firstSection(score, "verse");
    const Section* chorus = firstSection(score, "chorus");
    const Section* breakdown = firstSection(score, "break");
    const Section* intro = firstSection(score, "intro");
    if (chorus) {
        setPieces.push_back({chorus->start - beat, chorus->start - beat, "Jump", "", 9.0, false, 0.6});
        const double hs = chorus->start + 4.0 * beat;
        setPieces.push_back({hs, hs + 4.0 * beat, "startHigh", "endHigh", 8.0, false, 0.0});
    }
    for (const auto& s : score.sections) {
        // The address check skips the first chorus, which got its set pieces above at higher
        // priority.
        if (&s != chorus && s.kind == "chorus") {
            setPieces.push_back({s.start - beat, s.start - beat, "Jump", "", 5.0, false, 0.6});
            if (spec.level != "") {
                const double hs = s.start + 8.0 * beat;
                setPieces.push_back({hs, hs + 4.0 * beat, "startHigh", "endHigh", 4.5, false, 0.0});
            }
        }
    }
    // Songs without a break use the verse, where the Swing below also goes; the clearances then
    // settle which of them fit.
    const Section* machineAt = breakdown ? breakdown : verse;
    if (machineAt) {
        const double t = machineAt->start + 2.0 * beat;
        setPieces.push_back({t, t, "DragMashion", "", 9.0, false, 1.2});
        if (spec.level == "superhard" && machineAt->bars >= 4) {
            const double t2 = machineAt->start + 10.0 * beat;
            setPieces.push_back({t2, t2, "DragMashion", "", 5.0, false, 1.2});
        }
    }
    if (verse) {
        const double t = verse->start + 6.0 * beat;
        setPieces.push_back({t, t, "Swing", "", 9.0, false, 0.9});
        if (spec.level != "") {
            const double t2 = verse->start + 14.0 * beat;
            setPieces.push_back({t2, t2, "Swing", "", 5.0, false, 0.9});
        }
    }
    const Section* longAt = breakdown ? breakdown : (intro ? intro : verse);
    // The first piece of each kind has priority 8 or 9 and the repeats 5 or less, so a repeat
    // cannot take the place of a first one.
    std::sort(setPieces.begin(), setPieces.end(), [](const Candidate& a, const Candidate& b) { return a.priority > b.priority; });
    for (const auto& c : setPieces) {
        if (inRange(c.start) && inRange(c.end)) {
            (void)picker.take(c);
        }
    }
    // Make sure one heavy long note exists even when no bass note qualified.
    auto hasKey = [&](const std::string& key) {
        // Looks at the picker's current list, so each successful take is seen by the next call.
        return std::any_of(picker.accepted().begin(), picker.accepted().end(),
                           [&](const Candidate& c) { return c.startKey == key; });
    };

    // Shuffle ties inside a priority tier so the density cut does not favour the song's start.
    for (auto& c : pool) {
        // The spread can also reorder neighbouring tiers: a plain lead note at 2.2 may reach 2.7
        // and pass an accented one at 2.6.
        c.priority += rng.range(0.0, 0.5);
    }
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) { return a.priority > b.priority; });
    for (const auto& c : pool) {
        // Secures one long note of each kind before single notes fill the time. A rejected
        // candidate leaves the key missing, so the next one is tried.
        if ((c.startKey == "startLong" || c.startKey == "startLightLong") && !hasKey(c.startKey)) {
            (void)picker.take(c);
        }
    }
    // If the score offered no long note that fits, slide a two-beat one through the chosen
    // section, beat by beat, until the picker accepts it.
    for (const std::string key : {"startLong", "startLightLong"}) {
        if (hasKey(key) || !longAt) continue;
        for (double t = std::max(longAt->start, firstAllowed); t + 3.0 * beat < longAt->end; t += beat) {
            if (picker.take({t, t + 2.0 * beat, key, key == "startLong" ? "endLong" : "endLightLong", 3.0, true, 0.0})) break;
        }
    }

    const double playable = lastAllowed - firstAllowed;
    // Set pieces and long notes already count towards this: 100 playable seconds at 1.15 per
    // second ask for 115 entries. A pair taken last can exceed the target by one.
    const auto target = static_cast<int>(playable * density.notesPerSecond);
    // Long notes accepted earlier come round again here, but fits() rejects them because they are
    // at distance zero from themselves.
    for (const auto& c : pool) {
        if (picker.count() >= target) break;
        (void)picker.take(c);
    }

    // Swing shares its moment with a block, which places the hammer by that block's lane.
    std::vector<ChartNote> chart;
    for (const auto& c : picker.accepted()) {
        const int startMs = static_cast<int>(std::lround(c.start * 1000.0));
        if (c.startKey == "Swing") {
            chart.push_back({startMs, "light"});
        }
        chart.push_back({startMs, c.startKey});
        if (!c.endKey.empty()) {
            chart.push_back({static_cast<int>(std::lround(c.end * 1000.0)), c.endKey});
        }
    }
    // The picker lists notes in the order of acceptance, not of time. The sort must be stable so
    // that the light block stays ahead of the Swing at the same millisecond.
    std::stable_sort(chart.begin(), chart.end(), [](const ChartNote& a, const ChartNote& b) { return a.timeMs < b.timeMs; });
    return chart;
}

nlohmann::json chartToJson(const std::vector<ChartNote>& notes) {
    auto arr = nlohmann::json::array();
    for (const auto& n : notes) {
        arr.push_back({{"time", n.timeMs}, {"pressKey", n.key}});
    }
    return arr;
}

} // namespace content
