// The playlist window's five command menus with their buttons and labels,
// the sort, display and row popups, the text window, and File Info.
#include <QGuiApplication>
#include <QMenu>
#include <QPersistentModelIndex>
#include <algorithm>
#include <string>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "cddb/freedbSubmitToServer.h"
#include "common/PlaylistEntry.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "platform/skinkit/Services.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayListView.h"
#include "playlist/PlaylistRows.h"
#include "playlist/PlaylistSort.h"
#include "tags/TagService.h"

namespace vantrel {

namespace {

// Text cells of the text window.
constexpr std::int32_t kTextWindowCells = 18;

// One row of the sort popup: the action's object name, its caption, and the mode handed to
// SortMenuItemClick. Random and reverse are modes like the others and need no handler of their
// own.
struct SortMenuItem {
  const char* name;
  const char* caption;
  std::uint8_t mode;
};
// In menu order.
constexpr SortMenuItem kSortMenuItems[] = {
    {"SortBySongTitle1", "Sort By Song Title", smSongTitle},
    {"SortBySongArtist1", "Sort By Song Artist", smSongArtist},
    {"SortByPathandFilename1", "Sort By Path and Filename", smPathAndFileName},
    {"SortByFilename1", "Sort By File Name", smFileName},
    {"SortByFileExtension1", "Sort By File Extension", smFileExtension},
    {"SortByFileSize1", "Sort By File Size", smFileSize},
    {"SortByFilenameDate1", "Sort By File Date", smFileDate},
    {"RandomizeList1", "Randomize List", smRandom},
    {"ReverseList1", "Reverse List", smReverse},
};

// Read with the same index as kDisplayMenuItems, so both tables must keep the same order and
// length. A missing name here would be read past the end of the array.
constexpr const char* kDisplayMenuItemNames[] = {"ShowArtistTitle1", "ShowFullFileNames1", "ShowOnlyFileNames1",
                                                 "ShowCounter1", "HideCounter1"};

std::string ApplicationTitle() { return QGuiApplication::applicationDisplayName().toStdString(); }

}  // namespace

// Builds the five panels from the kPLMenus table, then the three popups. Each control is stored
// twice, in Menus for loops and in a named member for direct use. This has to run before
// ConnectMenuHandlers and HideAllPLMenuPanels, which dereference what it creates.
void TPlayListEditorForm::CreateMenus() {
  std::array<Panel**, kPLMenuCount> panels = {&PLMenu1Panel, &PLMenu2Panel, &PLMenu3Panel, &PLMenu4Panel,
                                              &PLMenu5Panel};
  std::array<ImageControl**, kPLMenuCount> strips = {&PLMenu1Image, &PLMenu2Image, &PLMenu3Image, &PLMenu4Image,
                                                     &PLMenu5Image};
  std::array<Panel**, kPLMenuCount> buttonPanels = {&Panel3, &Panel4, &Panel5, &Panel6, &Panel7};
  // Entry k of a row receives the button built from entry k of that menu's table, which is why
  // PLMenu2Button4 can stand first. The nullptr places are never written as long as buttonCount is
  // 3 for those menus; raising a count needs a member here as well.
  std::array<std::array<ImageControl**, 4>, kPLMenuCount> buttons = {{
      {&PLMenu1Button1, &PLMenu1Button2, &PLMenu1Button3, nullptr},
      {&PLMenu2Button4, &PLMenu2Button1, &PLMenu2Button2, &PLMenu2Button3},
      {&PLMenu3Button1, &PLMenu3Button2, &PLMenu3Button3, nullptr},
      {&PLMenu4Button1, &PLMenu4Button2, &PLMenu4Button3, nullptr},
      {&PLMenu5Button1, &PLMenu5Button2, &PLMenu5Button3, nullptr},
  }};

  for (std::size_t m = 0; m < kPLMenus.size(); ++m) {
    const PLMenuInfo& info = kPLMenus[m];
    MenuControls& menu = Menus[m];
    // The panel is exactly as tall as its buttons: a menu of four gets four button heights, and
    // the strip and the button panel share that height.
    const int height = info.buttonCount * kPLMenuButtonHeight;
    menu.panel = new Panel(Panel1, info.panelName);
    menu.panel->resize(kPLMenuStripWidth + kPLMenuButtonWidth, height);
    // Panels start hidden and appear only through ToggleMenuClick.
    menu.panel->hide();
    menu.strip = new ImageControl(menu.panel, info.stripName);
    menu.strip->resize(kPLMenuStripWidth, height);
    SetAlign(*menu.strip, Align::Left);
    menu.buttonPanel = new Panel(menu.panel, info.buttonPanelName);
    menu.buttonPanel->resize(kPLMenuButtonWidth, height);
    SetAlign(*menu.buttonPanel, Align::Client);
    for (int k = 0; k < info.buttonCount; ++k) {
      const PLMenuButtonInfo& b = info.buttons[static_cast<std::size_t>(k)];
      auto* button = new ImageControl(menu.buttonPanel, b.name);
      button->resize(kPLMenuButtonWidth, kPLMenuButtonHeight);
      SetAlign(*button, Align::Top);
      // Every button has two neighbouring frames in the image list: upFrame for the released look
      // and upFrame + 1 for the pressed one.
      SetImageFromImageList(*button, PLMenuButtonsImageList, b.upFrame);
      menu.buttons[static_cast<std::size_t>(k)] = button;
      *buttons[m][static_cast<std::size_t>(k)] = button;
    }
    *panels[m] = menu.panel;
    *strips[m] = menu.strip;
    *buttonPanels[m] = menu.buttonPanel;
  }

  // The popups are children of the form, so Qt deletes them with it.
  PLMenu4Button1PopupMenu = new QMenu(this);
  PLMenu4Button1PopupMenu->setObjectName(QStringLiteral("PLMenu4Button1PopupMenu"));
  for (const SortMenuItem& item : kSortMenuItems) {
    QAction* action = PLMenu4Button1PopupMenu->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromUtf8(item.name));
    // The mode is copied for the lambda, which runs long after the loop variable is gone. Passing
    // this as the connection's context ends the connection when the form is destroyed.
    const std::uint8_t mode = item.mode;
    connect(action, &QAction::triggered, this, [this, mode] { SortMenuItemClick(mode); });
  }

