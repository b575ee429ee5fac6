#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace content {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Two channels of float samples; notes are mixed into it additively.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    [[nodiscard]] std::size_t frames() const { return left.size(); }
    // Adds a mono sample at a frame with an equal-power pan in [-1, 1].
    void add(std::size_t frame, float sample, float pan);
    void mix(const StereoBuffer& other, float gain);
};

// Linear attack, exponential-ish decay to sustain, linear release after the gate.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    [[nodiscard]] double at(double t, double gate) const;
    [[nodiscard]] double length(double gate) const { return gate + release; }
};

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class Svf {
public:
    void set(double cutoffHz, double resonance);
    struct Out { float low, band, high; };
    Out process(float in);

private:
    double g_ = 0.0, k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

class OnePole {
public:
    void setLowpass(double cutoffHz);
    float process(float in) { z_ += a_ * (in - z_); return static_cast<float>(z_); }

private:
    double a_ = 1.0, z_ = 0.0;
};

// Band-limited-ish oscillators by polyBLEP; phase in [0, 1).
float sawBlep(double phase, double inc);
float squareBlep(double phase, double inc, double width);
double midiToHz(double midi);

// Tempo-synced stereo ping-pong delay.
void applyDelay(StereoBuffer& buf, double delaySeconds, float feedback, float wet);
// Small Schroeder room: four combs and two allpasses per side.
void applyReverb(StereoBuffer& buf, float roomSize, float damping, float wet);
// Soft clip and scale so the peak sits at the target (never louder than full scale).
void masterAndNormalise(StereoBuffer& buf, float targetPeak);

[[nodiscard]] bool writeWav16(const std::string& path, const StereoBuffer& buf);

} // namespace content
