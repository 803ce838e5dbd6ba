/*
 * Checks a ten-band equaliser bank on interleaved 16-bit samples: coefficients, gain mapping,
 * clipping, frequency response and use from two threads. The usual path is to build a bank for one
 * DSP loop, call InitEQFilterBank, turn slider positions into gains with GainsOf, pass them to
 * ApplyGains, and let FilterAll overwrite generated noise or tones in place. The order matters: a
 * bank passes sound unchanged until gains are applied, and its filter histories carry over from
 * block to block, so a comparison needs a new bank or cleared histories. The expected frequency
 * responses come from a Python script that runs once for its suite.
 */
#include "audio/EQFilters.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace vantrel {
namespace {

using Sliders = std::array<int, kEQBandCount + 1>;  // [0] preamp, [1..10] bands

// Maps slider positions 0..100 to gains -1..+1, with 50 as the neutral middle: 75 gives (75 - 50)
// * 2 / 100.0 = 0.5. The divisor is a double, so odd positions keep their fraction.
std::array<double, kEQBandCount + 1> GainsOf(const Sliders& sliders) {
  std::array<double, kEQBandCount + 1> gains{};
  for (int i = 0; i <= kEQBandCount; ++i) gains[i] = (sliders[i] - 50) * 2 / 100.0;
  return gains;
}

// Sets the preamp slot as well as the bands, so a test that wants the bands alone must put s[0]
// back to 50 afterwards.
Sliders AllAt(int value) {
  Sliders s;
  s.fill(value);
  return s;
}

// Channel c gets the tone divided by c + 1, so in stereo an amplitude of 20000 gives 20000 on the
// left and 10000 on the right. The channels differ, yet their gain in dB stays comparable.
std::vector<std::int16_t> Sine(double freq, double amplitude, int frames, int channels, double phase = 0) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * channels);
  for (int f = 0; f < frames; ++f) {
    const double v = amplitude * std::sin(2 * std::numbers::pi * freq * f / kEQSampleRate + phase);
    for (int c = 0; c < channels; ++c) out[f * channels + c] = static_cast<std::int16_t>(std::nearbyint(v / (c + 1)));
  }
  return out;
}

// The fixed seed makes a run repeatable and lets two calls produce the same input. With amplitude
// 32768 a draw of +32768 wraps to -32768 in the cast, so the whole 16-bit range occurs.
std::vector<std::int16_t> Noise(int frames, int channels, int amplitude, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> dist(-amplitude, amplitude);
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * channels);
  for (auto& s : out) s = static_cast<std::int16_t>(dist(gen));
  return out;
}

// Filters samples in blocks of blockFrames frames (1024 by default, as the
// library hands them over).
void FilterAll(EQFilterBank& bank, std::vector<std::int16_t>& samples, int channels, std::size_t blockFrames = 1024) {
  const std::size_t frameBytes = 2 * channels;
  const std::size_t total = samples.size() * 2;
  for (std::size_t offset = 0; offset < total; offset += blockFrames * frameBytes) {
    // The last block may be shorter: 5000 frames in blocks of 1024 make four full blocks and one
    // of 904. Blocks are cut at whole frames, otherwise left and right would swap places from one
    // block to the next.
    const std::size_t len = std::min<std::size_t>(blockFrames * frameBytes, total - offset);
    void* p = reinterpret_cast<char*>(samples.data()) + offset;
    if (channels == 2) {
      bank.FilterStereoBlock(p, len);
    } else {
      bank.FilterMonoBlock(p, len);
    }
  }
}

// Least-squares amplitude of a tone at freq in channel c of samples, frames [from, end).
double ToneAmplitude(const std::vector<std::int16_t>& samples, int channels, int c, double freq, int from) {
  // Sums for fitting x = a * sin(w) + b * cos(w) to the chosen channel; starting at `from` keeps
  // the filter's settling time out of the fit.
  double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
  const int frames = static_cast<int>(samples.size()) / channels;
  for (int f = from; f < frames; ++f) {
    const double w = 2 * std::numbers::pi * freq * f / kEQSampleRate;
    const double s = std::sin(w), k = std::cos(w), x = samples[f * channels + c];
    ss += s * s, sc += s * k, cc += k * k, xs += x * s, xc += x * k;
  }
  // Solves the two normal equations for a and b by determinants; hypot then gives the amplitude
  // whatever the phase. A freq of 0 would make all the sines 0 and det with them, so the tone must
  // really oscillate.
  const double det = ss * cc - sc * sc;
  const double a = (xs * cc - xc * sc) / det, b = (xc * ss - xs * sc) / det;
  return std::hypot(a, b);
}

