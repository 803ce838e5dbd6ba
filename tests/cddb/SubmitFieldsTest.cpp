/*
 * Runs CheckSubmitFields over a table of forms and compares its messages, the clearYear flag and
 * Passed() with what each case expects. A case starts from the filled form that Valid() builds and
 * alters it through its own change function, so its messages come from that change. The other
 * tests cover the way between a memo's lines and one text: SplitIntoMemoLines cuts a text up,
 * TakeMemoText joins lines again, and RemoveAllOccurrences drops a substring and trims the end.
 */
#include "cddb/SubmitFields.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

SubmitFields Valid(std::size_t tracks = 10) {
  SubmitFields fields{"Artist", "Title", "05016602", "0", "rock", "1999", {}};
  for (std::size_t i = 0; i < tracks; ++i) fields.trackTitles.push_back("Track title " + std::to_string(i + 1));
  return fields;
}

TEST(SubmitFieldsTest, ChecksInOrderEachWithItsOwnMessage) {
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(SubmitFields&);
    Lines messages;
    // True only where the year has four characters that are not all digits. A wrong length, as in
    // "199" or "19999", gives the same message but leaves this false. "ééé1" has four characters
    // in seven UTF-8 bytes, so counting bytes would take it for a wrong length.
    bool clearYear;
  } cases[] = {
      {"all filled", [](SubmitFields&) {}, {}, false},
      {"blanks are text", [](SubmitFields& f) { f.artist = "  "; f.trackTitles[0] = " "; }, {}, false},
      {"no artist and no title", [](SubmitFields& f) { f.artist.clear(); f.title.clear(); },
       {"The Artist field is Empty", "The Title field is Empty"}, false},
      {"no disc id", [](SubmitFields& f) { f.discId.clear(); }, {"The DiscID field is Invalid"}, false},
      {"no revision", [](SubmitFields& f) { f.revision.clear(); }, {"The Revision field is Invalid"}, false},
      {"no category", [](SubmitFields& f) { f.category.clear(); }, {"The Category field is Empty"}, false},
      {"a three-digit year", [](SubmitFields& f) { f.year = "199"; }, {"The Year field is Invalid"}, false},
      {"a five-digit year", [](SubmitFields& f) { f.year = "19999"; }, {"The Year field is Invalid"}, false},
      {"a year of letters", [](SubmitFields& f) { f.year = "abcd"; }, {"The Year field is Invalid"}, true},
      {"a signed year", [](SubmitFields& f) { f.year = "-199"; }, {"The Year field is Invalid"}, true},
      {"a year with a blank", [](SubmitFields& f) { f.year = " 199"; }, {"The Year field is Invalid"}, true},
      {"four characters, not four bytes", [](SubmitFields& f) { f.year = "ééé1"; }, {"The Year field is Invalid"},
       true},
      {"no year", [](SubmitFields& f) { f.year.clear(); }, {}, false},
      {"track 4 without title", [](SubmitFields& f) { f.trackTitles[3].clear(); }, {"Track 4 field is Empty"}, false},
      {"everything missing",
       [](SubmitFields& f) {
         // Only the middle one of three tracks has a title. Messages count tracks from 1, so
         // indexes 0 and 2 are reported as Track 1 and Track 3.
         f = SubmitFields{"", "", "", "", "", "12", {"", "x", ""}};
       },
       {"The Artist field is Empty", "The Title field is Empty", "The DiscID field is Invalid",
        "The Revision field is Invalid", "The Category field is Empty", "The Year field is Invalid",
        "Track 1 field is Empty", "Track 3 field is Empty"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SubmitFields fields = Valid();
    c.change(fields);
    const SubmitCheck check = CheckSubmitFields(fields);
    EXPECT_EQ(check.messages, c.messages);
    EXPECT_EQ(check.clearYear, c.clearYear);
    EXPECT_EQ(check.Passed(), c.messages.empty());
  }
}

TEST(SubmitFieldsTest, MemoLinesAreSplitAtLineEndsOnly) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"AC/DC live in 1979", {"AC/DC live in 1979"}},
      {"see http://example.org/a/b", {"see http://example.org/a/b"}},
      {"one\ntwo\r\nthree\rfour", {"one", "two", "three", "four"}},
      {"tab\tstays \"quoted/part\"", {"tab\tstays \"quoted/part\""}},
      {"\n\nafter empty lines\n\n", {"after empty lines"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // CR LF must not yield an empty line between its two halves, and a text without content gives
    // no lines at all, not one empty line.
    EXPECT_EQ(SplitIntoMemoLines(c.text), c.lines);
  }
}

TEST(SubmitFieldsTest, AMemoIsTakenBackWithLineFeeds) {
  // Trailing blanks and line ends go after joining, so the last two lines vanish along with the
  // two blanks behind "three".
  EXPECT_EQ(TakeMemoText({"one", "two", "three  ", "", " "}), "one\ntwo\nthree");
  EXPECT_EQ(TakeMemoText({"AC/DC\r"}), "AC/DC");
  EXPECT_EQ(TakeMemoText({}), "");
  EXPECT_EQ(RemoveAllOccurrences("ab", "xabyabab \t\n"), "xy");
  // An empty search string is found at every position, so it has to leave the text alone; the end
  // is still trimmed.
  EXPECT_EQ(RemoveAllOccurrences("", "keep "), "keep");
}

}  // namespace
}  // namespace vantrel
