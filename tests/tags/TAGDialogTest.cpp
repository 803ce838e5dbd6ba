/*
 * Works the tag dialog through direct calls: Show puts a path into DialogEntry and calls FormShow,
 * the tests set the widgets and call the button handlers, then look at the widgets, the file's
 * bytes and the messages gathered by FakeNotifier. UndoButtonClick loads the file again, so
 * calling it after a save shows what was really written. UpdateEntryFromTags takes another path,
 * from LookupEntry and back into it, past the widgets.
 */
#include "tags/TAGDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "TagTestSupport.h"
#include "platform/skinkit/FakeServices.h"
#include "tags/ID3v1.h"
#include "tags/ID3v2.h"

namespace vantrel {
namespace {

using namespace test;

// The entry is a row of ;name=value fields; "a" and "t" are fillers that UpdateEntryFromTags can
// replace.
std::string Entry(const std::string& path) {
  return ";PL_SONGPATH_ID=" + path + ";PL_SONGARTIST_ID=a;PL_SONGTITLE_ID=t";
}

class TagDialogTest : public ::testing::Test {
 protected:
  void Show(const std::string& path) {
    dialog.DialogEntry = Entry(path);
    dialog.FormShow();
  }
  std::string Text(QLineEdit* e) const { return e->text().toStdString(); }

  TempDir dir;
  // Declared before the dialog, which takes it by reference: members are built in this order and
  // destroyed in reverse, so the notifier is there for the dialog's whole life.
  FakeNotifier notifier;
  TTAGDialogForm dialog{notifier};
};

TEST_F(TagDialogTest, Mp3WithoutTagsThenId3v1SaveAndUndo) {
  const std::string file = dir.File("song.mp3");
  MakeMp3(file);
  const auto size = ReadBytes(file).size();
  Show(file);
  EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.ID3v1TagTabSheet);
  EXPECT_EQ(Text(dialog.Edit1), file);
  EXPECT_FALSE(dialog.ID3v1TagExistsCheckBox->isChecked());
  EXPECT_FALSE(dialog.ID3v1TitleEdit->isEnabled());
  EXPECT_FALSE(dialog.ID3v2TagExistsCheckBox->isChecked());
  EXPECT_FALSE(dialog.ID3v2CommentMemo->isEnabled());
  EXPECT_TRUE(dialog.SaveButton->isEnabled());
  // Entry 0 means no genre and genre n sits at n + 1, so 148 genres make 149 entries. The count is
  // checked again after later loads, because filling the list twice would double it.
  EXPECT_EQ(dialog.ID3v1GenreComboBox->count(), 149);

  dialog.ID3v1TagExistsCheckBox->setChecked(true);
  EXPECT_TRUE(dialog.ID3v1TitleEdit->isEnabled());
  dialog.ID3v1TitleEdit->setText(QStringLiteral("Typed"));
  dialog.ID3v1TrackEdit->setText(QStringLiteral("A"));  // no number: no track
  dialog.ID3v1GenreComboBox->setCurrentIndex(18);        // genre 17
  dialog.SaveButtonClick();
  EXPECT_TRUE(notifier.messages.empty());
  // An ID3v1 tag is 128 bytes at the end of the file; the later save with a track replaces it and
  // does not add a second one.
  EXPECT_EQ(ReadBytes(file).size(), size + 128);
  dialog.UndoButtonClick();
  EXPECT_EQ(Text(dialog.ID3v1TitleEdit), "Typed");
  // Version 1.0 has no place for a track number; 1.1 takes the last two bytes of the comment for
  // it, so the version shown follows from the track.
  EXPECT_EQ(Text(dialog.ID3v1TagVersionValue), "1.0");
  EXPECT_EQ(dialog.ID3v1GenreComboBox->currentText().toStdString(), "Rock");

  dialog.ID3v1TrackEdit->setText(QStringLiteral("7"));
  dialog.SaveButtonClick();
  dialog.UndoButtonClick();
  EXPECT_EQ(Text(dialog.ID3v1TagVersionValue), "1.1");
  EXPECT_EQ(Text(dialog.ID3v1TrackEdit), "7");
  EXPECT_EQ(ReadBytes(file).size(), size + 128);