TEST(EQBandCoefficients, MatchTheKnownValues) {
  struct Case {
    double freq, gainDb, gainFactor, alpha2, beta2, gamma2;
  };
  // The rows at 1000 Hz share Alpha2, Beta2 and Gamma2 and differ only in GainFactor. That factor
  // is linear in dB but with separate scales for raising and lowering: +7 dB gives 0.999 * 7 / 14
  // = 0.4995, while -7 dB gives -0.2 * 7 / 14 = -0.1.
  const Case cases[] = {
      {1000, 14, 0.999, 0.048381151, 0.903237698, 1.883953090},
      {31, 14, 0.999, 0.001574926, 0.996850149, 1.996830672},
      {16000, 14, 0.999, 0.381052115, 0.237895771, -0.805791502},
      {1000, -14, -0.2, 0.048381151, 0.903237698, 1.883953090},
      {1000, 7, 0.4995, 0.048381151, 0.903237698, 1.883953090},
      {1000, -7, -0.1, 0.048381151, 0.903237698, 1.883953090},
      {1000, 0, 0, 0.048381151, 0.903237698, 1.883953090},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " Hz, " << c.gainDb << " dB");
    EQBandFilterRecord band;
    CalcEQBandFilter(band, c.freq, 1.4, c.gainDb);
    EXPECT_EQ(band.CentreFreq, c.freq);
    EXPECT_EQ(band.Q, 1.4);
    EXPECT_NEAR(band.GainFactor, c.gainFactor, 1e-12);
    // The expected values are written with nine decimals, hence the wider tolerance than for the
    // gain factor.
    EXPECT_NEAR(band.Alpha2, c.alpha2, 1e-9);
    EXPECT_NEAR(band.Beta2, c.beta2, 1e-9);
    EXPECT_NEAR(band.Gamma2, c.gamma2, 1e-9);
  }
}

TEST(EQBandCoefficients, InitialSetUpUsesTheCentreTableAtPlus14Db) {
  EQFilterBank bank;
  InitEQFilterBank(bank);
  for (int i = 0; i < kEQBandCount; ++i) {
    EXPECT_EQ(bank.CentreFrequency(i), EQCentreFrequencies[i]);
    EXPECT_EQ(bank.Band(i).Q, 1.4);
    EXPECT_NEAR(bank.Band(i).GainFactor, 0.999, 1e-12);
  }
  // The loop above compares the bank only with the table, so a changed table would pass it; this
  // line pins the table itself.
  EXPECT_EQ(EQCentreFrequencies, (std::array<double, 10>{31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}));
}

// The preamp multiplier has two slopes that meet at 1: 1 + 4g for raising, so 0.5 gives 3, and 1 +
// 0.8g for lowering, so -0.5 gives 0.6.
TEST(EQGainMapping, PreampMultiplierAndSliderGains) {
  EXPECT_DOUBLE_EQ(EQPreampMultiplier(1.0), 5.0);
  EXPECT_DOUBLE_EQ(EQPreampMultiplier(0.0), 1.0);
  EXPECT_DOUBLE_EQ(EQPreampMultiplier(-1.0), 0.2);
  EXPECT_DOUBLE_EQ(EQPreampMultiplier(0.5), 3.0);
  EXPECT_DOUBLE_EQ(EQPreampMultiplier(-0.5), 0.6);

  EQFilterBank bank;
  InitEQFilterBank(bank);
  Sliders s = AllAt(50);
  // Slot 0 is the preamp, so s[1] sets band 0. Slider 75 becomes gain 0.5, which is +7 dB and so a
  // factor of 0.4995.
  s[1] = 0, s[2] = 100, s[3] = 75;
  bank.ApplyGains(GainsOf(s));
  EXPECT_NEAR(bank.Band(0).GainFactor, -0.2, 1e-12);   // -14 dB
  EXPECT_NEAR(bank.Band(1).GainFactor, 0.999, 1e-12);  // +14 dB
  EXPECT_NEAR(bank.Band(2).GainFactor, 0.4995, 1e-12); // +7 dB
  EXPECT_EQ(bank.Band(3).GainFactor, 0.0);
}

