#include "platform/bass/DspChain.h"

#include <algorithm>

namespace vantrel::bass {

void DspChain::Add(HDSP id, DSPPROC* proc, void* user) {
  std::lock_guard lock(mutex_);
  dsps_.push_back({id, proc, user});
}

bool DspChain::Remove(HDSP id) {
  // Run holds mutex_ while a callback runs, so once this lock is taken no
  // callback of this chain is running, and none can start again.
  std::lock_guard lock(mutex_);
  auto it = std::find_if(dsps_.begin(), dsps_.end(), [id](const Dsp& d) { return d.id == id; });
  if (it == dsps_.end()) return false;
  dsps_.erase(it);
  return true;
}

void DspChain::Run(std::int16_t* frames, long count, int channels) {
  std::lock_guard lock(mutex_);
  for (const Dsp& dsp : dsps_) dsp.proc(dsp.id, channel_, frames, static_cast<DWORD>(count * channels * 2), dsp.user);
}

}  // namespace vantrel::bass
