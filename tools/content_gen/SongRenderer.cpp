/*
 * Renders a composed score into one stereo mix. Notes go to four separate buses (drums, bass,
 * music and lead) so that each can be treated on its own: kicks duck the bass and music, the lead
 * gets an echo, and a weighted blend without the bass feeds the reverb. The buses are then summed,
 * faded at both ends and mastered. A single seeded noise generator is shared by the drums and
 * risers, so the order in which notes and sections are rendered is part of the result.
 */
#include "SongRenderer.h"

#include "Instruments.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Gain curve that dips under every kick so bass and pads breathe with the beat.
std::vector<float> sidechainCurve(const Score& score, std::size_t frames, float depth) {
    // A gain of 1 means no ducking, which is what a score without kicks gets throughout.
    std::vector<float> curve(frames, 1.0f);
    for (const auto& n : score.notes) {
        if (n.track != Track::Kick) {
            continue;
        }
        const auto first = static_cast<std::size_t>(n.time * kSampleRate);
        const auto len = static_cast<std::size_t>(0.3 * kSampleRate);
        for (std::size_t i = 0; i < len && first + i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // At depth 0.55 and velocity 1 the gain drops to 0.45 on the kick and is back to about
            // 0.96 after 0.3 seconds, where the dip is cut off.
            const float g = 1.0f - depth * n.vel * static_cast<float>(std::exp(-t * 9.0));
            // Taking the minimum lets the deeper dip win where two kicks overlap, instead of
            // multiplying them into a much deeper one.
            curve[first + i] = std::min(curve[first + i], g);
        }
    }
    return curve;
}

// The curve must have at least as many entries as the buffer has frames, as the index is not
// checked.
void applyCurve(StereoBuffer& buf, const std::vector<float>& curve) {
    for (std::size_t i = 0; i < buf.frames(); ++i) {
        buf.left[i] *= curve[i];
        buf.right[i] *= curve[i];
    }
}

// Rising filtered noise over a build section, peaking as the chorus lands.
void renderRiser(StereoBuffer& out, const Section& sec, Rng& rng) {
    Svf filterL, filterR;
    const auto first = static_cast<std::size_t>(sec.start * kSampleRate);
    const auto count = static_cast<std::size_t>((sec.end - sec.start) * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < out.frames(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        // Filter settings are refreshed every 32 samples to spare a pow per sample; i = 0 passes
        // the test, so they are set before the first sample is processed.
        if ((i & 31) == 0) {
            // Climbs exponentially from 300 towards 9,000, an equal ratio per unit of time; the
            // right channel starts at 320 so the two sides differ slightly.
            filterL.set(300.0 * std::pow(30.0, u), 0.5);
            filterR.set(320.0 * std::pow(30.0, u), 0.5);
        }
        // The square holds the noise back until late: 0.055 halfway through, close to 0.22 at the
        // end.
        const float env = static_cast<float>(u * u * 0.22);
        out.left[first + i] += filterL.process(rng.noise()).band * env;
        out.right[first + i] += filterR.process(rng.noise()).band * env;
    }
}

} // namespace

