#include "audio/EQFilters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vantrel {

namespace {

// Keeps band histories out of subnormal numbers during long silences (where
// every multiply would cost a hundred cycles). Its steady-state effect on an
// output sample is below 1e-12, far under the 16-bit truncation.
constexpr double kAntiDenormal = 1e-18;

// The DSP loop works on vectors of doubles: four wide (V4) where the
// processor has AVX2, two wide (V2, SSE2) everywhere else.
typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));
typedef std::int32_t V4i __attribute__((vector_size(16)));
typedef std::int16_t V4s __attribute__((vector_size(8)));

template <typename V>
constexpr int kWidth = sizeof(V) / sizeof(double);

// Every band of every channel is one lane. Stereo: 20 lanes, a band's left
// and right side by side, the bands in the order below; mono: 12 lanes,
// bands 0-9 in order and two idle. Read four at a time, stereo vector 0
// holds bands 0 and 2, vector 1 bands 1 and 3, so adding the two gives the
// pairs (w0 + w1) and (w2 + w3) of the output sum at once; the same for
// vectors 2 and 3 (bands 4-7); vector 4 holds bands 8 and 9.
constexpr int kStereoLanes = 20;
constexpr int kMonoLanes = 12;
constexpr int kStereoLaneBands[kStereoLanes / 2] = {0, 2, 1, 3, 4, 6, 5, 7, 8, 9};

// The band of a lane, or -1 for an idle lane.
template <int Channels>
constexpr int LaneBand(int lane) {
  if constexpr (Channels == 2) {
    return kStereoLaneBands[lane / 2];
  } else {
    return lane < kEQBandCount ? lane : -1;
  }
}

template <int Channels>
constexpr int kLanes = Channels == 2 ? kStereoLanes : kMonoLanes;

template <int Channels>
struct LaneCoefficients {
  alignas(32) double alpha2[kLanes<Channels>], beta2[kLanes<Channels>], gamma2[kLanes<Channels>],
      gain[kLanes<Channels>];
};

template <int Channels>
struct LaneHistory {
  double x[4]{};  // the last two input frames, the older first (mono: two samples)
  alignas(32) double y1[kLanes<Channels>]{}, y2[kLanes<Channels>]{};  // each band's last two outputs
};

template <int Channels>
void FillLanes(LaneCoefficients<Channels>& k, const std::array<EQBandFilterRecord, kEQBandCount>& bands) {
  for (int lane = 0; lane < kLanes<Channels>; ++lane) {
    const int band = LaneBand<Channels>(lane);
    const EQBandFilterRecord idle;
    const EQBandFilterRecord& b = band < 0 ? idle : bands[band];
    k.alpha2[lane] = b.Alpha2;
    k.beta2[lane] = b.Beta2;
    k.gamma2[lane] = b.Gamma2;
    k.gain[lane] = b.GainFactor;
  }
}

// Vectors go in and out through references only: code built for two
// instruction sets must not pass them by value.
template <typename V>
[[gnu::always_inline]] inline void Load(V& v, const double* p) {
  std::memcpy(&v, p, sizeof v);
}
template <typename V>
[[gnu::always_inline]] inline void Store(double* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}
[[gnu::always_inline]] inline void AddHalves(V2& sum, const V4& v) {
  sum = __builtin_shufflevector(v, v, 0, 1) + __builtin_shufflevector(v, v, 2, 3);
}

// Each frame's band sum is built in three parts, in this order:
//   A = (w0 + w1) + (w2 + w3),  B = (w4 + w5) + (w6 + w7),  C = w8 + w9,
//   sum = (A + B) + C.
// A pass runs some of the bank's vectors over a chunk of frames, all of
// them where the registers hold every band history at once, else one part
// of the sum at a time (stereo two wide), each part adding itself to what
// the passes before left in the frame's sum.
enum class Part { kAll, kA, kB, kC };

// The vectors [PassFirst, PassEnd) of a pass, counted in vectors of its
// width. Only stereo two wide runs parts: vectors 0-3, 4-7 and 8-9.
constexpr int PassFirst(Part part) { return part == Part::kB ? 4 : part == Part::kC ? 8 : 0; }

