/*
 * Checks which audio operations a play request sets off, in what order and with which inputs, and
 * where it leaves the current entry. The Recorder binds itself to the operation slots of the audio
 * API and is also the view handed to PlayRequests, so audio calls and most view writes land in one
 * ordered log. A test fills the playlist, sets the selection, the current index or the skin's
 * switches, requests a mode through Play() and compares the log. The log runs on through a test,
 * so cases that share one clear it first. The random engine has a fixed seed, which makes the
 * shuffle draws repeatable.
 */
#include "playlist/PlayRequests.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

using Calls = std::vector<std::string>;

std::string Entry(int i) {
  return ";PL_SONGPATH_ID=/m/" + std::to_string(i) + ".mp3;PL_SONGARTIST_ID=Artist" + std::to_string(i) +
         ";PL_SONGTITLE_ID=Title" + std::to_string(i);
}

// Records every operation slot and every deck write, in one log, with the
// inputs each operation reads at the moment it is called.
class Recorder : public PlayRequestView {
 public:
  explicit Recorder(QuillmarkAudioApi& audio) : audio_(audio) {
    auto bind = [&](AudioOperation& op, std::string name, std::function<std::string()> detail = nullptr) {
      // Captures name and detail by value, because the slots are called long after this
      // constructor has returned. The detail runs at the call, so "Seek(0)" proves the position
      // was already 0 when the seek was asked for. The captured this ties the slots to this one
      // object.
      op.Bind([this, name, detail] { log.push_back(detail ? name + "(" + detail() + ")" : name); });
    };
    bind(audio.APIResume, "Resume");
    bind(audio.APIStop, "Stop");
    // Cuts the path out of Entry()'s text: the key before it takes 16 characters and "/m/1.mp3"
    // takes 8. This fits one-digit entries only; entry 12 would log "/m/12.mp".
    bind(audio.APIOpenFile, "Open", [this] { return audio_.CurrentPlaylistEntry.substr(16, 8); });
    bind(audio.APIDisableEQ, "DisableEQ");
    bind(audio.APIEnableEQ, "EnableEQ");
    bind(audio.APISeek, "Seek", [this] { return std::to_string(audio_.PositionPercent); });
    bind(audio.APISetBalance, "Balance", [this] { return std::to_string(audio_.Balance); });
    bind(audio.APISetVolume, "Volume", [this] { return std::to_string(audio_.Volume); });
    bind(audio.APIPlay, "Play");
    bind(audio.APIPause, "Pause");
  }

  void RepaintPlaylist() override { log.push_back("repaint"); }
  void SetPlaylistCaret(std::int32_t index) override { log.push_back("caret " + std::to_string(index)); }
  void SetStatusText(const std::string& text) override { log.push_back("status " + text); }
  void SetArtistScrollerText(const std::string& text) override { artist = text; }
  void SetTitleScrollerText(const std::string& text) override { title = text; }
  void ResetScrollerPositions() override { log.push_back("scrollers 0"); }
  void SetKbpsKhzTexts(const std::string& kbps, const std::string& khz) override {
    log.push_back("texts " + kbps + " " + khz);
  }
  void DisplayFileType() override { log.push_back("filetype"); }
  void SetPositionBar(std::int32_t value) override { log.push_back("posbar " + std::to_string(value)); }

  // Only the audio operations, in order.
  Calls Operations() const {
    Calls ops;
    for (const std::string& call : log) {
      // The first letter's case separates the two kinds of record: "Open(/m/1.mp3)" is kept and
      // "caret 1" dropped. New view records must therefore start in lower case, and new operations
      // in upper case.
      if (!call.empty() && call[0] >= 'A' && call[0] <= 'Z') ops.push_back(call);
    }
    return ops;
  }

  Calls log;
  std::string artist = "old artist", title = "old title";

 private:
  QuillmarkAudioApi& audio_;
};

