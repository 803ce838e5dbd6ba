// CD audio from a .cue/.bin image: lazy opening, track lengths in
// milliseconds, playback, positions, and what Resume does to a stopped CD.
#include "BassTestSupport.h"

namespace vantrel::bass_test {
namespace {

TEST_F(PullTest, CdTrackLengthsInMilliseconds) {
  ASSERT_TRUE(BASS_CDInit(nullptr, 0));
  EXPECT_EQ(BASS_CDGetTrackLength(1), DWORD(-1));  // no drive named yet
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_NOCD});
  ASSERT_TRUE(BASS_CDInit(CdImageFixture().c_str(), 0));
  EXPECT_EQ(BASS_CDGetTrackLength(1), 2000u);
  EXPECT_EQ(BASS_CDGetTrackLength(2), 2000u);
  for (DWORD track : {0u, 3u, 4u}) {  // 3 is the data track
    EXPECT_EQ(BASS_CDGetTrackLength(track), DWORD(-1)) << track;
    EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_CDTRACK});
  }
  EXPECT_FALSE(BASS_CDPlay(3, FALSE, FALSE));
  ASSERT_TRUE(BASS_CDInit((FixtureDir() + "/no-such-disc.cue").c_str(), 0));
  EXPECT_EQ(BASS_CDGetTrackLength(1), DWORD(-1));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_NOCD});
  BASS_CDFree();
  EXPECT_EQ(BASS_CDGetTrackLength(1), DWORD(-1));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_INIT});
}

TEST_F(PullTest, CdTrackPlaysItsToneAndEnds) {
  ASSERT_TRUE(BASS_CDInit(CdImageFixture().c_str(), 0));
  ASSERT_TRUE(BASS_CDPlay(2, FALSE, FALSE)) << BASS_ErrorGetCode();
  EXPECT_EQ(BASS_ChannelIsActive(BASS_CDCHANNEL), DWORD{BASS_ACTIVE_PLAYING});
  const Samples heard = Pull(22050);
  EXPECT_NEAR(Frequency(Side(heard, 0)), 500, 1);
  EXPECT_NEAR(Frequency(Side(heard, 1)), 500, 1);
  EXPECT_NEAR(SineAmplitude(Side(heard, 0)), 0.5, 0.01);
  EXPECT_EQ(BASS_ChannelGetPosition(BASS_CDCHANNEL), 500u);
  // Track 2 is the image's second track: its first frame follows track 1's last.
  ASSERT_TRUE(BASS_ChannelSetPosition(BASS_CDCHANNEL, 0));
  const Samples start = Pull(2);
  const Samples tone = Sine(44100, 2, 0.001, 500, 0.5);
  EXPECT_EQ(start[2], tone[2]);
  Pull(88200);
  EXPECT_EQ(BASS_ChannelIsActive(BASS_CDCHANNEL), DWORD{BASS_ACTIVE_STOPPED});
}

TEST_F(PullTest, CdSeekPauseAndStop) {
  ASSERT_TRUE(BASS_CDInit(CdImageFixture().c_str(), 0));
  ASSERT_TRUE(BASS_CDPlay(1, FALSE, FALSE));
  ASSERT_TRUE(BASS_ChannelSetAttributes(BASS_CDCHANNEL, BASS_ATTRIB_KEEP, 50, BASS_ATTRIB_PAN_KEEP));
  ASSERT_TRUE(BASS_ChannelSetPosition(BASS_CDCHANNEL, 1500));
  EXPECT_EQ(BASS_ChannelGetPosition(BASS_CDCHANNEL), 1500u);
  const Samples heard = Pull(4410);
  EXPECT_NEAR(SineAmplitude(Side(heard, 0)), 0.25, 0.01);
  EXPECT_EQ(BASS_ChannelGetPosition(BASS_CDCHANNEL), 1600u);

  ASSERT_TRUE(BASS_ChannelPause(BASS_CDCHANNEL));
  Pull(4410);
  EXPECT_EQ(BASS_ChannelGetPosition(BASS_CDCHANNEL), 1600u);
  ASSERT_TRUE(BASS_ChannelResume(BASS_CDCHANNEL));
  EXPECT_EQ(BASS_ChannelIsActive(BASS_CDCHANNEL), DWORD{BASS_ACTIVE_PLAYING});

  ASSERT_TRUE(BASS_ChannelStop(BASS_CDCHANNEL));
  EXPECT_FALSE(BASS_ChannelResume(BASS_CDCHANNEL));  // a stopped CD stays stopped
  EXPECT_EQ(BASS_ChannelIsActive(BASS_CDCHANNEL), DWORD{BASS_ACTIVE_STOPPED});
  const Samples silent = Pull(1000);
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](std::int16_t v) { return v == 0; }));
  // Volume set before a track starts still holds for the next track.
  ASSERT_TRUE(BASS_CDPlay(2, FALSE, FALSE));
  EXPECT_NEAR(SineAmplitude(Side(Pull(4410), 0)), 0.25, 0.01);
}

}  // namespace
}  // namespace vantrel::bass_test
