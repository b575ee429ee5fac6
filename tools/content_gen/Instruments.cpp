/*
 * Renders single notes and drum hits and adds them to a StereoBuffer, so overlapping sounds simply
 * sum. A tonal note starts as a Patch from patchByName, and renderTone runs it through pitch bend,
 * oscillators, low-pass filter, envelope, gain and pan. The drums take no Patch and are built from
 * decaying sines, filtered noise or both. Phase and filter state lives for one call, while the
 * noise-based drums share the caller's Rng, so the order of calls affects the noise each one gets.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace content {

// An unknown name gives a default Patch, not an error, so a misspelt name still sounds: a saw with
// cutoff 2000 and gain 0.3.
Patch patchByName(const std::string& name) {
    // Designators follow the member order of Patch.
    static const std::map<std::string, Patch> patches = {
        {"bass_sub", {.wave = Wave::Triangle, .subLevel = 0.6, .cutoff = 600.0, .amp = {0.004, 0.2, 0.8, 0.06}, .gain = 0.42f}},
        {"bass_acid", {.wave = Wave::Saw, .subLevel = 0.35, .cutoff = 280.0, .resonance = 0.7, .filterEnv = 1800.0,
                       .filterDecay = 0.14, .amp = {0.003, 0.15, 0.6, 0.05}, .gain = 0.3f}},
        {"bass_pluck", {.wave = Wave::Square, .pulseWidth = 0.35, .subLevel = 0.5, .cutoff = 350.0, .resonance = 0.35,
                        .filterEnv = 1200.0, .filterDecay = 0.1, .amp = {0.002, 0.18, 0.35, 0.05}, .gain = 0.34f}},
        {"pad_warm", {.wave = Wave::Saw, .unison = 3, .detuneCents = 12.0, .cutoff = 1300.0, .resonance = 0.15,
                      .amp = {0.35, 0.8, 0.8, 0.6}, .gain = 0.075f}},
        {"pad_glass", {.wave = Wave::Fm, .unison = 2, .detuneCents = 6.0, .fmRatio = 3.0, .fmIndex = 0.8, .cutoff = 4000.0,
                       .amp = {0.25, 1.0, 0.7, 0.8}, .gain = 0.08f}},
        {"keys_ep", {.wave = Wave::Fm, .fmRatio = 1.0, .fmIndex = 1.2, .cutoff = 5000.0, .amp = {0.004, 0.9, 0.25, 0.3}, .gain = 0.11f}},
        {"stab", {.wave = Wave::Saw, .unison = 2, .detuneCents = 10.0, .cutoff = 900.0, .filterEnv = 2500.0, .filterDecay = 0.12,
                  .amp = {0.003, 0.18, 0.2, 0.08}, .gain = 0.09f}},
        {"arp_pluck", {.wave = Wave::Square, .pulseWidth = 0.25, .cutoff = 700.0, .filterEnv = 3000.0, .filterDecay = 0.08,
                       .amp = {0.002, 0.15, 0.1, 0.08}, .gain = 0.07f}},
        {"lead_saw", {.wave = Wave::Saw, .unison = 2, .detuneCents = 7.0, .cutoff = 2600.0, .resonance = 0.2, .filterEnv = 1500.0,
                      .filterDecay = 0.25, .amp = {0.01, 0.3, 0.75, 0.15}, .vibratoDepth = 0.18, .gain = 0.12f}},
        {"lead_square", {.wave = Wave::Square, .pulseWidth = 0.4, .cutoff = 3000.0, .filterEnv = 800.0,
                         .amp = {0.008, 0.25, 0.7, 0.12}, .vibratoDepth = 0.15, .gain = 0.1f}},
        {"lead_bell", {.wave = Wave::Fm, .fmRatio = 3.5, .fmIndex = 2.0, .cutoff = 6000.0, .amp = {0.002, 0.6, 0.3, 0.4}, .gain = 0.12f}},
        {"lead_soft", {.wave = Wave::Triangle, .cutoff = 3500.0, .amp = {0.02, 0.4, 0.8, 0.2}, .vibratoDepth = 0.2,
                       .glideFrom = 0.5, .glideTime = 0.04, .gain = 0.16f}},
    };
    const auto it = patches.find(name);
    return it == patches.end() ? Patch{} : it->second;
}

void renderTone(StereoBuffer& out, double start, double gate, double midi, float velocity, const Patch& patch) {
    const double length = patch.amp.length(gate);
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    const double baseHz = midiToHz(midi);
    const int voices = std::max(1, patch.unison);
    std::vector<double> phases(static_cast<std::size_t>(voices));
    for (int v = 0; v < voices; ++v) {
        // The start phases differ by voice, so unison copies do not begin in step, yet they depend
        // only on voice and pitch, so a render repeats exactly. For midi 60 the first two are 0.66
        // and 0.797.
        phases[static_cast<std::size_t>(v)] = std::fmod(0.137 * v + midi * 0.011, 1.0);
    }
    double modPhase = 0.0, subPhase = 0.0;
    Svf filter;
    // With keyTrack 0 the factor is 1 and the cutoff is fixed; with 1 it doubles for each octave
    // above middle C (261.6 Hz).
    const double trackedCutoff = patch.cutoff * std::pow(baseHz / 261.6, patch.keyTrack);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = patch.amp.at(t, gate);
        // The gate test matters because the envelope is also 0 on the first frame of the attack,
        // where stopping would lose the note.
        if (env <= 0.0 && t > gate) {
            break;
        }
        double bend = 0.0;
        if (patch.glideTime > 0.0 && t < patch.glideTime) {
            // With glideFrom 0.5 and glideTime 0.04 the pitch starts half a semitone low, is a
            // quarter low at 0.02 s and reaches the target at 0.04 s.
            bend = -patch.glideFrom * (1.0 - t / patch.glideTime);
        }
        if (patch.vibratoDepth > 0.0 && t > patch.vibratoDelay) {
            // Vibrato grows to full depth over 0.3 s; with a delay of 0.2 it is at half depth at
            // 0.35 s.
            const double fade = std::min(1.0, (t - patch.vibratoDelay) / 0.3);
            bend += patch.vibratoDepth * fade * std::sin(2.0 * kPi * patch.vibratoRate * t);
        }
        const double hz = baseHz * std::pow(2.0, bend / 12.0);
        double sample = 0.0;
        for (int v = 0; v < voices; ++v) {
            // Spreads the voices evenly from -detuneCents to +detuneCents: three voices at 12 give
            // -12, 0 and 12. A single voice is handled apart because voices - 1 would be 0.
            const double spreadCents = voices == 1 ? 0.0 : patch.detuneCents * (2.0 * v / (voices - 1) - 1.0);
            const double vhz = hz * std::pow(2.0, spreadCents / 1200.0);
            const double inc = vhz / kSampleRate;
            double& ph = phases[static_cast<std::size_t>(v)];
            switch (patch.wave) {
            case Wave::Saw: sample += sawBlep(ph, inc); break;
            case Wave::Square: sample += squareBlep(ph, inc, patch.pulseWidth); break;
            case Wave::Triangle: sample += 1.0 - 4.0 * std::fabs(ph - 0.5); break;
            case Wave::Sine: sample += std::sin(2.0 * kPi * ph); break;
            case Wave::Fm: {
                // The index falls from its full value towards 40%, so the attack is brighter than
                // the held tone.
                const double idx = patch.fmIndex * (0.4 + 0.6 * std::exp(-t * 4.0));
                sample += std::sin(2.0 * kPi * ph + idx * std::sin(2.0 * kPi * modPhase));
                break;
            }
            }
            // Phase is accumulated step by step, not computed from t, so a changing pitch causes
            // no jump. Wrapping keeps it in [0, 1), the range the blep oscillators expect.
            ph += inc;
            ph -= std::floor(ph);
        }
        // Detuned voices drift apart, so their sum grows roughly with the square root of their
        // number. The sub is added afterwards and keeps its level whatever the unison.
        sample /= std::sqrt(static_cast<double>(voices));
        modPhase += hz * patch.fmRatio / kSampleRate;
        modPhase -= std::floor(modPhase);
        if (patch.subLevel > 0.0) {
            sample += patch.subLevel * std::sin(2.0 * kPi * subPhase);
            subPhase += hz / kSampleRate;
            subPhase -= std::floor(subPhase);
        }
        // Retuning every 16 frames, about 0.36 ms, spares most of the tan and exp calls. Frame 0
        // is included, so the filter is set before its first use. For bass_acid the cutoff starts
        // at 2080 and is near 942 after 0.14 s.
        if ((i & 15) == 0) {
            const double cutoff = trackedCutoff + patch.filterEnv * std::exp(-t / std::max(patch.filterDecay, 1e-3));
            filter.set(cutoff, patch.resonance);
        }
        const float filtered = filter.process(static_cast<float>(sample)).low;
        out.add(first + i, static_cast<float>(filtered * env * velocity) * patch.gain, patch.pan);
    }
}

void renderKick(StereoBuffer& out, double start, float velocity, double tune) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(0.45 * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = tune * (0.9 + 2.4 * std::exp(-t * 38.0));
        phase += hz / kSampleRate;
        const double body = std::sin(2.0 * kPi * phase) * std::exp(-t * 7.5);
        const double click = std::exp(-t * 900.0) * 0.6;
        const double s = std::tanh((body + click) * 1.6) * 0.62 * velocity;
        out.add(first + i, static_cast<float>(s), 0.0f);
    }
}

void renderSnare(StereoBuffer& out, double start, float velocity, Rng& rng) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(0.28 * kSampleRate);
    Svf band;
    band.set(3200.0, 0.3);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += (185.0 + 60.0 * std::exp(-t * 60.0)) / kSampleRate;
        const double tone = std::sin(2.0 * kPi * phase) * std::exp(-t * 28.0) * 0.5;
        // One filter pass supplies both the band output for the body of the noise and the high
        // output for its edge.
        const auto n = band.process(rng.noise());
        const double noise = (n.band * 1.4 + n.high * 0.5) * std::exp(-t * 17.0);
        out.add(first + i, static_cast<float>((tone + noise) * 0.42 * velocity), 0.05f);
    }
}

void renderClap(StereoBuffer& out, double start, float velocity, Rng& rng) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(0.3 * kSampleRate);
    Svf band;
    band.set(1400.0, 0.45);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Three quick bursts then a tail: the classic hand-clap shape.
        double env = std::exp(-t * 14.0);
        for (int b = 0; b < 3; ++b) {
            const double tb = t - b * 0.011;
            if (tb >= 0.0 && tb < 0.011) {
                // The larger of burst and tail is taken, not the sum, so env never exceeds 1. At
                // 11 ms the tail is at 0.86 and the second burst lifts it back to 1.
                env = std::max(env, std::exp(-tb * 200.0));
            }
        }
        const float s = band.process(rng.noise()).band;
        out.add(first + i, static_cast<float>(s * env * 0.75 * velocity), -0.05f);
    }
}

void renderHat(StereoBuffer& out, double start, float velocity, bool open, float pan, Rng& rng) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    // A closed hat is down to about 0.7% when its 0.09 s run out, so little is cut off.
    const double decay = open ? 5.0 : 55.0;
    const auto count = static_cast<std::size_t>((open ? 0.5 : 0.09) * kSampleRate);
    Svf hp;
    hp.set(7500.0, 0.2);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float s = hp.process(rng.noise()).high;
        out.add(first + i, static_cast<float>(s * std::exp(-t * decay) * 0.16 * velocity), pan);
    }
}

void renderCrash(StereoBuffer& out, double start, float velocity, Rng& rng) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(2.2 * kSampleRate);
    Svf hpL, hpR;
    hpL.set(5000.0, 0.1);
    hpR.set(5200.0, 0.1);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = std::exp(-t * 2.2) * 0.1 * velocity;
        const std::size_t f = first + i;
        // The crash writes to the channels directly, because each side has its own noise and
        // filter for width, so it needs the bounds test that add does for the other sounds.
        if (f >= out.frames()) {
            break;
        }
        out.left[f] += static_cast<float>(hpL.process(rng.noise()).high * env);
        out.right[f] += static_cast<float>(hpR.process(rng.noise()).high * env);
    }
}

void renderTom(StereoBuffer& out, double start, float velocity, double hz, float pan) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(0.35 * kSampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch falls from 1.6 times hz towards hz, so a 100 Hz tom starts at 160.
        phase += hz * (1.0 + 0.6 * std::exp(-t * 30.0)) / kSampleRate;
        const double s = std::sin(2.0 * kPi * phase) * std::exp(-t * 11.0) * 0.4 * velocity;
        out.add(first + i, static_cast<float>(s), pan);
    }
}

} // namespace content
