#include "skins/FrontEndSkin.h"

#include <QString>
#include <QWidget>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "playlist/PlayListView.h"
#include "skins/OwnSkinFiles.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {
namespace {

constexpr SkinWindowId kWindows[] = {SkinWindowId::Deck, SkinWindowId::Equalizer, SkinWindowId::Playlist,
                                     SkinWindowId::Visuals};

// The image lists of each window by component name.
template <typename Owner>
struct ListMember {
  std::string_view name;
  ImageList Owner::*member;
};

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
  const int width = size.width == kKeepDimension ? control.width() : size.width;
  const int height = size.height == kKeepDimension ? control.height() : size.height;
  control.resize(width, height);
  if (QWidget* parent = control.parentWidget(); parent != nullptr && AlignOf(control) != Align::None) {
    AlignChildren(*parent);
  }
}

}  // namespace

TFrontEndSkinForm::TFrontEndSkinForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("FrontEndSkinForm"));
}

TFrontEndSkinForm::~TFrontEndSkinForm() = default;

SkinLoadResult TFrontEndSkinForm::LoadSkin(const std::string& SkinFolder) {
  OwnSkinReadResult read = ReadOwnSkin(SkinFolder, context_.skin.DefaultSkinDir);
  if (!read.skin) return {false, std::move(read.failedFile), std::move(read.error)};
  ApplySkin(*read.skin);
  return {true, {}, {}};
}

void TFrontEndSkinForm::ApplySkin(const OwnSkin& skin) {
  SkinState& state = context_.skin;
  ShowFrontEndOnlyControls();
  SetFrontEndSkinFileNames(state);
  SetFrontEndControlSizes();
  SetFrontEndControlPositions();

  // The font's glyph mapping follows the skin type.
  state.CurrentSkinType = stOwnSkin;
  SetPicturesAndLists(SkinWindowId::Deck, skin);

  SetFrontEndEQLayoutIntegers(state);
  SetPicturesAndLists(SkinWindowId::Equalizer, skin);
  state.EQSpectrumColors = skin.EQSpectrumColors;
  state.EQScopeColors = skin.EQScopeColors;
  if (context_.EqualizerFormSkinned != nullptr) context_.EqualizerFormSkinned->DrawEQDiagramImage();

  SetPicturesAndLists(SkinWindowId::Playlist, skin);
  if (context_.PlayListEditorForm != nullptr) context_.PlayListEditorForm->ConstructPlayListView();

  LoadPlaylistTextSettings(skin);

  SetPicturesAndLists(SkinWindowId::Visuals, skin);
  if (TSoniqueVisPluginRenderingForm* visEx = context_.SoniqueVisPluginRenderingForm) {
    visEx->CalcVisExTileCounts();
    visEx->DrawVisExFrame();
  }

  LoadSkinCursors(skin);

  if (context_.DeckForm != nullptr) context_.DeckForm->resize(kFrontEndWindowWidth, kFrontEndWindowHeight);
  if (context_.EqualizerFormSkinned != nullptr) {
    context_.EqualizerFormSkinned->resize(kFrontEndWindowWidth, kFrontEndWindowHeight);
  }
}

void TFrontEndSkinForm::ShowFrontEndOnlyControls() {
  for (SkinWindowId window : kWindows) {
    for (std::string_view name : FrontEndOnlyControls(window)) {
      if (QWidget* control = Control(window, name)) control->setVisible(true);
    }
  }
}

void TFrontEndSkinForm::SetFrontEndControlSizes() {
  for (SkinWindowId window : kWindows) {
    for (const ControlSize& size : FrontEndControlSizes(window)) {
      if (QWidget* control = Control(window, size.control)) SetControlSize(*control, size);
    }
    for (const ListFrameSize& entry : FrontEndListFrameSizes(window)) {
      if (ImageList* list = List(window, entry.list)) {
        const FrameSize frame = FrontEndFrameSize(window, entry.list);
        list->SetSize(frame.width, frame.height);
      }
    }
  }
  SetFrontEndSliderRecords(context_.skin);
  if (context_.PlayListEditorForm != nullptr) {
    context_.PlayListEditorForm->PLMinWidth = kFrontEndPLMinWidth;
    context_.PlayListEditorForm->PLMinHeight = kFrontEndPLMinHeight;
  }
  if (TSoniqueVisPluginRenderingForm* visEx = context_.SoniqueVisPluginRenderingForm) {
    visEx->VisExMinWidth = kFrontEndVisExMinWidth;
    visEx->VisExMinHeight = kFrontEndVisExMinHeight;
  }
}

