// Fakes of the desktop services for tests: they record what the code asked
// for and answer from queues the test fills, so nothing waits for a person.
// MakeFakeServices() builds a Services set from them and keeps typed
// pointers to each fake (valid as long as the set's members live).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Services.h"

namespace vantrel {

struct RecordedMessage {
  std::string text;
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

class FakeNotifier : public Notifier {
 public:
  MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                            MessageButtons buttons) override;

  std::vector<RecordedMessage> messages;     // every box shown, in order
  std::deque<MessageAnswer> answers;         // answers given one per box, front first
  MessageAnswer defaultAnswer = MessageAnswer::Ok;  // once the queue is empty
};

struct RecordedDialog {
  enum class Kind { Open, Save, Folder, FolderOrDisc };
  Kind kind = Kind::Open;
  std::string title;
  std::string folder;
  std::vector<FileFilter> filters;
  bool multiple = false;
  std::string defaultSuffix;
  std::vector<std::string> drives;  // FolderOrDisc: the drives offered
};

// Each dialog kind answers from its own queue; an empty queue is a cancel.
class FakeFileDialogs : public FileDialogs {
 public:
  std::vector<std::string> OpenFiles(const std::string& title, const std::string& folder,
                                     const std::vector<FileFilter>& filters, bool multiple) override;
  std::string SaveFile(const std::string& title, const std::string& folder, const std::vector<FileFilter>& filters,
                       const std::string& defaultSuffix) override;
  std::string BrowseFolder(const std::string& title, const std::string& folder) override;
  // Answers from folderAnswers, as BrowseFolder does.
  std::string BrowseFolderOrDisc(const std::string& title, const std::string& folder,
                                 const std::vector<std::string>& drives) override;

  std::vector<RecordedDialog> calls;
  std::deque<std::vector<std::string>> openAnswers;  // with multiple=false only the first path is returned
  std::deque<std::string> saveAnswers;
  std::deque<std::string> folderAnswers;
};

class FakeLinkOpener : public LinkOpener {
 public:
  bool OpenLink(const std::string& url) override;

  std::vector<std::string> opened;  // every link asked for
  bool result = true;
};

// Any thread may read a clock, so the fake's values are atomic.
class FakeClock : public Clock {
 public:
  std::int64_t NowMs() const override { return nowMs.load(); }
  std::int64_t MsSinceMidnight() const override { return msSinceMidnight.load(); }

  void Set(std::int64_t ms) { nowMs.store(ms); }
  void Advance(std::int64_t ms) { nowMs.fetch_add(ms); }

  std::atomic<std::int64_t> nowMs{0};
  std::atomic<std::int64_t> msSinceMidnight{0};
};

struct FakeServiceSet {
  Services services;  // owns the fakes below
  FakeNotifier* notifier = nullptr;
  FakeFileDialogs* fileDialogs = nullptr;
  FakeLinkOpener* linkOpener = nullptr;
  FakeClock* clock = nullptr;
};

FakeServiceSet MakeFakeServices();

}  // namespace vantrel
