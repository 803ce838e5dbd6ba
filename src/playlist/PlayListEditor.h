// TPlayListEditorForm: the playlist window. A borderless window the skin
// draws entirely: a title bar of tiled pieces with its buttons, tiled sides
// with the scroll knob on the right, a bottom bar with five menu toggles, the
// text window ("Total Files:") and the size grip, and the list of entries
// (VisualPlayListListBox) in the middle. The skin loaders fill the pictures,
// image lists, sizes and positions of the components named here; the design
// values stand before a skin is loaded.
//
// The window's behaviour is split by concern: components, frame tiling,
// resizing, dragging, docking, show and hide, settings and destruction here
// (PlayListEditor.cpp); the list's editing, keys, mouse and scroll knob in
// PlayListEditorView.cpp; the menus, the text window and File Info in
// PlayListMenus.cpp. The arithmetic lives apart from the widgets
// (PlaylistTiling, PlaylistScrollKnob, PlaylistRows, PlaylistMenuTable,
// common/DockingWindows). Main thread only.
#pragma once

#include <QPersistentModelIndex>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/DisplayOptions.h"
#include "platform/skinkit/ImageList.h"
#include "platform/skinkit/MouseAdapter.h"
#include "platform/skinkit/SkinWindow.h"
#include "playlist/AddEntries.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistMenuTable.h"
#include "playlist/PlaylistModel.h"
#include "playlist/PlayListView.h"

class QMenu;

namespace vantrel {

struct PlayerContext;
class ImageControl;
class PaintBox;
class Panel;
class PlaySongRequester;

// The tag dialog as File Info uses it; the window's own one runs
// TTAGDialogForm, tests put in their own.
class FileInfoDialog {
 public:
  virtual ~FileInfoDialog() = default;
  // Shows the dialog for entry, modally; true when it closed with OK.
  virtual bool ShowModal(const std::string& entry) = 0;
  // entry with artist and title rewritten from its file's tags.
  virtual std::string UpdateEntryFromTags(const std::string& entry) = 0;
};

class TPlayListEditorForm : public SkinWindow {
  Q_OBJECT
 public:
  // Design size of Panel1 (the whole client area), before a skin sets it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 225;

  // Runs FormCreate.
  explicit TPlayListEditorForm(PlayerContext& context);
  ~TPlayListEditorForm() override;

  // --- Start-up and shut-down (PlayListEditor.cpp) ---
  // Clears the list and reads the default playlist into it. A missing file
  // is created empty; a file that exists but cannot be read is reported,
  // the list starts empty and the file is not written at shut-down.
  void LoadDefaultPlaylist();
  void HideAllPlayListEditorDebuggingControls();
  // FormDestroy, run before any window is deleted: the settings into the
  // deck's fields, no more dropped files, and the default playlist saved. A
  // failure is reported to the user; nothing is thrown.
  void HandOverSettings();

  // --- Frame (PlayListEditor.cpp) ---
  void CalculatePLMultipliers();
  // Tiles the frame's canvases from the skin pieces and moves the buttons
  // and panels that follow them.
  void ConstructPlayListView();
  // Panel1Resize: the scroll track, the list area and the list follow Panel1.
  void Panel1Resize();
  void CheckIfPLFormIsSnappedToOtherForm();
  void PLSaveControlsPositions();
  void PLLoadControlsPositions();

  // --- The list (PlayListEditorView.cpp) ---
  // The editing operations, always given VisualPlayListListBox. Each redraws
  // the count once.
  void DeleteSelectedItems(PlayListView& list);
  void CropSelectedItems(PlayListView& list);
  void SelectAllItems(PlayListView& list);
  void SelectNoneItems(PlayListView& list);
  void InverseSelectedItems(PlayListView& list);
  // The display menu's items.
  void ShowArtistTitle1Click();
  void ShowFullFileNames1Click();
  void ShowOnlyFileNames1Click();
  void ShowCounter1Click();
  void HideCounter1Click();
  // The scroll knob.
  void SetSelectedPlayListScrollPage();
  void PLScrollButtonResetPosition();

  // --- Menus, text window, File Info (PlayListMenus.cpp) ---
  // "Total Files:" + the count, 18 cells at 0, 0 of PLTextWindow in the deck's
  // small font; the label shortens where the window shows too few cells.
  void DrawTotalFilesText();
  void HideAllPLMenuPanels();
  // The click of a toggle button: its panel shows, the others hide.
  void ToggleMenuClick(std::int32_t menu);
  // The click of a menu button: its command, then the panels hide.
  void RunMenuCommand(PLMenuCommand command);
  // File Info (PLMenu4Button2 and the row menu's "File Info").
  void FileInformation1Click();
  // The sort menu's items set SortMode and sort.
  void SortMenuItemClick(std::uint8_t mode);

