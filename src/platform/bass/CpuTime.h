// Processor time of the calling thread, for the library's load figure: a
// decoder thread reads it around each block it decodes. (It is a system
// call, too dear for the mixer's many small blocks.)
#pragma once

#include <time.h>

#include <cstdint>

namespace vantrel::bass {

inline std::int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace vantrel::bass