  PLMenu4Button3PopupMenu = new QMenu(this);
  PLMenu4Button3PopupMenu->setObjectName(QStringLiteral("PLMenu4Button3PopupMenu"));
  for (std::size_t i = 0; i < std::size(kDisplayMenuItems); ++i) {
    const DisplayMenuItem item = kDisplayMenuItems[i];
    QAction* action = PLMenu4Button3PopupMenu->addAction(QString::fromUtf8(DisplayMenuCaption(item)));
    action->setObjectName(QString::fromUtf8(kDisplayMenuItemNames[i]));
    // Goes through the named click methods, so choosing an item and calling its method directly
    // have the same effect.
    connect(action, &QAction::triggered, this, [this, item] {
      switch (item) {
        case DisplayMenuItem::ShowArtistTitle: ShowArtistTitle1Click(); break;
        case DisplayMenuItem::ShowFullFileNames: ShowFullFileNames1Click(); break;
        case DisplayMenuItem::ShowOnlyFileNames: ShowOnlyFileNames1Click(); break;
        case DisplayMenuItem::ShowCounter: ShowCounter1Click(); break;
        case DisplayMenuItem::HideCounter: HideCounter1Click(); break;
      }
    });
  }

  ClickFilePopupMenu = new QMenu(this);
  ClickFilePopupMenu->setObjectName(QStringLiteral("ClickFilePopupMenu"));
  QAction* fileInfo = ClickFilePopupMenu->addAction(QStringLiteral("File Info"));
  fileInfo->setObjectName(QStringLiteral("FileInformation1"));
  connect(fileInfo, &QAction::triggered, this, [this] { FileInformation1Click(); });
}

// Wires the toggles and the command buttons. Besides the buttons from CreateMenus it needs
// Menus[m].toggle, which CreateMenus does not set, so that must be filled in earlier.
void TPlayListEditorForm::ConnectMenuHandlers() {
  for (std::size_t m = 0; m < kPLMenus.size(); ++m) {
    const PLMenuInfo& info = kPLMenus[m];
    MouseHandlers& toggle = Menus[m].toggle->Mouse();
    // Hovering writes the button's label over the file count. The count returns with the next
    // DrawTotalFilesText, for instance when the panels are hidden.
    toggle.onMouseMove = [this, label = info.toggleLabel](ShiftState, int, int) { DrawLabel(label); };
    toggle.onClick = [this, m] { ToggleMenuClick(static_cast<std::int32_t>(m)); };
    for (int k = 0; k < info.buttonCount; ++k) {
      const PLMenuButtonInfo& b = info.buttons[static_cast<std::size_t>(k)];
      ImageControl* button = Menus[m].buttons[static_cast<std::size_t>(k)];
      MouseHandlers& mouse = button->Mouse();
      // Only the left button shows the pressed frame, while a release of any button restores the
      // normal one, so a button cannot stay pressed after mixed clicks.
      mouse.onMouseDown = [this, button, frame = b.upFrame](MouseButton pressed, ShiftState, int, int) {
        if (pressed == MouseButton::Left) SetImageFromImageList(*button, PLMenuButtonsImageList, frame + 1);
      };
      mouse.onMouseUp = [this, button, frame = b.upFrame](MouseButton, ShiftState, int, int) {
        SetImageFromImageList(*button, PLMenuButtonsImageList, frame);
      };
      mouse.onMouseMove = [this, label = b.label](ShiftState, int, int) { DrawLabel(label); };
      mouse.onClick = [this, command = b.command] { RunMenuCommand(command); };
    }
  }
}

