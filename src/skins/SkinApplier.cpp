/*
 * Writes an already loaded skin into the live windows, turning layout tables keyed by name into
 * changes on the widgets and image lists found under those names. Every step finds its target
 * through Window, Control or List, or through a form pointer in the shared PlayerContext, and
 * skips what is absent. Control sizes have to be set before pictures, because a picture is fitted
 * to the size its control has at that moment. Placing controls also writes to the skin state in
 * PlayerContext, the same state that is handed over when the frames to show are chosen.
 */
#include "skins/SkinApplier.h"

#include <QString>
#include <QWidget>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayListView.h"
#include "skins/SkinSheets.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {
namespace {

// The image lists of each window by component name.
template <typename Owner>
struct ListMember {
  // Compared exactly, case included, with the list names in the layout tables.
  std::string_view name;
  // A pointer to member, not to an object, so one constant table serves whichever window instance
  // exists at the time of the lookup.
  ImageList Owner::*member;
};

// A list missing from this table cannot be reached by name: List returns null for it, and the
// layout entries that name it are passed over without any report.
constexpr ListMember<DeckComponents> kDeckLists[] = {
    {"PlayerMainButtonsImageList", &DeckComponents::PlayerMainButtonsImageList},
    {"TitleBarImageList", &DeckComponents::TitleBarImageList},
    {"TitleBarButtonsImageList", &DeckComponents::TitleBarButtonsImageList},
    {"BalanceImageList", &DeckComponents::BalanceImageList},
    {"BalanceButtonImageList", &DeckComponents::BalanceButtonImageList},
    {"VolumeImageList", &DeckComponents::VolumeImageList},
    {"VolumeButtonImageList", &DeckComponents::VolumeButtonImageList},
    {"PosBarImageList", &DeckComponents::PosBarImageList},
    {"PosBarButtonImageList", &DeckComponents::PosBarButtonImageList},
    {"EQPLButtonImageList", &DeckComponents::EQPLButtonImageList},
    {"RepeatButtonImageList", &DeckComponents::RepeatButtonImageList},
    {"ShuffleButtonImageList", &DeckComponents::ShuffleButtonImageList},
    {"MonoStereoButtonImageList", &DeckComponents::MonoStereoButtonImageList},
    {"PlayPauseStateImageList", &DeckComponents::PlayPauseStateImageList},
    {"TransmissionImageList", &DeckComponents::TransmissionImageList},
    {"NumbersImageList", &DeckComponents::NumbersImageList},
    {"FontSmallImageList", &DeckComponents::FontSmallImageList},
    {"MP3MODCDImageList", &DeckComponents::MP3MODCDImageList},
};

constexpr ListMember<TEqualizerFormSkinned> kEQLists[] = {
    {"EQTitleBarImageList", &TEqualizerFormSkinned::EQTitleBarImageList},
    {"EQTitleBarButtonsImageList", &TEqualizerFormSkinned::EQTitleBarButtonsImageList},
    {"EQOnButtonImageList", &TEqualizerFormSkinned::EQOnButtonImageList},
    {"EQAutoButtonImageList", &TEqualizerFormSkinned::EQAutoButtonImageList},
    {"EQPresetsButtonImageList", &TEqualizerFormSkinned::EQPresetsButtonImageList},
    {"EQBandButtonImageList", &TEqualizerFormSkinned::EQBandButtonImageList},
    {"EQBandsImageList", &TEqualizerFormSkinned::EQBandsImageList},
    {"EQDiagramImageList", &TEqualizerFormSkinned::EQDiagramImageList},
    {"EQVisualEffectsImageList", &TEqualizerFormSkinned::EQVisualEffectsImageList},
    {"EQVisualEffectsVolLevelImageList", &TEqualizerFormSkinned::EQVisualEffectsVolLevelImageList},
};

constexpr ListMember<TPlayListEditorForm> kPLLists[] = {
    {"PLTitleBarMainImageList", &TPlayListEditorForm::PLTitleBarMainImageList},
    {"PLTitleBarRestImageList", &TPlayListEditorForm::PLTitleBarRestImageList},
    {"PLTitleBarButtonsImageList", &TPlayListEditorForm::PLTitleBarButtonsImageList},
    {"PLScrollButtonImageList", &TPlayListEditorForm::PLScrollButtonImageList},
    {"PLMenuButtonsImageList", &TPlayListEditorForm::PLMenuButtonsImageList},
};

// The array is taken by reference so that N is deduced and the loop cannot run past the table. The
// result points into the owner itself, so it is valid only while that window lives.
template <typename Owner, std::size_t N>
ImageList* FindList(Owner* owner, const ListMember<Owner> (&table)[N], std::string_view name) {
  if (owner == nullptr) return nullptr;
  for (const ListMember<Owner>& entry : table) {
    if (entry.name == name) return &(owner->*entry.member);
  }
  return nullptr;
}

// A control's new size; a control its parent aligns is laid out again at
// once, as its panel would on a change of size.
void SetControlSize(QWidget& control, const ControlSize& size) {
  // Each dimension is decided on its own: a size of {-1, 20} on a control of 275 x 14 gives 275 x
  // 20.
  const int width = size.width == kKeepDimension ? control.width() : size.width;
  const int height = size.height == kKeepDimension ? control.height() : size.height;
  control.resize(width, height);
  if (QWidget* parent = control.parentWidget(); parent != nullptr && AlignOf(control) != Align::None) {
    AlignChildren(*parent);
  }
}

// A picture cut into an image of another size keeps the image's size: the
// picture stands at its top-left corner. An empty picture stays empty (the
// control shows none).
Bitmap AtControlSize(const Bitmap& picture, const QWidget& control) {
  // The empty test has to come first; otherwise an empty picture would be replaced by a new bitmap
  // of the control's size, and the control would no longer count as having none.
  if (picture.IsEmpty() || (picture.Width() == control.width() && picture.Height() == control.height())) {
    return picture;
  }
  Bitmap fitted(control.width(), control.height());
  // Nothing is scaled. A 9 x 9 picture for a 12 x 9 control fills columns 0 to 8 and leaves
  // columns 9 to 11 as the new bitmap was created.
  fitted.CopyRect(0, 0, picture, 0, 0, picture.Width(), picture.Height());
  return fitted;
}

}  // namespace

