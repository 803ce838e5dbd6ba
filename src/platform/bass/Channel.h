// One playing channel in the mixer: a stream, a module or the CD channel.
// It keeps its state, gains, what has been heard of it, and its source:
// the decoder's feeder, decoding ahead on its own thread. Its DSPs run on
// the mixer thread on each block as it is mixed, so what changes the sound
// (a DSP, the gains, a pause, a seek) is heard with the next block the
// device takes.
//
// Threads: the mixer thread calls MixInto; any API thread calls the rest.
// Everything mutable is protected by mutex_; the DSP chain locks itself.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/bass/Analysis.h"
#include "platform/bass/DspChain.h"
#include "platform/bass/SourceFeeder.h"
#include "platform/bass/bass.h"

namespace vantrel::bass {

enum class ChannelKind { kStream, kMusic, kCD };

class Channel {
 public:
  // The most frames MixInto is asked for at once.
  static constexpr long kMaxMixFrames = 4096;

  Channel(DWORD handle, ChannelKind kind);
  ~Channel();

  // immutable
  const DWORD handle;
  const ChannelKind kind;

  // Replaces the source (the CD channel gets one per track) and stops the
  // channel at frame 0. Returns the old source, destroyed by the caller
  // outside this channel's lock (destroying it joins its decoder thread).
  std::unique_ptr<SourceFeeder> SetSource(std::unique_ptr<SourceFeeder> source, bool loop);
  bool HasSource();
  int Channels();              // 0 without a source
  std::int64_t LengthFrames();  // 0 without a source

  // Error codes (BASS_OK on success). `delay` is the output's current delay
  // in frames: what was mixed but not yet heard.
  DWORD Play(bool restart);
  DWORD Stop(std::int64_t delay);
  DWORD Pause(std::int64_t delay);
  DWORD Resume();
  DWORD Active();
  DWORD SetAttributes(int volume, int pan);
  DWORD SetPosition(std::int64_t frame);
  std::int64_t HeardFrame(std::int64_t delay);

  // The DSPs of this channel, run by MixInto.
  const std::shared_ptr<DspChain>& dsp_chain() const { return dsp_chain_; }

  // (DWORD)-1 with BASS_ERROR_NOPLAY when stopped.
  DWORD Level(std::int64_t delay, DWORD& error);
  // Copies the last `frames` heard frames (interleaved stereo) into out.
  bool Recent(std::int16_t* out, long frames, std::int64_t delay, DWORD& error);

  bool Playing();

  struct MixResult {
    std::int64_t waited_ns = 0;  // how long it waited for the decoder
    bool playing = false;        // the channel still plays after this block
  };
  // Mixer thread: runs the DSPs on up to `frames` (<= kMaxMixFrames) of
  // this channel and adds them into acc (interleaved stereo) with its gains
  // and `master`. wait: take
  // the frames even if the decoder must catch up (pull mode). device_delay:
  // the frames the output holds after this block, which the end waits for.
  MixResult MixInto(float* acc, long frames, bool wait, std::int64_t device_delay, float master);

 private:
  enum class State { kStopped, kPlaying, kPaused };

  // Moves to the heard position so that nothing mixed but unheard is lost.
  void SettleLocked(std::int64_t delay);
  void SeekLocked(std::int64_t frame);

  const std::shared_ptr<DspChain> dsp_chain_;  // immutable pointer; the chain locks itself

  // protected by mutex_
  std::mutex mutex_;
  std::unique_ptr<SourceFeeder> source_;
  bool loop_ = false;
  State state_ = State::kStopped;
  int volume_ = 100;  // 0..100
  int pan_ = 0;       // -100..100
  std::int64_t position_ = 0;  // frame index of the next frame to mix
  std::int64_t base_ = 0;      // where mixing last (re)started: nothing before it is pending
  bool source_done_ = false;   // the source gave its last frame
  std::int64_t after_done_ = 0;  // device frames mixed since then
  HeardHistory history_;
  std::vector<std::int16_t> scratch_;
};

}  // namespace vantrel::bass