TEST(EQClipSample, BoundsAndNotANumber) {
  struct Case {
    double in, out;
  };
  // Clipping does not round: fractions inside the range, such as 32766.25, come back as they are.
  // Not-a-number must also end up at a rail, because converting it to a 16-bit integer would be
  // undefined behaviour.
  const Case cases[] = {{-40000, -32768}, {-32768, -32768}, {-32767.5, -32767.5}, {0, 0},
                        {32766.25, 32766.25}, {32767, 32767}, {1e300, 32767}, {-1e300, -32768},
                        {std::nan(""), -32768}, {INFINITY, 32767}, {-INFINITY, -32768}};
  for (const Case& c : cases) EXPECT_EQ(ClipSample(c.in), c.out) << c.in;
}

// Every path for mono and stereo, through each DSP loop the processor has.
class EQFilterPaths : public testing::TestWithParam<std::tuple<int, EQFilterKernel>> {
 protected:
  // A skip in SetUp keeps the test body from running, so a loop is never entered on a processor
  // that cannot execute its instructions.
  void SetUp() override {
    if (!EQFilterKernelSupported(kernel)) GTEST_SKIP() << "this processor lacks the instruction set";
  }
  const int channels = std::get<0>(GetParam());
  const EQFilterKernel kernel = std::get<1>(GetParam());
};

// Before the first ApplyGains not even the flat factor 0.9999 may act, so the samples must match
// bit for bit, extremes included.
TEST_P(EQFilterPaths, PassesSoundUnchangedBeforeTheFirstApply) {
  EQFilterBank bank(kernel);
  InitEQFilterBank(bank);
  const auto input = Noise(5000, channels, 32768, 7);
  auto samples = input;
  FilterAll(bank, samples, channels);
  EXPECT_EQ(samples, input);
}

// Flat bands add nothing, which leaves x * 0.9999 cut towards zero: 10000 becomes 9999 and -10000
// becomes -9999. Rounding to nearest would fail here, since 100 gives 99.99 and must end as 99.
TEST_P(EQFilterPaths, FlatSlidersOnlyScaleByThePreampFactorAndTruncate) {
  EQFilterBank bank(kernel);
  InitEQFilterBank(bank);
  bank.ApplyGains(GainsOf(AllAt(50)));
  auto input = Noise(5000, channels, 32768, 11);
  input[0] = 10000;
  input[1] = -10000;
  auto samples = input;
  FilterAll(bank, samples, channels);
  EXPECT_EQ(samples[0], 9999);
  EXPECT_EQ(samples[1], -9999);
  for (std::size_t i = 0; i < input.size(); ++i)
    ASSERT_EQ(samples[i], static_cast<std::int16_t>(input[i] * 0.9999)) << "sample " << i;
}

TEST_P(EQFilterPaths, LeavesATrailingPartialFrameAlone) {
  EQFilterBank bank(kernel);
  InitEQFilterBank(bank);
  bank.ApplyGains(GainsOf(AllAt(0)));
  // Two whole frames plus one sample. Stereo passes all 10 bytes, where the fifth sample is half a
  // frame; mono passes 5 of its 6 bytes, where the third sample is cut in half.
  std::vector<std::int16_t> samples(2 * channels + 1, 20000);
  bank.FilterStereoBlock(samples.data(), 0);
  if (channels == 2) bank.FilterStereoBlock(samples.data(), samples.size() * 2);
  else bank.FilterMonoBlock(samples.data(), samples.size() * 2 - 1);
  EXPECT_EQ(samples.back(), 20000);
  // Shows that the whole frames were filtered, as the preamp at 0 already multiplies by 0.2;
  // without this check a block left entirely alone would pass.
  EXPECT_LT(samples.front(), 20000);
}

