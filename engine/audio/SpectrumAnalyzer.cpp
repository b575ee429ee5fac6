/*
 * Turns a block of samples into bin magnitudes with kiss_fft's real-input transform. The
 * constructor does the one-time work: it allocates the FFT state, sizes the buffers and computes
 * the window with its scale. Each analyze() then windows the input into a scratch buffer,
 * transforms it and scales the result. Those buffers belong to the instance, so two threads must
 * not analyze with the same one at once.
 */
#include "engine/audio/SpectrumAnalyzer.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace engine {

struct SpectrumAnalyzer::Impl {
  struct FftDeleter {
    void operator()(kiss_fftr_state* state) const { kiss_fftr_free(state); }
  };

  std::unique_ptr<kiss_fftr_state, FftDeleter> fft;
  std::vector<float> window;
  std::vector<float> windowed;
  std::vector<kiss_fft_cpx> spectrum;
  float scale = 1.0f;
};

bool SpectrumAnalyzer::isValidBinCount(std::size_t bins) {
  // A power of two has a single bit set, so the mask test gives 0: 512 & 511 is 0, while 768 & 767
  // is 512.
  return bins >= kMinBins && bins <= kMaxBins && (bins & (bins - 1)) == 0;
}

SpectrumAnalyzer::SpectrumAnalyzer(std::size_t bins) : bins_(bins), impl_(std::make_unique<Impl>()) {
  const std::size_t size = 2 * bins;
  impl_->fft.reset(kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr));
  impl_->window.resize(size);
  impl_->windowed.resize(size);
  // A real FFT of 2 * bins samples writes bins + 1 values; the last, at Nyquist, needs its room
  // here although analyze() never reports it.
  impl_->spectrum.resize(bins + 1);
  // Periodic 4-term Blackman-Harris: sidelobes below -92 dB keep a loud bass from leaking into
  // the treble bins.
  constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
  for (std::size_t n = 0; n < size; ++n) {
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(size);
    impl_->window[n] = static_cast<float>(a0 - a1 * std::cos(phase) + a2 * std::cos(2.0 * phase) -
                                          a3 * std::cos(3.0 * phase));
  }
  const double sum = std::accumulate(impl_->window.begin(), impl_->window.end(), 0.0);
  // A sine of amplitude A splits into two mirrored halves of A * sum / 2 each, so 2 / sum brings
  // one half back to A.
  impl_->scale = static_cast<float>(2.0 / sum);
}

SpectrumAnalyzer::~SpectrumAnalyzer() = default;
SpectrumAnalyzer::SpectrumAnalyzer(SpectrumAnalyzer&&) noexcept = default;
SpectrumAnalyzer& SpectrumAnalyzer::operator=(SpectrumAnalyzer&&) noexcept = default;

void SpectrumAnalyzer::analyze(std::span<const float> samples, std::span<float> out) {
  Impl& impl = *impl_;
  for (std::size_t n = 0; n < impl.windowed.size(); ++n)
    impl.windowed[n] = n < samples.size() ? samples[n] * impl.window[n] : 0.0f;
  kiss_fftr(impl.fft.get(), impl.windowed.data(), impl.spectrum.data());
  const std::size_t count = std::min(out.size(), bins_);
  for (std::size_t k = 0; k < count; ++k) {
    const float magnitude = std::hypot(impl.spectrum[k].r, impl.spectrum[k].i) * impl.scale;
    // DC has no mirror image, so it carries the full sum, not half.
    out[k] = k == 0 ? magnitude * 0.5f : magnitude;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
}

}  // namespace engine
