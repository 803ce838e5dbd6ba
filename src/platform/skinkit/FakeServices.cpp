/*
 * Stands in for the desktop services without showing anything. Each call of a notifier, dialog or
 * link fake is first recorded, then answered from what the test has set. Message and dialog
 * answers are used up in order, one per call, with a fallback once the queue is empty.
 */
#include "FakeServices.h"

#include <memory>

namespace vantrel {
namespace {

template <typename T>
T TakeFront(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  // The value is moved out before pop_front destroys its slot.
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

}  // namespace

MessageAnswer FakeNotifier::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                        MessageButtons buttons) {
  messages.push_back({text, caption, icon, buttons});
  return TakeFront(answers, defaultAnswer);
}

std::vector<std::string> FakeFileDialogs::OpenFiles(const std::string& title, const std::string& folder,
                                                    const std::vector<FileFilter>& filters, bool multiple) {
  calls.push_back({RecordedDialog::Kind::Open, title, folder, filters, multiple, {}, {}});
  std::vector<std::string> chosen = TakeFront(openAnswers, {});
  // The whole queued answer is used up: {"a", "b"} gives {"a"}, and "b" is not kept for the next
  // call.
  if (!multiple && chosen.size() > 1) chosen.resize(1);
  return chosen;
}

std::string FakeFileDialogs::SaveFile(const std::string& title, const std::string& folder,
                                      const std::vector<FileFilter>& filters, const std::string& defaultSuffix) {
  // The values follow the field order of RecordedDialog, so a new field there must be matched in
  // each of these lists.
  calls.push_back({RecordedDialog::Kind::Save, title, folder, filters, false, defaultSuffix, {}});
  return TakeFront(saveAnswers, {});
}

std::string FakeFileDialogs::BrowseFolder(const std::string& title, const std::string& folder) {
  calls.push_back({RecordedDialog::Kind::Folder, title, folder, {}, false, {}, {}});
  return TakeFront(folderAnswers, {});
}

std::string FakeFileDialogs::BrowseFolderOrDisc(const std::string& title, const std::string& folder,
                                                const std::vector<std::string>& drives) {
  calls.push_back({RecordedDialog::Kind::FolderOrDisc, title, folder, {}, false, {}, drives});
  // Shares its queue with BrowseFolder, so a test using both fills it in the order of the calls.
  return TakeFront(folderAnswers, {});
}

bool FakeLinkOpener::OpenLink(const std::string& url) {
  // Recorded even when result is false.
  opened.push_back(url);
  return result;
}

FakeServiceSet MakeFakeServices() {
  FakeServiceSet set;
  auto notifier = std::make_unique<FakeNotifier>();
  auto fileDialogs = std::make_unique<FakeFileDialogs>();
  auto linkOpener = std::make_unique<FakeLinkOpener>();
  auto clock = std::make_unique<FakeClock>();
  // The plain pointers are taken before the moves below, which leave the local owners null. The
  // fakes themselves stay at their addresses, so the pointers remain valid.
  set.notifier = notifier.get();
  set.fileDialogs = fileDialogs.get();
  set.linkOpener = linkOpener.get();
  set.clock = clock.get();
  set.services.notifier = std::move(notifier);
  set.services.fileDialogs = std::move(fileDialogs);
  set.services.linkOpener = std::move(linkOpener);
  set.services.clock = std::move(clock);
  return set;
}

}  // namespace vantrel
