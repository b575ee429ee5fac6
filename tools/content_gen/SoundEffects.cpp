/*
 * Synthesises the game's short sound effects by name. renderSoundEffect picks a branch that layers
 * tones, drums, noise sweeps and bell runs into a two-second buffer and sets the length to keep.
 * The shared tail then trims the buffer, fades its end and masters it, in that order. Randomness
 * comes from a generator seeded from the name, so an effect comes out the same on every run.
 */
#include "SoundEffects.h"

#include "Instruments.h"
#include "Rng.h"

#include <cmath>

namespace content {

// Each name here needs a matching branch in renderSoundEffect, which returns nullopt for a name it
// does not know. The list is built once, so the reference stays valid for later callers.
const std::vector<std::string>& soundEffectNames() {
    static const std::vector<std::string> names = {
        "attack", "normalBtn", "award", "boom", "fail", "funBtn", "musicItemMove", "oneStar", "shopAnim",
        "startBtn", "threeStar", "twoStar", "uieffct", "win", "leveltip", "litaward", "bestAward"};
    return names;
}

namespace {

// With a sustain of 0 the tone dies away after its decay even while the note is held, which gives
// a short click or beep.
Patch blip(Wave wave, double attack, double decay, double release, float gain) {
    Patch p;
    p.wave = wave;
    p.cutoff = 6000.0;
    p.amp = {attack, decay, 0.0, release};
    p.gain = gain;
    return p;
}

// A short descending or rising noise sweep (whooshes, explosions).
void sweep(StereoBuffer& out, double start, double length, double fromHz, double toHz, float gain, Rng& rng) {
    Svf f;
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        // Moves by equal ratios, so both frequencies must be above zero: 1,800 to 90 passes about
        // 402 halfway. The settings are refreshed every 16 samples.
        if ((i & 15) == 0) f.set(fromHz * std::pow(toHz / fromHz, u), 0.4);
        // The sine reaches zero at u = 2/3 and stays there, so the last third of the sweep is
        // silent: a length of 0.8 is heard for about 0.53 seconds.
        const double env = std::sin(kPi * std::min(1.0, u * 1.5)) * (1.0 - u);
        out.add(first + i, static_cast<float>(f.process(rng.noise()).band * env) * gain, static_cast<float>(u - 0.5));
    }
}

// Plays a run of bell notes 0.06 seconds apart, climbing a major triad over two octaves and
// starting again from the base after seven notes. Each note draws one random pan.
void sparkle(StereoBuffer& out, double start, int count, double baseMidi, float gain, Rng& rng) {
    Patch bell = patchByName("lead_bell");
    bell.gain = gain;
    for (int i = 0; i < count; ++i) {
        bell.pan = static_cast<float>(rng.range(-0.6, 0.6));
        static constexpr int steps[] = {0, 4, 7, 12, 16, 19, 24};
        renderTone(out, start + i * 0.06, 0.05, baseMidi + steps[i % 7], 0.8f, bell);
    }
}

} // namespace