class PlayRequestsTest : public ::testing::Test {
 protected:
  void Fill(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) entries.push_back(Entry(i));
    playlist_.Assign(std::move(entries));
  }
  void Play(PlaySongModeEnum mode) { requests_.PlayPlayListSong(mode); }
  std::int32_t Current() const { return playlist_.PlaylistCurrentIndex(); }
  // The operations of one play of entry i.
  static Calls PlayOf(int i) {
    // The second Stop follows the open and the seek. No equalizer operation is listed, so this
    // suits only plays with the equalizer off.
    return {"Resume", "Stop", "Open(/m/" + std::to_string(i) + ".mp3)", "Seek(0)", "Stop", "Balance(31)",
            "Volume(64)", "Play"};
  }
  static Calls OpenOnlyOf(int i) { return {"Resume", "Stop", "Open(/m/" + std::to_string(i) + ".mp3)", "Seek(0)", "Stop"}; }

  void SetUp() override {
    // Two different values, so that Balance(31) and Volume(64) show each slider reaching its own
    // operation.
    skin_.BalanceSlider.Value = 31;
    skin_.VolumeSlider.Value = 64;
  }

  // The order of these members is their order of construction: recorder_ binds the slots of
  // audio_, and requests_ is built from the five before it, so it must stay last.
  QuillmarkAudioApi audio_;
  SkinState skin_;
  PlaylistModel playlist_;
  std::mt19937 random_{42};
  Recorder recorder_{audio_};
  PlayRequests requests_{playlist_, audio_, skin_, random_, recorder_};
};

TEST_F(PlayRequestsTest, OnePlayDrivesTheOperationsInTheirOrder) {
  Fill(3);
  audio_.EQEnabled = 1;
  playlist_.SetSelected(1, true);
  Play(psSelected);
  EXPECT_EQ(recorder_.log, (Calls{"repaint", "Resume", "Stop", "caret 1", "scrollers 0", "DisableEQ", "Open(/m/1.mp3)",
                                  "EnableEQ", "texts 128 44", "filetype", "Seek(0)", "Stop", "posbar 0", "Balance(31)",
                                  "Volume(64)", "Play"}));
  EXPECT_EQ(audio_.CurrentPlaylistEntry, Entry(1));
  EXPECT_EQ(recorder_.artist, "Artist1");
  EXPECT_EQ(recorder_.title, "Title1");
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(playlist_.IsSelected(1)) << "the selection is left alone";
}

TEST_F(PlayRequestsTest, EqualizerOffOpensWithoutTouchingTheDSP) {
  Fill(2);
  Play(psNext);
  EXPECT_EQ(recorder_.Operations(), PlayOf(1));
}

// Each mode from each interesting place, shuffle off.
TEST_F(PlayRequestsTest, ModesAtTheEndsOfTheList) {
  struct Case {
    const char* name;
    int count;
    int current;
    std::vector<int> selected;
    std::uint8_t repeat;
    PlaySongModeEnum mode;
    int currentAfter;
    Calls operations;
  };
  // The last entry without repeat is a half play: the first entry becomes current and is opened,
  // but not played. Asking for a selected row when none is selected also gives up the current
  // entry, from 4 to -1, with no operation.
  const Case cases[] = {
      {"previous from the first wraps to the last", 4, 0, {}, 0, psPrevious, 3, PlayOf(3)},
      {"previous from the middle", 4, 2, {}, 0, psPrevious, 1, PlayOf(1)},
      {"previous with none current starts at the last", 4, -1, {}, 0, psPrevious, 3, PlayOf(3)},
      {"previous on an empty list", 0, 0, {}, 0, psPrevious, -1, {}},
      {"next from the start plays the second", 3, 0, {}, 0, psNext, 1, PlayOf(1)},
      {"next with none current plays the first", 3, -1, {}, 0, psNext, 0, PlayOf(0)},
      {"next on the last with repeat plays the first", 3, 2, {}, 1, psNext, 0, PlayOf(0)},
      {"repeat counts as on when not 0", 3, 2, {}, 5, psNext, 0, PlayOf(0)},
      {"next on the last without repeat stops at the first", 3, 2, {}, 0, psNext, 0, OpenOnlyOf(0)},
      {"next on an empty list", 0, 0, {}, 0, psNext, -1, {}},
      {"first selected plays the smallest selected row", 8, 0, {5, 2, 7}, 0, psFirstSelected, 2, PlayOf(2)},
      {"first selected with nothing selected", 8, 4, {}, 0, psFirstSelected, -1, {}},
      {"selected with nothing selected", 8, 4, {}, 0, psSelected, -1, {}},
      {"selected plays the first selected row", 8, 0, {6}, 0, psSelected, 6, PlayOf(6)},
      {"resume only resumes", 3, 1, {}, 0, psResume, 1, {"Resume"}},
      {"resume with none current does nothing", 3, -1, {}, 0, psResume, -1, {}},
      {"resume on an empty list does nothing", 0, 0, {}, 0, psResume, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.count);
    for (int row : c.selected) playlist_.SetSelected(row, true);
    playlist_.SetPlaylistCurrentIndex(c.current);
    skin_.RepeatOn = c.repeat;
    // Cleared after the setup, so only what the request itself causes is compared.
    recorder_.log.clear();
    Play(c.mode);
    EXPECT_EQ(Current(), c.currentAfter);
    EXPECT_EQ(recorder_.Operations(), c.operations);
  }
}