template <typename V, int Channels>
constexpr int PassEnd(Part part) {
  if (part != Part::kAll) return PassFirst(part) + (part == Part::kC ? 2 : 4);
  if (Channels == 1 && kWidth<V> == 2) return 5;  // the idle pair of lanes needs no vector
  return kLanes<Channels> / kWidth<V>;
}

// One frame of a pass: older holds each of its bands' y[n - 2] and becomes
// y[n]; newer holds y[n - 1]. x points at the input frame x[n - 2], with
// x[n] two frames further. The frame's part goes into sum (both channels,
// or one).
template <typename V, int Channels, Part P, int N>
[[gnu::always_inline]] inline void FrameStep(const LaneCoefficients<Channels>& k, const double* x, const V& tiny,
                                             V (&older)[N], const V (&newer)[N], double* sum) {
  constexpr int kW = kWidth<V>;
  constexpr int kFirstVector = PassFirst(P);
  V dx;
  if constexpr (Channels == 2) {
    V2 now, before;
    Load(now, x + 4);
    Load(before, x);
    const V2 d = now - before;
    if constexpr (kW == 4) {
      dx = __builtin_shufflevector(d, d, 0, 1, 0, 1);
    } else {
      dx = d;
    }
  } else {
    dx = V{} + (x[2] - x[0]);
  }
  // The weighted output of the pass's vector j into w.
  auto band = [&](int j, V& w) __attribute__((always_inline)) {
    const int lane = (kFirstVector + j) * kW;
    V a, b, g, weight;
    Load(a, k.alpha2 + lane), Load(b, k.beta2 + lane), Load(g, k.gamma2 + lane), Load(weight, k.gain + lane);
    V& y = older[j];
    y = (a * dx - b * y + tiny) + g * newer[j];
    w = weight * y;
  };
  V w[N];
  if constexpr (Channels == 2 && kW == 4) {
    static_assert(P == Part::kAll && N == 5);
    band(0, w[0]), band(1, w[1]);
    const V4 s01 = w[0] + w[1];  // w0 + w1, w2 + w3
    band(2, w[2]), band(3, w[3]);
    const V4 s23 = w[2] + w[3];  // w4 + w5, w6 + w7
    const V4 ab = __builtin_shufflevector(s01, s23, 0, 1, 4, 5) + __builtin_shufflevector(s01, s23, 2, 3, 6, 7);
    band(4, w[4]);
    V2 total, c;
    AddHalves(total, ab);
    AddHalves(c, w[4]);
    total = total + c;
    Store(sum, total);
  } else if constexpr (Channels == 2) {  // two wide: vector j holds one band, lanes left and right
    static_assert(P != Part::kAll);
    V2 part;
    if constexpr (P == Part::kC) {
      band(0, w[0]), band(1, w[1]);
      part = w[0] + w[1];
    } else {  // vectors in band order 0, 2, 1, 3 (or 4, 6, 5, 7)
      band(0, w[0]), band(2, w[2]);
      const V2 first = w[0] + w[2];
      band(1, w[1]), band(3, w[3]);
      part = first + (w[1] + w[3]);
    }
    if constexpr (P != Part::kA) {
      V2 before;
      Load(before, sum);
      part = before + part;
    }
    Store(sum, part);
  } else if constexpr (kW == 4) {
    static_assert(N == 3);
    band(0, w[0]), band(1, w[1]);
    const V4 pairs = __builtin_shufflevector(w[0], w[1], 0, 2, 4, 6) + __builtin_shufflevector(w[0], w[1], 1, 3, 5, 7);
    band(2, w[2]);
    *sum = ((pairs[0] + pairs[1]) + (pairs[2] + pairs[3])) + (w[2][0] + w[2][1]);
  } else {  // mono two wide: vector j holds bands 2j and 2j + 1
    static_assert(N == 5);
    band(0, w[0]), band(1, w[1]);
    const V2 a = __builtin_shufflevector(w[0], w[1], 0, 2) + __builtin_shufflevector(w[0], w[1], 1, 3);
    band(2, w[2]), band(3, w[3]);
    const V2 b = __builtin_shufflevector(w[2], w[3], 0, 2) + __builtin_shufflevector(w[2], w[3], 1, 3);
    band(4, w[4]);
    *sum = ((a[0] + a[1]) + (b[0] + b[1])) + (w[4][0] + w[4][1]);
  }
}