  // Clearing the box and saving removes the tag.
  dialog.ID3v1TagExistsCheckBox->setChecked(false);
  dialog.SaveButtonClick();
  EXPECT_EQ(ReadBytes(file).size(), size);
  EXPECT_EQ(dialog.ID3v1GenreComboBox->count(), 149);
}

TEST_F(TagDialogTest, UnknownGenreByteSavesAsNone) {
  const std::string file = dir.File("song.mp3");
  MakeMp3(file);
  TID3v1 tag;
  tag.SetTitle("t");
  tag.SetGenreID(200);
  ASSERT_TRUE(tag.SaveToFile(file));
  Show(file);
  // Genre 200 is not in the list, so the box falls back to entry 0, and saving the untouched
  // dialog writes 255, the value for no genre.
  EXPECT_EQ(dialog.ID3v1GenreComboBox->currentIndex(), 0);
  dialog.SaveButtonClick();
  ASSERT_TRUE(tag.ReadFromFile(file));
  EXPECT_EQ(tag.GenreID, 255);
}

TEST_F(TagDialogTest, Id3v2EditKeepsPictureAndCommentText) {
  const std::string file = dir.File("song.mp3");
  MakeMp3(file);
  const std::string audio = ReadBytes(file);
  WriteBytes(dir.File("cover.png"), std::string("\x89PNG\r\n\x1A\n", 8) + std::string(6000, 'p'));
  ASSERT_EQ(RunCommand("mid3v2 -t 'Old' -a 'AC/DC' -p " + Quote(dir.File("cover.png") + ":Cover:3:image/png") + " " +
                       Quote(file))
                .status,
            0);
  ASSERT_EQ(Python("import sys\nfrom mutagen.id3 import ID3, COMM\nt=ID3(sys.argv[1])\n"
                   "t.add(COMM(encoding=3, lang='eng', desc='', text='see http://example.org/a/b'))\nt.save()",
                   file)
                .status,
            0);
  Show(file);
  ASSERT_TRUE(dialog.ID3v2TagExistsCheckBox->isChecked());
  EXPECT_EQ(Text(dialog.ID3v2VersionValue), "2.4");
  // The slash is part of the name and has to come through whole, though ID3v2.3 also uses it to
  // separate several artists.
  EXPECT_EQ(Text(dialog.ID3v2ArtistEdit), "AC/DC");
  EXPECT_EQ(dialog.ID3v2CommentMemo->toPlainText().toStdString(), "see http://example.org/a/b");

  dialog.PageControl1->setCurrentWidget(dialog.ID3v2TagTabSheet);
  dialog.ID3v2TitleEdit->setText(QStringLiteral("New Title"));
  dialog.SaveButtonClick();
  EXPECT_TRUE(notifier.messages.empty());
  const RunResult r = Python(
      "import sys, hashlib\nfrom mutagen.id3 import ID3\nt=ID3(sys.argv[1])\n"
      "print(t['TIT2'].text[0]); print(t['TPE1'].text[0]); print(t.getall('COMM')[0].text[0]);"
      "print(len(t.getall('APIC')[0].data))",
      file);
  // The picture is an 8-byte signature and 6000 letters, 6008 bytes in all, so the last number
  // shows that it was carried over in full.
  EXPECT_EQ(r.out, "New Title\nAC/DC\nsee http://example.org/a/b\n6008\n");
  const std::string now = ReadBytes(file);
  EXPECT_TRUE(now.substr(static_cast<std::size_t>(Id3v2TotalSize(now))) == audio);

  // A comment of several lines shows one line per memo line, and comes back.
  dialog.ID3v2CommentMemo->setPlainText(QStringLiteral("first line\nsecond/half"));
  dialog.SaveButtonClick();
  dialog.UndoButtonClick();
  // Two blocks show that the line break was read back as a break and that the slash did not make
  // another one.
  EXPECT_EQ(dialog.ID3v2CommentMemo->document()->blockCount(), 2);
  EXPECT_EQ(dialog.ID3v2CommentMemo->toPlainText().toStdString(), "first line\nsecond/half");

  // Clearing the box and saving removes the tag and leaves the audio.
  dialog.ID3v2TagExistsCheckBox->setChecked(false);
  dialog.SaveButtonClick();
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_TRUE(ReadBytes(file) == audio);
}

TEST_F(TagDialogTest, MessagesCarryTheFixedTextAndThePath) {
  const std::string missing = dir.File("gone.mp3");
  Show(missing);
  ASSERT_EQ(notifier.messages.size(), 2u);
  EXPECT_EQ(notifier.messages[0].text, "The file does not exist: " + missing);

  notifier.messages.clear();
  const std::string broken = dir.File("broken.mp3");
  MakeMp3(broken);
  WriteBytes(broken, Tag(3, Frame23("TIT2", std::string("\0Kept", 5)) + "TPE1" + BigEndian32(900) +
                             std::string("\0\0xx", 4)) +
                         ReadBytes(broken));
  Show(broken);
  // Loading the damaged tag raises no message, since the frame before the bad one can still be
  // shown; it is the save that reports a failure.
  EXPECT_TRUE(notifier.messages.empty());
  dialog.PageControl1->setCurrentWidget(dialog.ID3v2TagTabSheet);
  dialog.ID3v2TitleEdit->setText(QStringLiteral("Changed"));
  dialog.SaveButtonClick();
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Can not save tag to the file: " + broken);
  EXPECT_EQ(Text(dialog.ID3v2TitleEdit), "Changed") << "a failed save keeps the edits";

  notifier.messages.clear();
  const std::string ogg = dir.File("short.ogg");
  WriteBytes(ogg, "OggS");
  Show(ogg);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text, "Can not read header in the file: " + ogg);
}

