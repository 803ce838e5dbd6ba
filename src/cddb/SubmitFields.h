// The submission dialog's rules that need no window: the checks of its
// fields before a disc is submitted or saved, and how an extended text is
// shown in a memo and taken back. Qt-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The fields as the dialog shows them.
struct SubmitFields {
  std::string artist;
  std::string title;
  std::string discId;
  std::string revision;
  std::string category;
  std::string year;
  std::vector<std::string> trackTitles;  // one per track of the disc
};

struct SubmitCheck {
  std::vector<std::string> messages;  // one message box each, in this order
  bool clearYear = false;             // a four-character year that is no number is emptied
  bool Passed() const { return messages.empty(); }
};

// Every check in order: artist, title, disc id, revision, category, year,
// then each track title. Empty means the empty text (blanks pass); a year
// is empty or four digits.
SubmitCheck CheckSubmitFields(const SubmitFields& fields);

// The memo lines of a text: split at its line ends (CR LF, CR, LF) only,
// so "AC/DC" and links stay whole; empty lines are dropped.
std::vector<std::string> SplitIntoMemoLines(std::string_view text);

// A memo's text taken back: its lines joined with CR LF, every CR removed
// and the end trimmed of characters 32 and below, so lines end in LF.
std::string TakeMemoText(const std::vector<std::string>& lines);

// text without any occurrence of sub, trimmed at its right end.
std::string RemoveAllOccurrences(std::string_view sub, std::string_view text);

}  // namespace vantrel
