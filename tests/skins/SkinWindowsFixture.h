// The four windows with both skin loaders, as the program makes them, for
// tests that load skins into live windows; the default folders of both
// formats are the generated default skins.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "SkinFixtures.h"
#include "skins/FrontEndSkin.h"
#include "skins/WinAmpSkin.h"
#include "support/SkinnedWindows.h"

namespace vantrel::skintest {

// A picture held against its committed golden picture, name.png in
// tests/skins/golden; VANTREL_REWRITE_GOLDEN=1 rewrites it (when a skin's
// design changes on purpose) and skips. A differing picture is kept in the
// temporary folder as name_actual.png.
inline void ExpectGoldenPicture(const QImage& picture, const std::string& name) {
  // Both pictures are brought to one format without alpha, so the pixel comparison below sees
  // colour alone.
  const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
  const QString golden = QStringLiteral(VANTREL_SOURCE_DIR "/tests/skins/golden/") + QString::fromStdString(name) + ".png";
  // Being set is enough: a value of 0 also rewrites the picture.
  if (qEnvironmentVariableIsSet("VANTREL_REWRITE_GOLDEN")) {
    // save() does not create folders, so the golden folder has to exist first.
    QDir().mkpath(QFileInfo(golden).path());
    ASSERT_TRUE(shot.save(golden, "PNG"));
    // The skip, like the ASSERT lines here, returns from this helper and not from the calling
    // test, whose later lines still run. Call it as the last step of a test.
    GTEST_SKIP() << "golden picture rewritten: " << golden.toStdString();
  }
  // A missing or unreadable file gives a null image, which stays null through the conversion and
  // is caught by the next line.
  const QImage want = QImage(golden).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(want.isNull()) << "no golden picture at " << golden.toStdString();
  // The loops take their bounds from the golden picture, so a smaller shot would be read outside
  // its pixels.
  ASSERT_EQ(shot.size(), want.size());
  int differing = 0;
  for (int y = 0; y < want.height(); ++y) {
    for (int x = 0; x < want.width(); ++x) differing += shot.pixel(x, y) != want.pixel(x, y) ? 1 : 0;
  }
  // The name alone makes the path, so two tests sharing a name would overwrite each other's
  // picture.
  const QString actual = QDir::temp().filePath(QString::fromStdString(name) + "_actual.png");
  if (differing != 0) shot.save(actual, "PNG");
  EXPECT_EQ(differing, 0) << "pixels differ; this run's picture is in " << actual.toStdString();
}

// googletest builds a new fixture object for each test, so windows, loaders and skin state start
// afresh and no test sees a skin loaded by another.
class SkinWindowsTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the context can be given the addresses
  // of both loaders. The default folders are set here, before a test can start a load.
  SkinWindowsTest() {
    Context().FrontEndSkinForm = &frontEnd_;
    Context().WinAmpSkinForm = &winAmp_;
    State().DefaultSkinDir = GeneratedSkins::Get().Default();
    State().DefaultWinampSkinDir = GeneratedSkins::Get().WinampDefault();
  }

  // These accessors return references into windows_, so a change made through them acts on the
  // live windows the loaders write to.
  PlayerContext& Context() { return windows_.Context(); }
  SkinState& State() { return windows_.Skin(); }
  TDeckForm& Deck() { return *windows_.deck; }
  TEqualizerFormSkinned& EQ() { return *windows_.equalizer; }
  TPlayListEditorForm& PL() { return *windows_.playlist; }
  TSoniqueVisPluginRenderingForm& Visuals() { return *windows_.visuals; }

  // A failed load ends this helper and marks the test as failed, but the test itself carries on
  // with its next line.
  void LoadOwn(const std::string& folder) {
    const SkinLoadResult result = frontEnd_.LoadSkin(folder);
    ASSERT_TRUE(result.loaded) << result.error;
  }
  void LoadWinamp(const std::string& folder) {
    const SkinLoadResult result = winAmp_.LoadSkin(folder);
    ASSERT_TRUE(result.loaded) << result.error;
  }

