// The desktop implementations of the services: Qt message boxes and file
// dialogs, QDesktopServices for links, the steady clock.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QMessageBox>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "DiscFolderDialog.h"
#include "OpenFilesDialog.h"
#include "Services.h"

namespace vantrel {
namespace {

// Nobody can see or answer a dialog on the offscreen platform (tests,
// headless runs); a modal dialog there would wait for ever.
bool IsHeadless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// The length is passed along, so a zero byte inside the text does not end it early.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// Paths use Qt's file-name conversion, with ToPath as the way back, while captions and messages
// are always read as UTF-8.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The agreeing answer of each button set. It serves both as the button that Enter presses and as
// the answer of a headless run, so code that asks there goes on as if the user had said Ok or Yes.
MessageAnswer DefaultAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Yes;
  }
  // Reached only by a value outside the enumerators. With no default case above, a compiler can
  // warn when a button set is added.
  return MessageAnswer::Ok;
}

class DesktopNotifier : public Notifier {
 public:
  MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                            MessageButtons buttons) override {
    if (IsHeadless()) {
      // The text still reaches the log of a headless run; the icon is dropped.
      std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
      return DefaultAnswer(buttons);
    }
    QMessageBox box(QtIcon(icon), FromUtf8(caption), FromUtf8(text), QtButtons(buttons));
    // The default button must be among those QtButtons gave the box, as Qt looks it up there.
    box.setDefaultButton(QtButton(DefaultAnswer(buttons)));
    // exec() runs a nested event loop, so timers and other events of the program are still handled
    // while the box waits.
    switch (box.exec()) {
      case QMessageBox::Ok: return MessageAnswer::Ok;
      case QMessageBox::Yes: return MessageAnswer::Yes;
      case QMessageBox::No: return MessageAnswer::No;
      case QMessageBox::Cancel: return MessageAnswer::Cancel;
      default:  // closed with Escape or the window's close button
        // Closing the box counts as the mildest answer it offers: a lone Ok has nothing to refuse,
        // YesNo has no Cancel and gives No, and the two sets with a Cancel button give Cancel.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
  }

 private:
  static QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
      case MessageIcon::None: return QMessageBox::NoIcon;
      case MessageIcon::Information: return QMessageBox::Information;
      case MessageIcon::Warning: return QMessageBox::Warning;
      case MessageIcon::Error: return QMessageBox::Critical;
      case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
  }
  static QMessageBox::StandardButtons QtButtons(MessageButtons buttons) {
    switch (buttons) {
      case MessageButtons::Ok: return QMessageBox::Ok;
      case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
      case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
      case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
  }
  static QMessageBox::StandardButton QtButton(MessageAnswer answer) {
    switch (answer) {
      case MessageAnswer::Ok: return QMessageBox::Ok;
      case MessageAnswer::Cancel: return QMessageBox::Cancel;
      case MessageAnswer::Yes: return QMessageBox::Yes;
      case MessageAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
  }
};

// The order is kept because Qt preselects the first filter.
QStringList QtFilters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& filter : filters) list << FilterLabel(filter);
  return list;
}

// Only reports; the caller then returns an empty result, which stands for a cancel.
void ReportHeadless(const char* what, const std::string& title) {
  std::fprintf(stderr, "%s: %s (no display: cancelled)\n", title.c_str(), what);
}

// In every method an empty result means that nothing was chosen, be it a cancel, a headless run or
// an accepted dialog without a path. Callers need no separate error case.
class DesktopFileDialogs : public FileDialogs {
 public:
  std::vector<std::string> OpenFiles(const std::string& title, const std::string& folder,
                                     const std::vector<FileFilter>& filters, bool multiple) override {
    if (IsHeadless()) {
      ReportHeadless("open dialog", title);
      return {};
    }
    // Qt's own dialog leaves out the files whose names are not UTF-8.
    OpenFilesDialog dialog(title, folder, filters, multiple);
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> chosen = dialog.ChosenPaths();
    // Holds the caller to one path whatever the dialog returns: three chosen paths become the
    // first one.
    if (!multiple && chosen.size() > 1) chosen.resize(1);
    return chosen;
  }