// A pass over a chunk of n frames (x as for FrameStep, from the chunk's two
// history frames on), with its band histories in registers throughout: two
// frames a step, so that the histories swap roles instead of moving.
template <typename V, int Channels, Part P>
[[gnu::always_inline]] inline void BandPass(const LaneCoefficients<Channels>& k, LaneHistory<Channels>& h,
                                            const double* x, std::size_t n, double* sums) {
  constexpr int kW = kWidth<V>;
  constexpr int kFirstVector = PassFirst(P);
  constexpr int kCount = PassEnd<V, Channels>(P) - kFirstVector;
  const V tiny = V{} + kAntiDenormal;
  V ya[kCount], yb[kCount];  // at an even frame: ya y[n - 2], yb y[n - 1]
#pragma GCC unroll 8
  for (int j = 0; j < kCount; ++j) {
    Load(ya[j], h.y2 + (kFirstVector + j) * kW);
    Load(yb[j], h.y1 + (kFirstVector + j) * kW);
  }
  std::size_t f = 0;
  for (; f + 2 <= n; f += 2) {
    FrameStep<V, Channels, P>(k, x + f * Channels, tiny, ya, yb, sums + f * Channels);
    FrameStep<V, Channels, P>(k, x + (f + 1) * Channels, tiny, yb, ya, sums + (f + 1) * Channels);
  }
  if (f < n) {
    FrameStep<V, Channels, P>(k, x + f * Channels, tiny, ya, yb, sums + f * Channels);
#pragma GCC unroll 8
    for (int j = 0; j < kCount; ++j) std::swap(ya[j], yb[j]);
  }
#pragma GCC unroll 8
  for (int j = 0; j < kCount; ++j) {
    Store(h.y2 + (kFirstVector + j) * kW, ya[j]);
    Store(h.y1 + (kFirstVector + j) * kW, yb[j]);
  }
}

// The filter loop over a block, in chunks that stay in the first-level
// cache: the chunk's samples as doubles after the two frames before it (so
// x[n - 2] is a load, not a register shuffle); the passes of the bands,
// each band's recursion
//   y[n] = 2a (x[n] - x[n-2]) - 2b y[n-2] + 2g y[n-1]
// taken with the part without y[n-1] first, so that the chain from one
// frame to the next is one multiply and one add; then
// out = (x + sum) * preamp, clipped and truncated. Keeping the output apart
// from the recursions keeps its long chain of shuffles and conversions from
// stalling the next frames.
//
// Inlined into one function per instruction set, which must not fuse
// multiplies and adds (see CMakeLists.txt): then both round alike and give
// the same samples.
template <typename V, int Channels>
[[gnu::always_inline]] inline void RunBank(const LaneCoefficients<Channels>& k, double preamp,
                                           LaneHistory<Channels>& h, std::int16_t* samples, std::size_t frames) {
  constexpr std::size_t kChunk = 256;  // frames
  constexpr std::size_t kLead = 2 * Channels;
  alignas(32) double x[kLead + kChunk * Channels];
  alignas(32) double sums[kChunk * Channels];
  for (std::size_t i = 0; i < kLead; ++i) x[i] = h.x[i];

  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(kChunk, frames - done);
    const std::size_t count = n * Channels;
    std::int16_t* chunk = samples + done * Channels;
    double* in = x + kLead;
    std::size_t i = 0;
    if constexpr (kWidth<V> == 4) {
      for (; i + 4 <= count; i += 4) {
        V4s s;
        std::memcpy(&s, chunk + i, sizeof s);
        const V4 d = __builtin_convertvector(s, V4);
        Store(in + i, d);
      }
    }
    for (; i < count; ++i) in[i] = chunk[i];

    if constexpr (Channels == 2 && kWidth<V> == 2) {
      BandPass<V, 2, Part::kA>(k, h, x, n, sums);
      BandPass<V, 2, Part::kB>(k, h, x, n, sums);
      BandPass<V, 2, Part::kC>(k, h, x, n, sums);
    } else {
      BandPass<V, Channels, Part::kAll>(k, h, x, n, sums);
    }

    i = 0;
    for (; i + kWidth<V> <= count; i += kWidth<V>) {
      V in4, sum4;
      Load(in4, in + i);
      Load(sum4, sums + i);
      V out = (in4 + sum4) * preamp;
      out = out > -32768.0 ? out : V{} - 32768.0;  // also NaN
      out = out >= 32767.0 ? V{} + 32767.0 : out;
      if constexpr (kWidth<V> == 4) {
        const V4s s = __builtin_convertvector(__builtin_convertvector(out, V4i), V4s);  // truncates toward zero
        std::memcpy(chunk + i, &s, sizeof s);
      } else {
        chunk[i] = static_cast<std::int16_t>(out[0]);
        chunk[i + 1] = static_cast<std::int16_t>(out[1]);
      }
    }
    for (; i < count; ++i) chunk[i] = static_cast<std::int16_t>(ClipSample((in[i] + sums[i]) * preamp));

    // The chunk's last two frames are the next one's history.
    for (std::size_t j = 0; j < kLead; ++j) x[j] = x[count + j];
    done += n;
  }
  for (std::size_t i = 0; i < kLead; ++i) h.x[i] = x[i];
}

}  // namespace

