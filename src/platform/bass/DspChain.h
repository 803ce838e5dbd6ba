// The DSPs attached to a channel, and the pipeline stage that runs them on
// the decoded frames before the mixer takes them.
//
// Threads: Add and Remove on API threads; Run on the channel's DSP stage
// thread. The list is protected by mutex_, which Run holds while the
// callbacks run, so Remove returns only when no callback can run.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/bass/Decoder.h"
#include "platform/bass/SourceFeeder.h"
#include "platform/bass/bass.h"

namespace vantrel::bass {

class DspChain {
 public:
  explicit DspChain(DWORD channel_handle) : channel_(channel_handle) {}

  void Add(HDSP id, DSPPROC* proc, void* user);
  bool Remove(HDSP id);
  // Runs every callback, in the order they were added, on frames
  // (interleaved, `channels` samples a frame).
  void Run(std::int16_t* frames, long count, int channels);

 private:
  struct Dsp {
    HDSP id;
    DSPPROC* proc;
    void* user;
  };
  const DWORD channel_;  // immutable
  // protected by mutex_
  std::mutex mutex_;
  std::vector<Dsp> dsps_;
};

// A source that reads the decoder's feeder and runs the chain on each
// block: the DSP stage of a channel.
std::unique_ptr<Decoder> MakeDspStage(std::unique_ptr<SourceFeeder> decoded, std::shared_ptr<DspChain> chain);

}  // namespace vantrel::bass
