// The deck's displays on its paint boxes: the time windows in both skin
// formats, and what each display-timer tick draws.
#include <gtest/gtest.h>

#include "app/DeckDisplayCore.h"
#include "common/SliderControls.h"
#include "support/SkinnedWindows.h"

namespace vantrel {
namespace {

using namespace testing_windows;

// Drives a deck form built by SkinnedWindows and reads the result back from its paint boxes. A
// test sets fields of the shared audio and skin state, then either calls a draw method directly or
// fires Timer1, and compares the image-list frames or text found on the canvas. State carries over
// between the steps of one test, so later expectations depend on the earlier ticks and clicks.
class DeckDisplays : public testing::Test {
 protected:
  // Number-font frames drawn at cells x0, x0 + step, ... of a window.
  std::vector<int> Digits(PaintBox& window, int cells, int step, const std::vector<int>& xs = {}) {
    // With xs empty the cells lie step pixels apart; otherwise step is ignored and xs needs at
    // least as many entries as cells.
    std::vector<int> frames;
    for (int i = 0; i < cells; ++i)
      frames.push_back(FrameAt(window.Canvas(), xs.empty() ? i * step : xs[i], 0, deck.NumbersImageList));
    return frames;
  }

  SkinnedWindows w;
  // These references are bound from w, so w has to stay declared above them: members are
  // initialized in declaration order.
  TDeckForm& deck = *w.deck;
  SkinState& skin = w.Skin();
  QuillmarkAudioApi& audio = w.Audio();
};

// Frame numbers in the number font beyond the digits 0 to 9. An elapsed time has the blank frame
// in its sign cell, a remaining time the minus.
constexpr int kBlank = 10, kMinus = 11, kColon = 13;

TEST_F(DeckDisplays, OwnFormatTimeTotalAndStatus) {
  audio.PositionH = 1;
  audio.PositionS = 5;
  audio.LengthSeconds = 3600 + 2 * 60 + 3;
  deck.StatusText = "Playing";
  // One call paints the time, the total and the status. The hour of the position and of the 3723 s
  // length is dropped, leaving 00:05 and 02:03.
  deck.DrawSongTimeText(0);
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 6, 8), (std::vector<int>{kBlank, 0, 0, kColon, 0, 5}));
  EXPECT_EQ(Digits(*deck.SongTotalTimeWindow, 6, 8), (std::vector<int>{kBlank, 0, 2, kColon, 0, 3}));
  EXPECT_EQ(TextIn(*deck.PlayerStatusWindow, deck.FontSmallImageList, 7), "Playing");

  // The hour must be cleared: at 3610 s the position would lie past the 200 s length and the
  // remaining time would be zero. Now 200 - 10 = 190 s gives -03:10.
  audio.PositionH = 0;
  audio.PositionS = 10;
  audio.LengthSeconds = 200;
  deck.DrawSongTimeText(1);
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 6, 8), (std::vector<int>{kMinus, 0, 3, kColon, 1, 0}));
}

TEST_F(DeckDisplays, WinampTimeSkipsTheColonAndBlinksWithBlanks) {
  skin.CurrentSkinType = stWinampSkin;
  Fill(deck.NumbersImageList, 9, 13, 12, 99);
  deck.SongCurrectPlayingTimeWindow->resize(75, 13);
  // All 65 seconds sit in the seconds field, yet 01:05 is drawn: the position is added up to a
  // total before it is split again.
  audio.PositionS = 65;
  audio.LengthSeconds = 200;
  deck.DrawSongTimeText(0);
  // Drawn digits take 9 + 3 pixels; the colon gives back 3 and draws nothing.
  const std::vector<int> xs = {0, 12, 24, 42, 54};
  // The sign and two digits start at 0, 12 and 24, which leaves the pen at 36. The colon moves it
  // by 9 - 3 = 6, so the next digits start at 42 and 54.
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 5, 0, xs), (std::vector<int>{kBlank, 0, 1, 0, 5}));
  EXPECT_EQ(deck.SongTotalTimeWindow->Canvas().Pixel(0, 0), kNewBitmapFill) << "no total time on Winamp skins";

  // Paused: the blank phase draws blank cells where the digits were.
  deck.PausePressed = 1;
  // Phase 0 is the blank half of the blink. The first draw flips it, which is why the same call
  // shows the digits the second time.
  deck.PauseBlinkPhase = 0;
  deck.DrawSongTimeText(0);
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 5, 0, xs),
            (std::vector<int>{kBlank, kBlank, kBlank, kBlank, kBlank}));
  deck.DrawSongTimeText(0);
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 5, 0, xs), (std::vector<int>{kBlank, 0, 1, 0, 5}));
}