  // The number of entries and the current entry, as the list holds them.
  std::int32_t PlaylistEntryCount() const { return Playlist.PlaylistEntryCount(); }
  std::int32_t PlaylistCurrentIndex() const { return Playlist.PlaylistCurrentIndex(); }

  // Where Enter and a double click send their play request (the deck's play
  // requests unless a test puts its own).
  void SetPlaySongRequester(PlaySongRequester* requester) { playRequester_ = requester; }
  void SetFileInfoDialog(std::unique_ptr<FileInfoDialog> dialog);

  // --- Fields ---
  PlaylistModel Playlist;  // the entries of VisualPlayListListBox
  std::uint8_t SnapID = 2;  // soSnappedToPL
  std::uint8_t SnappedTo = 4;    // soSnappedToNoneObject
  std::uint8_t SnappedSide = 4;  // soSnappedNoWhere
  DisplayOptionsSet DisplayOptions = doSongArtistTitle;
  std::uint8_t SortMode = 0;
  DefaultPlaylistState DefaultPlaylistAtStart = DefaultPlaylistState::Created;

  // Module state of the window.
  std::int32_t PLHorizontalMultiplier = 0;
  std::int32_t PLVerticalMultiplier = 0;
  std::uint8_t PLResizing = 0;      // the grip is being dragged; cleared at start-up by the deck
  std::int32_t PLMinWidth = 300;    // smallest size the grip allows; set by the skin loaders
  std::int32_t PLMinHeight = 130;
  std::int32_t RightDragSource = -1;  // the row under the right button when it was pressed

  // --- Components ---
  Panel* Panel1 = nullptr;
  Panel* PLTopPanel = nullptr;
  ImageControl* PLTitleBarLeftImage = nullptr;
  PaintBox* PLTopCanvas = nullptr;
  ImageControl* PLTitleBarRightImage = nullptr;
  ImageControl* PLMainMenuButton = nullptr;
  ImageControl* PLToggleWindowButton = nullptr;
  ImageControl* PLCloseWindowButton = nullptr;
  Panel* PLLeftPanel = nullptr;
  ImageControl* PLVerticalLeftImage = nullptr;
  PaintBox* PLLeftCanvas = nullptr;
  Panel* PLRightPanel = nullptr;
  ImageControl* PLVerticalRightImage = nullptr;
  ImageControl* PLRightCanvas = nullptr;
  ImageControl* PLScrollImage = nullptr;
  ImageControl* PLScrollButton = nullptr;
  Panel* PLBottomPanel = nullptr;
  ImageControl* PLBottomLeftImage = nullptr;
  PaintBox* PLBottomCanvas = nullptr;
  ImageControl* PLBottomRightImage = nullptr;
  ImageControl* ToggleMenu1Button = nullptr;
  ImageControl* ToggleMenu2Button = nullptr;
  ImageControl* ToggleMenu3Button = nullptr;
  ImageControl* ToggleMenu4Button = nullptr;
  ImageControl* ToggleMenu5Button = nullptr;
  PaintBox* PLTextWindow = nullptr;
  Panel* Panel2 = nullptr;
  Panel* ScrollBox1 = nullptr;
  PlayListView* VisualPlayListListBox = nullptr;

  // The five menu panels: a picture strip on the left and a panel that
  // stacks the buttons (Panel3 .. Panel7).
  Panel* PLMenu1Panel = nullptr;
  Panel* PLMenu2Panel = nullptr;
  Panel* PLMenu3Panel = nullptr;
  Panel* PLMenu4Panel = nullptr;
  Panel* PLMenu5Panel = nullptr;
  ImageControl* PLMenu1Image = nullptr;
  ImageControl* PLMenu2Image = nullptr;
  ImageControl* PLMenu3Image = nullptr;
  ImageControl* PLMenu4Image = nullptr;
  ImageControl* PLMenu5Image = nullptr;
  Panel* Panel3 = nullptr;
  Panel* Panel4 = nullptr;
  Panel* Panel5 = nullptr;
  Panel* Panel6 = nullptr;
  Panel* Panel7 = nullptr;
  ImageControl* PLMenu1Button1 = nullptr;
  ImageControl* PLMenu1Button2 = nullptr;
  ImageControl* PLMenu1Button3 = nullptr;
  ImageControl* PLMenu2Button1 = nullptr;
  ImageControl* PLMenu2Button2 = nullptr;
  ImageControl* PLMenu2Button3 = nullptr;
  ImageControl* PLMenu2Button4 = nullptr;
  ImageControl* PLMenu3Button1 = nullptr;
  ImageControl* PLMenu3Button2 = nullptr;
  ImageControl* PLMenu3Button3 = nullptr;
  ImageControl* PLMenu4Button1 = nullptr;
  ImageControl* PLMenu4Button2 = nullptr;
  ImageControl* PLMenu4Button3 = nullptr;
  ImageControl* PLMenu5Button1 = nullptr;
  ImageControl* PLMenu5Button2 = nullptr;
  ImageControl* PLMenu5Button3 = nullptr;

