/*
 * Turns a play request into a row number, stores it in the model, then opens and starts that
 * entry. The row comes from the current index or the selection, and with shuffle from ShuffleDraw.
 * The audio front end takes its input from fields, so each field is written before the call that
 * goes with it.
 */
#include "playlist/PlayRequests.h"

#include "audio/QuillmarkAudioApi.h"
#include "common/PlaylistEntry.h"
#include "common/SkinState.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {

PlayRequests::PlayRequests(PlaylistModel& playlist, QuillmarkAudioApi& audio, const SkinState& skin,
                           std::mt19937& random, PlayRequestView& view)
    : playlist_(playlist), audio_(audio), skin_(skin), random_(random), view_(view) {}

// A uniform pick among the entries other than the current one; with one entry
// or none there is nothing to draw from.
std::int32_t PlayRequests::ShuffleDraw(std::int32_t current, std::int32_t count) {
  if (count <= 1) return 0;
  if (current < 0 || current >= count) {
    return std::uniform_int_distribution<std::int32_t>(0, count - 1)(random_);
  }
  const std::int32_t r = std::uniform_int_distribution<std::int32_t>(0, count - 2)(random_);
  // Drawing from one value fewer and stepping over the current row keeps the odds equal: with 5
  // entries and current 2, draws 0 and 1 stand, while 2 and 3 become 3 and 4.
  return r >= current ? r + 1 : r;
}

void PlayRequests::PlayPlayListSong(PlaySongModeEnum mode) {
  std::int32_t i = playlist_.PlaylistCurrentIndex();
  const std::int32_t n = playlist_.PlaylistEntryCount();
  bool stopAtEnd = false;

  switch (mode) {
    case psPrevious:
      i = i - 1;
      if (i < 0 || i > n - 1) i = n - 1;
      break;
    case psFirstSelected:
      i = playlist_.GetFirstSelection();
      if (i > n - 1) i = 0;
      break;
    case psResume:
      if (i > n - 1) i = 0;
      break;
    case psNext:
      if (skin_.ShuffleOn == 1) {
        i = ShuffleDraw(i, n);
      } else {
        i = i + 1;
      }
      // Reached by stepping past the last row, or on an empty list. A shuffle draw over a filled
      // list stays within it, so shuffle does not stop here.
      if (i > n - 1) {
        i = 0;
        if (skin_.RepeatOn == 0) {
          stopAtEnd = true;
          view_.SetStatusText("Stopped");
        }
      }
      break;
    case psSelected: i = playlist_.GetFirstSelection(); break;
  }
  // The model clamps its own copy, but i keeps the raw value, hence the range checks below before
  // Entry(i), which does not check.
  playlist_.SetPlaylistCurrentIndex(i);

  if (i <= -1) return;
  view_.RepaintPlaylist();
  if (n <= 0 || i >= n) return;

  if (mode == psResume) {
    audio_.APIResume();
    return;
  }

  audio_.APIResume();
  audio_.APIStop();
  const std::string& entry = playlist_.Entry(i);
  audio_.CurrentPlaylistEntry = entry;
  view_.SetPlaylistCaret(i);

  if (skin_.CurrentSkinType == 0) {
    view_.SetArtistScrollerText(GetSongArtistFromPLEntry(entry));
    view_.SetTitleScrollerText(GetSongTitleFromPLEntry(entry));
  } else if (skin_.CurrentSkinType == 1) {
    view_.SetArtistScrollerText(std::to_string(i + 1) + "." + GetSongArtistFromPLEntry(entry));
  }
  view_.ResetScrollerPositions();

  // Read once before the equalizer is switched off, so it is switched on again after opening only
  // if it was on.
  const bool eqOn = audio_.EQEnabled == 1;
  if (eqOn) audio_.APIDisableEQ();
  audio_.APIOpenFile();
  if (eqOn) audio_.APIEnableEQ();

  // Placeholders until the display timer shows the opened file's own values.
  view_.SetKbpsKhzTexts("128", "44");
  view_.DisplayFileType();

  audio_.PositionPercent = 0;
  audio_.APISeek();
  audio_.APIStop();
  view_.SetPositionBar(audio_.PositionPercent);

  // At the end of the list without repeat: the first entry is loaded, stopped, at 0.
  if (stopAtEnd) return;

  audio_.Balance = skin_.BalanceSlider.Value;
  audio_.APISetBalance();
  audio_.Volume = skin_.VolumeSlider.Value;
  audio_.APISetVolume();
  audio_.APIPlay();
}

}  // namespace vantrel
