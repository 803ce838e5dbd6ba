// Skin selection: which loader runs for the current skin folder, the
// windows brought down and up around the load, and what happens when a
// skin cannot be loaded: during a switch the current skin stays; at
// start-up the default skin stands in; a broken default skin at start-up
// ends the program.
#include "app/DeckSkinSelection.h"

#include <QPalette>
#include <QWidget>

#include "app/Deck.h"
#include "app/DeckDisplayCore.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "common/Paths.h"
#include "common/SkinFolders.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/Colour.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Services.h"
#include "playlist/PlayListEditor.h"
#include "skins/FrontEndSkin.h"
#include "skins/WinAmpSkin.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

constexpr char kSkinCaption[] = "Skin";

// The panels of the two resizable windows whose background shows wherever
// a skin's pieces leave a gap.
constexpr const char* kPlaylistPanels[] = {"Panel1",       "PLBottomPanel", "PLLeftPanel",  "PLRightPanel",
                                           "Panel2",       "PLTopPanel",    "PLMenu1Panel", "Panel3",
                                           "PLMenu2Panel", "Panel4",        "PLMenu3Panel", "Panel5",
                                           "PLMenu4Panel", "Panel6",        "PLMenu5Panel", "Panel7"};
constexpr const char* kVisualsPanels[] = {"Panel1", "VisExRightPanel", "VisExLeftPanel", "VisExBottomPanel",
                                          "VisExTopPanel"};

void SetBackground(QWidget* window, const char* panel, WinColor colour) {
  if (window == nullptr) return;
  QWidget* target = window->findChild<QWidget*>(QString::fromLatin1(panel));
  if (target == nullptr) return;
  QPalette palette = target->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(WinColorToQRgb(colour)));
  target->setPalette(palette);
  target->setAutoFillBackground(true);
}

void ClearSkinBackgrounds(PlayerContext& context) {
  for (const char* panel : kPlaylistPanels) SetBackground(context.PlayListEditorForm, panel, MakeWinColor(0, 0, 0));
  for (const char* panel : kVisualsPanels) {
    SetBackground(context.SoniqueVisPluginRenderingForm, panel, MakeWinColor(0, 0, 0));
  }
}

// Only a loader that has written a skin into the windows fills the file
// names: before the first skin nothing is in place to fall back on.
bool SkinInPlace(const SkinState& skin) { return !skin.SkinMainFile.empty(); }

// The loader for SkinPath's kind of skin; a folder of neither kind (or none
// at all) gives the default own-format skin, which becomes SkinPath.
SkinLoadResult LoadSkinOfFolder(PlayerContext& context) {
  SkinState& skin = context.skin;
  switch (GetSkinType(skin.SkinPath)) {
    case stOwnSkin: return context.FrontEndSkinForm->LoadSkin(skin.SkinPath);
    case stWinampSkin: return context.WinAmpSkinForm->LoadSkin(skin.SkinPath);
    default:
      LogLifecycle("SelectSkin", "\"" + skin.SkinPath + "\" holds no skin: the default skin");
      skin.SkinPath = skin.DefaultSkinDir;
      return context.FrontEndSkinForm->LoadSkin(skin.SkinPath);
  }
}

std::string CannotLoad(const std::string& folder, const SkinLoadResult& result) {
  return "The skin \"" + folder + "\" cannot be loaded: " + result.error + ".";
}

}  // namespace

void TDeckForm::InitializeVariablesForAllSkins() {
  SkinState& skin = context_.skin;
  skin.SkinsDir = context_.paths.exeDir + "skins";
  skin.SkinName = "Default";
  skin.SkinPath = skin.SkinsDir + "/" + skin.SkinName;
}

