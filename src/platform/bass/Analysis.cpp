#include "platform/bass/Analysis.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <mutex>
#include <numbers>

namespace vantrel::bass {

void HeardHistory::Append(const std::int16_t* frames, long count, int channels) {
  if (count > kCapacity) {
    frames += (count - kCapacity) * channels;
    written_ += count - kCapacity;
    count = kCapacity;
  }
  long done = 0;
  while (done < count) {
    const long at = static_cast<long>(written_ % kCapacity);
    const long run = std::min(count - done, kCapacity - at);
    std::int16_t* dest = ring_.data() + 2 * at;
    const std::int16_t* src = frames + done * channels;
    if (channels == 2) {
      std::copy_n(src, 2 * run, dest);
    } else {
      for (long i = 0; i < run; ++i) dest[2 * i] = dest[2 * i + 1] = src[i];
    }
    written_ += run;
    done += run;
  }
}

void HeardHistory::Latest(std::int16_t* out, long count, std::int64_t delay) const {
  const std::int64_t end = std::max<std::int64_t>(0, written_ - std::clamp<std::int64_t>(delay, 0, kCapacity - count));
  const std::int64_t begin = end - count;
  long done = 0;
  if (begin < 0) {
    done = static_cast<long>(std::min<std::int64_t>(-begin, count));
    std::fill_n(out, 2 * done, std::int16_t{0});
  }
  while (done < count) {
    const long at = static_cast<long>((begin + done) % kCapacity);
    const long run = std::min(count - done, kCapacity - at);
    std::copy_n(ring_.data() + 2 * at, 2 * run, out + 2 * done);
    done += run;
  }
}

void HeardHistory::Clear() {
  ring_.fill(0);
  written_ = 0;
}

DWORD StereoLevel(const std::int16_t* stereo, long frames) {
  // The extremes of each side rather than the largest magnitude: the loop
  // is then plain minimums and maximums of 16-bit values, run in vectors.
  std::int16_t high[2] = {0, 0}, low[2] = {0, 0};
  for (long i = 0; i < frames; ++i) {
    high[0] = std::max(high[0], stereo[2 * i]);
    low[0] = std::min(low[0], stereo[2 * i]);
    high[1] = std::max(high[1], stereo[2 * i + 1]);
    low[1] = std::min(low[1], stereo[2 * i + 1]);
  }
  auto scale = [&](int side) {
    const int peak = std::max(int{high[side]}, -int{low[side]});
    return static_cast<DWORD>(std::nearbyint(peak * 128.0 / 32768.0));
  };
  return scale(0) | (scale(1) << 16);
}

namespace {
std::mutex& PlannerMutex() {
  static std::mutex mutex;  // FFTW's planner is not thread-safe
  return mutex;
}
}  // namespace

Spectrum::Spectrum() {
  for (int n = 0; n < kPoints; ++n)
    window_[n] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * n / kPoints));
  std::lock_guard lock(PlannerMutex());
  // Planned on arrays aligned as Compute's are, so that the plan may use
  // the processor's vector instructions on them.
  alignas(kAlignment) std::array<float, kPoints> in{};
  alignas(kAlignment) std::array<std::complex<float>, kPoints / 2 + 1> out{};
  plan_ = fftwf_plan_dft_r2c_1d(kPoints, in.data(), reinterpret_cast<fftwf_complex*>(out.data()), FFTW_ESTIMATE);
}

Spectrum::~Spectrum() {
  std::lock_guard lock(PlannerMutex());
  fftwf_destroy_plan(static_cast<fftwf_plan>(plan_));
}

void Spectrum::Compute(const std::int16_t* stereo, float* magnitudes) const {
  alignas(kAlignment) std::array<float, kPoints> in;
  alignas(kAlignment) std::array<std::complex<float>, kPoints / 2 + 1> out;
  for (int n = 0; n < kPoints; ++n)
    in[n] = window_[n] * ((stereo[2 * n] + stereo[2 * n + 1]) * (0.5f / 32768.0f));
  fftwf_execute_dft_r2c(static_cast<fftwf_plan>(plan_), in.data(), reinterpret_cast<fftwf_complex*>(out.data()));
  // A Hann window halves a sine's amplitude and the transform gives N/2 per
  // unit of amplitude: 4/N brings a full-scale sine to 1.0.
  constexpr float kScale = 4.0f / kPoints;
  for (int k = 0; k < kValues; ++k)
    magnitudes[k] = std::sqrt(out[k].real() * out[k].real() + out[k].imag() * out[k].imag()) * kScale;
}

}  // namespace vantrel::bass
