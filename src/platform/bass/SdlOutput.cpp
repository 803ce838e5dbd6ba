// The default SDL output device: 16-bit stereo at 44100 Hz.
//
// SDL's device thread wakes for every block even while the device is
// paused, so an open device keeps the idle player (and the sound server's
// stream) busy. The device is therefore closed once nothing has played for
// kIdleClose, and opened again when a channel starts or resumes. The grace
// time keeps Next, Previous, seeking and a quick pause from reopening the
// device each time, and lets the sound server play out what it holds.
// Closing is done by a keeper thread that sleeps in one timed wait while a
// close is due and in an untimed wait otherwise: it never polls.
//
// Nothing is lost across a close: a channel that stops or pauses has
// already settled on the frame it was heard at, and the mixer's next block
// after the reopen is the one that would have come next.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/bass/AudioOutput.h"
#include "platform/bass/SdlSpec.h"

namespace vantrel::bass {
namespace {

constexpr int kRate = 44100;  // the mixer's rate, for the delay estimate
constexpr std::chrono::milliseconds kIdleClose{1000};

using Clock = std::chrono::steady_clock;

class SdlOutput final : public AudioOutput {
 public:
  ~SdlOutput() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    if (keeper_.joinable()) keeper_.join();  // finishes a close under way
    // The keeper is gone: the device is this thread's alone.
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  DWORD Open(Mixer& mixer) override {
    mixer_ = &mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return BASS_ERROR_DRIVER;
    subsystem_ = true;
    // Opened once here, so that a machine without a device fails at
    // initialisation; the keeper lets it go again unless something plays.
    std::unique_lock lock(mutex_);
    const DWORD error = OpenDevice(lock);
    if (error != BASS_OK) return error;
    keeper_ = std::thread(&SdlOutput::Keep, this);
    return BASS_OK;
  }

  void Start() override {
    std::lock_guard lock(render_mutex_);
    running_.store(true);
  }

  void Halt() override {
    std::lock_guard lock(render_mutex_);  // a block being mixed is finished first
    // Freeze the estimate: the device keeps what it was given.
    frozen_delay_.store(LiveDelay());
    running_.store(false);
  }

  DWORD Wake() override {
    std::unique_lock lock(mutex_);
    DisarmLocked();
    if (!running_.load() || !mixer_->AnyPlaying()) return BASS_OK;
    changed_.wait(lock, [this] { return !closing_; });
    return device_ != 0 ? BASS_OK : OpenDevice(lock);
  }

  std::int64_t Delay() const override { return running_.load() ? LiveDelay() : frozen_delay_.load(); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlOutput*>(self);
    const long frames = bytes / 4;
    bool playing = false;
    {
      std::lock_guard lock(output->render_mutex_);
      if (output->running_.load()) {
        playing = output->mixer_->Render(reinterpret_cast<std::int16_t*>(stream), frames, false, frames);
        output->last_block_frames_.store(frames);
        output->last_block_ns_.store(Now());
      } else {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
      }
    }
    if (!playing && !output->close_armed_.load()) output->ArmClose();
  }

  static std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
  }

  // The block last handed over plays from its hand-over on: what of it is
  // left is the delay.
  std::int64_t LiveDelay() const {
    const std::int64_t frames = last_block_frames_.load();
    const std::int64_t played = (Now() - last_block_ns_.load()) * kRate / 1000000000;
    return played >= frames ? 0 : frames - played;
  }

  // Opens the device and starts it with mutex_ released, as starting takes
  // the lock SDL holds around the callback, and the callback takes mutex_.
  // Until it is started nothing can close it: only its own callback arms a
  // close, and the API calls that open it are serialised by the library.
  DWORD OpenDevice(std::unique_lock<std::mutex>& lock) {
    const SDL_AudioDeviceID device = OpenMixerFormatDevice(false, &SdlOutput::Callback, this);
    if (device == 0) return BASS_ERROR_DEVICE;
    device_ = device;
    lock.unlock();
    SDL_PauseAudioDevice(device, 0);
    return BASS_OK;
  }

  // Device thread: nothing played in the last block.
  void ArmClose() {
    {
      std::lock_guard lock(mutex_);
      if (close_at_ || device_ == 0) return;
      close_at_ = Clock::now() + kIdleClose;
      close_armed_.store(true);
    }
    changed_.notify_all();
  }

  void DisarmLocked() {
    close_at_.reset();
    close_armed_.store(false);
  }

  // Keeper thread: closes the device once a close fell due and still
  // nothing plays (a channel may have started after the device thread saw
  // silence, and Wake always follows the start, so checking here is enough).
  void Keep() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (!close_at_) {
        changed_.wait(lock);
        continue;
      }
      const Clock::time_point due = *close_at_;
      if (changed_.wait_until(lock, due, [&] { return quit_ || close_at_ != due; })) continue;
      DisarmLocked();
      if (device_ == 0 || (running_.load() && mixer_->AnyPlaying())) continue;
      const SDL_AudioDeviceID device = device_;
      device_ = 0;
      closing_ = true;
      lock.unlock();
      SDL_CloseAudioDevice(device);  // joins the device thread: no lock held, as the callback takes them
      lock.lock();
      closing_ = false;
      changed_.notify_all();
    }
  }

  // immutable after Open
  Mixer* mixer_ = nullptr;
  bool subsystem_ = false;
  std::thread keeper_;

  // protected by mutex_; the keeper closes the device with mutex_
  // released, closing_ set meanwhile
  std::mutex mutex_;
  std::condition_variable changed_;  // a close armed or cancelled, a close done, quit
  SDL_AudioDeviceID device_ = 0;
  bool closing_ = false;
  bool quit_ = false;
  std::optional<Clock::time_point> close_at_;
  // mirrors close_at_ for the device thread, which reads it without the lock
  std::atomic<bool> close_armed_{false};

  // written by API threads under render_mutex_, which the device thread
  // holds while it mixes a block
  std::mutex render_mutex_;
  std::atomic<bool> running_{false};
  std::atomic<std::int64_t> frozen_delay_{0};
  // written by the device thread, read by API threads
  std::atomic<std::int64_t> last_block_frames_{0};
  std::atomic<std::int64_t> last_block_ns_{0};
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlOutput() { return std::make_unique<SdlOutput>(); }

}  // namespace vantrel::bass
