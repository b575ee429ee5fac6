#pragma once
#include "Dsp.h"
#include "Rng.h"

#include <string>

namespace content {

enum class Wave { Saw, Square, Triangle, Sine, Fm };

// One tonal instrument: oscillators, amp and filter envelopes, vibrato, placement.
struct Patch {
    Wave wave = Wave::Saw;
    int unison = 1;            // detuned copies
    double detuneCents = 8.0;
    double pulseWidth = 0.5;
    double subLevel = 0.0;     // added sine at the fundamental, for weight
    double fmRatio = 2.0;      // Fm only: modulator ratio and index
    double fmIndex = 1.5;
    double cutoff = 2000.0;
    double resonance = 0.2;
    double filterEnv = 0.0;    // extra cutoff at the note start, decaying
    double filterDecay = 0.2;
    double keyTrack = 0.0;     // cutoff follows pitch
    Adsr amp;
    double vibratoDepth = 0.0; // semitones
    double vibratoRate = 5.5;
    double vibratoDelay = 0.2;
    double glideFrom = 0.0;    // semitones below the target at the start
    double glideTime = 0.0;
    float pan = 0.0f;
    float gain = 0.3f;
};

// Returns a ready patch by name ("bass_sub", "bass_acid", "pad_warm", "lead_saw", ...).
[[nodiscard]] Patch patchByName(const std::string& name);

void renderTone(StereoBuffer& out, double start, double gate, double midi, float velocity, const Patch& patch);

void renderKick(StereoBuffer& out, double start, float velocity, double tune);
void renderSnare(StereoBuffer& out, double start, float velocity, Rng& rng);
void renderClap(StereoBuffer& out, double start, float velocity, Rng& rng);
void renderHat(StereoBuffer& out, double start, float velocity, bool open, float pan, Rng& rng);
void renderCrash(StereoBuffer& out, double start, float velocity, Rng& rng);
void renderTom(StereoBuffer& out, double start, float velocity, double hz, float pan);

} // namespace content
