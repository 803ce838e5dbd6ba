// The small text rules of the CDDB protocol: words of a reply line, reply
// codes, the hello argument's user and host, URL encoding, and the checks a
// server's text must pass before it goes into a request. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// 1-based position of the first blank, or the length of text when it has
// none (0 for the empty text).
std::size_t FindFirstSpace(std::string_view text);
// The first word, trimmed (the whole text when it has no blank).
std::string Word(std::string_view text);
// What follows the first blank, trimmed (empty when there is no blank).
std::string Rest(std::string_view text);

// "user@host" -> "user host"; the last at-sign decides; no at-sign: "".
std::string EmailToUserHost(std::string_view address);

// A blank becomes '+', digits and ASCII letters stay, every other byte
// becomes '%' and two upper-case hexadecimal digits.
std::string URLEncode(std::string_view bytes);

// The reply code: the line's first three characters, when they are decimal
// digits. False for any other line (a protocol error where a code is needed).
bool ReplyCode(std::string_view line, int& code);

// A site's port: a decimal whole number of at most 65535, digits only.
bool ParsePort(std::string_view text, std::int32_t& port);

// What may go into a request: a category of lower-case letters, a disc id of
// eight hexadecimal digits (either case).
bool IsValidCategory(std::string_view category);
bool IsValidDiscId(std::string_view discId);
bool HasLineBreak(std::string_view text);

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// The text after its first count characters (UTF-8).
std::string DropChars(std::string_view utf8, std::size_t count);

}  // namespace vantrel
