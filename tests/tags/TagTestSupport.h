// Helpers of the tag tests: scoped temporary folders, whole-file bytes,
// running the outside programs that judge our files (mutagen, sox, lame,
// oggenc, ogginfo, soxi), and generated audio fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);

// Single-quoted for the shell.
std::string Quote(const std::string& s);

struct RunResult {
  int status = -1;  // exit code
  std::string out;  // standard output and error
};
RunResult RunCommand(const std::string& command);

// Runs Python code with Debian's interpreter (where python3-mutagen lives);
// `file` is passed as sys.argv[1].
RunResult Python(const std::string& code, const std::string& file);

// A short stereo MP3 without tags (sox tone through lame), copied to path.
void MakeMp3(const std::string& path);
// A PCM WAV tone made by sox with the given extra output options.
void MakeWav(const std::string& path, const std::string& soxOptions, double seconds = 0.5);

// ID3v2 header size field (7-bit groups) + 10, or 0 without "ID3".
std::int64_t Id3v2TotalSize(std::string_view bytes);

// The number of files in a folder (temporary files left behind show up here).
int CountFiles(const std::string& folder);

// Hand-made ID3v2 pieces.
std::string SyncSafe(std::uint32_t v);
std::string BigEndian32(std::uint32_t v);
std::string Frame23(const std::string& id, const std::string& data, std::uint16_t flags = 0);
std::string Frame24(const std::string& id, const std::string& data, std::uint16_t flags = 0);
std::string Frame22(const std::string& id, const std::string& data);
// "ID3" header of the version with the given flags around body (+ padding).
std::string Tag(int version, const std::string& body, std::uint8_t flags = 0, std::size_t padding = 0);

}  // namespace vantrel::test
