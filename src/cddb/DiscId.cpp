/*
 * Turns a table of contents into the disc id and the query line sent to a CDDB server. IsUsableTOC
 * guards both results, so the arithmetic behind them can rely on at least one track and on rising
 * positions. The id counts whole seconds, while the track positions in the query count frames.
 */
#include "cddb/DiscId.h"

#include <cstdio>

namespace vantrel {
namespace {

std::int64_t Seconds(const TTOCEntry& entry) { return entry.Minute * 60 + entry.Second; }

bool InRange(const TTOCEntry& entry) { return entry.Second < 60 && entry.Frame < 75; }

std::string Hex8(std::uint32_t id, const char* format) {
  char text[9];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(id));
  return text;
}

}  // namespace

bool IsUsableTOC(const TTOC& toc) {
  if (toc.TrackCount < 1 || toc.TrackCount > 99) return false;
  std::int64_t previous = -1;
  for (int i = 0; i < toc.TrackCount; ++i) {
    // previous starts at -1, so a first track at frame 0 is still accepted.
    const TTOCEntry& track = toc.Tracks[i];
    if (!InRange(track) || FrameOffset(track) <= previous) return false;
    previous = FrameOffset(track);
  }
  return InRange(toc.LeadOut) && FrameOffset(toc.LeadOut) > previous;
}

std::uint32_t SumDigits(std::int64_t v) {
  std::uint32_t sum = 0;
  for (; v > 0; v /= 10) sum += static_cast<std::uint32_t>(v % 10);
  return sum;
}

std::uint32_t CalcDiscID(const TTOC& toc) {
  if (!IsUsableTOC(toc)) return 0;
  std::uint32_t n = 0;
  for (int i = 0; i < toc.TrackCount; ++i) n += SumDigits(Seconds(toc.Tracks[i]));
  // Tracks at 0:02 and 3:30 with the lead-out at 5:00 give digit sums 2 + 3 = 5 and a length of
  // 300 - 2 = 298 (0x12a), so the id is 05012a02.
  const auto t = static_cast<std::uint32_t>(Seconds(toc.LeadOut) - Seconds(toc.Tracks[0]));
  return (n % 255) << 24 | t << 8 | toc.TrackCount;
}

std::string DiscIdLower(std::uint32_t id) { return Hex8(id, "%08x"); }
std::string DiscIdUpper(std::uint32_t id) { return Hex8(id, "%08X"); }

std::int64_t FrameOffset(const TTOCEntry& entry) {
  return std::int64_t{entry.Minute} * 60 * 75 + entry.Second * 75 + entry.Frame;
}

std::string BuildQueryCommand(const TTOC& toc) {
  if (!IsUsableTOC(toc)) return {};
  std::string command = "cddb query " + DiscIdLower(CalcDiscID(toc)) + " " + std::to_string(toc.TrackCount);
  for (int i = 0; i < toc.TrackCount; ++i) command += " " + std::to_string(FrameOffset(toc.Tracks[i]));
  command += " " + std::to_string(Seconds(toc.LeadOut));
  return command;
}

}  // namespace vantrel