struct EQCoefficientBlock {
  LaneCoefficients<2> stereo;
  LaneCoefficients<1> mono;
  double preamp = 0;
};

struct EQFilterBank::History {
  LaneHistory<2> stereo;
  LaneHistory<1> mono;
};

namespace {

// The loop built for each instruction set.
void StereoBaseline(const LaneCoefficients<2>& k, double preamp, LaneHistory<2>& h, std::int16_t* samples,
                    std::size_t frames) {
  RunBank<V2>(k, preamp, h, samples, frames);
}

void MonoBaseline(const LaneCoefficients<1>& k, double preamp, LaneHistory<1>& h, std::int16_t* samples,
                  std::size_t frames) {
  RunBank<V2>(k, preamp, h, samples, frames);
}

__attribute__((target("avx2"))) void StereoAvx2(const LaneCoefficients<2>& k, double preamp, LaneHistory<2>& h,
                                                std::int16_t* samples, std::size_t frames) {
  RunBank<V4>(k, preamp, h, samples, frames);
}

__attribute__((target("avx2"))) void MonoAvx2(const LaneCoefficients<1>& k, double preamp, LaneHistory<1>& h,
                                              std::int16_t* samples, std::size_t frames) {
  RunBank<V4>(k, preamp, h, samples, frames);
}

}  // namespace

bool EQFilterKernelSupported(EQFilterKernel kernel) {
  switch (kernel) {
    case EQFilterKernel::kBaseline: return true;
    case EQFilterKernel::kAvx2:
      __builtin_cpu_init();  // for callers that run before the static constructors
      return __builtin_cpu_supports("avx2");
  }
  return false;
}

EQFilterKernel FastestEQFilterKernel() {
  return EQFilterKernelSupported(EQFilterKernel::kAvx2) ? EQFilterKernel::kAvx2 : EQFilterKernel::kBaseline;
}

void CalcEQBandFilter(EQBandFilterRecord& band, double freq, double q, double gainDb) {
  band.CentreFreq = freq;
  band.Q = q;
  band.GainFactor = gainDb > 0 ? gainDb * 0.999 / 14 : gainDb / 70;
  const double w0 = 2 * std::numbers::pi * freq / kEQSampleRate;
  const double d = (std::sqrt(4 * q * q + 1) + 1) / (2 * q);
  const double theta = w0 / d;
  const double v = std::sin(theta) / (std::cos(theta) - std::cos(w0));
  const double beta = (v - 1) / (2 * (v + 1));
  const double gamma = (0.5 + beta) * std::cos(w0);
  const double alpha = (0.5 - beta) / 2;
  band.Alpha2 = 2 * alpha;
  band.Beta2 = 2 * beta;
  band.Gamma2 = 2 * gamma;
}

