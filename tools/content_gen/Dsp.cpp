/*
 * Synthesises and processes 44.1 kHz stereo audio in memory and saves it as a WAV file.
 * Instruments shape oscillator samples with Adsr and Svf and sum them into a StereoBuffer; the
 * delay, reverb and mastering steps then rewrite a whole buffer in place. Filters and delay lines
 * carry state between samples, so samples must pass through in time order, with one instance per
 * signal. Mastering belongs last, since anything added later can exceed the peak it sets.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace content {

// Pan maps to a quarter circle: -1 is left only, 0 gives about 0.707 on both sides, 1 is right
// only. Frames past the end are dropped, so callers can let tails overrun the buffer.
void StereoBuffer::add(std::size_t frame, float sample, float pan) {
    if (frame >= left.size()) {
        return;
    }
    const double angle = (static_cast<double>(pan) + 1.0) * 0.25 * kPi;
    left[frame] += sample * static_cast<float>(std::cos(angle));
    right[frame] += sample * static_cast<float>(std::sin(angle));
}

void StereoBuffer::mix(const StereoBuffer& other, float gain) {
    const std::size_t n = std::min(frames(), other.frames());
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += other.left[i] * gain;
        right[i] += other.right[i] * gain;
    }
}

// The release fades from the level reached at the gate, not from sustain: with attack 0.35 and
// gate 0.175 the note is at 0.5 when released and falls from there, so short notes do not jump.
double Adsr::at(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    auto held = [this](double u) {
        if (u < attack) {
            return u / attack;
        }
        const double d = u - attack;
        // After one decay time about 5% (e^-3) of the drop to sustain is left. The floor prevents
        // a division by zero.
        return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4) * 3.0);
    };
    if (t < gate) {
        return held(t);
    }
    const double level = held(gate);
    const double r = t - gate;
    if (r >= release) {
        return 0.0;
    }
    return level * (1.0 - r / release);
}

// The cutoff stays below half the sample rate, where tan would blow up, and k_ stays at 0.04 or
// more, so ringing still dies away. The integrator state is left alone, so a sounding note can be
// swept.
void Svf::set(double cutoffHz, double resonance) {
    const double fc = std::clamp(cutoffHz, 20.0, kSampleRate * 0.45);
    g_ = std::tan(kPi * fc / kSampleRate);
    k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::process(float in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    const double high = in - k_ * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

void OnePole::setLowpass(double cutoffHz) {
    a_ = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate);
}

namespace {
// Smooths the jump at the phase wrap over one step dt on either side. It rises from 0 to 1 just
// before the wrap and goes from -1 back to 0 after it, so a saw passes through 0 instead of
// leaping from 1 to -1.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

float sawBlep(double phase, double inc) {
    return static_cast<float>(2.0 * phase - 1.0 - blep(phase, inc));
}

float squareBlep(double phase, double inc, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += blep(phase, inc);
    // The fall at width is shifted to phase 0 so blep can treat it as a wrap; with width 0.25,
    // phase 0.25 becomes 0.
    v -= blep(std::fmod(phase + 1.0 - width, 1.0), inc);
    return static_cast<float>(v);
}

double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

void applyDelay(StereoBuffer& buf, double delaySeconds, float feedback, float wet) {
    const auto d = static_cast<std::size_t>(delaySeconds * kSampleRate);
    // A zero length would break the modulo below, and a delay as long as the buffer leaves no
    // frame for an echo.
    if (d == 0 || d >= buf.frames()) {
        return;
    }
    std::vector<float> lineL(d, 0.0f), lineR(d, 0.0f);
    OnePole toneL, toneR;
    toneL.setLowpass(3500.0);
    toneR.setLowpass(3500.0);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < buf.frames(); ++i) {
        // Slot pos holds what was written d frames ago, and each line needs the other's old value,
        // so both are read before either is overwritten.
        const float outL = lineL[pos];
        const float outR = lineR[pos];
        // Ping-pong: each side feeds the other so echoes bounce across the stereo field.
        lineL[pos] = toneL.process(buf.left[i] + outR * feedback);
        lineR[pos] = toneR.process(outL * feedback);
        buf.left[i] += outL * wet;
        buf.right[i] += outR * wet;
        pos = (pos + 1) % d;
    }
}

namespace {
struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
    float process(float in, float feedback, float damp) {
        const float out = line[pos];
        store = out * (1.0f - damp) + store * damp;
        line[pos] = in + store * feedback;
        pos = (pos + 1) % line.size();
        return out;
    }
};
struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
    float process(float in) {
        const float buffered = line[pos];
        const float out = buffered - in;
        line[pos] = in + buffered * 0.5f;
        pos = (pos + 1) % line.size();
        return out;
    }
};
} // namespace

// The combs run side by side and are summed, then pass through the allpasses in series. The right
// side's lines are 23 samples longer, so one mono input gives two different tails.
void applyReverb(StereoBuffer& buf, float roomSize, float damping, float wet) {
    static constexpr std::size_t combSizes[4] = {1116, 1277, 1422, 1617};
    static constexpr std::size_t allpassSizes[2] = {556, 441};
    constexpr std::size_t spread = 23;
    Comb combs[2][4];
    Allpass allpasses[2][2];
    for (int side = 0; side < 2; ++side) {
        for (int c = 0; c < 4; ++c) {
            combs[side][c].line.assign(combSizes[c] + side * spread, 0.0f);
        }
        for (int a = 0; a < 2; ++a) {
            allpasses[side][a].line.assign(allpassSizes[a] + side * spread, 0.0f);
        }
    }
    // Stays below 1 for roomSize up to 1 (0.98), so the tail decays.
    const float feedback = 0.7f + 0.28f * roomSize;
    for (std::size_t i = 0; i < buf.frames(); ++i) {
        const float in = (buf.left[i] + buf.right[i]) * 0.015f;
        float out[2] = {0.0f, 0.0f};
        for (int side = 0; side < 2; ++side) {
            for (auto& comb : combs[side]) {
                out[side] += comb.process(in, feedback, damping);
            }
            for (auto& ap : allpasses[side]) {
                out[side] = ap.process(out[side]);
            }
        }
        buf.left[i] += out[0] * wet;
        buf.right[i] += out[1] * wet;
    }
}

void masterAndNormalise(StereoBuffer& buf, float targetPeak) {
    // DC blocker: asymmetric waveforms leave a small offset that would waste headroom.
    for (auto* ch : {&buf.left, &buf.right}) {
        float x1 = 0.0f, y1 = 0.0f;
        for (float& v : *ch) {
            const float y = v - x1 + 0.9995f * y1;
            x1 = v;
            y1 = y;
            v = y;
        }
    }
    float peak = 0.0f;
    for (std::size_t i = 0; i < buf.frames(); ++i) {
        peak = std::max({peak, std::fabs(buf.left[i]), std::fabs(buf.right[i])});
    }
    if (peak <= 0.0f) {
        return;
    }
    // Drive into a gentle tanh so transients round off instead of clipping.
    const float drive = 1.4f / peak;
    // Both channels share one gain, which keeps the stereo balance. The loudest sample becomes
    // tanh(1.4), about 0.885, and this factor brings it to targetPeak; a sample at half the peak
    // ends at about 0.68 of it.
    const float norm = targetPeak / std::tanh(1.4f);
    for (std::size_t i = 0; i < buf.frames(); ++i) {
        buf.left[i] = std::tanh(buf.left[i] * drive) * norm;
        buf.right[i] = std::tanh(buf.right[i] * drive) * norm;
    }
}

namespace {
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.write(b, 4);
}
} // namespace

bool writeWav16(const std::string& path, const StereoBuffer& buf) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const auto frames = static_cast<std::uint32_t>(buf.frames());
    const std::uint32_t dataBytes = frames * 4;
    out.write("RIFF", 4);
    // Bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then the
    // samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 2);
    put32(out, kSampleRate);
    put32(out, kSampleRate * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    std::vector<char> bytes(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const float ch[2] = {buf.left[i], buf.right[i]};
        for (int c = 0; c < 2; ++c) {
            // Clamping first keeps loud samples from overflowing 16 bits; 1.0 becomes 32767 and
            // -1.0 becomes -32767.
            const auto s = static_cast<std::int16_t>(std::lround(std::clamp(ch[c], -1.0f, 1.0f) * 32767.0f));
            const auto u = static_cast<std::uint16_t>(s);
            bytes[i * 4 + c * 2] = static_cast<char>(u & 0xff);
            bytes[i * 4 + c * 2 + 1] = static_cast<char>(u >> 8);
        }
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace content