TEST_F(TagDialogTest, OggAndWavTabsAreReadOnlyDetails) {
  const std::string wav = dir.File("tone.wav"), ogg = dir.File("half.ogg");
  MakeWav(wav, "-c 2 -b 16", 0.5);
  ASSERT_EQ(RunCommand("oggenc -Q -t 'Half' -N 4 -o " + Quote(ogg) + " " + Quote(wav)).status, 0);

  Show(ogg);
  EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.OGGVorbisTagTabSheet);
  EXPECT_FALSE(dialog.SaveButton->isEnabled());
  EXPECT_FALSE(dialog.UndoButton->isEnabled());
  EXPECT_EQ(Text(dialog.OGGVorbisValidHeaderText), "Yes");
  EXPECT_EQ(Text(dialog.OGGVorbisDurationText), ".500 sec.");
  EXPECT_EQ(Text(dialog.OGGVorbisSampleRateText), "44100 hz");
  EXPECT_EQ(Text(dialog.OGGVorbisChannelModeText), "Stereo");
  EXPECT_EQ(Text(dialog.OGGVorbisTitleText), "Half");
  EXPECT_EQ(Text(dialog.OGGVorbisTrackText), "4");
  EXPECT_EQ(Text(dialog.OGGVorbisFileSizeText), std::to_string(ReadBytes(ogg).size()) + " bytes");
  EXPECT_EQ(dialog.OGGVorbisBitRateText->text().indexOf(QStringLiteral(" kbit, nominal ")) > 0, true);

  Show(wav);
  EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.WAVTagTabSheet);
  // The same dialog shows one file after another, so what the Ogg file left in its fields has to
  // be gone.
  EXPECT_TRUE(Text(dialog.OGGVorbisTitleText).empty());
  EXPECT_EQ(Text(dialog.WAVValidHeaderText), "Yes");
  EXPECT_EQ(Text(dialog.WAVFormatText), "Windows PCM");
  EXPECT_EQ(Text(dialog.WAVSampleRateText), "44100 hz");
  // 44100 samples of 2 channels with 2 bytes each are 176400 bytes per second; one sample of both
  // channels is the block of 4 bytes.
  EXPECT_EQ(Text(dialog.WAVBytesPerSecondText), "176400 bytes");
  EXPECT_EQ(Text(dialog.WAVBlockAlignText), "4 bytes");
  EXPECT_EQ(Text(dialog.WAVBitsPerSampleText), "16 bit");
  EXPECT_EQ(Text(dialog.WAVHeaderSizeText), "44 bytes");
  EXPECT_EQ(Text(dialog.WAVDurationText), ".500 sec.");

  const std::string mod = dir.File("tune.MOD");
  WriteBytes(mod, std::string(3000, 'm'));
  Show(mod);
  EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.ID3v1TagTabSheet);
  EXPECT_FALSE(dialog.SaveButton->isEnabled()) << "no tag object behind the ID3 tabs";
  EXPECT_TRUE(Text(dialog.WAVFormatText).empty());
  // The handler is called although its button is disabled; with no tag to save it has to leave the
  // file as it is.
  dialog.SaveButtonClick();
  EXPECT_EQ(ReadBytes(mod), std::string(3000, 'm'));
  EXPECT_EQ(dialog.ID3v1GenreComboBox->count(), 149);
}

TEST_F(TagDialogTest, UpdateEntryFromTagsLeavesTheControlsAlone) {
  const std::string file = dir.File("Band - Song.mp3");
  MakeMp3(file);
  TID3v2 tag;
  tag.SetTitle("Tagged");
  ASSERT_TRUE(tag.SaveToFile(file));
  // Text typed into the controls has to survive, as the call below works on LookupEntry and not on
  // what the dialog shows.
  dialog.ID3v2TitleEdit->setText(QStringLiteral("typed"));
  dialog.LookupEntry = Entry(file);
  dialog.UpdateEntryFromTags();
  // The tag has no artist, so "Band" comes from the file name, while the tag's title wins over
  // "Song".
  EXPECT_EQ(dialog.LookupEntry, ";PL_SONGPATH_ID=" + file + ";PL_SONGARTIST_ID=Band;PL_SONGTITLE_ID=Tagged");
  EXPECT_EQ(Text(dialog.ID3v2TitleEdit), "typed");
}

}  // namespace
}  // namespace vantrel