  template <typename Control = QWidget>
  Control& In(QWidget& window, const std::string& name) {
    // The search covers the whole tree below the window and needs both the object name and the
    // type to match. The result is dereferenced even after a failed EXPECT, so pass a name that
    // exists in this window with the type asked for.
    auto* control = window.findChild<Control*>(QString::fromStdString(name));
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }

  // The windows' image lists by their component names, typed here apart
  // from the loaders' own table.
  std::vector<std::pair<std::string, const ImageList*>> WindowLists() {
    TDeckForm& d = Deck();
    TEqualizerFormSkinned& e = EQ();
    TPlayListEditorForm& p = PL();
    TSoniqueVisPluginRenderingForm& v = Visuals();
    // The entries point at the windows' own lists, not at copies, so a pointer taken before a load
    // shows the frames that are there after it. They are valid as long as windows_ lives.
    return {{"PlayerMainButtonsImageList", &d.PlayerMainButtonsImageList},
            {"TitleBarImageList", &d.TitleBarImageList},
            {"TitleBarButtonsImageList", &d.TitleBarButtonsImageList},
            {"BalanceImageList", &d.BalanceImageList},
            {"BalanceButtonImageList", &d.BalanceButtonImageList},
            {"VolumeImageList", &d.VolumeImageList},
            {"VolumeButtonImageList", &d.VolumeButtonImageList},
            {"PosBarImageList", &d.PosBarImageList},
            {"PosBarButtonImageList", &d.PosBarButtonImageList},
            {"EQPLButtonImageList", &d.EQPLButtonImageList},
            {"RepeatButtonImageList", &d.RepeatButtonImageList},
            {"ShuffleButtonImageList", &d.ShuffleButtonImageList},
            {"MonoStereoButtonImageList", &d.MonoStereoButtonImageList},
            {"PlayPauseStateImageList", &d.PlayPauseStateImageList},
            {"TransmissionImageList", &d.TransmissionImageList},
            {"NumbersImageList", &d.NumbersImageList},
            {"FontSmallImageList", &d.FontSmallImageList},
            {"MP3MODCDImageList", &d.MP3MODCDImageList},
            {"EQTitleBarImageList", &e.EQTitleBarImageList},
            {"EQTitleBarButtonsImageList", &e.EQTitleBarButtonsImageList},
            {"EQOnButtonImageList", &e.EQOnButtonImageList},
            {"EQAutoButtonImageList", &e.EQAutoButtonImageList},
            {"EQPresetsButtonImageList", &e.EQPresetsButtonImageList},
            {"EQBandButtonImageList", &e.EQBandButtonImageList},
            {"EQBandsImageList", &e.EQBandsImageList},
            {"EQDiagramImageList", &e.EQDiagramImageList},
            {"EQVisualEffectsImageList", &e.EQVisualEffectsImageList},
            {"EQVisualEffectsVolLevelImageList", &e.EQVisualEffectsVolLevelImageList},
            {"PLTitleBarMainImageList", &p.PLTitleBarMainImageList},
            {"PLTitleBarRestImageList", &p.PLTitleBarRestImageList},
            {"PLTitleBarButtonsImageList", &p.PLTitleBarButtonsImageList},
            {"PLScrollButtonImageList", &p.PLScrollButtonImageList},
            {"PLMenuButtonsImageList", &p.PLMenuButtonsImageList},
            {"VisExTitleBarMainImageList", &v.VisExTitleBarMainImageList},
            {"VisExTitleBarRestImageList", &v.VisExTitleBarRestImageList},
            {"VisExTitleBarButtonsImageList", &v.VisExTitleBarButtonsImageList}};
  }

  const ImageList* WindowList(const std::string& name) {
    // The table is a temporary that lasts for the loop. The pointer returned leads to a window's
    // member, so it outlives the table.
    for (const auto& [listName, list] : WindowLists()) {
      if (listName == name) return list;
    }
    // An unknown name gives null, which callers have to check before use.
    return nullptr;
  }

  // Must stay declared before the two loaders: members are built in order, and both loaders take
  // its context in their initialisers. Destruction runs in reverse, so the loaders go while the
  // context still exists.
  testing_windows::SkinnedWindows windows_;
  TFrontEndSkinForm frontEnd_{windows_.Context()};
  TWinAmpSkinForm winAmp_{windows_.Context()};
};

}  // namespace vantrel::skintest
