// Play requests: every song the player plays is chosen here. The deck's
// transport buttons, its end-of-song timer and the playlist's double click
// and Enter key all end in PlayPlayListSong, which moves the current index by
// the request, applies shuffle and repeat, and drives the audio front end's
// operations in a fixed order to open and start the chosen entry.
//
// The current index is the playlist model's (always -1 or a valid row) and
// the entry count is the model's count. Qt-free apart from the model; the
// deck's texts and pictures are reached through PlayRequestView. Main thread
// only.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace vantrel {

class PlaylistModel;
struct QuillmarkAudioApi;
struct SkinState;

enum PlaySongModeEnum : std::uint8_t {
  psPrevious = 0,       // the entry before the current one, wrapping to the last
  psFirstSelected = 1,  // the first selected entry (deck Play when not paused)
  psResume = 2,         // resume the paused song; nothing is opened
  psNext = 3,           // the next entry, or a random one with shuffle; repeat decides at the end
  psSelected = 4,       // the first selected entry (double click and Enter in the list)
};

// What a play request shows on the deck and the playlist window.
class PlayRequestView {
 public:
  virtual ~PlayRequestView() = default;
  // The list redraws, so that the current-row colour follows the index.
  virtual void RepaintPlaylist() = 0;
  // The list's caret (focus) row; the selection is not changed.
  virtual void SetPlaylistCaret(std::int32_t index) = 0;
  // TDeckForm.StatusText (set, not drawn).
  virtual void SetStatusText(const std::string& text) = 0;
  // The texts of TDeckForm.ArtistScroller and TDeckForm.TitleScroller.
  virtual void SetArtistScrollerText(const std::string& text) = 0;
  virtual void SetTitleScrollerText(const std::string& text) = 0;
  // Both scrollers start again from their first character.
  virtual void ResetScrollerPositions() = 0;
  // TDeckForm.KbpsText and TDeckForm.KhzText.
  virtual void SetKbpsKhzTexts(const std::string& kbps, const std::string& khz) = 0;
  // TDeckForm.DisplayFileType: the file-type light of AudioFileType.
  virtual void DisplayFileType() = 0;
  // The deck's position bar knob and track for value (0..100).
  virtual void SetPositionBar(std::int32_t value) = 0;
};

// Called by the deck's transport; the playlist window's PlayPlayListSong.
class PlaySongRequester {
 public:
  virtual ~PlaySongRequester() = default;
  virtual void PlayPlayListSong(PlaySongModeEnum mode) = 0;
};

class PlayRequests final : public PlaySongRequester {
 public:
  // random is the program's single generator (the shuffle draws from it).
  PlayRequests(PlaylistModel& playlist, QuillmarkAudioApi& audio, const SkinState& skin, std::mt19937& random,
               PlayRequestView& view);

  void PlayPlayListSong(PlaySongModeEnum mode) override;

 private:
  std::int32_t ShuffleDraw(std::int32_t current, std::int32_t count);

  PlaylistModel& playlist_;
  QuillmarkAudioApi& audio_;
  const SkinState& skin_;
  std::mt19937& random_;
  PlayRequestView& view_;
};

}  // namespace vantrel
