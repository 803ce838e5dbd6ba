// What the deck's displays show, apart from drawing: the time texts of the
// time windows (with the pause blink), the file-type lights' animation while
// stopped, and the mono/stereo lights. Qt-free; the deck draws the results.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantrel {

struct QuillmarkAudioApi;

// TimeDisplayMode values.
enum TimeDisplayModeEnum : std::uint8_t { tmElapsed = 0, tmRemaining = 1 };

struct SongTimeTexts {
  std::string TimeText;       // sign + "mm:ss", or "+  :  " in the blank phase of a pause
  std::string TotalTimeText;  // "+" + "mm:ss" of the length
  bool ShowBlank = false;     // a pause draws its blanks (the Winamp digits need to be told)
};

// The texts of the time windows from the position of the last display tick
// (PositionH, PositionM, PositionS) and LengthSeconds; also sets LengthH,
// LengthM, LengthS, TimeText and TotalTimeText of the player state. Mode 1
// counts down to the end, every other mode counts up. A position past the
// length shows as the length. Hours are not shown: 1:05:30 reads 05:30.
// While paused (pausePressed 1) pauseBlinkPhase flips on every call and the
// digits give way to "+  :  " whenever it is 1.
SongTimeTexts MakeSongTimeTexts(QuillmarkAudioApi& audio, std::uint8_t mode, std::uint8_t pausePressed,
                                std::uint8_t& pauseBlinkPhase);

// Frames of MP3MODCDImageList for the MP3, MOD and CD lights at one step
// (0..7) of the animation that runs while the player is stopped: a sweep
// from MP3 to CD, then two flashes of all three. Steps outside 0..7 count
// as step 0.
std::array<std::int32_t, 3> FileTypeEffectFrames(std::int32_t step);
// The step after step: 0..7 round.
std::int32_t NextFileTypeEffectStep(std::int32_t step);

// Frames of MonoStereoButtonImageList for MonoButton and StereoButton by
// channel count; false for a count that leaves both lights as they are.
bool MonoStereoFrames(std::int32_t channels, std::int32_t& monoFrame, std::int32_t& stereoFrame);

// The processor load as the preferences dialog shows it: fixed-point with
// five significant digits and five digits after the point ("12.34600").
std::string CPUUsageText(long double load);

// The next scroll or time mode of a click: 0 and 1 alternate.
std::uint8_t NextDisplayMode(std::uint8_t mode);

// Characters of a skin font that fit in a window width; 0 while no font is loaded.
std::int32_t VisibleCharsOf(std::int32_t windowWidth, std::int32_t fontWidth);

}  // namespace vantrel
