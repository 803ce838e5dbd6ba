// Music modules (XM, MOD, S3M, IT, MTM, UMX, ...) rendered by libopenmpt.
#include <libopenmpt/libopenmpt.h>

#include <cmath>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {
namespace {

constexpr int kRate = 44100;
// Modules are small; a larger "module" is not one, and reading it whole
// would only waste memory.
constexpr std::int64_t kMaxModuleBytes = 256LL * 1024 * 1024;

class OpenmptDecoder final : public Decoder {
 public:
  // Takes ownership of module, which the destructor frees. The length is rounded down to whole
  // frames: 2.5 s gives 110250. A duration that is not positive gives 0, which OpenModuleDecoder
  // refuses.
  explicit OpenmptDecoder(openmpt_module* module) : module_(module) {
    const double seconds = openmpt_module_get_duration_seconds(module_);
    frames_ = seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds * kRate)) : 0;
  }
  ~OpenmptDecoder() override { openmpt_module_destroy(module_); }

  DecoderFormat Format() const override { return {kRate, 2, frames_}; }

  // A frame is a stereo pair, so out needs room for 2 * frames samples; libopenmpt returns 0 once
  // the song has ended.
  long Read(std::int16_t* out, long frames) override {
    return static_cast<long>(
        openmpt_module_read_interleaved_stereo(module_, kRate, static_cast<std::size_t>(frames), out));
  }

  // libopenmpt takes a position in seconds, so frame 22050 becomes 0.5 s.
  bool Seek(std::int64_t frame) override {
    openmpt_module_set_position_seconds(module_, static_cast<double>(frame) / kRate);
    return true;
  }

  std::int32_t Orders() const { return openmpt_module_get_num_orders(module_); }

 private:
  openmpt_module* module_;
  std::int64_t frames_ = 0;
};

}  // namespace

ModuleOpenResult OpenModuleDecoder(const char* path, bool volume_ramping) {
  ModuleOpenResult result;
  OpenedFile file = OpenRegularFile(path);
  if (file.error != BASS_OK) {
    result.error = file.error;
    return result;
  }
  // Checked before the read, so that the size limit also bounds the memory taken below.
  if (file.size == 0 || file.size > kMaxModuleBytes) {
    result.error = BASS_ERROR_FILEFORM;
    return result;
  }
  // libopenmpt does not need the data once the module is created, so a local string is enough.
  const std::string data = ReadHead(file.fd.get(), 0, static_cast<std::size_t>(file.size));
  // A short read is reported as a file error, not as a wrong format, and the parser does not see a
  // truncated module.
  if (static_cast<std::int64_t>(data.size()) != file.size) {
    result.error = BASS_ERROR_FILEOPEN;
    return result;
  }
  // Played once: at the end the module stops instead of fading or looping.
  const openmpt_module_initial_ctl ctls[] = {{"play.at_end", "stop"}, {nullptr, nullptr}};
  int error = 0;
  openmpt_module* module = openmpt_module_create_from_memory2(data.data(), data.size(), &openmpt_log_func_silent,
                                                              nullptr, &openmpt_error_func_ignore, nullptr, &error,
                                                              nullptr, ctls);
  if (module == nullptr) {
    result.error = BASS_ERROR_FILEFORM;
    return result;
  }
  openmpt_module_set_repeat_count(module, 0);
  // -1 is libopenmpt's default ramping; 0 turns it off.
  openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, volume_ramping ? -1 : 0);
  // From here the decoder owns the module, so the early return below frees it too.
  auto decoder = std::make_unique<OpenmptDecoder>(module);
  if (decoder->Format().frames <= 0) {
    result.error = BASS_ERROR_FILEFORM;
    return result;
  }
  // Orders must be read before the move empties decoder.
  result.orders = decoder->Orders();
  result.decoder = std::move(decoder);
  return result;
}

}  // namespace vantrel::bass
