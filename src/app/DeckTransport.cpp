// The deck's transport and the end of a song: the buttons and the
// end-of-song timer act through DeckTransport (DeckTransportCore.h), whose
// play requests are the playlist's PlayPlayListSong. This file is the glue to
// the deck's and the playlist window's controls.
#include <QListView>

#include "app/Deck.h"
#include "app/DeckTransportCore.h"
#include "app/PlayerContext.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "common/SliderControls.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "playlist/AddEntries.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayRequests.h"

namespace vantrel {

namespace {

// What the transport shows on the deck.
class TransportPictures final : public TransportView {
 public:
  TransportPictures(TDeckForm& deck, PlayerContext& context) : deck_(deck), context_(context) {}

  void ShowPlayPauseState(std::int32_t frame) override {
    if (deck_.PlayPauseStateImage) SetImageFromImageList(*deck_.PlayPauseStateImage, deck_.PlayPauseStateImageList, frame);
  }
  void DrawStatusText(const std::string& text) override {
    // Whatever the skin format: 7 cells of the small font at the window's corner.
    if (deck_.PlayerStatusWindow) {
      DrawSkinText(text, 7, 0, 0, deck_.FontSmallImageList, *deck_.PlayerStatusWindow, context_.skin.CurrentSkinType);
    }
  }
  void ShowTransmission(bool shown) override {
    if (deck_.TransmissionImage) deck_.TransmissionImage->setVisible(shown);
  }
  void ShowFileTypeLights() override {
    const SkinState& skin = context_.skin;
    if (deck_.MP3Button) SetImageFromImageList(*deck_.MP3Button, deck_.MP3MODCDImageList, skin.MP3LightFrame);
    if (deck_.MODButton) SetImageFromImageList(*deck_.MODButton, deck_.MP3MODCDImageList, skin.MODLightFrame);
    if (deck_.CDButton) SetImageFromImageList(*deck_.CDButton, deck_.MP3MODCDImageList, skin.CDLightFrame);
  }
  void AddFilesToPlayList() override {
    TPlayListEditorForm* playlist = context_.PlayListEditorForm;
    if (!playlist) return;
    AddEntriesContext add{context_.fileDialogs, CDTracksOf(context_), tags_, deck_.SavedUseFreedb, deck_.SongsFolder};
    if (vantrel::AddFilesToPlayList(playlist->Playlist, add) > 0) playlist->DrawTotalFilesText();
  }

 private:
  TDeckForm& deck_;
  PlayerContext& context_;
  FileTagLookupService tags_;
};

// What a play request writes on the deck and the playlist window.
class PlayRequestTexts final : public PlayRequestView {
 public:
  PlayRequestTexts(TDeckForm& deck, PlayerContext& context) : deck_(deck), context_(context) {}

  void RepaintPlaylist() override {
    if (QListView* list = ListBox()) list->viewport()->update();
  }
  void SetPlaylistCaret(std::int32_t index) override {
    // The caret only, scrolled into view: the playlist's selection is the model's and stays as it is.
    if (PlayListView* list = ListBox()) list->SetItemIndex(index);
  }
  void SetStatusText(const std::string& text) override { deck_.StatusText = text; }
  void SetArtistScrollerText(const std::string& text) override { deck_.ArtistScroller.Text = text; }
  void SetTitleScrollerText(const std::string& text) override { deck_.TitleScroller.Text = text; }
  void ResetScrollerPositions() override {
    deck_.ArtistScroller.Pos = 0;
    deck_.TitleScroller.Pos = 0;
  }
  void SetKbpsKhzTexts(const std::string& kbps, const std::string& khz) override {
    deck_.KbpsText = kbps;
    deck_.KhzText = khz;
  }
  void DisplayFileType() override { deck_.DisplayFileType(); }
  void SetPositionBar(std::int32_t value) override {
    if (deck_.PosBarButton && deck_.PosbarImage) {
      HorizontalSliderSetValue(*deck_.PosBarButton, *deck_.PosbarImage, deck_.PosBarImageList, value,
                               context_.skin.PosBarSlider);
    } else {
      context_.skin.PosBarSlider.Value = value;
    }
  }

 private:
  PlayListView* ListBox() const {
    return context_.PlayListEditorForm ? context_.PlayListEditorForm->VisualPlayListListBox : nullptr;
  }

  TDeckForm& deck_;
  PlayerContext& context_;
};

}  // namespace

struct TDeckForm::TransportParts {
  TransportParts(TDeckForm& deck, PlayerContext& context)
      : pictures(deck, context),
        texts(deck, context),
        requests(context.PlayListEditorForm ? context.PlayListEditorForm->Playlist : noPlaylist, context.audio,
                 context.skin, context.random, texts),
        transport(context.audio, context.skin, requests, context.clock, pictures,
                  {deck.StatusText, deck.PausePressed, deck.FileTypeEffectStep}) {}

  PlaylistModel noPlaylist;  // a deck without a playlist window plays nothing
  TransportPictures pictures;
  PlayRequestTexts texts;
  PlayRequests requests;
  DeckTransport transport;
};

void TDeckForm::TransportPartsDeleter::operator()(TransportParts* parts) const { delete parts; }

TDeckForm::TransportParts& TDeckForm::Parts() {
  // The playlist window is created after the deck: the parts are made at the
  // first use, which comes after start-up has made every window.
  if (!transportParts_) transportParts_.reset(new TransportParts(*this, context_));
  return *transportParts_;
}

DeckTransport& TDeckForm::Transport() { return Parts().transport; }
PlaySongRequester& TDeckForm::PlayListSongRequests() { return Parts().requests; }

void TDeckForm::BackwardButtonClick() { Transport().BackwardButtonClick(); }
void TDeckForm::PlayButtonClick() { Transport().PlayButtonClick(); }
void TDeckForm::PauseButtonClick() { Transport().PauseButtonClick(); }
void TDeckForm::StopButtonClick() { Transport().StopButtonClick(); }
void TDeckForm::ForwardButtonClick() { Transport().ForwardButtonClick(); }
void TDeckForm::EjectButtonClick() { Transport().EjectButtonClick(); }
void TDeckForm::CheckIfPlayingWasStartedCorrectly() { Transport().CheckIfPlayingWasStartedCorrectly(); }
void TDeckForm::DisplayFileType() { Transport().DisplayFileType(); }

void TDeckForm::Timer2Timer() { Transport().Timer2Timer(); }

}  // namespace vantrel
