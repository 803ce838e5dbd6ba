// Processor time of the calling thread, for the library's load figure: a
// thread waiting for another (the pull-mode mixer waits for its decoders)
// uses no processor.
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