  // Tiling sources outside Panel1: only copied onto the frame's canvases.
  ImageControl* PLTitleBarMainImage = nullptr;
  ImageControl* PLTitleBarHorizontalImage = nullptr;
  ImageControl* PLBottomExtraImage1 = nullptr;
  ImageControl* PLBottomExtraImage2 = nullptr;

  ImageList PLTitleBarMainImageList{100, 20};     // 0 active, 1 inactive
  ImageList PLTitleBarRestImageList{25, 20};      // 0/1 left piece, 2/3 fill, 4/5 right piece
  ImageList PLTitleBarButtonsImageList{9, 9};     // 0/1 main menu up/down, 2/3 close up/down
  ImageList PLScrollButtonImageList{8, 18};       // 0 up, 1 down
  ImageList PLMenuButtonsImageList{kPLMenuButtonWidth, kPLMenuButtonHeight};  // up, down per menu button

  // Popup menus (owned by the window as its children).
  QMenu* PLMenu4Button1PopupMenu = nullptr;  // the sort menu
  QMenu* PLMenu4Button3PopupMenu = nullptr;  // the display menu
  QMenu* ClickFilePopupMenu = nullptr;       // "File Info" on a row

  // The controls of menu m (0..4), as built from kPLMenus.
  struct MenuControls {
    Panel* panel = nullptr;
    ImageControl* strip = nullptr;
    Panel* buttonPanel = nullptr;
    ImageControl* toggle = nullptr;
    std::array<ImageControl*, 4> buttons{};
  };
  std::array<MenuControls, kPLMenuCount> Menus{};

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Creation (PlayListEditor.cpp, PlayListMenus.cpp).
  void CreateFrame();
  void CreateMenus();
  void ConnectFrameHandlers();
  void ConnectListHandlers();
  void ConnectMenuHandlers();

  // Frame handlers (PlayListEditor.cpp).
  void FormShow();
  void FormHide();
  void FormActivate();
  void FormDeactivate();
  void ShowTitleBarFrames(bool active);
  void TitleBarMouseDown(MouseButton button, int x, int y);
  void TitleBarMouseMove(ShiftState shift, int x, int y);
  void TitleBarMouseUp();
  void GripMouseDown(MouseButton button, int x, int y);
  void GripMouseMove(ShiftState shift, int x, int y);
  void GripMouseUp();
  void PlaceGrip();
  void ApplyLayout();
  void Panel1Resized();
  void ShowDeckPlaylistButton();
  void CheckOtherWindowsDocking();

  // List handlers (PlayListEditorView.cpp).
  void VisualPlayListListBoxMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void VisualPlayListListBoxMouseUp(MouseButton button, ShiftState shift, int x, int y);
  void VisualPlayListListBoxDblClick();
  void VisualPlayListListBoxKeyDown(std::uint16_t key, ShiftState shift);
  void PLScrollButtonMouseDown(MouseButton button, int x, int y);
  void PLScrollButtonMouseMove(ShiftState shift, int x, int y);
  void PLScrollButtonMouseUp();
  void ApplyDisplayOptions(DisplayOptionsSet options);
  void RemoveRows(PlayListView& list, bool crop);

  // Menu handlers (PlayListMenus.cpp).
  void DrawLabel(const char* label);
  void PopupAboveToggle(QMenu& menu, std::int32_t heightsUp);
  void FileInfoForCDTrack(const std::string& entry);
  void ShowCDSubmitDialog();
  AddEntriesContext AddContext();

  PlayerContext& context_;
  PlaySongRequester* playRequester_ = nullptr;
  std::unique_ptr<FileInfoDialog> fileInfoDialog_;
  FileTagLookupService tagLookup_;
  int gripCursor_ = 0;  // the cursor number the grip shows now
  bool layingOut_ = false;  // Panel1Resized is running: its own resizes do not start it again
};

}  // namespace vantrel