TEST_F(DeckDisplays, TickScrollsTheTextsAndDrawsTheTime) {
  deck.ScrollTextEnabled = 1;
  deck.ArtistScroller.Text = "abc";
  deck.TitleScroller.Text = "xyz";
  audio.PositionS = 7;
  audio.LengthSeconds = 60;
  Tick(deck.Timer1);
  // Marquee: the text enters at the right edge.
  EXPECT_EQ(TextIn(*deck.SongArtistWindow, deck.FontSmallImageList, 24), std::string(23, ' ') + "a");
  EXPECT_EQ(TextIn(*deck.SongTitleWindow, deck.FontSmallImageList, 24), std::string(23, ' ') + "x");
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 6, 8), (std::vector<int>{kBlank, 0, 0, kColon, 0, 7}));
  // Each tick asks the back end once for the position and once for the CPU load.
  EXPECT_EQ(w.calls.Count("UpdatePosition"), 1);
  EXPECT_EQ(w.calls.Count("GetCPU"), 1);

  // Held scrollers (a slider read-out is shown) leave both windows alone.
  deck.ScrollTextEnabled = 0;
  // The artist window must keep the picture of the first tick; another scroll step would have
  // moved the "a" off the last cell.
  Tick(deck.Timer1);
  EXPECT_EQ(TextIn(*deck.SongArtistWindow, deck.FontSmallImageList, 24), std::string(23, ' ') + "a");
}

TEST_F(DeckDisplays, TickMovesTheKnobToThePositionUnlessHeld) {
  // Stands in for the back end: the tick calls this before it places the knob, so the new
  // percentage counts in the same tick.
  audio.APIUpdatePosition.Bind([this] { audio.PositionPercent = 50; });
  Tick(deck.Timer1);
  EXPECT_EQ(skin.PosBarSlider.Value, 50);
  EXPECT_EQ(deck.PosBarButton->x(), 58 + 79);
  EXPECT_EQ(deck.PosBarButton->toolTip(), "50");

  // While the user holds the knob, the reported 90 must not pull it away; it stays where 50 put
  // it.
  audio.PositionDragging = 1;
  audio.APIUpdatePosition.Bind([this] { audio.PositionPercent = 90; });
  Tick(deck.Timer1);
  EXPECT_EQ(deck.PosBarButton->x(), 58 + 79);
}

TEST_F(DeckDisplays, NewFileShowsRatesAndChannels) {
  // A one-time signal: the tick that sees it refreshes the rates and channel lights and sets it
  // back to 0.
  audio.NewFileLoaded = 1;
  audio.SampleRate = 44100;
  audio.BitRate = 128;
  audio.Channels = 2;
  Tick(deck.Timer1);
  EXPECT_EQ(audio.NewFileLoaded, 0);
  EXPECT_EQ(deck.KbpsText, "128");
  EXPECT_EQ(deck.KhzText, "44100");
  EXPECT_EQ(Digits(*deck.KbpsTextWindow, 3, 8), (std::vector<int>{1, 2, 8}));
  EXPECT_EQ(Digits(*deck.KhzTextWindow, 5, 8), (std::vector<int>{4, 4, 1, 0, 0}));
  EXPECT_EQ(FrameShown(*deck.MonoButton, deck.MonoStereoButtonImageList), 3);
  EXPECT_EQ(FrameShown(*deck.StereoButton, deck.MonoStereoButtonImageList), 0);

  audio.Channels = 1;
  // Called directly, the refresh needs no NewFileLoaded flag. The lights follow MonoStereoFrames:
  // 2 and 1 for one channel, 3 and 0 for two.
  deck.UpdateTextWindows();
  EXPECT_EQ(FrameShown(*deck.MonoButton, deck.MonoStereoButtonImageList), 2);
  EXPECT_EQ(FrameShown(*deck.StereoButton, deck.MonoStereoButtonImageList), 1);
}

