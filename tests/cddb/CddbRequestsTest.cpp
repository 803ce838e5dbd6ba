// What the client sends, built offline: words of a line, the hello
// argument, URL encoding, the URLs, the submission's headers and body.
#include "cddb/CddbRequests.h"

#include <gtest/gtest.h>

#include "cddb/Cddb.h"
#include "cddb/CddbText.h"

namespace vantrel {
namespace {

// The first number is where the rest begins: one past the first space, or the length of the text
// if it has none. A tab does not separate words but is trimmed, so "misc\t 1  " splits after index
// 5 and still yields "misc". A leading space makes the word empty.
TEST(CddbTextTest, WordsOfALine) {
  const struct {
    std::string text;
    std::size_t firstSpace;
    std::string word, rest;
  } cases[] = {
      {"rock 05016602 Artist / Title", 5, "rock", "05016602 Artist / Title"},
      {"rock", 4, "rock", ""},
      {"", 0, "", ""},
      {" rock  x ", 1, "", "rock  x"},
      {"misc\t 1  ", 6, "misc", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindFirstSpace(c.text), c.firstSpace);
    EXPECT_EQ(Word(c.text), c.word);
    EXPECT_EQ(Rest(c.text), c.rest);
  }
}

// User, host, client and version are encoded one by one and then joined with plus signs, so a plus
// inside the user becomes %2B and cannot be taken for a separator. An address without an at-sign
// gives the same result as an empty one.
TEST(CddbTextTest, HelloArgument) {
  const struct {
    const char* email;
    const char* expected;
  } cases[] = {
      {"nobody", "+vantap+1%2E2"},
      {"jo@example.org", "jo+example%2Eorg+vantap+1%2E2"},
      {"a@b@c.net", "a%40b+c%2Enet+vantap+1%2E2"},  // the last at-sign decides
      {"jo+cd@x", "jo%2Bcd+x+vantap+1%2E2"},
      {"j\xC3\xB6@x", "j%F6+x+vantap+1%2E2"},  // sent in ISO 8859-1
      {"", "+vantap+1%2E2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    EXPECT_EQ(HelloArgument(c.email, "vantap", "1.2"), c.expected);
  }
  // URLEncode() works on bytes as they come: 0xFF becomes %FF. The conversion to ISO 8859-1 seen
  // above therefore happens before it is called.
  EXPECT_EQ(URLEncode("a b&c=d/~%\x01\xFF"), "a+b%26c%3Dd%2F%7E%25%01%FF");
  EXPECT_EQ(EmailToUserHost("no-at-sign"), "");
}

TEST(CddbTextTest, RequestChecks) {
  for (const char* good : {"rock", "newage", "misc"}) EXPECT_TRUE(IsValidCategory(good)) << good;
  for (const char* bad : {"", "Rock", "../x", "a&b", "rock\r\nX-Evil: 1", "rock ", "r0ck"})
    EXPECT_FALSE(IsValidCategory(bad)) << bad;
  for (const char* good : {"05016602", "ABCDEF01", "abcdef01"}) EXPECT_TRUE(IsValidDiscId(good)) << good;
  // Two of these, "../x/../" and "a&b=1234", are eight characters long, so the length alone does
  // not decide; the characters must be hex digits too.
  for (const char* bad : {"", "0501660", "050166021", "0501660g", "../x/../", "a&b=1234"})
    EXPECT_FALSE(IsValidDiscId(bad)) << bad;
  std::int32_t port = -1;
  EXPECT_TRUE(ParsePort("8880", port));
  EXPECT_EQ(port, 8880);
  // The whole text must be a number no larger than 65535, which makes 65536 the first value
  // refused.
  for (const char* bad : {"", "abc", "-1", "80x", "65536", "123456"}) EXPECT_FALSE(ParsePort(bad, port)) << bad;
  int code = 0;
  EXPECT_TRUE(ReplyCode("211 Found", code));
  EXPECT_EQ(code, 211);
  // The three digits must stand at the very start; a leading space is not skipped.
  for (const char* bad : {"", "21", "2x1 ok", "<html>", " 211"}) EXPECT_FALSE(ReplyCode(bad, code)) << bad;
}

TEST(CddbRequestsTest, ReadAndSitesURLs) {
  // The hello argument is passed in already encoded and must not be encoded again, or %2E would
  // turn into %252E. The disc id is put into lower case.
  EXPECT_EQ(ReadURL("h:8080", "/~cddb/cddb.cgi", "rock", "05A166B2", "+vantap+1%2E2"),
            "http://h:8080/~cddb/cddb.cgi?cmd=cddb+read+rock+05a166b2&hello=+vantap+1%2E2&proto=5");
  EXPECT_EQ(SitesURL("h", "/p", "u+h+n+v"), "http://h/p?cmd=sites&hello=u+h+n+v&proto=5");
  EXPECT_EQ(SubmitURL("h:81"), "http://h:81/~cddb/submit.cgi");
  EXPECT_EQ(ReadCommand("rock", " 05A166B2 "), "cddb read rock 05a166b2");
  EXPECT_EQ(HelloCommand("jo@example.org", "vantap", "1.2"), "cddb hello jo example.org vantap 1.2");
}

TEST(CddbRequestsTest, SubmissionHeadersAndBody) {
  // The block starts with a line break and ends without one, because it is appended to an existing
  // header line whose own end is written later.
  EXPECT_EQ(SubmissionHeaders(" rock ", "05016602", "jo@example.org", TSubmissionType::SUBMIT, "Submitted using X"),
            "\r\nCategory: rock\r\nDiscid: 05016602\r\nUser-Email: jo@example.org\r\nSubmit-Mode: submit"
            "\r\nX-Cddbd-Note: Submitted using X");
  EXPECT_NE(SubmissionHeaders("rock", "0", "e", TSubmissionType::TEST, "").find("Submit-Mode: test\r\n"),
            std::string::npos);

  TEntryArray lines;
  lines[0] = "# xmcd";
  lines[1] = "DTITLE=Caf\xC3\xA9 / \xE2\x82\xAC";  // é fits ISO 8859-1, the euro sign does not
  lines[2] = "TTITLE0=One";
  lines[3] = " \t ";  // a blank line ends the entry
  lines[4] = "TTITLE1=never sent";
  EXPECT_EQ(SubmitBody(lines), "# xmcd\r\nDTITLE=Caf\xE9 / ?\r\nTTITLE0=One\r\n");
  // With no blank line to stop it, the body takes all 512 slots: nine characters plus CR LF make
  // 11 bytes a line, 5632 in total.
  TEntryArray full;
  full.fill("TTITLE0=x");
  EXPECT_EQ(SubmitBody(full).size(), 512u * 11u);
}

// The hook is given a header line and changes it in place. It acts when two things hold, the state
// is Submitting and the line is Content-Length; the three calls below cover both and the lack of
// either.
TEST(CddbRequestsTest, HeaderHookOnlyExtendsContentLengthWhileSubmitting) {
  TCddb client;
  client.EmailUser = "jo@example.org";
  client.CDInfo.Category = "rock";
  client.SetNoteToUser("note");
  client.CDInfo.TOC.TrackCount = 2;
  client.CDInfo.TOC.Tracks[0] = {0, 2, 0, 0, -1};
  client.CDInfo.TOC.Tracks[1] = {3, 30, 0, 0, -1};
  client.CDInfo.TOC.LeadOut = {6, 0, 0, 0, 0};
  client.CDInfo.DiscID = "ffffffff";  // the header's id comes from the table of contents
  std::string line = "Content-Length: 10";
  client.HttpCommand(line);
  EXPECT_EQ(line, "Content-Length: 10") << "not submitting";
  client.State = CddbState::Submitting;
  client.HttpCommand(line);
  // No submission type was set on the client, so "test" is its default mode.
  EXPECT_EQ(line,
            "Content-Length: 10\r\nCategory: rock\r\nDiscid: 05016602\r\nUser-Email: jo@example.org"
            "\r\nSubmit-Mode: test\r\nX-Cddbd-Note: note");
  std::string other = "Content-Type: text/plain";
  client.HttpCommand(other);
  EXPECT_EQ(other, "Content-Type: text/plain");
}

TEST(CddbRequestsTest, NoteKeepsSeventyCharacters) {
  TCddb client;
  EXPECT_EQ(client.NoteToUser(), "");
  client.SetNoteToUser(std::string(80, 'n'));
  EXPECT_EQ(client.NoteToUser(), std::string(70, 'n'));
  // The limit counts characters, not bytes. This letter takes two bytes in UTF-8, so 70 of them
  // are 140 bytes; a cut at 70 bytes would leave 35.
  std::string umlauts;
  for (int i = 0; i < 80; ++i) umlauts += "\xC3\xBC";
  client.SetNoteToUser(umlauts);
  EXPECT_EQ(client.NoteToUser(), umlauts.substr(0, 140));
}

}  // namespace
}  // namespace vantrel