  std::string SaveFile(const std::string& title, const std::string& folder, const std::vector<FileFilter>& filters,
                       const std::string& defaultSuffix) override {
    if (IsHeadless()) {
      ReportHeadless("save dialog", title);
      return {};
    }
    QFileDialog dialog(nullptr, FromUtf8(title), FromPath(folder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With no filters given, Qt's own default stays in place.
    if (!filters.empty()) dialog.setNameFilters(QtFilters(filters));
    // Qt adds the suffix only to a name that has none: with "m3u", "list" becomes "list.m3u" and
    // "list.txt" stays as typed.
    if (!defaultSuffix.empty()) dialog.setDefaultSuffix(FromUtf8(defaultSuffix));
    // The check for an empty list must come before first(), which may not be called on one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToPath(dialog.selectedFiles().first());
  }

  std::string BrowseFolder(const std::string& title, const std::string& folder) override {
    if (IsHeadless()) {
      ReportHeadless("folder dialog", title);
      return {};
    }
    const QString chosen = QFileDialog::getExistingDirectory(nullptr, FromUtf8(title), FromPath(folder));
    return chosen.isEmpty() ? std::string() : ToPath(chosen);
  }

  std::string BrowseFolderOrDisc(const std::string& title, const std::string& folder,
                                 const std::vector<std::string>& drives) override {
    if (IsHeadless()) {
      ReportHeadless("folder dialog", title);
      return {};
    }
    QStringList paths;
    for (const std::string& drive : drives) paths << FromPath(drive);
    DiscFolderDialog dialog(FromUtf8(title), FromPath(folder), paths);
    // Chosen() has a meaning only after Accepted, so the result of exec() is tested first.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return {};
    return ToPath(dialog.Chosen());
  }
};

// A document the desktop shows rather than runs: a regular file that nobody
// may execute, of a text type that no desktop treats as a launcher or script.
bool IsTextDocument(const QByteArray& path) {
  // stat follows symbolic links, so a link is judged by the file it leads to. A missing file, a
  // folder or a device is refused.
  struct stat info {};
  if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // One execute bit for anyone is enough to refuse: mode 0644 passes, 0744 does not.
  if (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return false;
  // The type's exact name is compared, not its ancestors. Shell scripts and desktop entries have
  // types of their own that derive from text/plain, and a test with inherits() would let them in.
  const QString type = QMimeDatabase().mimeTypeForFile(QFile::decodeName(path)).name();
  return type == QLatin1String("text/plain") || type == QLatin1String("text/markdown");
}

class DesktopLinkOpener : public LinkOpener {
 public:
  bool OpenLink(const std::string& url) override {
    // The check comes before the desktop sees the link; a refused link returns false just as a
    // failed opening does.
    if (!IsOpenableLink(url)) return false;
    return QDesktopServices::openUrl(QUrl(FromUtf8(url), QUrl::StrictMode));
  }
};

// Two separate time sources: NowMs is for measuring intervals, since it never runs backwards but
// starts at an arbitrary point, while MsSinceMidnight follows the local time of day and jumps when
// that is changed. Values of the two must not be mixed.
class SteadyClock : public Clock {
 public:
  std::int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  // Runs from 0 to 86,399,999 and starts again at midnight; 01:00:00 gives 3,600,000.
  std::int64_t MsSinceMidnight() const override { return QTime::currentTime().msecsSinceStartOfDay(); }
};

}  // namespace

// Web and mail links pass on their scheme alone, while a file link also depends on what is on the
// disk at the moment of the call. A link without a scheme is refused.
bool IsOpenableLink(const std::string& url) {
  const QUrl link(FromUtf8(url), QUrl::StrictMode);
  if (!link.isValid()) return false;
  const QString scheme = link.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    return true;
  // A file link names a local path byte for byte; a host would be another machine.
  if (scheme != QLatin1String("file") || !link.host().isEmpty()) return false;
  // The path is taken in its encoded form, which is pure ASCII, and decoded straight to bytes:
  // "/tmp/a%20b.txt" becomes "/tmp/a b.txt", and "%FF" becomes that one byte, even though it is
  // not valid UTF-8.
  return IsTextDocument(QByteArray::fromPercentEncoding(link.path(QUrl::FullyEncoded).toLatin1()));
}

// The returned set owns the four objects. Whether the run is headless is asked at each call, not
// settled here.
Services MakeDesktopServices() {
  Services services;
  services.notifier = std::make_unique<DesktopNotifier>();
  services.fileDialogs = std::make_unique<DesktopFileDialogs>();
  services.linkOpener = std::make_unique<DesktopLinkOpener>();
  services.clock = std::make_unique<SteadyClock>();
  return services;
}

}  // namespace vantrel
