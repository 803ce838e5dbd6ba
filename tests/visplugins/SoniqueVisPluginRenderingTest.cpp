// The external visuals window with the real default plug-in and the test
// plug-ins: frames reach the drawing area, the preferences dialog's Start
// and Stop Plugin drive it, a missing or wrongly named plug-in is reported,
// its close and main-menu buttons, minimising leaves the plug-in running,
// its name in the text window, and the hand-over at shut-down stops a
// running plug-in and gives the deck the window's place and size.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QElapsedTimer>
#include <QHideEvent>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "audio/QuillmarkAudioApi.h"
#include "common/Docking.h"
#include "common/SkinImages.h"
#include "platform/skinkit/Colour.h"
#include "support/SkinnedWindows.h"
#include "visplugins/SoniqueVisPluginHost.h"

namespace vantrel {
namespace {

using testing_windows::SkinnedWindows;

const std::string kDefaultPlugin = std::string(VANTREL_APP_DIR) + "/VisPlugins/default/SoniqueVisTemplates.svp";
const std::string kTestPlugin = std::string(VIS_TEST_PLUGIN_DIR) + "/full.svp";

// Runs the event loop until the drawing area differs from its first look or 3 s pass.
bool CanvasChanges(PaintBox& box) {
  const QImage before = box.Canvas().Image().copy();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 3000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (box.Canvas().Image() != before) return true;
  }
  return false;
}

class VisExWindowTest : public ::testing::Test {
 protected:
  SoniqueVisPluginHost& Host() { return w.visuals->Host(); }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& m : w.Fakes().notifier->messages) texts.push_back(m.text);
    return texts;
  }
  SkinnedWindows w;
};

TEST_F(VisExWindowTest, StartPluginShowsTheWindowAndFramesReachTheCanvas) {
  for (const std::string& plugin : {kDefaultPlugin, kTestPlugin}) {
    SCOPED_TRACE(plugin);
    w.Skin().EQVisualMode = 0;
    Host().VisPluginFileName = plugin;
    w.preferences->Button1Click();
    ASSERT_TRUE(w.visuals->isVisible());
    ASSERT_TRUE(Host().IsThreadRunning());
    EXPECT_EQ(w.Skin().EQVisualMode, 3);
    EXPECT_FALSE(w.visuals->VisExPluginName().empty());
    EXPECT_EQ(w.visuals->windowTitle().toStdString(), w.visuals->VisExPluginName());
    EXPECT_TRUE(CanvasChanges(*w.visuals->PaintBox1));
    EXPECT_TRUE(Messages().empty());

    w.preferences->Button2Click();
    EXPECT_FALSE(w.visuals->isVisible());
    EXPECT_FALSE(Host().IsThreadRunning());
    EXPECT_FALSE(Host().IsLoaded());
    EXPECT_EQ(w.Skin().EQVisualMode, 3);  // Stop Plugin keeps the display mode
  }
}

TEST_F(VisExWindowTest, StartPluginPutsTheExternalVisualsTextOnTheEqualizerDisplay) {
  TEqualizerFormSkinned& eq = *w.equalizer;
  testing_windows::Fill(eq.EQDiagramImageList, 156, 37, 2, 200);
  w.Skin().EQVisualMode = 4;
  eq.DrawEQDiagramImage();
  const QImage curve = eq.EQDiagramImageCanvas->Canvas().Image().copy();
  Host().VisPluginFileName = kTestPlugin;
  w.preferences->Button1Click();
  ASSERT_TRUE(Host().IsThreadRunning());
  // The text is blue (Windows colour 0xFF0000) on the picture's middle colour.
  const QImage& shown = eq.EQDiagramImageCanvas->Canvas().Image();
  int blue = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) blue += shown.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
  EXPECT_GT(blue, 20);
  EXPECT_NE(shown, curve);
}

