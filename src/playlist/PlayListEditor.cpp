#include "playlist/PlayListEditor.h"

#include <QListView>
#include <string>

#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"

namespace vantrel {

namespace {

ImageControl* MakeTilingSource(QWidget* parent, const char* name, int width, int height) {
  auto* image = new ImageControl(parent, name);
  image->resize(width, height);
  return image;
}

}  // namespace

TPlayListEditorForm::TPlayListEditorForm(PlayerContext& context)
    : SkinWindow("PlayListEditorForm"), context_(context) {
  setWindowTitle(QStringLiteral("PlayList Editor Form"));
  resize(kDesignWidth, kDesignHeight);

  // Made before Panel1, which covers them until start-up hides them.
  PLTitleBarMainImage = MakeTilingSource(this, "PLTitleBarMainImage", 100, 20);
  PLTitleBarHorizontalImage = MakeTilingSource(this, "PLTitleBarHorizontalImage", 25, 20);
  PLBottomExtraImage1 = MakeTilingSource(this, "PLBottomExtraImage1", 25, 38);
  PLBottomExtraImage2 = MakeTilingSource(this, "PLBottomExtraImage2", 75, 38);

  Panel1 = new Panel(this, "Panel1", Align::Client);
  PLBottomPanel = new Panel(Panel1, "PLBottomPanel", Align::Bottom);
  PLBottomPanel->resize(kDesignWidth, 38);
  PLTextWindow = new PaintBox(PLBottomPanel, "PLTextWindow");
  PLTextWindow->setGeometry(158, 11, 90, 6);
  PLTextWindow->setToolTip(QStringLiteral("Playlist Info"));

  VisualPlayListListBox = new QListView(Panel1);
  VisualPlayListListBox->setObjectName(QStringLiteral("VisualPlayListListBox"));
  VisualPlayListListBox->setGeometry(12, 20, kDesignWidth - 32, kDesignHeight - 20 - 38);
  VisualPlayListListBox->setUniformItemSizes(true);  // keeps 100,000 rows fluid
  VisualPlayListListBox->setModel(&Playlist);
  // The drop itself is taken by the deck's application message hook.
  VisualPlayListListBox->setAcceptDrops(true);
}

TPlayListEditorForm::~TPlayListEditorForm() = default;

void TPlayListEditorForm::LoadDefaultPlaylist() {
  DefaultPlaylistAtStart = vantrel::LoadDefaultPlaylist(context_.paths.playlistFile, Playlist, context_.notifier);
}

void TPlayListEditorForm::DrawTotalFilesText() {
  const TDeckForm& deck = *context_.DeckForm;
  DrawSkinText("Total Files:" + std::to_string(PlaylistEntryCount()), 18, 0, 0, deck.FontSmallImageList,
               *PLTextWindow, context_.skin.CurrentSkinType);
}

void TPlayListEditorForm::CheckIfPLFormIsSnappedToOtherForm() {
  // Seam: docks this window to the visuals window, the equalizer or the deck and records SnappedTo and SnappedSide.
}

void TPlayListEditorForm::HideAllPlayListEditorDebuggingControls() {
  PLTitleBarMainImage->hide();
  PLTitleBarHorizontalImage->hide();
  PLBottomExtraImage1->hide();
  PLBottomExtraImage2->hide();
}

void TPlayListEditorForm::HandOverSettings() {
  PLSaveControlsPositions();
  VisualPlayListListBox->setAcceptDrops(false);
  const bool saved =
      SaveDefaultPlaylist(context_.paths.playlistFile, Playlist, context_.notifier, DefaultPlaylistAtStart);
  LogLifecycle("hand-over", std::string("PlayListEditorForm, default playlist ") +
                                (DefaultPlaylistAtStart == DefaultPlaylistState::Unreadable ? "left as it is"
                                 : saved                                                    ? "saved"
                                                                                            : "not saved"));
}

void TPlayListEditorForm::PLSaveControlsPositions() {
  // Seam: window left and top, Panel1 width and height and the display options into the deck's saved fields.
}

}  // namespace vantrel
