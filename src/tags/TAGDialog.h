// TTAGDialogForm: the modal "File Info" dialog of the playlist. It shows the
// file of one playlist entry on four tabs: the ID3v1 and ID3v2 tags, which
// the user edits, saves, undoes and removes (by clearing the tab's check
// box and saving), and the Ogg Vorbis and WAV header details, read-only.
// Only the tag objects of the shown file's type exist while it is open.
//
// The playlist also uses the form as its tag service: it puts an entry into
// LookupEntry, calls UpdateEntryFromTags() and takes the entry back with
// artist and title from the tags. That goes through the widget-free service
// of TagService.h and touches no control. Messages go through the Notifier.
// Main thread only.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vantrel {

struct PlayerContext;
class Notifier;
class TID3v1;
class TID3v2;
class TOggVorbis;
class TWAVfile;

class TTAGDialogForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 476;
  static constexpr int kClientHeight = 349;

  explicit TTAGDialogForm(PlayerContext& context);
  // The dialog needs only the message boxes; tests build it from a fake.
  explicit TTAGDialogForm(Notifier& notifier, QWidget* parent = nullptr);
  ~TTAGDialogForm() override;

  // The entry whose file the dialog shows; set before showing it.
  std::string DialogEntry;
  // The entry passed in and out of UpdateEntryFromTags().
  std::string LookupEntry;
  void UpdateEntryFromTags();

  // Handlers (public so that tests can drive them as a user would).
  void FormShow();
  void FormHide();
  void OKBtnClick();
  void SaveButtonClick();
  void UndoButtonClick();
  void ID3v1TagTabSheetShow();
  void ID3v2TagTabSheetShow();
  void OGGVorbisTagTabSheetShow();
  void WAVTagTabSheetShow();
  void ID3v1TagExistsCheckBoxClick();
  void ID3v2TagExistsCheckBoxClick();

  // Controls, named as in the form description.
  QLineEdit* Edit1;
  QTabWidget* PageControl1;
  QPushButton* SaveButton;
  QPushButton* OKBtn;
  QPushButton* UndoButton;

  QWidget* ID3v1TagTabSheet;
  QCheckBox* ID3v1TagExistsCheckBox;
  QLineEdit* ID3v1TagVersionValue;
  QLineEdit* ID3v1TitleEdit;
  QLineEdit* ID3v1ArtistEdit;
  QLineEdit* ID3v1AlbumEdit;
  QLineEdit* ID3v1TrackEdit;
  QLineEdit* ID3v1YearEdit;
  QComboBox* ID3v1GenreComboBox;
  QLineEdit* ID3v1CommentEdit;

  QWidget* ID3v2TagTabSheet;
  QCheckBox* ID3v2TagExistsCheckBox;
  QLineEdit* ID3v2VersionValue;
  QLineEdit* ID3v2SizeValue;
  QLineEdit* ID3v2TitleEdit;
  QLineEdit* ID3v2ArtistEdit;
  QLineEdit* ID3v2AlbumEdit;
  QLineEdit* ID3v2TrackEdit;
  QLineEdit* ID3v2YearEdit;
  QLineEdit* ID3v2GenreEdit;
  QLineEdit* ID3v2ComposerEdit;
  QLineEdit* ID3v2EncoderEdit;
  QLineEdit* ID3v2CopyrightEdit;
  QLineEdit* ID3v2LanguageEdit;
  QLineEdit* ID3v2LinkEdit;
  QPlainTextEdit* ID3v2CommentMemo;

  QWidget* OGGVorbisTagTabSheet;
  QLineEdit* OGGVorbisValidHeaderText;
  QLineEdit* OGGVorbisFileSizeText;
  QLineEdit* OGGVorbisChannelModeText;
  QLineEdit* OGGVorbisSampleRateText;
  QLineEdit* OGGVorbisDurationText;
  QLineEdit* OGGVorbisBitRateText;
  QLineEdit* OGGVorbisTitleText;
  QLineEdit* OGGVorbisArtistText;
  QLineEdit* OGGVorbisAlbumText;
  QLineEdit* OGGVorbisTrackText;
  QLineEdit* OGGVorbisDateText;
  QLineEdit* OGGVorbisGenreText;
  QLineEdit* OGGVorbisCommentText;
  QLineEdit* OGGVorbisVendorText;

  QWidget* WAVTagTabSheet;
  QLineEdit* WAVValidHeaderText;
  QLineEdit* WAVFormatText;
  QLineEdit* WAVChannelModeText;
  QLineEdit* WAVSampleRateText;
  QLineEdit* WAVBytesPerSecondText;
  QLineEdit* WAVBlockAlignText;
  QLineEdit* WAVBitsPerSampleText;
  QLineEdit* WAVHeaderSizeText;
  QLineEdit* WAVFileSizeText;
  QLineEdit* WAVDurationText;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildID3v1Tab();
  void BuildID3v2Tab();
  void BuildOggTab();
  void BuildWAVTab();
  void PageChanged(int index);

  std::string Path() const;
  void Message(const std::string& text, const std::string& path);

  void InitID3v1Tab();
  void ResetID3v1Tab();
  void LoadID3v1Tab();
  void SaveID3v1Tab();
  void RemoveID3v1Tab();
  void FreeID3v1Tab();
  void InitID3v2Tab();
  void ResetID3v2Tab();
  void LoadID3v2Tab();
  void SaveID3v2Tab();
  void RemoveID3v2Tab();
  void FreeID3v2Tab();
  void InitOggTab();
  void ResetOggTab();
  void LoadOggTab();
  void FreeOggTab();
  void InitWAVTab();
  void ResetWAVTab();
  void LoadWAVTab();
  void FreeWAVTab();

  Notifier& notifier_;
  std::unique_ptr<TID3v1> id3v1_;
  std::unique_ptr<TID3v2> id3v2_;
  std::unique_ptr<TOggVorbis> ogg_;
  std::unique_ptr<TWAVfile> wav_;
  // The comment as read and as the memo first showed it, so that an
  // untouched memo gives the stored comment back unchanged.
  std::string loadedComment_;
  QString loadedMemoText_;
};

}  // namespace vantrel