void TFrontEndSkinForm::SetFrontEndControlPositions() {
  if (QWidget* main = Control(SkinWindowId::Deck, "MainImage")) main->move(0, 0);
  if (QWidget* main = Control(SkinWindowId::Equalizer, "EQMainImage")) main->move(0, 0);
  for (SkinWindowId window : kWindows) {
    const auto leftOf = [&](std::string_view name) {
      const QWidget* control = Control(window, name);
      return control != nullptr ? control->x() : 0;
    };
    for (const ResolvedPlace& place : ResolveControlPositions(window, context_.skin, leftOf)) {
      if (QWidget* control = Control(window, place.control)) control->move(place.left, place.top);
    }
  }
}

void TFrontEndSkinForm::SetPicturesAndLists(SkinWindowId window, const OwnSkin& skin) {
  for (const ListFrameSize& entry : FrontEndListFrameSizes(window)) {
    ImageList* target = List(window, entry.list);
    const ImageList* source = skin.List(entry.list);
    if (target != nullptr && source != nullptr) *target = *source;
  }
  for (std::string_view name : FrontEndPictureControls(window)) {
    auto* image = qobject_cast<ImageControl*>(Control(window, name));
    const Bitmap* picture = skin.Picture(name);
    if (image != nullptr && picture != nullptr) image->SetPicture(*picture);
  }
  for (const FrameShown& shown : FrontEndFramesShown(window)) {
    auto* image = qobject_cast<ImageControl*>(Control(window, shown.control));
    if (image == nullptr) continue;
    const Bitmap frame = FrameShownPicture(skin, shown, context_.skin);
    // A frame the list lacks leaves the picture as it is.
    if (!frame.IsEmpty()) image->SetPicture(frame);
  }
}

void TFrontEndSkinForm::LoadPlaylistTextSettings(const OwnSkin& skin) {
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
  list->Repaint();
}

void TFrontEndSkinForm::LoadSkinCursors(const OwnSkin& skin) {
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
    if (QWidget* control = Control(assignment.window, assignment.control)) cursors.Assign(*control, assignment.number);
  }
  cursors.ReapplyAll();
}

QWidget* TFrontEndSkinForm::Window(SkinWindowId window) const {
  switch (window) {
    case SkinWindowId::Deck: return context_.DeckForm;
    case SkinWindowId::Equalizer: return context_.EqualizerFormSkinned;
    case SkinWindowId::Playlist: return context_.PlayListEditorForm;
    case SkinWindowId::Visuals: return context_.SoniqueVisPluginRenderingForm;
  }
  return nullptr;
}

QWidget* TFrontEndSkinForm::Control(SkinWindowId window, std::string_view name) const {
  QWidget* owner = Window(window);
  if (owner == nullptr) return nullptr;
  return owner->findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

ImageList* TFrontEndSkinForm::List(SkinWindowId window, std::string_view name) const {
  switch (window) {
    case SkinWindowId::Deck: return FindList<DeckComponents>(context_.DeckForm, kDeckLists, name);
    case SkinWindowId::Equalizer: return FindList(context_.EqualizerFormSkinned, kEQLists, name);
    case SkinWindowId::Playlist: return FindList(context_.PlayListEditorForm, kPLLists, name);
    case SkinWindowId::Visuals:
      return context_.SoniqueVisPluginRenderingForm ? context_.SoniqueVisPluginRenderingForm->ImageListNamed(name)
                                                    : nullptr;
  }
  return nullptr;
}

}  // namespace vantrel
