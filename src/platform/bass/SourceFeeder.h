// A channel's source: its decoder running ahead of the mixer on a thread of
// its own, filling a buffer of 44100 Hz 16-bit frames. The buffer holds
// exactly the channel's stated length: a source that ends early without
// an error is padded with silence, one that runs long is cut, so positions
// and the end agree with the length; an error ends it where it happened.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {

class SourceFeeder {
 public:
  // What the decoder is asked for at once, and how many such blocks it may
  // run ahead (~1.5 s): large blocks wake its thread seldom. Nothing that
  // changes what is heard (DSPs, gains) acts on these frames, so the lead
  // costs no latency.
  static constexpr long kBlockFrames = 16384;
  static constexpr int kCapacityBlocks = 4;

  // source must already run at 44100 Hz; it starts decoding at once.
  // busy_ns collects the processor time of the decoding (for the load
  // figure); it must outlive the feeder.
  SourceFeeder(std::unique_ptr<Decoder> source, std::int64_t length_frames, std::atomic<std::int64_t>& busy_ns);
  ~SourceFeeder();
  SourceFeeder(const SourceFeeder&) = delete;
  SourceFeeder& operator=(const SourceFeeder&) = delete;

  struct ReadResult {
    long frames = 0;
    bool ended = false;   // nothing more will come (until the next Seek)
    bool failed = false;  // ...because the source failed
    std::int64_t waited_ns = 0;  // how long a waiting read waited for the source
  };
  // Copies up to `frames` frames into out. With wait, blocks until that
  // many are buffered (or what fits) or the source has ended; without,
  // takes what is there.
  ReadResult Read(std::int16_t* out, long frames, bool wait);
  // Drops what is buffered; the next frames read start at frame. Frames
  // beyond the length give an ended source.
  void Seek(std::int64_t frame);

  int channels() const { return channels_; }
  std::int64_t length() const { return length_; }

 private:
  void Run();

  // immutable
  const int channels_;
  const std::int64_t length_;
  const std::size_t capacity_;  // frames
  std::atomic<std::int64_t>& busy_ns_;

  // feeder thread only
  std::unique_ptr<Decoder> source_;
  std::int64_t source_position_ = 0;  // frame index of the next frame the source gives
  std::vector<std::int16_t> block_;

  // protected by mutex_
  std::mutex mutex_;
  std::condition_variable data_cv_;   // frames arrived or the source ended
  std::condition_variable space_cv_;  // room made, a seek, or stop
  std::vector<std::int16_t> ring_;
  std::size_t ring_start_ = 0;  // frame index into ring_
  std::size_t ring_count_ = 0;  // frames buffered
  bool ended_ = false;
  bool failed_ = false;
  bool stop_ = false;
  bool reader_waiting_ = false;
  std::optional<std::int64_t> seek_to_;
  std::uint64_t generation_ = 0;  // bumped by every seek: blocks made before it are dropped

  std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace vantrel::bass