std::optional<StereoBuffer> renderSoundEffect(const std::string& name) {
    // Names with the same length and first letter, such as shopAnim and startBtn, share a seed.
    Rng rng(0xE77EC7ull + name.size() * 131ull + static_cast<unsigned char>(name[0]));
    // The lengths set below must stay within these two seconds, as a longer one would only add
    // silence at the end; the longest is 1.9.
    StereoBuffer out(static_cast<std::size_t>(2.0 * kSampleRate));
    double length = 1.0;
    if (name == "attack") {
        renderKick(out, 0.0, 0.9f, 90.0);
        renderSnare(out, 0.0, 0.5f, rng);
        renderTone(out, 0.0, 0.04, 84.0, 0.8f, blip(Wave::Square, 0.001, 0.04, 0.03, 0.12f));
        length = 0.3;
    } else if (name == "normalBtn") {
        renderTone(out, 0.0, 0.03, 88.0, 0.9f, blip(Wave::Sine, 0.001, 0.03, 0.03, 0.35f));
        length = 0.12;
    } else if (name == "funBtn") {
        renderTone(out, 0.0, 0.04, 81.0, 0.9f, blip(Wave::Triangle, 0.001, 0.05, 0.03, 0.3f));
        renderTone(out, 0.06, 0.05, 88.0, 0.9f, blip(Wave::Triangle, 0.001, 0.06, 0.04, 0.3f));
        length = 0.2;
    } else if (name == "award") {
        // Fourteen notes are two full climbs of the triad, the last starting at 0.78. Base 76 puts
        // it on E, matching the E major chord held beneath.
        sparkle(out, 0.0, 14, 76.0, 0.14f, rng);
        Patch pad = patchByName("pad_glass");
        pad.amp = {0.05, 0.5, 0.6, 0.6};
        pad.gain = 0.18f;
        for (const int m : {64, 68, 71, 76}) renderTone(out, 0.0, 0.7, m, 0.9f, pad);
        length = 1.5;
    } else if (name == "boom") {
        renderKick(out, 0.0, 1.0f, 40.0);
        sweep(out, 0.0, 0.8, 1800.0, 90.0, 1.1f, rng);
        length = 0.9;
    } else if (name == "fail") {
        Patch p = patchByName("lead_square");
        p.vibratoDepth = 0.3;
        p.amp = {0.01, 0.3, 0.6, 0.15};
        const int melody[] = {67, 66, 65, 62};
        // The last note starts at 0.66, is held for 0.5 and has a release of 0.15, so it ends at
        // about 1.31, inside the 1.4 kept.
        for (int i = 0; i < 4; ++i) renderTone(out, i * 0.22, i == 3 ? 0.5 : 0.18, melody[i], 0.9f, p);
        length = 1.4;
    } else if (name == "musicItemMove") {
        sweep(out, 0.0, 0.28, 600.0, 5000.0, 0.7f, rng);
        length = 0.3;
    } else if (name == "oneStar" || name == "twoStar" || name == "threeStar") {
        const int stars = name == "oneStar" ? 1 : (name == "twoStar" ? 2 : 3);
        Patch bell = patchByName("lead_bell");
        bell.gain = 0.22f;
        const int notes[] = {76, 79, 84};
        for (int i = 0; i < stars; ++i) renderTone(out, i * 0.14, 0.1, notes[i], 0.9f, bell);
        // Starts at 3 × 0.14, where a fourth bell would fall, and on the same pitch as the third,
        // so the run carries straight on.
        if (stars == 3) sparkle(out, 0.42, 8, 84.0, 0.08f, rng);
        // Gives 0.7, 0.9 and 1.1 seconds for one, two and three stars.
        length = 0.5 + 0.2 * stars;
    } else if (name == "shopAnim") {
        sweep(out, 0.0, 0.4, 800.0, 6000.0, 0.5f, rng);
        sparkle(out, 0.15, 6, 81.0, 0.09f, rng);
        length = 0.7;
    } else if (name == "startBtn") {
        Patch p = blip(Wave::Saw, 0.002, 0.2, 0.1, 0.18f);
        p.cutoff = 900.0;
        p.filterEnv = 4000.0;
        p.glideFrom = 12.0;
        p.glideTime = 0.2;
        renderTone(out, 0.0, 0.22, 79.0, 0.9f, p);
        length = 0.45;
    } else if (name == "uieffct") {
        Patch bell = patchByName("lead_bell");
        bell.gain = 0.22f;
        renderTone(out, 0.0, 0.05, 88.0, 0.9f, bell);
        renderTone(out, 0.07, 0.12, 95.0, 0.9f, bell);
        length = 0.4;
    } else if (name == "win") {
        Patch brass = patchByName("lead_saw");
        brass.amp = {0.02, 0.3, 0.8, 0.25};
        brass.gain = 0.11f;
        const int line[] = {60, 64, 67, 72};
        const double at[] = {0.0, 0.15, 0.3, 0.45};
        // The three short notes lead up to a long one at 0.45, the moment the pad chord and the
        // crash also enter; keep these times together if the phrase is moved.
        for (int i = 0; i < 4; ++i) renderTone(out, at[i], i == 3 ? 0.9 : 0.12, line[i], 0.9f, brass);
        for (const int m : {48, 55, 64}) renderTone(out, 0.45, 0.9, m, 0.7f, patchByName("pad_warm"));
        renderCrash(out, 0.45, 0.8f, rng);
        sparkle(out, 0.5, 10, 84.0, 0.06f, rng);
        length = 1.9;
    } else if (name == "leveltip") {
        Patch p = blip(Wave::Square, 0.005, 0.1, 0.05, 0.12f);
        // Replaces the zero sustain from blip, so each beep holds its level for its 0.14 seconds
        // instead of fading out.
        p.amp.sustain = 0.8;
        for (int i = 0; i < 4; ++i) renderTone(out, i * 0.2, 0.14, i % 2 == 0 ? 81.0 : 76.0, 0.9f, p);
        renderKick(out, 0.0, 0.6f, 60.0);
        length = 1.0;
    } else if (name == "litaward") {
        sparkle(out, 0.0, 6, 79.0, 0.14f, rng);
        length = 0.6;
    } else if (name == "bestAward") {
        sparkle(out, 0.0, 10, 72.0, 0.14f, rng);
        renderTone(out, 0.0, 0.5, 60.0, 0.8f, patchByName("pad_glass"));
        length = 0.9;
    } else {
        return std::nullopt;
    }
    // Cuts off whatever still rings past the chosen length. Both channels must end up the same
    // size, since the fade indexes them together.
    out.left.resize(static_cast<std::size_t>(length * kSampleRate));
    out.right.resize(out.left.size());
    const auto fade = static_cast<std::size_t>(0.01 * kSampleRate);
    // Gain is 0 on the very last sample and rises going backwards, which hides the click of the
    // cut. The start is left alone so the attack stays sharp. The shortest effect, 0.12 seconds,
    // is well over the 0.01 fade, so the index cannot wrap.
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        out.left[out.frames() - 1 - i] *= g;
        out.right[out.frames() - 1 - i] *= g;
    }
    // Effects that are not level sounds play at twice their volume, so they are mastered
    // quieter; the level sounds (hits, the level tip) play at the value their callers pass.
    const bool levelSound = name == "attack" || name == "leveltip";
    // Mastering comes after the trim, so sound that was cut away cannot influence the final level.
    masterAndNormalise(out, levelSound ? 0.9f : 0.45f);
    return out;
}

} // namespace content