TEST_F(VisExWindowTest, StartPluginReportsAMissingOrWronglyNamedPlugin) {
  struct Case {
    std::string file;
    std::string message;
  };
  const std::string missing = std::string(VIS_TEST_PLUGIN_DIR) + "/absent.svp";
  const Case cases[] = {
      {missing, missing + " was not found."},
      {std::string(VIS_TEST_PLUGIN_DIR) + "/no_query.svp",
       std::string(VIS_TEST_PLUGIN_DIR) + "/no_query.svp was not found."},
      {kTestPlugin + ".dll", "Error: The plugin's extension is not .svp. Select new plugin."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    w.Fakes().notifier->messages.clear();
    const QString captionBefore = w.visuals->windowTitle();
    Host().VisPluginFileName = c.file;
    w.preferences->Button1Click();
    EXPECT_FALSE(w.visuals->isVisible());
    EXPECT_FALSE(Host().IsThreadRunning());
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.visuals->windowTitle(), captionBefore);
    w.preferences->hide();
  }
}

TEST_F(VisExWindowTest, TheUpperCaseExtensionIsAccepted) {
  // The extension check ignores case; the file itself is missing.
  Host().VisPluginFileName = std::string(VIS_TEST_PLUGIN_DIR) + "/ABSENT.SVP";
  w.preferences->Button1Click();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], Host().VisPluginFileName + " was not found.");
}

TEST_F(VisExWindowTest, HandOverStopsTheRunningPluginAndKeepsItsFile) {
  Host().VisPluginFileName = kDefaultPlugin;
  w.preferences->Button1Click();
  ASSERT_TRUE(Host().IsThreadRunning());
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  w.visuals->HandOverSettings();
  EXPECT_FALSE(Host().IsThreadRunning());
  EXPECT_FALSE(Host().IsLoaded());
  w.deck->SaveFromAllFormsControlsPositions();
  EXPECT_EQ(w.deck->SavedVisPluginFile, kDefaultPlugin);
  // Frames still queued are dropped: the canvas stays as it is.
  const QImage after = w.visuals->PaintBox1->Canvas().Image().copy();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(w.visuals->PaintBox1->Canvas().Image(), after);
}

