/*
 * Mixes one source into the output and tracks which of its frames the listener has heard. MixInto
 * advances position_ as it reads from the source, while the device still holds some of those
 * frames, so API calls pass in the delay and subtract it. Stop and Pause use it to rewind to the
 * heard frame, and Play or Resume then carries on from there. Every method takes mutex_, so a
 * state change falls between two mixed blocks.
 */
#include "platform/bass/Channel.h"

#include <algorithm>
#include <array>

namespace vantrel::bass {

// scratch_ is sized once for the largest stereo block, so MixInto does not allocate but must not
// be asked for more than kMaxMixFrames.
Channel::Channel(DWORD handle_value, ChannelKind kind_value)
    : handle(handle_value),
      kind(kind_value),
      dsp_chain_(std::make_shared<DspChain>(handle_value)),
      scratch_(static_cast<std::size_t>(2 * kMaxMixFrames)) {}

Channel::~Channel() = default;

std::unique_ptr<SourceFeeder> Channel::SetSource(std::unique_ptr<SourceFeeder> source, bool loop) {
  std::lock_guard lock(mutex_);
  std::swap(source_, source);
  loop_ = loop;
  state_ = State::kStopped;
  position_ = base_ = 0;
  source_done_ = false;
  after_done_ = 0;
  history_.Clear();
  return source;
}

bool Channel::HasSource() {
  std::lock_guard lock(mutex_);
  return source_ != nullptr;
}

int Channel::Channels() {
  std::lock_guard lock(mutex_);
  return source_ ? source_->channels() : 0;
}

std::int64_t Channel::LengthFrames() {
  std::lock_guard lock(mutex_);
  return source_ ? source_->length() : 0;
}

// Needs mutex_ held and a source set. Moving base_ along with position_ marks nothing as pending,
// so a delay left from before the seek cannot pull the heard position behind it.
void Channel::SeekLocked(std::int64_t frame) {
  source_->Seek(frame);
  position_ = base_ = frame;
  source_done_ = false;
  after_done_ = 0;
}

void Channel::SettleLocked(std::int64_t delay) {
  // With position_ 10000, base_ 0 and delay 3000, the heard frame is 7000 and the source goes back
  // there. Had mixing restarted at 9000, the result would be 9000.
  const std::int64_t heard = std::max(base_, position_ - std::max<std::int64_t>(delay, 0));
  if (heard < position_ && !source_done_) SeekLocked(heard);
  base_ = position_;
}

DWORD Channel::Play(bool restart) {
  std::lock_guard lock(mutex_);
  if (!source_) return BASS_ERROR_NOPLAY;
  // A channel stopped midway continues from position_ unless restart is set; one that ran to its
  // end starts over.
  if (restart || (source_done_ && state_ == State::kStopped)) {
    SeekLocked(0);
    history_.Clear();
  }
  state_ = State::kPlaying;
  return BASS_OK;
}

DWORD Channel::Stop(std::int64_t delay) {
  std::lock_guard lock(mutex_);
  if (!source_) return BASS_ERROR_NOPLAY;
  if (state_ == State::kPlaying) SettleLocked(delay);
  state_ = State::kStopped;
  return BASS_OK;
}

DWORD Channel::Pause(std::int64_t delay) {
  std::lock_guard lock(mutex_);
  if (!source_ || state_ == State::kStopped) return BASS_ERROR_NOPLAY;
  if (state_ == State::kPlaying) SettleLocked(delay);
  state_ = State::kPaused;
  return BASS_OK;
}

DWORD Channel::Resume() {
  std::lock_guard lock(mutex_);
  if (state_ != State::kPaused) return BASS_ERROR_NOPAUSE;
  state_ = State::kPlaying;
  return BASS_OK;
}

DWORD Channel::Active() {
  std::lock_guard lock(mutex_);
  switch (state_) {
    case State::kPlaying: return BASS_ACTIVE_PLAYING;
    case State::kPaused: return BASS_ACTIVE_PAUSED;
    case State::kStopped: break;
  }
  return BASS_ACTIVE_STOPPED;
}

bool Channel::Playing() {
  std::lock_guard lock(mutex_);
  return state_ == State::kPlaying;
}

DWORD Channel::SetAttributes(int volume, int pan) {
  std::lock_guard lock(mutex_);
  if (volume != BASS_ATTRIB_KEEP) volume_ = volume;
  if (pan != BASS_ATTRIB_PAN_KEEP) pan_ = pan;
  return BASS_OK;
}

DWORD Channel::SetPosition(std::int64_t frame) {
  std::lock_guard lock(mutex_);
  if (!source_) return BASS_ERROR_NOPLAY;
  // The length itself is accepted as a position, one past the last frame.
  if (frame < 0 || frame > source_->length()) return BASS_ERROR_POSITION;
  SeekLocked(frame);
  return BASS_OK;
}

std::int64_t Channel::HeardFrame(std::int64_t delay) {
  std::lock_guard lock(mutex_);
  if (state_ != State::kPlaying) return position_;  // settled when it stopped or paused
  return std::max(base_, position_ - std::max<std::int64_t>(delay, 0));
}

DWORD Channel::Level(std::int64_t delay, DWORD& error) {
  std::array<std::int16_t, 2 * 1024> frames;
  if (!Recent(frames.data(), 1024, delay, error)) return static_cast<DWORD>(-1);
  return StereoLevel(frames.data(), 1024);
}

bool Channel::Recent(std::int16_t* out, long frames, std::int64_t delay, DWORD& error) {
  std::lock_guard lock(mutex_);
  // A paused channel still answers from its history; only a stopped or empty one fails.
  if (!source_ || state_ == State::kStopped) {
    error = BASS_ERROR_NOPLAY;
    return false;
  }
  history_.Latest(out, frames, delay);
  error = BASS_OK;
  return true;
}

Channel::MixResult Channel::MixInto(float* acc, long frames, bool wait, std::int64_t device_delay, float master) {
  std::lock_guard lock(mutex_);
  if (state_ != State::kPlaying || !source_) return {};
  if (source_done_) {
    // The last frames are still in the device; the end comes once they were played.
    after_done_ += frames;
    // Until then the channel stays kPlaying though it adds nothing, so Active does not report the
    // end while the tail is still sounding.
    if (after_done_ >= device_delay) state_ = State::kStopped;
    return {0, state_ == State::kPlaying};
  }
  const int ch = source_->channels();
  const SourceFeeder::ReadResult got = source_->Read(scratch_.data(), frames, wait);
  const long n = got.frames;
  if (n > 0) {
    // The history is taken after the DSPs but before the gains, so Level and Recent show DSP
    // effects and ignore volume, pan and master.
    dsp_chain_->Run(scratch_.data(), n, ch);
    history_.Append(scratch_.data(), n, ch);
    const float gain = master * static_cast<float>(volume_) / 100.0f;
    // Panning only lowers the opposite side: volume 80, pan 50 and master 1 give left 0.4 and
    // right 0.8.
    const float left = gain * (pan_ > 0 ? static_cast<float>(100 - pan_) / 100.0f : 1.0f);
    const float right = gain * (pan_ < 0 ? static_cast<float>(100 + pan_) / 100.0f : 1.0f);
    const std::int16_t* s = scratch_.data();
    if (ch == 2) {
      for (long i = 0; i < n; ++i) {
        acc[2 * i] += left * s[2 * i];
        acc[2 * i + 1] += right * s[2 * i + 1];
      }
    } else {
      for (long i = 0; i < n; ++i) {
        acc[2 * i] += left * s[i];
        acc[2 * i + 1] += right * s[i];
      }
    }
    position_ += n;
  }
  if (got.ended) {
    if (loop_) {
      SeekLocked(0);
      return {got.waited_ns, true};
    }
    source_done_ = true;
    // The unfilled rest of this block already counts towards the delay: 400 of 1024 frames read
    // leaves 624. With device_delay 2000, further blocks of 1024 make 1648, then 2672, which stops
    // the channel.
    after_done_ = frames - n;
    if (after_done_ >= device_delay) state_ = State::kStopped;
  }
  return {got.waited_ns, state_ == State::kPlaying};
}

}  // namespace vantrel::bass