TEST_F(PlayRequestsTest, StopAtTheEndSetsTheStatusAndLeavesTheFirstEntryAtZero) {
  Fill(3);
  playlist_.SetPlaylistCurrentIndex(2);
  Play(psNext);
  ASSERT_FALSE(recorder_.log.empty());
  EXPECT_EQ(recorder_.log.front(), "status Stopped");
  // With the position bar as the last record, no balance, volume or play call can have followed
  // the open.
  EXPECT_EQ(recorder_.log.back(), "posbar 0");
  EXPECT_EQ(audio_.CurrentPlaylistEntry, Entry(0));

  recorder_.log.clear();
  Fill(0);
  Play(psNext);
  EXPECT_EQ(recorder_.log, (Calls{"status Stopped", "repaint"})) << "an empty list: the status, then nothing";
}

TEST_F(PlayRequestsTest, ShuffleNeverRepeatsTheCurrentEntryAndReachesEveryOne) {
  skin_.ShuffleOn = 1;
  // With two entries only one draw is allowed each time, so they must alternate; ten give the draw
  // a real choice.
  for (const int count : {2, 3, 10}) {
    Fill(count);
    std::set<int> reached;
    int previous = Current();
    for (int draw = 0; draw < 2000; ++draw) {
      Play(psNext);
      ASSERT_NE(Current(), previous) << count << " entries, draw " << draw;
      ASSERT_GE(Current(), 0);
      ASSERT_LT(Current(), count);
      reached.insert(Current());
      previous = Current();
    }
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(count));
  }
}

TEST_F(PlayRequestsTest, ShuffleWithOneEntryPlaysItAgainAndNeverStops) {
  skin_.ShuffleOn = 1;
  Fill(1);
  for (int i = 0; i < 3; ++i) {
    recorder_.log.clear();
    Play(psNext);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(recorder_.Operations(), PlayOf(0));
  }
  // Unlike RepeatOn, where 5 counts as on, a shuffle value of 2 is off, so the single entry is the
  // last one and the request stops.
  skin_.ShuffleOn = 2;  // only 1 counts as on
  recorder_.log.clear();
  Play(psNext);
  EXPECT_EQ(recorder_.log.front(), "status Stopped");
}

TEST_F(PlayRequestsTest, WinampSkinNumbersTheArtistAndKeepsTheTitle) {
  Fill(4);
  skin_.CurrentSkinType = 1;
  playlist_.SetSelected(2, true);
  Play(psSelected);
  // The number is the row plus one: row 2 gives "3.".
  EXPECT_EQ(recorder_.artist, "3.Artist2");
  EXPECT_EQ(recorder_.title, "old title");

  skin_.CurrentSkinType = 2;
  Play(psNext);
  EXPECT_EQ(recorder_.artist, "3.Artist2") << "another skin type changes neither text";
  // The entry did change to row 3, so the unchanged texts above are not due to a request that did
  // nothing.
  EXPECT_EQ(audio_.CurrentPlaylistEntry, Entry(3));
}

}  // namespace
}  // namespace vantrel