// A control shown while its window is hidden appears only once the window itself is shown, as Qt
// does for child widgets.
void SkinApplier::SetVisible(SkinWindowId window, std::span<const std::string_view> controls, bool visible) {
  for (std::string_view name : controls) {
    if (QWidget* control = Control(window, name)) control->setVisible(visible);
  }
}

// Needs only the layout, not the loaded skin, so it can run before any picture is applied.
// SetPicturesAndLists relies on it having run, since it reads the sizes set here.
void SkinApplier::SetControlSizes(const SkinLayout& layout) {
  for (SkinWindowId window : kSkinWindows) {
    for (const ControlSize& size : layout.Of(window).sizes) {
      if (QWidget* control = Control(window, size.control)) SetControlSize(*control, size);
    }
    for (const ListFrameSize& entry : layout.Of(window).lists) {
      if (ImageList* list = List(window, entry.list)) {
        // The frame size comes from the layout tables and not from the widget, so a list gets its
        // size even when the control it borrows from is absent in this window.
        const FrameSize frame = FrameSizeOf(layout, window, entry.list);
        list->SetSize(frame.width, frame.height);
      }
    }
  }
}

void SkinApplier::SetControlPositions(const SkinLayout& layout) {
  if (QWidget* main = Control(SkinWindowId::Deck, "MainImage")) main->move(0, 0);
  if (QWidget* main = Control(SkinWindowId::Equalizer, "EQMainImage")) main->move(0, 0);
  for (SkinWindowId window : kSkinWindows) {
    const auto leftOf = [&](std::string_view name) {
      const QWidget* control = Control(window, name);
      // A base control the window lacks counts as Left 0, so the place's own left then acts as an
      // absolute position.
      return control != nullptr ? control->x() : 0;
    };
    // The call also records the places in the skin state, including those of controls this window
    // does not have; only the move below depends on the widget being there.
    for (const ResolvedPlace& place : ResolveControlPositions(layout, window, context_.skin, leftOf)) {
      if (QWidget* control = Control(window, place.control)) control->move(place.left, place.top);
    }
  }
}

