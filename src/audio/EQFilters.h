// The ten-band equalizer filter bank: band coefficients from the slider
// gains, and the per-block filter the audio library's DSP callback runs on
// decoded 16-bit samples at 44100 Hz.
//
// Sound form: every band is a two-pole band-pass with its own history,
// all bands run in parallel on the input, and the output is
//   preamp * (x + sum_i GainFactor_i * band_i(x)),
// clipped to 16 bits and truncated toward zero. The preamp multiplies outside
// every feedback loop, so no slider setting can make the bank resonate or
// run away; mono and stereo go through the same path (one history set per
// channel).
//
// Threads: the main thread computes bands and publishes them as one
// immutable coefficient block behind an atomic pointer; the DSP thread reads
// the newest block at the start of each block of samples and never waits.
// Clearing the histories is a request the DSP thread honours at its next
// block. Old blocks are freed by the main thread once the DSP thread can no
// longer see them (a single hazard slot). So the filter side must be called
// from one thread at a time: the back end keeps the bank on one channel at a
// time, and the audio library runs a channel's DSPs on one thread.
// Until the first publication the filter passes the sound through unchanged.
//
// Speed: the twenty recursions of a stereo frame (ten bands, two channels)
// are independent of each other, so the DSP loop runs them side by side in
// vectors of doubles, with the band histories in registers for a whole
// block. It is built for baseline x86-64 (SSE2, two doubles a vector) and
// for AVX2 (four), and the bank uses the AVX2 one where the processor has
// it. Both do the same operations in the same order, without fused
// multiply-adds, so they give the same samples bit for bit.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {

inline constexpr int kEQBandCount = 10;
inline constexpr double kEQSampleRate = 44100.0;  // whatever the file's rate
inline constexpr double kEQBandQ = 1.4;
inline constexpr double kEQBandRangeDb = 14.0;  // a band runs -14..+14 dB

inline constexpr std::array<double, kEQBandCount> EQCentreFrequencies = {31,   62,   125,  250,  500,
                                                                        1000, 2000, 4000, 8000, 16000};

struct EQBandFilterRecord {
  double CentreFreq = 0;  // Hz
  double Q = 0;
  double GainFactor = 0;  // linear weight of the band's output
  double Alpha2 = 0;      // 2 alpha
  double Beta2 = 0;       // 2 beta
  double Gamma2 = 0;      // 2 gamma
};

// Fills band for a centre of freq Hz, quality q and a gain of gainDb.
void CalcEQBandFilter(EQBandFilterRecord& band, double freq, double q, double gainDb);

// V <= -32768 (or not a number) gives -32768; V >= 32767 gives 32767.
double ClipSample(double v);

// The preamp multiplier of a preamp gain p (-1..+1): 0.2 at -1, 1.0 at 0, 5.0 at +1.
double EQPreampMultiplier(double preampGain);

// What the DSP thread reads: one immutable block per publication.
struct EQCoefficientBlock;

// The instruction sets the DSP loop is built for.
enum class EQFilterKernel { kBaseline, kAvx2 };
bool EQFilterKernelSupported(EQFilterKernel kernel);  // by this processor
EQFilterKernel FastestEQFilterKernel();

class EQFilterBank {
 public:
  // A kernel the processor lacks falls back to kBaseline.
  explicit EQFilterBank(EQFilterKernel kernel = FastestEQFilterKernel());
  ~EQFilterBank();
  EQFilterBank(const EQFilterBank&) = delete;
  EQFilterBank& operator=(const EQFilterBank&) = delete;

  // --- main thread ---

  // Copies the centre frequencies and computes every band at Q 1.4 and +14 dB.
  // Nothing is published: the sound passes unchanged until the first apply.
  void InitEQFilterBands(const std::array<double, kEQBandCount>& freqs);
  // Recomputes band index (0..9) at its stored centre frequency.
  void SetEQFilterBand(int index, double q, double gainDb);
  // Publishes the current bands with a preamp factor of 0.9999 * preampMultiplier.
  void CalcCombinedEQFilter(double preampMultiplier);
  // The equalizer sliders' gains ([0] preamp, [1..10] bands, each -1..+1)
  // into the bands at Q 1.4 and +-14 dB and the preamp, then published.
  void ApplyGains(const std::array<double, kEQBandCount + 1>& gains);
  // Asks the DSP thread to zero every history before its next block.
  void ClearEQFilterHistory();

  double CentreFrequency(int index) const { return centres_[index]; }
  const EQBandFilterRecord& Band(int index) const { return bands_[index]; }

  // --- DSP thread ---

  // Filters interleaved 16-bit frames in place; a trailing part shorter than
  // one frame is left alone. Stereo: 4-byte frames; mono: 2-byte samples.
  void FilterStereoBlock(void* buffer, std::size_t lengthBytes);
  void FilterMonoBlock(void* buffer, std::size_t lengthBytes);

 private:
  // The last two inputs and the last two outputs of every band, per channel.
  struct History;

  template <int Channels>
  void FilterBlock(std::int16_t* samples, std::size_t frames);
  const EQCoefficientBlock* AcquireBlock();
  void ReleaseBlock();
  void FreeUnseenRetired();

  // main thread only
  std::array<double, kEQBandCount> centres_{};
  std::array<EQBandFilterRecord, kEQBandCount> bands_{};
  std::vector<EQCoefficientBlock*> retired_;  // published before, maybe still seen by the DSP

  // atomic: written by the main thread, read by the DSP thread
  std::atomic<EQCoefficientBlock*> current_{nullptr};  // owned; null = pass through
  std::atomic<bool> clearRequested_{false};
  // atomic: the block the DSP thread is using (its hazard slot), null when idle
  std::atomic<const EQCoefficientBlock*> inUse_{nullptr};

  const bool avx2_;  // immutable: which DSP loop runs

  // audio thread only (allocated once, at construction)
  std::unique_ptr<History> history_;
};

// The static set-up of the bank from its centre-frequency table: histories
// cleared, every band at +14 dB and Q 1.4. The program calls it once, before
// the audio back end registers (which copies the rounded centres).
void InitEQFilterBank(EQFilterBank& bank);

}  // namespace vantrel
