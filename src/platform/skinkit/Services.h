// The services through which the player reaches the desktop: message boxes,
// file and folder dialogs, opening a link, and the millisecond clock. The
// windows and the core call these interfaces only (never QMessageBox or
// QFileDialog directly), so that tests run headless with the fakes of
// FakeServices.h instead: a modal box in a headless test is a hang.
//
// Strings are UTF-8. Paths are local file-system paths as byte strings.
// Every service is called on the main thread only, except Clock, which any
// thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

// Icon of a message box.
enum class MessageIcon { None, Information, Warning, Error, Question };

// Buttons of a message box, and the answer.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Notifier {
 public:
  virtual ~Notifier() = default;
  // A modal message box: text, caption, icon and buttons. Returns the button chosen.
  virtual MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                                    MessageIcon icon = MessageIcon::None,
                                    MessageButtons buttons = MessageButtons::Ok) = 0;
};

struct FileFilter {
  std::string description;           // "Playlist Files (*.pls)"
  std::vector<std::string> patterns;  // {"*.pls"}
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Chosen files (empty when cancelled). multiple=false returns at most one.
  virtual std::vector<std::string> OpenFiles(const std::string& title, const std::string& folder,
                                             const std::vector<FileFilter>& filters, bool multiple) = 0;
  // Chosen path, or empty when cancelled. defaultSuffix is added when the name has none ("pls").
  virtual std::string SaveFile(const std::string& title, const std::string& folder,
                               const std::vector<FileFilter>& filters, const std::string& defaultSuffix) = 0;
  // Chosen folder, or empty when cancelled.
  virtual std::string BrowseFolder(const std::string& title, const std::string& folder) = 0;
  // A folder or a disc: the chosen folder, CD device path or ".cue" image
  // path, or empty when cancelled. drives (device paths) are offered beside
  // the folders.
  virtual std::string BrowseFolderOrDisc(const std::string& title, const std::string& folder,
                                         const std::vector<std::string>& drives) = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens a web or mail link, or a file: link to a text document, in the
  // desktop's handler. False when the link is refused or nothing could open it.
  virtual bool OpenLink(const std::string& url) = 0;
};

// Whether the desktop link opener hands url to the desktop: http, https and
// mailto links, and file: links to a regular file without execute
// permission whose type is plain text or Markdown. Nothing else, so that no
// link can start a program.
bool IsOpenableLink(const std::string& url);

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from a fixed point in the past; monotonic, 64-bit (never wraps).
  virtual std::int64_t NowMs() const = 0;
  // Milliseconds since local midnight (seeds the shuffle generator).
  virtual std::int64_t MsSinceMidnight() const = 0;
};

// The set handed to the program at start-up. The real one is made by
// MakeDesktopServices(); tests build one from the fakes.
struct Services {
  std::unique_ptr<Notifier> notifier;
  std::unique_ptr<FileDialogs> fileDialogs;
  std::unique_ptr<LinkOpener> linkOpener;
  std::unique_ptr<Clock> clock;
};

// The desktop implementations (Qt dialogs, QDesktopServices, steady clock).
// On Qt's offscreen platform nobody can see or answer a box, so the real
// notifier then writes the message to standard error and answers the default
// button instead of blocking.
Services MakeDesktopServices();

}  // namespace vantrel