double ClipSample(double v) {
  if (!(v > -32768.0)) return -32768.0;  // also NaN
  if (v >= 32767.0) return 32767.0;
  return v;
}

double EQPreampMultiplier(double preampGain) {
  return preampGain > 0 ? 4 * preampGain + 1 : 1 - 0.8 * (-preampGain);
}

EQFilterBank::EQFilterBank(EQFilterKernel kernel)
    : avx2_(kernel == EQFilterKernel::kAvx2 && EQFilterKernelSupported(kernel)), history_(std::make_unique<History>()) {}

EQFilterBank::~EQFilterBank() {
  delete current_.load();
  for (EQCoefficientBlock* block : retired_) delete block;
}

void EQFilterBank::InitEQFilterBands(const std::array<double, kEQBandCount>& freqs) {
  centres_ = freqs;
  for (int i = 0; i < kEQBandCount; ++i) CalcEQBandFilter(bands_[i], centres_[i], kEQBandQ, kEQBandRangeDb);
}

void EQFilterBank::SetEQFilterBand(int index, double q, double gainDb) {
  CalcEQBandFilter(bands_[index], centres_[index], q, gainDb);
}

void EQFilterBank::CalcCombinedEQFilter(double preampMultiplier) {
  auto* block = new EQCoefficientBlock;
  FillLanes<2>(block->stereo, bands_);
  FillLanes<1>(block->mono, bands_);
  block->preamp = 0.9999 * preampMultiplier;
  EQCoefficientBlock* old = current_.exchange(block);
  if (old != nullptr) retired_.push_back(old);
  FreeUnseenRetired();
}

void EQFilterBank::ApplyGains(const std::array<double, kEQBandCount + 1>& gains) {
  for (int i = 0; i < kEQBandCount; ++i) SetEQFilterBand(i, kEQBandQ, gains[1 + i] * kEQBandRangeDb);
  CalcCombinedEQFilter(EQPreampMultiplier(gains[0]));
}

void EQFilterBank::ClearEQFilterHistory() { clearRequested_.store(true, std::memory_order_release); }

void EQFilterBank::FreeUnseenRetired() {
  const EQCoefficientBlock* seen = inUse_.load();
  std::erase_if(retired_, [seen](EQCoefficientBlock* block) {
    if (block == seen) return false;
    delete block;
    return true;
  });
}

const EQCoefficientBlock* EQFilterBank::AcquireBlock() {
  // Announce the block before using it, then make sure it is still the
  // published one: a block replaced in between may already be freed.
  const EQCoefficientBlock* block = current_.load();
  for (;;) {
    inUse_.store(block);
    const EQCoefficientBlock* again = current_.load();
    if (again == block) return block;
    block = again;
  }
}

void EQFilterBank::ReleaseBlock() { inUse_.store(nullptr, std::memory_order_release); }

template <int Channels>
void EQFilterBank::FilterBlock(std::int16_t* samples, std::size_t frames) {
  if (clearRequested_.exchange(false, std::memory_order_acq_rel)) *history_ = History{};
  const EQCoefficientBlock* block = AcquireBlock();
  if (block != nullptr) {
    const EQCoefficientBlock& k = *block;
    if constexpr (Channels == 2) {
      (avx2_ ? StereoAvx2 : StereoBaseline)(k.stereo, k.preamp, history_->stereo, samples, frames);
    } else {
      (avx2_ ? MonoAvx2 : MonoBaseline)(k.mono, k.preamp, history_->mono, samples, frames);
    }
  }
  ReleaseBlock();
}

void EQFilterBank::FilterStereoBlock(void* buffer, std::size_t lengthBytes) {
  FilterBlock<2>(static_cast<std::int16_t*>(buffer), lengthBytes / 4);
}

void EQFilterBank::FilterMonoBlock(void* buffer, std::size_t lengthBytes) {
  FilterBlock<1>(static_cast<std::int16_t*>(buffer), lengthBytes / 2);
}

void InitEQFilterBank(EQFilterBank& bank) {
  bank.ClearEQFilterHistory();
  bank.InitEQFilterBands(EQCentreFrequencies);
}

}  // namespace vantrel