TEST_F(VisExWindowTest, ResizingTheWindowGivesThePluginTheDrawingAreaSize) {
  w.visuals->show();  // no plug-in file: the window shows, nothing runs
  w.visuals->resize(400, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(Host().NextWidth(), w.visuals->PaintBox1->width());
  EXPECT_EQ(Host().NextHeight(), w.visuals->PaintBox1->height());
  EXPECT_EQ(w.visuals->PaintBox1->width(), 400 - 2 * TSoniqueVisPluginRenderingForm::kSideEdge);
}

TEST_F(VisExWindowTest, DocksOnShowAndUndocksOnHide) {
  w.deck->setGeometry(100, 170, 300, 130);
  w.deck->show();
  w.visuals->setGeometry(405, 173, 300, 130);
  w.visuals->show();  // no plug-in file: only the window and its docking
  EXPECT_EQ(w.visuals->pos(), QPoint(400, 170));
  EXPECT_EQ(w.visuals->SnappedTo, soSnappedToDeck);
  EXPECT_EQ(w.visuals->SnappedSide, soSnappedRight);

  // The playlist beside it docks to it; once it is hidden the playlist lets go.
  w.playlist->setGeometry(703, 170, 300, 130);
  w.playlist->show();
  w.playlist->CheckIfPLFormIsSnappedToOtherForm();
  ASSERT_EQ(w.playlist->SnappedTo, soSnappedToVisEx);
  w.visuals->hide();
  EXPECT_EQ(w.visuals->SnappedTo, soSnappedToNoneObject);
  EXPECT_EQ(w.visuals->SnappedSide, soSnappedNoWhere);
  EXPECT_EQ(w.playlist->SnappedTo, soSnappedToNoneObject);
}

TEST_F(VisExWindowTest, TheCloseButtonHidesTheWindowAndStepsTheDisplayModeOnToTheCurve) {
  Host().VisPluginFileName = kTestPlugin;
  w.preferences->Button1Click();
  ASSERT_TRUE(Host().IsThreadRunning());
  ASSERT_EQ(w.Skin().EQVisualMode, 3);

  ImageControl& close = *w.visuals->VisExCloseWindowButton;
  testing_windows::Press(close, 4, 4);
  EXPECT_EQ(testing_windows::FrameShown(close, w.visuals->VisExTitleBarButtonsImageList), 3);
  testing_windows::Release(close, 4, 4);
  EXPECT_FALSE(w.visuals->isVisible());
  EXPECT_EQ(w.Skin().EQVisualMode, 4);
  EXPECT_FALSE(Host().IsThreadRunning());
  EXPECT_FALSE(Host().IsLoaded());
  EXPECT_EQ(testing_windows::FrameShown(close, w.visuals->VisExTitleBarButtonsImageList), 2);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(VisExWindowTest, TheMainMenuButtonShowsThePreferencesDialogOnItsPluginsTab) {
  w.visuals->show();
  ImageControl& menu = *w.visuals->VisExMainMenuButton;
  SetImageFromImageList(menu, w.visuals->VisExTitleBarButtonsImageList, 0);  // as a skin load leaves it
  testing_windows::Press(menu, 4, 4, Qt::RightButton);
  EXPECT_EQ(testing_windows::FrameShown(menu, w.visuals->VisExTitleBarButtonsImageList), 0) << "down only for the left";
  testing_windows::Release(menu, 4, 4, Qt::RightButton);
  EXPECT_FALSE(w.preferences->isVisible());
  w.preferences->PageControl1->setCurrentIndex(0);
  testing_windows::Press(menu, 4, 4);
  EXPECT_EQ(testing_windows::FrameShown(menu, w.visuals->VisExTitleBarButtonsImageList), 1);
  testing_windows::Release(menu, 4, 4);
  EXPECT_EQ(testing_windows::FrameShown(menu, w.visuals->VisExTitleBarButtonsImageList), 0);
  EXPECT_TRUE(w.preferences->isVisible());
  EXPECT_EQ(w.preferences->PageControl1->currentWidget(), w.preferences->TabSheet5);
  EXPECT_TRUE(w.visuals->isVisible());
}

// Frames the test plug-in was asked for while the event loop ran for `ms`.
int RendersWhileRunning(int ms) {
  void* module = dlopen(kTestPlugin.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (module == nullptr) return -1;
  using TimesProc = std::int32_t (*)(std::int64_t*, std::int32_t);
  const auto times = reinterpret_cast<TimesProc>(dlsym(module, "VisTestRenderTimes"));
  const std::int32_t before = times(nullptr, 0);
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const std::int32_t after = times(nullptr, 0);
  dlclose(module);
  return after - before;
}

TEST_F(VisExWindowTest, FramesComeAtTheIdleRateUntilSomethingPlays) {
  Host().VisPluginFileName = kTestPlugin;
  w.preferences->Button1Click();
  ASSERT_TRUE(Host().IsThreadRunning());
  // Nothing loaded: at most 10 frames a second (11 with both ends of the second).
  EXPECT_LE(RendersWhileRunning(1000), 11);
  w.Audio().AudioFileType = ftStream;
  w.Audio().PlayerState = stPlaying;
  EXPECT_GT(RendersWhileRunning(1000), 15);
  // Minimised while playing: the idle rate too, and the full rate at once when it is restored.
  w.visuals->showMinimized();
  ASSERT_TRUE(Host().IsThreadRunning());
  EXPECT_LE(RendersWhileRunning(1000), 11);
  w.visuals->showNormal();
  EXPECT_GT(RendersWhileRunning(1000), 15);
  w.Audio().PlayerState = stPaused;
  RendersWhileRunning(100);  // the pace changes with the next frame
  EXPECT_LE(RendersWhileRunning(1000), 11);
  w.preferences->Button2Click();
}

// Notes when a widget paints.
class PaintTimes : public QObject {
 public:
  std::vector<std::chrono::steady_clock::time_point> at;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) at.push_back(std::chrono::steady_clock::now());
    return false;
  }
};

// With the equalizer's display running, each frame is painted in one of its ticks' wake-ups, so that the two
// cost the program one wake-up instead of one each.
TEST_F(VisExWindowTest, FramesArePaintedAtTheEqualizerDisplaysTicks) {
  using Clock = std::chrono::steady_clock;
  w.Audio().AudioFileType = ftStream;
  w.Audio().PlayerState = stPlaying;
  w.equalizer->show();
  Host().VisPluginFileName = kTestPlugin;
  w.preferences->Button1Click();
  ASSERT_TRUE(Host().IsThreadRunning());
  w.equalizer->Timer1.start(TEqualizerFormSkinned::kDisplayTimerMs);
  std::vector<Clock::time_point> ticks;
  QObject::connect(&w.equalizer->Timer1, &PulseTimer::timeout, [&] { ticks.push_back(Clock::now()); });
  PaintTimes paints;
  w.visuals->PaintBox1->installEventFilter(&paints);
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  w.visuals->PaintBox1->removeEventFilter(&paints);
  w.preferences->Button2Click();
  w.equalizer->Timer1.stop();

  ASSERT_GE(paints.at.size(), 20u);
  ASSERT_GE(ticks.size(), 20u);
  EXPECT_LE(paints.at.size(), 51u);  // 50 frames a second at most
  int apart = 0;
  for (const Clock::time_point paint : paints.at) {
    // The equalizer's tick and the frame's paint run one after the other in the same wake-up.
    const bool near = std::any_of(ticks.begin(), ticks.end(), [&](Clock::time_point tick) {
      return std::chrono::abs(tick - paint) < std::chrono::milliseconds(2);
    });
    if (!near) ++apart;
  }
  EXPECT_LE(apart, 2) << "of " << paints.at.size() << " frames";  // the first and the last may lie outside
}

TEST_F(VisExWindowTest, MinimisingAndRestoringNeitherStopsNorRestartsThePlugin) {
  Host().VisPluginFileName = kTestPlugin;
  w.preferences->Button1Click();
  ASSERT_TRUE(Host().IsThreadRunning());
  const VisPluginInfo* loaded = Host().LoadedInfo();
  // What the desktop sends when it minimises and restores the window.
  QHideEvent minimised;
  QSpontaneKeyEvent::setSpontaneous(&minimised);
  QApplication::instance()->notify(w.visuals.get(), &minimised);
  EXPECT_TRUE(Host().IsThreadRunning());
  QShowEvent restored;
  QSpontaneKeyEvent::setSpontaneous(&restored);
  QApplication::instance()->notify(w.visuals.get(), &restored);
  EXPECT_TRUE(Host().IsThreadRunning());
  EXPECT_EQ(Host().LoadedInfo(), loaded);
  EXPECT_TRUE(CanvasChanges(*w.visuals->PaintBox1));
}

TEST_F(VisExWindowTest, ThePluginsNameIsShownInTheTextWindowInTheSkinFont) {
  Host().VisPluginFileName = kTestPlugin;
  w.preferences->Button1Click();
  const std::string name = w.visuals->VisExPluginName();
  ASSERT_FALSE(name.empty());
  const std::string shown = testing_windows::TextIn(*w.visuals->VisExTextWindow, w.deck->FontSmallImageList,
                                                   TSoniqueVisPluginRenderingForm::kTextWindowCells);
  EXPECT_EQ(shown, (name + std::string(18, ' ')).substr(0, 18));
  EXPECT_EQ(w.visuals->VisExTextWindow->toolTip().toStdString(), name);
  EXPECT_EQ(w.visuals->PaintBox1->toolTip().toStdString(), name);
}

TEST_F(VisExWindowTest, ItsOwnPlaceAndSizeGoToTheDeckAtTheHandOver) {
  w.visuals->move(432, 321);
  w.visuals->SetVisExSize(345, 160);
  Host().VisPluginFileName = kTestPlugin;
  w.visuals->HandOverSettings();
  EXPECT_EQ(w.deck->SavedVisExLeft, 432);
  EXPECT_EQ(w.deck->SavedVisExTop, 321);
  EXPECT_EQ(w.deck->SavedVisExWidth, 345);
  EXPECT_EQ(w.deck->SavedVisExHeight, 160);
  EXPECT_EQ(w.deck->SavedVisPluginFile, kTestPlugin);
}

}  // namespace
}  // namespace vantrel
