/*
 * Decodes a source ahead of its reader on a dedicated thread, through a ring of frames guarded by
 * one mutex. Run decodes a block with the mutex released, then takes it again to append the block,
 * while Read copies frames out and wakes Run once there is room for another block. Seek never
 * touches the decoder: it empties the ring, posts the target and bumps a generation count, so that
 * Run moves the source itself and drops a block begun earlier.
 */
#include "platform/bass/SourceFeeder.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/bass/CpuTime.h"

namespace vantrel::bass {
namespace {
// The first block after a start or a seek is small, so that sound comes soon.
constexpr long kFirstBlockFrames = 2048;
}  // namespace

SourceFeeder::SourceFeeder(std::unique_ptr<Decoder> source, std::int64_t length_frames,
                           std::atomic<std::int64_t>& busy_ns)
    : channels_(source->Format().channels),
      length_(length_frames),
      capacity_(static_cast<std::size_t>(kBlockFrames * kCapacityBlocks)),
      busy_ns_(busy_ns),
      source_(std::move(source)),
      block_(static_cast<std::size_t>(kBlockFrames * channels_)),
      ring_(capacity_ * static_cast<std::size_t>(channels_)),
      thread_([this] { Run(); }) {}

SourceFeeder::~SourceFeeder() {
  {
    // Set under the mutex, so the feeder cannot check its wait condition, miss the change and then
    // sleep through the notify.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  space_cv_.notify_all();
  thread_.join();
}

void SourceFeeder::Seek(std::int64_t frame) {
  {
    std::lock_guard lock(mutex_);
    ring_start_ = 0;
    ring_count_ = 0;
    ended_ = false;
    failed_ = false;
    seek_to_ = frame;
    ++generation_;
  }
  space_cv_.notify_all();
}

SourceFeeder::ReadResult SourceFeeder::Read(std::int16_t* out, long frames, bool wait) {
  std::unique_lock lock(mutex_);
  const std::size_t block = static_cast<std::size_t>(kBlockFrames);
  const std::size_t want = static_cast<std::size_t>(std::max(frames, 0L));
  std::int64_t waited_ns = 0;
  // Waiting for more than leaves the feeder room for a block would never end.
  const std::size_t need = std::min(want, capacity_ - block);
  // With 65536 frames of capacity, need is at most 49152: one frame more buffered would leave
  // under 16384 free, and the feeder would sleep too.
  if (wait && ring_count_ < need && !ended_) {
    const auto since = std::chrono::steady_clock::now();
    reader_waiting_ = true;
    data_cv_.wait(lock, [&] { return ring_count_ >= need || ended_; });
    reader_waiting_ = false;
    waited_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - since).count();
  }
  const std::size_t take = std::min(want, ring_count_);
  const std::size_t ch = static_cast<std::size_t>(channels_);
  std::size_t done = 0;
  while (done < take) {
    // Copies in up to two runs: taking 10000 frames from index 60000 copies 5536 up to the ring's
    // end, then 4464 from index 0.
    const std::size_t run = std::min(take - done, capacity_ - ring_start_);
    std::memcpy(out + done * ch, ring_.data() + ring_start_ * ch, run * ch * sizeof(std::int16_t));
    ring_start_ = (ring_start_ + run) % capacity_;
    done += run;
  }
  // Wake the feeder only when this read made room for its next block:
  // waking it on every small read would cost two system calls each.
  const bool room_made = capacity_ - ring_count_ < block && capacity_ - (ring_count_ - take) >= block;
  ring_count_ -= take;
  // The end and a failure are reported only once the ring is drained, so frames decoded before
  // them are still delivered.
  const ReadResult result{static_cast<long>(take), ended_ && ring_count_ == 0, failed_ && ring_count_ == 0, waited_ns};
  lock.unlock();
  if (room_made) space_cv_.notify_all();
  return result;
}

void SourceFeeder::Run() {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  bool first = true;
  std::unique_lock lock(mutex_);
  for (;;) {
    // A seek passes even when the ring is full or the source has ended.
    space_cv_.wait(lock, [&] {
      return stop_ || seek_to_.has_value() ||
             (!ended_ && capacity_ - ring_count_ >= static_cast<std::size_t>(kBlockFrames));
    });
    if (stop_) return;
    const std::uint64_t generation = generation_;
    const std::optional<std::int64_t> seek = seek_to_;
    seek_to_.reset();
    lock.unlock();

    const std::int64_t started = ThreadCpuNs();
    bool failed = false;
    if (seek) {
      // A target at the length skips the decoder's seek; want is then 0 and the source ends at
      // once.
      const std::int64_t target = std::clamp<std::int64_t>(*seek, 0, length_);
      failed = target < length_ && !source_->Seek(target);
      source_position_ = target;
      first = true;
    }
    const long block = first ? kFirstBlockFrames : kBlockFrames;
    first = false;
    long got = 0;
    const long want = static_cast<long>(std::min<std::int64_t>(block, length_ - source_position_));
    if (!failed && want > 0) {
      got = source_->Read(block_.data(), want);
      if (got < 0) {
        failed = true;
        got = 0;
      } else if (got == 0) {
        // Ended before its stated length: fill the rest with silence.
        got = want;
        std::fill(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(got * ch), std::int16_t{0});
      }
    }
    source_position_ += got;
    const bool at_end = failed || source_position_ >= length_;
    busy_ns_.fetch_add(ThreadCpuNs() - started, std::memory_order_relaxed);

    lock.lock();
    // The source has moved on, but the pending seek sets its position again before the next read.
    if (generation != generation_) continue;  // a seek came meanwhile: this block is stale
    // Computed after relocking, as reads may have moved the start meanwhile; they only add room,
    // so the block still fits.
    std::size_t write = (ring_start_ + ring_count_) % capacity_;
    std::size_t done = 0;
    const std::size_t n = static_cast<std::size_t>(got);
    while (done < n) {
      const std::size_t run = std::min(n - done, capacity_ - write);
      std::memcpy(ring_.data() + write * ch, block_.data() + done * ch, run * ch * sizeof(std::int16_t));
      write = (write + run) % capacity_;
      done += run;
    }
    ring_count_ += n;
    if (at_end) {
      ended_ = true;
      failed_ = failed;
    }
    if (reader_waiting_) data_cv_.notify_all();
  }
}

}  // namespace vantrel::bass