void TDeckForm::SelectSkin() {
  SkinState& skin = context_.skin;
  HideSkinnedForms();
  ClearSkinBackgrounds(context_);

  const std::string inPlace = skin.SkinPath;
  // One separator whether or not SkinsDir already ends in one, so that the
  // saved folder does not grow with each selection.
  skin.SkinPath = WithTrailingSlash(skin.SkinsDir) + skin.SkinName;
  SkinLoadResult result = LoadSkinOfFolder(context_);
  if (!result.loaded) {
    const std::string failed = skin.SkinPath;
    if (SkinInPlace(skin)) {
      LogLifecycle("SelectSkin", "not loaded, the current skin stays: " + result.error);
      context_.notifier.ShowMessage(CannotLoad(failed, result) + "\nThe current skin stays.", kSkinCaption,
                                    MessageIcon::Warning);
      skin.SkinPath = inPlace;
    } else {
      // Nothing is shown yet: the default skin stands in, and without it the
      // player has nothing to show, so start-up stops and the program ends
      // with its files untouched.
      SkinLoadResult fallback = result;
      if (failed != skin.DefaultSkinDir) {
        skin.SkinPath = skin.DefaultSkinDir;
        fallback = context_.FrontEndSkinForm->LoadSkin(skin.SkinPath);
      }
      if (!fallback.loaded) {
        LogLifecycle("SelectSkin", "the default skin cannot be loaded: " + fallback.error);
        context_.notifier.ShowMessage("The default skin \"" + skin.DefaultSkinDir + "\" cannot be loaded: " +
                                          fallback.error + ".\nThe player cannot start without it.",
                                      kSkinCaption, MessageIcon::Error);
        context_.EndProgramRequested = true;
        return;
      }
      LogLifecycle("SelectSkin", "not loaded, the default skin instead: " + result.error);
      context_.notifier.ShowMessage(CannotLoad(failed, result) + "\nThe default skin is used instead.",
                                    kSkinCaption, MessageIcon::Warning);
    }
  }
  // The scrolling windows hold as many characters as the skin in place gives them room for.
  skin.ArtistScrollSettings.VisibleChars = VisibleCharsOf(SongArtistWindow->width(), FontSmallImageList.Width());
  skin.TitleScrollSettings.VisibleChars = VisibleCharsOf(SongTitleWindow->width(), FontSmallImageList.Width());
  SplitSkinPath(skin.SkinPath, skin.SkinsDir, skin.SkinName);
  LogLifecycle("SelectSkin", "skin " + skin.SkinsDir + skin.SkinName);
  ShowSkinnedForms();
}

void TDeckForm::HideSkinnedForms() {
  hide();
  context_.EqualizerFormSkinned->hide();
  context_.PlayListEditorForm->hide();
  context_.SoniqueVisPluginRenderingForm->hide();
}

void TDeckForm::ShowSkinnedForms() {
  show();
  context_.EqualizerFormSkinned->show();
  context_.PlayListEditorForm->show();
  LogLifecycle("SelectSkin", "deck, equalizer and playlist shown");
  if (context_.skin.EQVisualMode == 3) context_.PreferencesDialogForm->Button1Click();
}

void SwitchSkin(PlayerContext& context, const std::string& skinFolder) {
  TDeckForm& deck = *context.DeckForm;
  SkinState& skin = context.skin;
  SplitSkinPath(skinFolder, skin.SkinsDir, skin.SkinName);
  deck.SavedEQVisible = context.EqualizerFormSkinned->isVisible();
  deck.SavedPLVisible = context.PlayListEditorForm->isVisible();

  deck.SaveFromAllFormsControlsPositions();

  deck.SelectSkin();
  // The skin the selection ended with is the one to keep: the new one, the
  // default that stood in for a folder holding no skin, or the current one
  // when the new one could not be loaded.
  deck.SavedSkinsDir = skin.SkinsDir;
  deck.SavedSkinName = skin.SkinName;

  // The saved values override what the loader set; the two windows that the
  // selection showed get back their visibility.
  deck.LoadFromAllFormsControlsPositions();
  deck.SetControlsToNewPositions();
  context.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  context.PlayListEditorForm->CheckIfPLFormIsSnappedToOtherForm();
  context.SoniqueVisPluginRenderingForm->CheckIfVisExFormIsSnappedToOtherForm();
}

}  // namespace vantrel
