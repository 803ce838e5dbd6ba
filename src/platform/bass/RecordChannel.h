// The recording channel: what the capture input delivers, kept for the
// analysis calls, and handed to the recording callback.
//
// Threads: Captured runs on the capture thread (or the caller of
// BASS_PushRecordFrames); the rest on API threads. Fields are protected by
// mutex_; the callback runs outside it.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/bass/Analysis.h"
#include "platform/bass/bass.h"

namespace vantrel::bass {

class RecordChannel {
 public:
  void Begin(RECORDPROC* proc, void* user);
  // Call once the capture input no longer delivers.
  void End();
  bool Recording();
  void Captured(const std::int16_t* frames, long count);
  bool Recent(std::int16_t* out, long frames, DWORD& error);
  DWORD Level(DWORD& error);

 private:
  // protected by mutex_
  std::mutex mutex_;
  bool recording_ = false;
  RECORDPROC* proc_ = nullptr;
  void* user_ = nullptr;
  HeardHistory history_;
};

}  // namespace vantrel::bass