TEST_P(EQFilterPaths, PreampAtMaximumClipsLoudInputAtTheRails) {
  EQFilterBank bank(kernel);
  InitEQFilterBank(bank);
  Sliders s = AllAt(50);
  s[0] = 100;
  bank.ApplyGains(GainsOf(s));
  std::vector<std::int16_t> samples = {30000, -30000, 7000, -7000, 100, -100};
  FilterAll(bank, samples, channels);
  // The factor is 5 * 0.9999 = 4.9995: 7000 would become 34996.5 and stops at 32767, while 100
  // becomes 499.95 and is cut to 499. As the bands are flat, the same list holds whether it is
  // read as six mono frames or three stereo ones.
  EXPECT_EQ(samples, (std::vector<std::int16_t>{32767, -32768, 32767, -32768, 499, -499}));
}

// With every slider at maximum the bank must stay bounded: a faint noise never
// reaches the rails, full-scale noise does not leave the bands ringing, and
// both die away to silence once the input stops.
TEST_P(EQFilterPaths, StaysBoundedWithEverySliderAtMaximum) {
  for (int amplitude : {300, 32768}) {
    SCOPED_TRACE(amplitude);
    EQFilterBank bank(kernel);
    InitEQFilterBank(bank);
    bank.ApplyGains(GainsOf(AllAt(100)));
    // Two seconds of noise, followed by two seconds of zeros from the resize below, which let the
    // histories decay.
    auto samples = Noise(2 * 44100, channels, amplitude, 3);
    samples.resize(samples.size() + 2 * 44100 * channels, 0);
    FilterAll(bank, samples, channels);
    const std::size_t noiseEnd = 2 * 44100 * channels;
    int peak = 0;
    for (std::size_t i = 0; i < noiseEnd; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    // The response peaks near +21.8 dB (x12.3); a run-away bank sits at the rails.
    if (amplitude == 300) {
      // A peak of 300 * 12.3 is about 3700, so a limit of 6000 leaves room and is still far from
      // the rails. Full-scale noise may reach the rails, so its peak is not checked.
      EXPECT_LT(peak, 300 * 20);
    }
    // The first silent second is allowed for ringing out; in the next one each sample must be
    // exactly 0, so a tiny leftover oscillation fails too.
    for (std::size_t i = noiseEnd + 44100 * channels; i < samples.size(); ++i)
      ASSERT_EQ(samples[i], 0) << "still sounding at sample " << i;
  }
}

TEST_P(EQFilterPaths, ClearingTheHistoriesTakesEffectAtTheNextBlock) {
  EQFilterBank bank(kernel);
  InitEQFilterBank(bank);
  bank.ApplyGains(GainsOf(AllAt(100)));
  auto loud = Sine(31, 20000, 4096, channels);
  FilterAll(bank, loud, channels);

  // Without clearing, the low bands ring on into a silent block.
  EQFilterBank ringing(kernel);
  InitEQFilterBank(ringing);
  ringing.ApplyGains(GainsOf(AllAt(100)));
  auto loud2 = Sine(31, 20000, 4096, channels);
  FilterAll(ringing, loud2, channels);
  std::vector<std::int16_t> tail(256 * channels, 0);
  FilterAll(ringing, tail, channels);
  // The control for the check below: it proves that this input does leave a tail, so the silence
  // after ClearEQFilterHistory comes from the clearing.
  EXPECT_NE(tail, std::vector<std::int16_t>(tail.size(), 0));

  bank.ClearEQFilterHistory();
  std::vector<std::int16_t> silent(256 * channels, 0);
  FilterAll(bank, silent, channels);
  EXPECT_EQ(silent, std::vector<std::int16_t>(silent.size(), 0));

  // After a clear the bank filters like a fresh one with the same sliders.
  EQFilterBank fresh(kernel);
  InitEQFilterBank(fresh);
  fresh.ApplyGains(GainsOf(AllAt(100)));
  auto a = Noise(3000, channels, 5000, 5), b = a;
  // Clearing drops the histories but keeps the gains, so the bank must match one that has just
  // received the same sliders, sample for sample.
  bank.ClearEQFilterHistory();
  FilterAll(bank, a, channels);
  FilterAll(fresh, b, channels);
  EXPECT_EQ(a, b);
}

std::string KernelName(EQFilterKernel kernel) { return kernel == EQFilterKernel::kAvx2 ? "Avx2" : "Baseline"; }

INSTANTIATE_TEST_SUITE_P(MonoAndStereo, EQFilterPaths,
                         testing::Combine(testing::Values(1, 2),
                                          testing::Values(EQFilterKernel::kBaseline, EQFilterKernel::kAvx2)),
                         [](const testing::TestParamInfo<EQFilterPaths::ParamType>& info) {
                           // Gives names such as StereoAvx2. GoogleTest requires these to be
                           // unique and made of letters, digits and underscores.
                           return (std::get<0>(info.param) == 1 ? "Mono" : "Stereo") + KernelName(std::get<1>(info.param));
                         });

// Measured response at each band centre against numpy's evaluation of the
// same bank's transfer function (tests/audio/eq_response.py).
class EQFrequencyResponse : public testing::Test {
 protected:
  // The name is the key into expected_ and is written and read back as one word, so it must be
  // unique and free of spaces.
  struct Config {
    std::string name;
    Sliders sliders;
  };

  static std::vector<Config> Configs() {
    std::vector<Config> configs;
    for (int b = 0; b < kEQBandCount; ++b) {
      Sliders s = AllAt(50);
      s[1 + b] = 100;
      configs.push_back({"band" + std::to_string(b) + "raised", s});
    }
    // A preamp slider of 50 means a multiplier of 1, so this case measures how the raised bands
    // add up without the preamp.
    configs.push_back({"allraised", [] { Sliders s = AllAt(100); s[0] = 50; return s; }()});
    configs.push_back({"allmaximum", AllAt(100)});
    configs.push_back({"alllowered_preamp75", [] { Sliders s = AllAt(0); s[0] = 75; return s; }()});
    return configs;
  }

  // Runs once before the suite's tests: writes one line per configuration, feeds the file to the
  // script and reads back lines of name, centre and dB into expected_. A fatal check returns early
  // and leaves the map empty.
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("eq_response_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto input = dir / "configs.txt";
    {
      // The enclosing block closes the stream, and so flushes it, before the script reads the
      // file.
      std::ofstream out(input);
      for (const Config& c : Configs()) {
        out << c.name;
        for (int v : c.sliders) out << ' ' << v;
        out << '\n';
      }
    }
    const std::string cmd = std::string("/usr/bin/python3 ") + VANTREL_SOURCE_DIR + "/tests/audio/eq_response.py < " +
                            input.string();
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) text.append(buf, n);
    ASSERT_EQ(::pclose(pipe), 0) << text;
    std::filesystem::remove_all(dir);
    std::istringstream lines(text);
    std::string name;
    double centre, db;
    while (lines >> name >> centre >> db) expected_[{name, centre}] = db;
  }

  static double MeasuredDb(EQFilterBank& bank, int channels, double freq) {
    // Low enough not to clip at the greatest gain: 2000 * 12.3 is 24600, below 32767. Clipping
    // would flatten the tone and falsify the measured gain.
    constexpr double amplitude = 2000;
    const int settle = 44100, frames = 2 * 44100;
    const auto input = Sine(freq, amplitude, frames, channels, 0.3);
    auto output = input;
    FilterAll(bank, output, channels);
    // Each channel on its own, so a mix-up of left and right shows.
    double worst = 0;
    double db = 0;
    for (int c = 0; c < channels; ++c) {
      // Both fits use the same frames, after one second of settling. Dividing by the channel's own
      // input cancels the right channel's halved level, so equal filtering gives equal dB.
      const double g = 20 * std::log10(ToneAmplitude(output, channels, c, freq, settle) /
                                       ToneAmplitude(input, channels, c, freq, settle));
      if (c == 0) db = g;
      worst = std::max(worst, std::abs(g - db));
    }
    EXPECT_LT(worst, 0.05) << "left and right differ at " << freq << " Hz";
    return db;
  }

  static inline std::map<std::pair<std::string, double>, double> expected_;
};

