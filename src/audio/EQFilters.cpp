#include "audio/EQFilters.h"

#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

// Keeps band histories out of subnormal numbers during long silences (where
// every multiply would cost a hundred cycles). Its steady-state effect on an
// output sample is below 1e-12, far under the 16-bit truncation.
constexpr double kAntiDenormal = 1e-18;

// Two doubles, one lane per channel (the right lane idles for mono): each
// band of both channels is one short dependency chain, and the ten bands are
// independent of each other, so they overlap in the processor.
typedef double Lanes __attribute__((vector_size(16)));

Lanes Both(double v) { return Lanes{v, v}; }

}  // namespace

struct EQCoefficientBlock {
  Lanes alpha2[kEQBandCount], beta2[kEQBandCount], gamma2[kEQBandCount], gain[kEQBandCount];
  Lanes preamp;
};

struct EQFilterBank::History {
  Lanes x1{}, x2{};
  Lanes y1[kEQBandCount]{}, y2[kEQBandCount]{};
};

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

EQFilterBank::EQFilterBank() : history_(std::make_unique<History>()) {}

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
  for (int i = 0; i < kEQBandCount; ++i) {
    block->alpha2[i] = Both(bands_[i].Alpha2);
    block->beta2[i] = Both(bands_[i].Beta2);
    block->gamma2[i] = Both(bands_[i].Gamma2);
    block->gain[i] = Both(bands_[i].GainFactor);
  }
  block->preamp = Both(0.9999 * preampMultiplier);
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
  if (block == nullptr) {
    ReleaseBlock();
    return;
  }
  const EQCoefficientBlock& k = *block;
  History& h = *history_;
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* frame = samples + f * Channels;
    const Lanes x0 = {static_cast<double>(frame[0]), Channels == 2 ? static_cast<double>(frame[Channels - 1]) : 0.0};
    const Lanes dx = x0 - h.x2;
    Lanes weighted[kEQBandCount];
    for (int i = 0; i < kEQBandCount; ++i) {
      // y[n] = 2a (x[n] - x[n-2]) + 2g y[n-1] - 2b y[n-2]; the part without
      // y[n-1] first, so the chain from one frame to the next is short.
      const Lanes y = (k.alpha2[i] * dx - k.beta2[i] * h.y2[i] + kAntiDenormal) + k.gamma2[i] * h.y1[i];
      h.y2[i] = h.y1[i];
      h.y1[i] = y;
      weighted[i] = k.gain[i] * y;
    }
    static_assert(kEQBandCount == 10);
    const Lanes sum = ((weighted[0] + weighted[1]) + (weighted[2] + weighted[3])) +
                      ((weighted[4] + weighted[5]) + (weighted[6] + weighted[7])) + (weighted[8] + weighted[9]);
    h.x2 = h.x1;
    h.x1 = x0;
    const Lanes out = (x0 + sum) * k.preamp;
    for (int c = 0; c < Channels; ++c)
      frame[c] = static_cast<std::int16_t>(ClipSample(out[c]));  // truncates toward zero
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
