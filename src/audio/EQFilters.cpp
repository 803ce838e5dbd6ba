#include "audio/EQFilters.h"

#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

// Keeps band histories out of subnormal numbers during long silences (where
// every multiply would cost a hundred cycles). Its steady-state effect on an
// output sample is below 1e-12, far under the 16-bit truncation.
constexpr double kAntiDenormal = 1e-18;

}  // namespace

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
  auto* block = new EQCoefficientBlock{bands_, 0.9999 * preampMultiplier};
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
  if (clearRequested_.exchange(false, std::memory_order_acq_rel)) history_ = {};
  const EQCoefficientBlock* block = AcquireBlock();
  if (block == nullptr) {
    ReleaseBlock();
    return;
  }
  const auto& bands = block->bands;
  const double preamp = block->preampFactor;
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < Channels; ++c) {
      std::int16_t& sample = samples[f * Channels + c];
      ChannelHistory& h = history_[c];
      const double x0 = sample;
      const double dx = x0 - h.x2;
      double out = x0;
      for (int i = 0; i < kEQBandCount; ++i) {
        const double y = bands[i].Alpha2 * dx + bands[i].Gamma2 * h.y1[i] - bands[i].Beta2 * h.y2[i] + kAntiDenormal;
        h.y2[i] = h.y1[i];
        h.y1[i] = y;
        out += bands[i].GainFactor * y;
      }
      h.x2 = h.x1;
      h.x1 = x0;
      sample = static_cast<std::int16_t>(ClipSample(out * preamp));  // truncates toward zero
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