TEST_F(DeckDisplays, WinampKhzShowsWhatItsWindowHolds) {
  skin.CurrentSkinType = stWinampSkin;
  Fill(deck.FontSmallImageList, 5, 6, 93, 98);
  // Ten pixels hold two glyphs of five, so 44100 is cut after its second digit.
  deck.KhzTextWindow->resize(10, 6);
  audio.SampleRate = 44100;
  deck.UpdateTextWindows();
  // Winamp glyphs: digits from 31 on; the two cells that fit show 4 and 4.
  EXPECT_EQ(FrameAt(deck.KhzTextWindow->Canvas(), 0, 0, deck.FontSmallImageList), 31 + 4);
  EXPECT_EQ(FrameAt(deck.KhzTextWindow->Canvas(), 5, 0, deck.FontSmallImageList), 31 + 4);
}

TEST_F(DeckDisplays, StoppedLightsRunTheirPatternAndPlayingStopsIt) {
  audio.PlayerState = stStopped;
  deck.FileTypeEffectStep = 0;
  std::vector<int> mp3, cd;
  for (int tick = 0; tick < 8; ++tick) {
    // A tick draws the current step and then advances it, so the first frames belong to step 0 and
    // eight ticks lead back to it.
    Tick(deck.Timer1);
    mp3.push_back(FrameShown(*deck.MP3Button, deck.MP3MODCDImageList));
    cd.push_back(FrameShown(*deck.CDButton, deck.MP3MODCDImageList));
  }
  EXPECT_EQ(mp3, (std::vector<int>{0, 2, 2, 2, 0, 2, 0, 2}));
  EXPECT_EQ(cd, (std::vector<int>{8, 8, 8, 10, 8, 10, 8, 10}));
  EXPECT_EQ(deck.FileTypeEffectStep, 0);

  audio.PlayerState = stPlaying;
  // A stopped tick would have moved the step to 1; staying at 0 shows that the pattern rests
  // during play.
  Tick(deck.Timer1);
  EXPECT_EQ(deck.FileTypeEffectStep, 0);
}

TEST_F(DeckDisplays, ModuleClockCountsWhilePlaying) {
  audio.AudioFileType = ftMusicModule;
  audio.PlayerState = stPlaying;
  w.Fakes().clock->Set(10'000'000'000LL);  // far past what 32 bits of milliseconds hold
  // The tick adds the time since PlayStartTime, 1000 + 400 = 1400 ms, and moves the start to now.
  // Without that move the next tick would count the same 400 ms again.
  audio.PlayStartTime = 10'000'000'000LL - 400;
  audio.MusicPositionMs = 1000;
  Tick(deck.Timer1);
  EXPECT_EQ(audio.MusicPositionMs, 1400);
  EXPECT_EQ(audio.PlayStartTime, 10'000'000'000LL);

  audio.PlayerState = stPaused;
  // The clock runs on during the pause, but the position must not take up the 400 ms.
  w.Fakes().clock->Advance(400);
  Tick(deck.Timer1);
  EXPECT_EQ(audio.MusicPositionMs, 1400);
}

TEST_F(DeckDisplays, ClicksSwitchTheModes) {
  skin.ArtistScrollSettings.Mode = 0;
  // A position other than 0 is needed to see that the mode click restarts the scroll.
  deck.ArtistScroller.Pos = 5;
  Click(*deck.SongArtistWindow);
  EXPECT_EQ(skin.ArtistScrollSettings.Mode, 1);
  EXPECT_EQ(deck.ArtistScroller.Pos, 0);
  Click(*deck.SongArtistWindow);
  EXPECT_EQ(skin.ArtistScrollSettings.Mode, 0);

  Click(*deck.SongTitleWindow);
  EXPECT_EQ(skin.TitleScrollSettings.Mode, 1);

  ASSERT_EQ(deck.TimeDisplayMode, 0);
  Click(*deck.SongCurrectPlayingTimeWindow);
  EXPECT_EQ(deck.TimeDisplayMode, 1);
  audio.PositionS = 10;
  audio.LengthSeconds = 200;
  // The click only changes the stored mode here; the tick then draws with it, and 200 - 10 s
  // appears as -03:10.
  Tick(deck.Timer1);
  EXPECT_EQ(Digits(*deck.SongCurrectPlayingTimeWindow, 6, 8), (std::vector<int>{kMinus, 0, 3, kColon, 1, 0}));
}

}  // namespace
}  // namespace vantrel
