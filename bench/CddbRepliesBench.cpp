// Handling a CDDB reply as the client does (split into lines, decoded from
// ISO 8859-1, each line to its handler): a full 512-line entry, and replies
// as long as the client accepts (4 MiB) that overflow the match and entry
// lists. Each figure is for the whole reply.
#include <benchmark/benchmark.h>

#include <string>

#include "cddb/CddbHttpTransport.h"
#include "cddb/CddbReplies.h"
#include "playlist/LineFile.h"
#include "tags/TagText.h"

namespace vantrel {
namespace {

std::string Reply(const std::string& head, const std::string& line, std::size_t bytes) {
  std::string reply = head + "\r\n";
  for (int i = 0; reply.size() < bytes; ++i) reply += line + std::to_string(i) + "\r\n";
  return reply + ".\r\n";
}

template <ReplyLine (*Handle)(CddbSession&, std::string_view)>
void Run(benchmark::State& state, const std::string& reply) {
  for (auto _ : state) {
    CddbSession s;
    for (const std::string& raw : SplitTextLines(reply)) Handle(s, Latin1ToUtf8(raw));
    benchmark::DoNotOptimize(s.State);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(reply.size()));
}

void BM_ReadReply_FullEntry(benchmark::State& state) {
  std::string reply = "210 rock 05016602\r\n";
  for (int i = 0; i < 511; ++i) reply += "TTITLE" + std::to_string(i) + "=A title of some length, \xE9t\xE9 " + std::to_string(i) + "\r\n";
  Run<HandleReadResponse>(state, reply + ".\r\n");
}
BENCHMARK(BM_ReadReply_FullEntry);

void BM_ReadReply_Longest(benchmark::State& state) {
  Run<HandleReadResponse>(state, Reply("210 rock 05016602", "TTITLE0=overflowing line ", CddbHttpTransport::kMaxReplyBytes));
}
BENCHMARK(BM_ReadReply_Longest)->Unit(benchmark::kMillisecond);

void BM_QueryReply_Longest(benchmark::State& state) {
  Run<HandleQueryResponse>(state, Reply("211 inexact", "misc 0a0b0c0d Artist / Title ", CddbHttpTransport::kMaxReplyBytes));
}
BENCHMARK(BM_QueryReply_Longest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel
