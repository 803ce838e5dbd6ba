// The external visuals window with the real default plug-in and the test
// plug-ins: frames reach the drawing area, the preferences dialog's Start
// and Stop Plugin drive it, a missing or wrongly named plug-in is reported,
// and the hand-over at shut-down stops a running plug-in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QElapsedTimer>
#include <string>

#include "audio/QuillmarkAudioApi.h"
#include "common/Docking.h"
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

// A flat piece of the given colour, its size that of the picture.
void SetFlat(ImageControl& image, int width, int height, QColor colour) {
  Bitmap picture(width, height);
  picture.Image().fill(colour);
  image.SetPicture(picture);
  image.resize(width, height);
}

TEST_F(VisExWindowTest, FrameTilesFollowTheCanvasSizes) {
  TSoniqueVisPluginRenderingForm& v = *w.visuals;
  const QColor filler(10, 0, 0), centre(20, 0, 0), extra1(30, 0, 0), extra2(40, 0, 0), side(50, 0, 0);
  SetFlat(*v.VisExTitleBarHorizontalImage, 15, 15, filler);
  SetFlat(*v.VisExTitleBarMainImage, 100, 15, centre);
  SetFlat(*v.VisExBottomExtraImage1, 25, 25, extra1);
  SetFlat(*v.VisExBottomExtraImage2, 135, 25, extra2);
  SetFlat(*v.VisExVerticalLeftImage, 15, 25, side);
  SetFlat(*v.VisExVerticalRightImage, 15, 25, side);
  v.show();
  // Title bar 129 wide: less than two filler tiles beyond the centre.
  v.resize(129 + 2 * TSoniqueVisPluginRenderingForm::kSideEdge, 130);
  QCoreApplication::processEvents();
  ASSERT_EQ(v.VisExTopCanvas->width(), 129);
  EXPECT_EQ(v.VisExTitleTiles, 0);
  const Bitmap& top = v.VisExTopCanvas->Canvas();
  EXPECT_EQ(top.Pixel(7, 0), MakeWinColor(10, 0, 0));
  EXPECT_EQ(top.Pixel(8, 0), MakeWinColor(20, 0, 0));  // the centre from 15 - 15 div 2
  EXPECT_EQ(top.Pixel(107, 0), MakeWinColor(20, 0, 0));
  EXPECT_EQ(top.Pixel(108, 0), MakeWinColor(10, 0, 0));
  EXPECT_EQ(v.VisExSideTiles, v.VisExLeftCanvas->height() / 25);
  EXPECT_EQ(v.VisExLeftCanvas->Canvas().Pixel(0, v.VisExLeftCanvas->height() - 1), MakeWinColor(50, 0, 0));

  // Bottom: Extra1 n = (B - E2) div E1 times, Extra2 right after them.
  v.resize(300, 130);
  QCoreApplication::processEvents();
  const Bitmap& bottom = v.VisExBottomCanvas->Canvas();
  const int b = v.VisExBottomCanvas->width();
  const int n = (b - 135) / 25;
  ASSERT_EQ(n, 6);
  EXPECT_EQ(bottom.Pixel(n * 25 - 1, 0), MakeWinColor(30, 0, 0));
  EXPECT_EQ(bottom.Pixel(n * 25, 0), MakeWinColor(40, 0, 0));
  EXPECT_EQ(bottom.Pixel(n * 25 + 134, 0), MakeWinColor(40, 0, 0));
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

TEST_F(VisExWindowTest, ApplyingTheSavedSizesRaisesTheWindowToTheSkinMinimum) {
  TSoniqueVisPluginRenderingForm& v = *w.visuals;
  v.VisExMinWidth = 275;
  v.VisExMinHeight = 116;
  v.resize(200, 300);
  w.deck->SetControlsToNewPositions();
  EXPECT_EQ(v.size(), QSize(275, 300));
}

}  // namespace
}  // namespace vantrel