// Handles one window per call. The frames come last on purpose: a control named in both the
// picture and the frame table ends up showing its frame.
void SkinApplier::SetPicturesAndLists(const SkinLayout& layout, SkinWindowId window, const LoadedSkin& skin) {
  const WindowLayout& tables = layout.Of(window);
  for (const ListFrameSize& entry : tables.lists) {
    ImageList* target = List(window, entry.list);
    const ImageList* source = skin.List(entry.list);
    // Assigns into the window's own list object instead of replacing it, so pointers obtained from
    // List stay valid across a change of skin.
    if (target != nullptr && source != nullptr) *target = *source;
  }
  for (std::string_view name : tables.pictures) {
    // The cast gives null both for a missing control and for a widget that is not an ImageControl,
    // so one test below covers both cases.
    auto* image = qobject_cast<ImageControl*>(Control(window, name));
    const Bitmap* picture = skin.Picture(name);
    if (image != nullptr && picture != nullptr) image->SetPicture(AtControlSize(*picture, *image));
  }
  for (const FrameShown& shown : tables.frames) {
    auto* image = qobject_cast<ImageControl*>(Control(window, shown.control));
    if (image == nullptr) continue;
    // The frame is set at its own size, without the fitting that whole pictures get above.
    const Bitmap frame = FrameShownPicture(skin, shown, context_.skin);
    // A frame the list lacks leaves the picture as it is.
    if (!frame.IsEmpty()) image->SetPicture(frame);
  }
}

// Each setting is optional, and one the skin leaves out keeps its present value. Two of the
// colours belong to the skin state and are stored even without a playlist window; the other
// colours and the font need the list itself.
void SkinApplier::LoadPlaylistTextSettings(const LoadedSkin& skin) {
  SkinState& state = context_.skin;
  if (context_.DeckForm != nullptr && context_.DeckForm->SkinTextLines) {
    *context_.DeckForm->SkinTextLines = skin.PlaylistTextLines;
  }
  const PlaylistTextSettings& text = skin.PlaylistText;
  if (text.CurrentTextColor) state.PLCurrentTextColor = *text.CurrentTextColor;
  if (text.SelectedBackColor) state.PLSelectedBackColor = *text.SelectedBackColor;
  PlayListView* list = context_.PlayListEditorForm != nullptr ? context_.PlayListEditorForm->VisualPlayListListBox
                                                              : nullptr;
  if (list == nullptr) return;
  if (text.NormalTextColor) list->SetFontColor(*text.NormalTextColor);
  if (text.NormalBackColor) list->SetColor(*text.NormalBackColor);
  if (text.FontName) list->SetFontName(*text.FontName);
  // One repaint after all the settings, which also covers the two colours that went into the state
  // and not through the list's setters.
  list->Repaint();
}

// The table is brought up to date first, then the controls are tied to their numbers, and
// ReapplyAll comes last so that it works on the new cursors and the new assignments together.
void SkinApplier::LoadSkinCursors(const LoadedSkin& skin) {
  CursorTable& cursors = context_.cursors;
  for (int number = 1; number <= kSkinCursorCount; ++number) {
    // A skin without a cursor file takes back the previous skin's cursor of that number.
    if (const auto& cursor = skin.Cursors[static_cast<std::size_t>(number)]) {
      cursors.Set(number, *cursor);
    } else {
      cursors.Remove(number);
    }
  }
  for (const CursorAssignment& assignment : SkinCursorAssignments()) {
    // Assigned even when the number has just been removed from the table, so the control's number
    // does not depend on which cursor files this skin has.
    if (QWidget* control = Control(assignment.window, assignment.control)) cursors.Assign(*control, assignment.number);
  }
  cursors.ReapplyAll();
}

