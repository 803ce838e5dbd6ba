/*
 * Builds test sounds as 16-bit samples in memory and turns them into WAV, MP3, MP2, Ogg, module
 * and CD image files on disk. The file builders other than WriteWav go through Fixture, which runs
 * its callback only when no file of that name exists, so one fixture can ask for another and get
 * the cached path. After changing what a callback produces, the old file must be deleted or the
 * name changed, or tests keep reading the earlier contents. Input files must exist before the
 * encoders run.
 */
#include "BassFixtures.h"

#include "ModuleWriter.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace vantrel::bass_test {
namespace fs = std::filesystem;

// The frame count is truncated to a whole number. The amplitude must stay within 1.0, because the
// value is cast to 16 bits without clamping.
Samples Sine(int rate, int channels, double seconds, double freq, double amplitude) {
  const long frames = static_cast<long>(seconds * rate);
  Samples out(static_cast<std::size_t>(frames * channels));
  for (long i = 0; i < frames; ++i) {
    // The phase comes from the frame number, not from a running sum, so rounding errors don't
    // build up over a long tone.
    const double v = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * freq * i / rate);
    for (int c = 0; c < channels; ++c) out[i * channels + c] = static_cast<std::int16_t>(std::nearbyint(v));
  }
  return out;
}

Samples SilenceThenSine(int rate, int channels, double silence, double tone, double freq, double amplitude) {
  // The silence is cut to whole frames before multiplying by channels, so the sine starts on a
  // frame boundary.
  Samples out(static_cast<std::size_t>(static_cast<long>(silence * rate) * channels), 0);
  const Samples sine = Sine(rate, channels, tone, freq, amplitude);
  out.insert(out.end(), sine.begin(), sine.end());
  return out;
}

Samples Ramp(int /*rate*/, long frames) {
  Samples out(static_cast<std::size_t>(2 * frames));
  for (long i = 0; i < frames; ++i) {
    // The modulo keeps the value within 16 bits. Frame 30000 is 0 again, so a value identifies a
    // frame only within a span of 30000.
    out[2 * i] = static_cast<std::int16_t>(i % 30000);
    out[2 * i + 1] = static_cast<std::int16_t>(-(i % 30000));
  }
  return out;
}

namespace {

// Low byte first whatever the host's byte order, as WAV and the raw CD image need.
void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// An encoder that is not installed also gives a non-zero status. The throw leaves Fixture before
// its rename, so a failed output is never cached.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("fixture command failed: " + command);
}

}  // namespace

void WriteWav(const std::string& path, int rate, int channels, const Samples& samples) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
  // then the samples. Two seconds of 44100 Hz stereo give 352800 data bytes and 352836 here.
  Put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data_bytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
}

std::string FixtureDir() {
  const fs::path dir = fs::path(BASS_FIXTURE_DIR);
  fs::create_directories(dir);
  return dir.string();
}

std::string Fixture(const std::string& name, const std::function<void(const std::string& path)>& make) {
  const fs::path path = fs::path(FixtureDir()) / name;
  if (fs::exists(path)) return path.string();
  // Made under a name of this process first: another test process may be
  // making the same file, and neither may see the other's half.
  const fs::path temporary = fs::path(FixtureDir()) / (".tmp." + std::to_string(::getpid()) + "." + name);
  // The callback must have closed its file on return, since the rename publishes it at once.
  make(temporary.string());
  fs::rename(temporary, path);
  return path.string();
}

std::string Mp3From(const std::string& wav, const std::string& name, const std::string& options) {
  // The paths are quoted for the shell but the options are not, so several flags can be passed in
  // one string.
  return Fixture(name, [&](const std::string& path) { Run("lame --quiet " + options + " '" + wav + "' '" + path + "'"); });
}

std::string Mp2From(const std::string& wav, const std::string& name, const std::string& options) {
  return Fixture(name, [&](const std::string& path) { Run("twolame --quiet " + options + " '" + wav + "' '" + path + "'"); });
}

std::string OggFrom(const std::string& wav, const std::string& name, const std::string& options) {
  return Fixture(name, [&](const std::string& path) { Run("oggenc -Q " + options + " -o '" + path + "' '" + wav + "'"); });
}

std::string ModuleFixture() {
  return Fixture("tone.mod", [](const std::string& path) {
    ModuleWriter module("vantrel tone", 4);
    std::string sine;  // 64 cycles of 16 samples
    for (int i = 0; i < 1024; ++i)
      sine.push_back(static_cast<char>(static_cast<std::int8_t>(std::nearbyint(100.0 * std::sin(2.0 * std::numbers::pi * i / 16.0)))));
    const int sample = module.AddSample("sine", sine);
    const int pattern = module.AddPattern();
    module.SetCell(pattern, 0, 0, {sample, 214});
    module.SetCell(pattern, 0, 1, {sample, 214});
    // Row 15 still plays in full, giving the 16 rows that kModuleSeconds counts.
    module.SetCell(pattern, 15, 3, {0, 0, 0xD, 0});  // pattern break: the song ends after row 15
    module.PlayInOrder({pattern});
    module.Write(path);
  });
}

std::string CdImageFixture() {
  const std::string dir = FixtureDir();
  const std::string bin = Fixture("cd-audio-data.bin", [](const std::string& path) {
    Samples track1 = Sine(44100, 2, 2.0, 1000.0, 0.5);  // 150 sectors
    // 150 sectors: the data track's 2 s pregap must fit in the track before it.
    Samples track2 = Sine(44100, 2, 2.0, 500.0, 0.5);
    std::ofstream out(path, std::ios::binary);
    for (const Samples* t : {&track1, &track2})
      for (std::int16_t s : *t) Put16(out, static_cast<std::uint16_t>(s));
    const std::string data_sector(2352, '\0');
    for (int i = 0; i < 75; ++i) out << data_sector;
  });
  // The INDEX times are offsets into the .bin at 75 sectors a second, so they must change along
  // with the track lengths above.
  return Fixture("cd-audio-data.cue", [&bin](const std::string& path) {
    std::ofstream(path) << "FILE \"" << fs::path(bin).filename().string() << "\" BINARY\n"
                        << "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                        << "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n"
                        << "  TRACK 03 MODE1/2352\n    INDEX 01 00:04:00\n";
  });
}

std::string CdImageFromTrack3Fixture() {
  // libcdio reads the .bin named like the .cue.
  const std::string source = fs::path(CdImageFixture()).replace_extension(".bin").string();
  const std::string bin = Fixture("cd-from-track-3.bin", [&source](const std::string& path) {
    // Overwriting lets the copy succeed over a temporary file left by an interrupted run with the
    // same process number.
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
  });
  return Fixture("cd-from-track-3.cue", [&bin](const std::string& path) {
    std::ofstream(path) << "FILE \"" << fs::path(bin).filename().string() << "\" BINARY\n"
                        << "  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n"
                        << "  TRACK 04 AUDIO\n    INDEX 01 00:02:00\n"
                        << "  TRACK 05 MODE1/2352\n    INDEX 01 00:04:00\n";
  });
}

}  // namespace vantrel::bass_test