StereoBuffer renderSong(const SongSpec& spec, const Score& score) {
    const auto frames = static_cast<std::size_t>(score.duration * kSampleRate);
    StereoBuffer drums(frames), bass(frames), music(frames), lead(frames);
    // Each noise-based hit advances this generator, so adding or moving one such note changes the
    // noise of everything rendered after it.
    Rng noise(spec.seed ^ 0x5eedf00dull);

    Patch bassPatch = patchByName(spec.bassPatch);
    Patch chordPatch = patchByName(spec.chordPatch);
    Patch arpPatch = patchByName(spec.arpPatch);
    Patch leadPatch = patchByName(spec.leadPatch);
    leadPatch.pan = 0.08f;
    int arpCount = 0;
    int chordVoice = 0;
    for (const auto& n : score.notes) {
        switch (n.track) {
        case Track::Kick: renderKick(drums, n.time, n.vel, spec.style == "dnb" ? 58.0 : 52.0); break;
        case Track::Snare: renderSnare(drums, n.time, n.vel, noise); break;
        case Track::Clap: renderClap(drums, n.time, n.vel, noise); break;
        case Track::HatClosed: renderHat(drums, n.time, n.vel, false, 0.25f, noise); break;
        case Track::HatOpen: renderHat(drums, n.time, n.vel, true, -0.2f, noise); break;
        case Track::Crash: renderCrash(drums, n.time, n.vel, noise); break;
        case Track::Tom: renderTom(drums, n.time, n.vel, n.midi, static_cast<float>((n.midi - 140.0) / 60.0)); break;
        case Track::Bass: renderTone(bass, n.time, n.dur, n.midi, n.vel, bassPatch); break;
        case Track::Chord: {
            // Spread the three chord voices across the stereo field.
            Patch p = chordPatch;
            // Cycles through -0.45, 0 and 0.45. The counter runs on across chords, so a chord with
            // other than three notes shifts the positions of those that follow.
            p.pan = static_cast<float>((chordVoice++ % 3) - 1) * 0.45f;
            renderTone(music, n.time, n.dur, n.midi, n.vel, p);
            break;
        }
        case Track::Arp: {
            Patch p = arpPatch;
            p.pan = (arpCount++ % 2 == 0) ? -0.35f : 0.35f;
            renderTone(music, n.time, n.dur, n.midi, n.vel, p);
            break;
        }
        case Track::Lead: renderTone(lead, n.time, n.dur, n.midi, n.vel, leadPatch); break;
        }
    }

    // Risers go into the music bus before the ducking below, so they pump with the kicks as well.
    for (const auto& sec : score.sections) {
        if (sec.kind == "build") {
            renderRiser(music, sec, noise);
        }
    }

    const bool pumping = spec.style == "house" || spec.style == "synthwave" || spec.style == "dnb";
    const auto curve = sidechainCurve(score, frames, pumping ? 0.55f : 0.3f);
    applyCurve(bass, curve);
    applyCurve(music, curve);
    // The echo is added before the lead is sent to the mix and the reverb, so both receive it. The
    // lead itself is not ducked.
    applyDelay(lead, score.beat * 0.75, 0.32f, 0.28f);

    StereoBuffer mix(frames);
    mix.mix(drums, 0.9f);
    mix.mix(bass, 0.85f);
    mix.mix(music, 1.0f);
    mix.mix(lead, 1.35f);

    // These three weights must equal the ones subtracted in the loop below; changing only one side
    // would leave some dry signal in the mix or cancel part of it.
    StereoBuffer wet(frames);
    wet.mix(music, 0.8f);
    wet.mix(lead, 0.6f);
    wet.mix(drums, 0.12f);
    applyReverb(wet, 0.55f, 0.35f, 1.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        // The reverb pass adds into its input, so keep only what it added.
        mix.left[i] += (wet.left[i] - (music.left[i] * 0.8f + lead.left[i] * 0.6f + drums.left[i] * 0.12f)) * 0.9f;
        mix.right[i] += (wet.right[i] - (music.right[i] * 0.8f + lead.right[i] * 0.6f + drums.right[i] * 0.12f)) * 0.9f;
    }

    // Short fades keep the first and last samples silent.
    const auto fade = static_cast<std::size_t>(0.02 * kSampleRate);
    // The bound on frames keeps frames - 1 - i from wrapping below zero when the song is shorter
    // than the fade.
    for (std::size_t i = 0; i < fade && i < frames; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        mix.left[i] *= g;
        mix.right[i] *= g;
        mix.left[frames - 1 - i] *= g;
        mix.right[frames - 1 - i] *= g;
    }
    masterAndNormalise(mix, 0.89f);
    return mix;
}

} // namespace content