TEST_F(EQFrequencyResponse, GainAtEveryBandCentreMatchesNumpy) {
  // 13 configurations at 10 centres make 130 entries. The check comes first because operator[]
  // below would turn a missing key into an expected 0 dB.
  ASSERT_EQ(expected_.size(), Configs().size() * kEQBandCount);
  for (EQFilterKernel kernel : {EQFilterKernel::kBaseline, EQFilterKernel::kAvx2}) {
    if (!EQFilterKernelSupported(kernel)) continue;
    for (int channels : {1, 2}) {
      for (const Config& c : Configs()) {
        for (double centre : EQCentreFrequencies) {
          // A new bank for each tone, so that no ringing from the previous one enters the
          // measurement.
          EQFilterBank bank(kernel);
          InitEQFilterBank(bank);
          bank.ApplyGains(GainsOf(c.sliders));
          const double measured = MeasuredDb(bank, channels, centre);
          EXPECT_NEAR(measured, (expected_[{c.name, centre}]), 0.2)
              << c.name << " at " << centre << " Hz, " << channels << " channel(s), " << KernelName(kernel);
        }
      }
    }
  }
}

// The DSP loops work in chunks and two frames a step, and the two
// instruction sets group the bands differently; none of that may show in
// the samples: every loop and every way of cutting the sound into blocks
// gives the same samples as the baseline loop on the whole sound at once.
TEST(EQFilterLoops, SameSamplesWhateverTheBlocksAndTheInstructionSet) {
  // One frame, an odd count, the sizes on both sides of 256, and one larger than the whole sound
  // of 18001 frames.
  const std::vector<std::size_t> blockFrames = {1, 3, 255, 256, 257, 2048, 100000};
  const Sliders mixed = {40, 100, 90, 80, 70, 60, 50, 40, 30, 20, 0};
  for (const Sliders& sliders : {AllAt(100), mixed, AllAt(0)}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(testing::Message() << channels << " channel(s), preamp slider " << sliders[0]
                                      << ", band 0 slider " << sliders[1]);
      // Loud noise and a sine, then silence: clipping, ringing and the decay.
      auto input = Noise(6000, channels, 32768, 21);
      const auto sine = Sine(62, 12000, 6000, channels);
      input.insert(input.end(), sine.begin(), sine.end());
      // The 6001 silent frames make the total odd, so a loop that takes two frames a step has one
      // left over.
      input.resize(input.size() + 6001 * channels, 0);

      EQFilterBank reference(EQFilterKernel::kBaseline);
      InitEQFilterBank(reference);
      reference.ApplyGains(GainsOf(sliders));
      auto expected = input;
      // The size counts samples, which is at least the number of frames, so the whole sound goes
      // through as a single block.
      FilterAll(reference, expected, channels, expected.size());

      for (EQFilterKernel kernel : {EQFilterKernel::kBaseline, EQFilterKernel::kAvx2}) {
        if (!EQFilterKernelSupported(kernel)) continue;
        for (std::size_t frames : blockFrames) {
          EQFilterBank bank(kernel);
          InitEQFilterBank(bank);
          bank.ApplyGains(GainsOf(sliders));
          auto samples = input;
          FilterAll(bank, samples, channels, frames);
          // Looks for the first difference so that a failure names one index instead of printing
          // both vectors.
          std::size_t first = 0;
          while (first < samples.size() && samples[first] == expected[first]) ++first;
          EXPECT_EQ(first, samples.size())
              << KernelName(kernel) << " in blocks of " << frames << " frames differs first at sample " << first;
        }
      }
    }
  }
}

// Publishing coefficients while the DSP thread filters: no lock, no wait, no
// freed block in use (run under a sanitizer to see the last).
TEST(EQFilterThreads, ApplyWhileFilteringIsSafe) {
  EQFilterBank bank;
  InitEQFilterBank(bank);
  bank.ApplyGains(GainsOf(AllAt(50)));
  std::atomic<bool> stop{false};
  std::thread dsp([&] {
    auto block = Noise(512, 2, 20000, 9);
    while (!stop.load()) {
      // Filtering overwrites its input, so each round starts from a copy; otherwise the gains
      // would act again on sound already filtered.
      auto copy = block;
      bank.FilterStereoBlock(copy.data(), copy.size() * 2);
    }
  });
  for (int i = 0; i < 20000; ++i) {
    // Alternates between the two extremes, so successive sets of coefficients differ as much as
    // the sliders allow.
    bank.ApplyGains(GainsOf(AllAt(i % 2 == 0 ? 100 : 0)));
    if (i % 7 == 0) bank.ClearEQFilterHistory();
  }
  // Must precede join, as the DSP loop ends only when it sees this flag.
  stop.store(true);
  dsp.join();
  SUCCEED();
}

}  // namespace
}  // namespace vantrel