// --- Text window ---

void TPlayListEditorForm::DrawTotalFilesText() {
  // The font belongs to the deck, so without a deck nothing can be drawn. Callers may therefore
  // ask for a redraw at any time.
  if (!context_.DeckForm) return;
  const ImageList& font = context_.DeckForm->FontSmallImageList;
  // The skin's text window shows fewer cells than are drawn (the own format
  // 15, Winamp's 16): the label gives way before the count does.
  const std::int32_t visible = font.Width() > 0 ? PLTextWindow->width() / font.Width() : kTextWindowCells;
  // The visible cells are whole cells only: a window 79 pixels wide with a font of 5 gives 15. A
  // font with no width skips the division and counts as 18 cells.
  const std::string text = TotalFilesText(PlaylistEntryCount(), visible);
  // At least 18 cells are asked for, and more when the text is longer, so the cell count does not
  // cut it short.
  DrawSkinText(text, std::max(kTextWindowCells, static_cast<std::int32_t>(text.size())), 0, 0, font, *PLTextWindow,
               context_.skin.CurrentSkinType);
}

void TPlayListEditorForm::DrawLabel(const char* label) {
  if (!context_.DeckForm) return;
  DrawSkinText(label, kTextWindowCells, 0, 0, context_.DeckForm->FontSmallImageList, *PLTextWindow,
               context_.skin.CurrentSkinType);
}

// --- Panels ---

void TPlayListEditorForm::HideAllPLMenuPanels() {
  // Also the common way to put the text window back: a hover label is replaced by the count even
  // if no panel was open.
  for (const MenuControls& menu : Menus) menu.panel->hide();
  DrawTotalFilesText();
}

// Shows one panel and hides the other four, so no two are open together. Clicking the same toggle
// again leaves its panel open; closing is done by HideAllPLMenuPanels.
void TPlayListEditorForm::ToggleMenuClick(std::int32_t menu) {
  for (std::size_t m = 0; m < Menus.size(); ++m) {
    if (static_cast<std::int32_t>(m) == menu) {
      Menus[m].panel->show();
      // Raised above its siblings in Panel1, which could otherwise cover it.
      Menus[m].panel->raise();
    } else {
      Menus[m].panel->hide();
    }
  }
}

// Dereferences the deck without a test, so callers must have checked context_.DeckForm first, as
// RunMenuCommand does.
AddEntriesContext TPlayListEditorForm::AddContext() {
  TDeckForm& deck = *context_.DeckForm;
  return AddEntriesContext{context_.fileDialogs, CDTracksOf(context_), tagLookup_, deck.SavedUseFreedb,
                           deck.SongsFolder};
}

// Runs the command of a clicked button and then hides the panels, which also redraws the count.
// Each case that breaks relies on that last step.
void TPlayListEditorForm::RunMenuCommand(PLMenuCommand command) {
  PlayListView& list = *VisualPlayListListBox;
  switch (command) {
    case PLMenuCommand::AddUrl:
    case PLMenuCommand::Miscellaneous:
      context_.notifier.ShowMessage("Not Implemented Yet", "Message", MessageIcon::None, MessageButtons::Ok);
      break;
    case PLMenuCommand::AddDir:
    case PLMenuCommand::AddFiles:
      // Adding needs the deck's freedb setting and songs folder, so without a deck the command
      // only closes the menu.
      if (context_.DeckForm) {
        AddEntriesContext add = AddContext();
        if (command == PLMenuCommand::AddDir) {
          AddDirToPlayList(Playlist, add);
        } else {
          AddFilesToPlayList(Playlist, add);
        }
        DrawTotalFilesText();
      }
      break;
    case PLMenuCommand::RemoveAll:
    case PLMenuCommand::NewPlayList:
      Playlist.Clear();
      DrawTotalFilesText();
      break;
    case PLMenuCommand::CropFiles: CropSelectedItems(list); break;
    case PLMenuCommand::RemoveFiles: DeleteSelectedItems(list); break;
    case PLMenuCommand::SelectInverse: InverseSelectedItems(list); break;
    case PLMenuCommand::SelectZero: SelectNoneItems(list); break;
    case PLMenuCommand::SelectAll: SelectAllItems(list); break;
    case PLMenuCommand::SortPlayList:
      // popup() returns at once, so the panels are hidden while the popup is still open. The
      // sorting happens later, when an action is triggered.
      PopupAboveToggle(*PLMenu4Button1PopupMenu, kSortMenuHeightsUp);
      break;
    case PLMenuCommand::FileInfo:
      FileInformation1Click();
      // Returns instead of breaking because FileInformation1Click has already hidden the panels,
      // before its dialog opened.
      return;
    case PLMenuCommand::MiscOptions:
      PopupAboveToggle(*PLMenu4Button3PopupMenu, kDisplayMenuHeightsUp);
      break;
    case PLMenuCommand::SavePlayList:
      SavePlayListWithDialog(context_.fileDialogs, context_.notifier, Playlist);
      break;
    case PLMenuCommand::LoadPlayList:
      // The count is redrawn here only if the load reports success.
      if (LoadPlayListWithDialog(context_.fileDialogs, context_.notifier, Playlist)) DrawTotalFilesText();
      break;
  }
  HideAllPLMenuPanels();
}

