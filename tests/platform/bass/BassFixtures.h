// Sound files for the audio library's tests, made at test time: generated
// WAV tones and noise, MP3 and Ogg Vorbis encoded from them with lame and
// oggenc, a small module written byte by byte, and a .cue/.bin CD image.
// Files are cached under the build tree (written to a temporary name and
// renamed, so test processes running at once never see half a file).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::bass_test {

// Interleaved 16-bit samples.
using Samples = std::vector<std::int16_t>;

// `seconds` of a sine of `freq` Hz at `amplitude` (1.0 = 32767), for
// channels 1 or 2 (both sides alike).
Samples Sine(int rate, int channels, double seconds, double freq, double amplitude);
// Silence for `silence` seconds, then the sine for `tone` seconds.
Samples SilenceThenSine(int rate, int channels, double silence, double tone, double freq, double amplitude);
// A sample per frame that counts up (left) and down (right): each frame is
// recognisable, for exact position checks.
Samples Ramp(int rate, long frames);

void WriteWav(const std::string& path, int rate, int channels, const Samples& samples);

// The folder the fixtures are cached in.
std::string FixtureDir();
// The path of fixture `name`, made by `make(path)` when it does not exist yet.
std::string Fixture(const std::string& name, const std::function<void(const std::string& path)>& make);

// The file encoded from a WAV fixture with `lame --quiet <options>` or
// `oggenc -Q <options>`.
std::string Mp3From(const std::string& wav, const std::string& name, const std::string& options = "-b 192");
// MPEG layer 2, with `twolame --quiet <options>`.
std::string Mp2From(const std::string& wav, const std::string& name, const std::string& options = "-b 192");
std::string OggFrom(const std::string& wav, const std::string& name, const std::string& options = "-q 6");

// A four-channel ProTracker module: one looped sine sample of 16 samples a
// cycle, played at period 214 on channels 1 and 2 (left and right) for 16
// rows at speed 6, tempo 125 (1.92 s). Its tone: 7093789.2 / 428 / 16 Hz.
std::string ModuleFixture();
constexpr double kModuleToneHz = 7093789.2 / 428.0 / 16.0;
constexpr double kModuleSeconds = 16 * 6 * 0.02;

// A CD image: track 1 audio, 2 s of a 1 kHz sine at half scale; track 2
// audio, 2 s of a 500 Hz sine; track 3 a 1 s data track. Returns the .cue
// path.
std::string CdImageFixture();
// The same image numbered from track 3 (tracks 3 and 4 audio, 5 data), as a
// disc whose first track is not 1. Returns the .cue path.
std::string CdImageFromTrack3Fixture();

}  // namespace vantrel::bass_test
