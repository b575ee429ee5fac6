#pragma once
// Magnitude spectrum of the last 2N samples of a signal: N bins from 0 Hz up to (not including)
// the Nyquist frequency, bin k centred on k * rate / (2N).
//
// Scaling: a Blackman-Harris window (4 terms) is applied, then |X[k]| is divided by half the
// window's sum, so a sine of amplitude A centred on bin k reads A at k (DC reads its mean).
// Silence reads 0 in every bin.
#include <cstddef>
#include <memory>
#include <span>

namespace engine {

class SpectrumAnalyzer {
 public:
  static constexpr std::size_t kMinBins = 2;
  static constexpr std::size_t kMaxBins = 4096;

  // `bins` must satisfy isValidBinCount.
  explicit SpectrumAnalyzer(std::size_t bins);
  ~SpectrumAnalyzer();
  SpectrumAnalyzer(SpectrumAnalyzer&&) noexcept;
  SpectrumAnalyzer& operator=(SpectrumAnalyzer&&) noexcept;
  SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
  SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

  [[nodiscard]] static bool isValidBinCount(std::size_t bins);

  std::size_t bins() const { return bins_; }
  // Samples the analysis needs: twice the bin count.
  std::size_t windowSize() const { return 2 * bins_; }

  // `samples` holds windowSize() values, oldest first; `out` receives bins() magnitudes.
  void analyze(std::span<const float> samples, std::span<float> out);

 private:
  struct Impl;

  std::size_t bins_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