// For both windows the pictures go in before the frame is drawn, or the frame would be tiled from
// the previous skin. The deck's and the equalizer's own pictures are not applied here; the caller
// does that with SetPicturesAndLists.
void SkinApplier::ApplyPlaylistVisualsAndCursors(const SkinLayout& layout, const LoadedSkin& skin, int width,
                                                 int height) {
  SetPicturesAndLists(layout, SkinWindowId::Playlist, skin);
  ConstructPlayListView();
  LoadPlaylistTextSettings(skin);
  SetPicturesAndLists(layout, SkinWindowId::Visuals, skin);
  DrawVisExFrame();
  LoadSkinCursors(skin);
  SetDeckAndEqualizerSize(width, height);
}

// Only records the limits; a window that is already smaller is not resized here.
void SkinApplier::SetMinimumSizes(qint32 playlistWidth, qint32 playlistHeight, qint32 visualsWidth,
                                  qint32 visualsHeight) {
  if (TPlayListEditorForm* playlist = context_.PlayListEditorForm) {
    playlist->PLMinWidth = playlistWidth;
    playlist->PLMinHeight = playlistHeight;
  }
  if (TSoniqueVisPluginRenderingForm* visEx = context_.SoniqueVisPluginRenderingForm) {
    visEx->VisExMinWidth = visualsWidth;
    visEx->VisExMinHeight = visualsHeight;
  }
}

// Call this after the equalizer's pictures have been applied; the order is not checked here.
void SkinApplier::DrawEQDiagram() {
  if (context_.EqualizerFormSkinned != nullptr) context_.EqualizerFormSkinned->DrawEQDiagramImage();
}

void SkinApplier::ConstructPlayListView() {
  if (context_.PlayListEditorForm != nullptr) context_.PlayListEditorForm->ConstructPlayListView();
}

void SkinApplier::DrawVisExFrame() {
  if (TSoniqueVisPluginRenderingForm* visEx = context_.SoniqueVisPluginRenderingForm) {
    // The counts are worked out before drawing so that the frame is not drawn with counts from an
    // earlier size or skin.
    visEx->CalcVisExTileCounts();
    visEx->DrawVisExFrame();
  }
}

// Both windows get the same width and height.
void SkinApplier::SetDeckAndEqualizerSize(int width, int height) {
  if (context_.DeckForm != nullptr) context_.DeckForm->resize(width, height);
  if (context_.EqualizerFormSkinned != nullptr) context_.EqualizerFormSkinned->resize(width, height);
}

// Returns null for a window that does not exist. The switch has no default, which lets a compiler
// warn when a new window id is not handled.
QWidget* SkinApplier::Window(SkinWindowId window) const {
  switch (window) {
    case SkinWindowId::Deck: return context_.DeckForm;
    case SkinWindowId::Equalizer: return context_.EqualizerFormSkinned;
    case SkinWindowId::Playlist: return context_.PlayListEditorForm;
    case SkinWindowId::Visuals: return context_.SoniqueVisPluginRenderingForm;
  }
  return nullptr;
}

QWidget* SkinApplier::Control(SkinWindowId window, std::string_view name) const {
  QWidget* owner = Window(window);
  if (owner == nullptr) return nullptr;
  // The length is passed along because a string_view need not end in a zero. findChild searches
  // the whole tree below the window, so nested controls are found, but never the window itself.
  return owner->findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

ImageList* SkinApplier::List(SkinWindowId window, std::string_view name) const {
  switch (window) {
    // Owner is given explicitly so that the deck form's pointer converts to DeckComponents, where
    // the lists are declared; the other two calls can deduce it.
    case SkinWindowId::Deck: return FindList<DeckComponents>(context_.DeckForm, kDeckLists, name);
    case SkinWindowId::Equalizer: return FindList(context_.EqualizerFormSkinned, kEQLists, name);
    case SkinWindowId::Playlist: return FindList(context_.PlayListEditorForm, kPLLists, name);
    case SkinWindowId::Visuals:
      // This window resolves list names itself, so it has no table above.
      return context_.SoniqueVisPluginRenderingForm ? context_.SoniqueVisPluginRenderingForm->ImageListNamed(name)
                                                    : nullptr;
  }
  return nullptr;
}

}  // namespace vantrel
