/*
 * Provides the tag tests with temporary folders, shell commands, generated audio and
 * hand-assembled ID3v2 bytes. The audio makers build sox and lame command lines with Quote and run
 * them through RunCommand; the MP3 is encoded once per process and its bytes are then written
 * wherever a test wants them. The frame builders and Tag do no checking of ids, versions or flags,
 * so the caller decides what ends up in the bytes.
 */
#include "TagTestSupport.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace vantrel::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vantrel-tags-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so path_ can be taken from it only afterwards.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Undo any chmod a test made, so the folder can be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
  // stays behind.
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    // Nothing can be escaped inside single quotes, so an apostrophe closes the string, adds an
    // escaped one and reopens it: a'b becomes 'a'\''b'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

RunResult RunCommand(const std::string& command) {
  RunResult result;
  // popen reads standard output only, hence the redirect. In a list of commands it would apply
  // just to the last one.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  // The pipe has been read to its end by now, so the child cannot hang on a full pipe while pclose
  // waits for it.
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

RunResult Python(const std::string& code, const std::string& file) {
  return RunCommand("/usr/bin/python3 -c " + Quote(code) + " " + Quote(file));
}

namespace {

const std::string& CachedMp3() {
  static std::once_flag once;
  static std::string bytes;
  // If the lambda throws, the flag stays unset and the next caller tries again.
  std::call_once(once, [] {
    TempDir dir;
    const std::string wav = dir.File("tone.wav"), mp3 = dir.File("tone.mp3");
    RunCommand("sox -n -r 44100 -c 2 -b 16 " + Quote(wav) + " synth 1 sine 440");
    RunCommand("lame --quiet --noreplaygain " + Quote(wav) + " " + Quote(mp3));
    bytes = ReadBytes(mp3);
    // The commands' exit codes are not looked at; a missing tool shows here, because ReadBytes
    // gives an empty string for a file it cannot open.
    if (bytes.size() < 1000) throw std::runtime_error("sox/lame could not make the MP3 fixture");
  });
  return bytes;
}

}  // namespace

void MakeMp3(const std::string& path) { WriteBytes(path, CachedMp3()); }

void MakeWav(const std::string& path, const std::string& soxOptions, double seconds) {
  const RunResult r = RunCommand("sox -n -r 44100 " + soxOptions + " " + Quote(path) + " synth " +
                          std::to_string(seconds) + " sine 440");
  if (r.status != 0) throw std::runtime_error("sox failed: " + r.out);
}

std::int64_t Id3v2TotalSize(std::string_view b) {
  if (b.size() < 10 || b.substr(0, 3) != "ID3") return 0;
  auto u = [&](int i) { return static_cast<std::int64_t>(static_cast<unsigned char>(b[static_cast<std::size_t>(i)])); };
  // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, plus 10 for the header: 267. Flag 0x10 announces
  // a footer of 10 more bytes.
  return (u(6) << 21 | u(7) << 14 | u(8) << 7 | u(9)) + 10 + ((u(5) & 0x10) ? 10 : 0);
}

int CountFiles(const std::string& folder) {
  int n = 0;
  // Subfolders count as one entry each and are not entered.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// Holds 28 bits; higher ones are dropped. 300 is 2 * 128 + 44 and becomes 00 00 02 2C.
std::string SyncSafe(std::uint32_t v) {
  std::string s(4, '\0');
  s[0] = static_cast<char>((v >> 21) & 0x7F);
  s[1] = static_cast<char>((v >> 14) & 0x7F);
  s[2] = static_cast<char>((v >> 7) & 0x7F);
  s[3] = static_cast<char>(v & 0x7F);
  return s;
}

std::string BigEndian32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  return s;
}

static std::string Flags(std::uint16_t flags) {
  return std::string{static_cast<char>(flags >> 8), static_cast<char>(flags & 0xFF)};
}

std::string Frame23(const std::string& id, const std::string& data, std::uint16_t flags) {
  return id + BigEndian32(static_cast<std::uint32_t>(data.size())) + Flags(flags) + data;
}

// Differs from Frame23 only in the size: 200 bytes of data give 00 00 01 48 here and 00 00 00 C8
// there. Below 128 both are the same.
std::string Frame24(const std::string& id, const std::string& data, std::uint16_t flags) {
  return id + SyncSafe(static_cast<std::uint32_t>(data.size())) + Flags(flags) + data;
}

std::string Frame22(const std::string& id, const std::string& data) {
  const auto n = static_cast<std::uint32_t>(data.size());
  // The size has three bytes and no flags follow, so data must stay under 2^24 bytes.
  return id + std::string{static_cast<char>(n >> 16), static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)} +
         data;
}

std::string Tag(int version, const std::string& body, std::uint8_t flags, std::size_t padding) {
  std::string tag = "ID3";
  tag += static_cast<char>(version);
  tag += '\0';
  tag += static_cast<char>(flags);
  // The size counts body and padding but not the 10 header bytes, which Id3v2TotalSize adds back.
  tag += SyncSafe(static_cast<std::uint32_t>(body.size() + padding));
  return tag + body + std::string(padding, '\0');
}

}  // namespace vantrel::test
