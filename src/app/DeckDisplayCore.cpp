/*
 * Works out what the deck's displays should show, as texts and image frame numbers, without
 * drawing anything. State that lasts between calls, such as the animation step and the blink
 * phase, is kept by the caller and passed in. Only the song time function touches the audio
 * object, reading its position and length and writing the finished texts back.
 */
#include "app/DeckDisplayCore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "audio/QuillmarkAudioApi.h"

namespace vantrel {
namespace {

// "%.2d:%.2d": at least two digits each.
std::string MinutesSeconds(std::int32_t m, std::int32_t s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2d:%.2d", static_cast<int>(m), static_cast<int>(s));
  return text;
}

constexpr std::int32_t kMP3Off = 0, kMP3On = 2, kMODOff = 4, kMODOn = 6, kCDOff = 8, kCDOn = 10;

}  // namespace

// Each call while pausePressed is 1 flips pauseBlinkPhase, so the blink runs at the rate of the
// calls and the caller must keep the variable between them.
SongTimeTexts MakeSongTimeTexts(QuillmarkAudioApi& audio, std::uint8_t mode, std::uint8_t pausePressed,
                                std::uint8_t& pauseBlinkPhase) {
  std::int64_t position = 0;
  HMSToSeconds(audio.PositionH, audio.PositionM, audio.PositionS, position);
  // A length the back end could not measure (a data track) counts as none.
  const std::int64_t length = std::max<std::int64_t>(audio.LengthSeconds, 0);
  // Keeps the remaining time from going negative: position 203 in a 200 second song counts as 200.
  // With length 0 the position is held at 0.
  position = std::clamp<std::int64_t>(position, 0, length);

  const bool remaining = mode == tmRemaining;
  // With length 200 and position 75, the remaining mode shows 125 seconds as "-02:05", the other
  // "+01:15".
  const std::int64_t shown = remaining ? length - position : position;

  std::int32_t h = 0, m = 0, s = 0;
  SecondsToHMS(h, m, s, shown);
  SongTimeTexts texts;
  texts.TimeText = std::string(remaining ? "-" : "+") + MinutesSeconds(m, s);

  // Refills the audio object's length fields, which the next line reads.
  SecondsToHMS(audio.LengthH, audio.LengthM, audio.LengthS, length);
  texts.TotalTimeText = "+" + MinutesSeconds(audio.LengthM, audio.LengthS);

  if (pausePressed == 1) {
    texts.ShowBlank = true;
    pauseBlinkPhase = static_cast<std::uint8_t>(1 - pauseBlinkPhase);
    if (pauseBlinkPhase == 1) texts.TimeText = "+  :  ";
  }
  // Stored after the blink step, so the audio object holds the blanked text too.
  audio.TimeText = texts.TimeText;
  audio.TotalTimeText = texts.TotalTimeText;
  return texts;
}

std::array<std::int32_t, 3> FileTypeEffectFrames(std::int32_t step) {
  // Which lights are on at each step: MP3, MOD, CD.
  static constexpr bool kLit[8][3] = {{false, false, false}, {true, false, false}, {true, true, false},
                                      {true, true, true},    {false, false, false}, {true, true, true},
                                      {false, false, false}, {true, true, true}};
  // A step outside 0 to 7 falls back to step 0, all lights off, and never reads past the table.
  // Step 2 gives frames 2, 6 and 8.
  const bool* lit = kLit[(step >= 0 && step <= 7) ? step : 0];
  return {lit[0] ? kMP3On : kMP3Off, lit[1] ? kMODOn : kMODOff, lit[2] ? kCDOn : kCDOff};
}

std::int32_t NextFileTypeEffectStep(std::int32_t step) { return (step >= 0 && step < 7) ? step + 1 : 0; }

// For other channel counts it returns false and leaves both frames as they were.
bool MonoStereoFrames(std::int32_t channels, std::int32_t& monoFrame, std::int32_t& stereoFrame) {
  if (channels == 1) {
    monoFrame = 2;
    stereoFrame = 1;
    return true;
  }
  if (channels == 2) {
    monoFrame = 3;
    stereoFrame = 0;
    return true;
  }
  return false;
}

std::string CPUUsageText(long double load) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5Lg", load);
  // Too large for five digits before the point: written out in full.
  if (std::string_view(text).find_first_of("eE") != std::string_view::npos) {
    // Values under 0.0001 also come here, as %Lg turns to an exponent for them: 0.00002 prints as
    // 0.00002.
    std::snprintf(text, sizeof text, "%.5Lf", load);
    return text;
  }
  // Five significant digits, then at most five after the point: 0.042323 shows as 0.04232.
  std::snprintf(text, sizeof text, "%.5Lf", std::strtold(text, nullptr));
  return text;
}

std::uint8_t NextDisplayMode(std::uint8_t mode) { return mode >= 1 ? 0 : 1; }

// Counts whole characters only: 48 pixels at width 5 hold 9. A width of 0 or less gives 0 instead
// of dividing by it.
std::int32_t VisibleCharsOf(std::int32_t windowWidth, std::int32_t fontWidth) {
  return fontWidth > 0 ? windowWidth / fontWidth : 0;
}

}  // namespace vantrel
