/*
 * Keeps captured stereo frames and hands them on. Begin clears the history and starts the
 * recording, and Captured appends each block before it calls the callback. Recent and Level read
 * the newest frames until End or the callback stops the recording.
 */
#include "platform/bass/RecordChannel.h"

#include <array>

namespace vantrel::bass {

void RecordChannel::Begin(RECORDPROC* proc, void* user) {
  std::lock_guard lock(mutex_);
  recording_ = true;
  proc_ = proc;
  user_ = user;
  history_.Clear();
}

void RecordChannel::End() {
  std::lock_guard lock(mutex_);
  recording_ = false;
  proc_ = nullptr;
  user_ = nullptr;
}

bool RecordChannel::Recording() {
  std::lock_guard lock(mutex_);
  return recording_;
}

void RecordChannel::Captured(const std::int16_t* frames, long count) {
  RECORDPROC* proc = nullptr;
  void* user = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (!recording_) return;
    history_.Append(frames, count, 2);
    // Copied under the lock, so that the callback can call back into this channel without blocking
    // on mutex_.
    proc = proc_;
    user = user_;
  }
  // A stereo 16-bit frame takes 4 bytes, so 441 frames are passed as 1764. A false return stops
  // the recording.
  if (proc != nullptr && !proc(frames, static_cast<DWORD>(count * 4), user)) {
    std::lock_guard lock(mutex_);
    recording_ = false;  // the device stays open until the recording is freed
  }
}

bool RecordChannel::Recent(std::int16_t* out, long frames, DWORD& error) {
  std::lock_guard lock(mutex_);
  if (!recording_) {
    error = BASS_ERROR_NOPLAY;
    return false;
  }
  history_.Latest(out, frames, 0);  // captured is as good as heard
  error = BASS_OK;
  return true;
}

DWORD RecordChannel::Level(DWORD& error) {
  std::array<std::int16_t, 2 * 1024> frames;
  if (!Recent(frames.data(), 1024, error)) return static_cast<DWORD>(-1);
  return StereoLevel(frames.data(), 1024);
}

}  // namespace vantrel::bass