// Both popups hang from buttons of the fourth menu, so its toggle gives the position for either.
// Only heightsUp differs between them.
void TPlayListEditorForm::PopupAboveToggle(QMenu& menu, std::int32_t heightsUp) {
  const ScreenPoint at =
      MenuPopupPlace(Left(), Top(), height(), ToggleMenu4Button->x(), ToggleMenu4Button->height(), heightsUp);
  menu.popup(QPoint(at.x, at.y));
}

void TPlayListEditorForm::SortMenuItemClick(std::uint8_t mode) {
  // The chosen mode stays in SortMode after the sort. The random source is passed for every mode.
  SortMode = mode;
  SortPlayList(Playlist, SortMode, context_.random);
}

// --- File Info ---

void TPlayListEditorForm::FileInformation1Click() {
  HideAllPLMenuPanels();
  // Uses the caret row, not the selected rows: with several rows selected, only the one with the
  // caret is shown. No caret or an empty list ends in the message.
  const std::int32_t row = VisualPlayListListBox->ItemIndex();
  if (row == -1 || Playlist.Count() == 0) {
    context_.notifier.ShowMessage("Please Select a CD Track", ApplicationTitle(), MessageIcon::None,
                                  MessageButtons::Ok);
    return;
  }
  const std::string entry = Playlist.Entry(row);
  // The extension is compared in upper case, so Track01.cda and TRACK01.CDA both take the CD path.
  if (UpperExtension(GetSongPathFromPLEntry(entry)) == ".CDA") {
    FileInfoForCDTrack(entry);
    return;
  }
  // The row is followed through the dialog: a song that ends while it is
  // open moves the caret, and the row's place may change.
  const QPersistentModelIndex shown(Playlist.index(row));
  // Without a dialog, or when ShowModal returns false, the entry stays as it was.
  if (!fileInfoDialog_ || !fileInfoDialog_->ShowModal(entry)) return;
  if (!shown.isValid()) return;  // the list was emptied or reloaded meanwhile
  const std::int32_t at = shown.row();
  // The entry is read again instead of reusing the earlier copy, since it may have changed while
  // the dialog was open. If row 4 has become row 2 by then, row 2 is read and written.
  Playlist.SetEntry(at, fileInfoDialog_->UpdateEntryFromTags(Playlist.Entry(at)));
}

void TPlayListEditorForm::FileInfoForCDTrack(const std::string& entry) {
  const std::string path = GetSongPathFromPLEntry(entry);
  const std::size_t slash = path.rfind('/');
  // The drive is what stands before the last slash: D:/Track01.cda gives D:, and a path without a
  // slash gives an empty drive.
  const std::string drive = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const bool useFreedb = context_.DeckForm && context_.DeckForm->SavedUseFreedb;
  CDTrackService& cd = CDTracksOf(context_);
  if (cd.LookupCDInfo(drive, useFreedb) == 1) {
    // exec() blocks, so the track entries are rebuilt only after the dialog has closed.
    ShowCDSubmitDialog();
    cd.BuildCDTrackEntries();  // the playlist rows are not changed
    return;
  }
  context_.notifier.ShowMessage("Please Select a CD Track", ApplicationTitle(), MessageIcon::None,
                                MessageButtons::Ok);
}

void TPlayListEditorForm::ShowCDSubmitDialog() {
  // The form is optional; without it the caller goes straight on to rebuild the track entries.
  if (context_.freedbSubmitToServerForm) context_.freedbSubmitToServerForm->exec();
}

}  // namespace vantrel
