// Tracker modules for the audio library's tests and benchmarks, written
// byte by byte in the ProTracker layout: a title, up to 31 samples of 8-bit
// sound (each looped whole, at full volume), the order list, and patterns of
// 64 rows, four ("M.K.") or eight ("8CHN") channels, four bytes a cell.
// Header-only: the benchmarks use it without the tests' libraries.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vantrel::bass_test {

struct ModuleCell {
  int sample = 0;  // 1-based; 0 keeps the channel's sample
  int period = 0;  // the note's Amiga period; 0 for none
  int effect = 0;
  int param = 0;
};

class ModuleWriter {
 public:
  ModuleWriter(std::string title, int channels) : title_(std::move(title)), channels_(channels) {}

  // Returns the sample's number (1-based).
  int AddSample(std::string name, std::string data) {
    samples_.push_back({std::move(name), std::move(data)});
    return static_cast<int>(samples_.size());
  }
  // Returns the pattern's index; its cells are empty.
  int AddPattern() {
    patterns_.emplace_back(static_cast<std::size_t>(64 * channels_));
    return static_cast<int>(patterns_.size()) - 1;
  }
  void SetCell(int pattern, int row, int channel, ModuleCell cell) {
    patterns_[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(row * channels_ + channel)] = cell;
  }
  void PlayInOrder(std::vector<int> orders) { orders_ = std::move(orders); }

  std::string Bytes() const {
    std::string mod;
    auto put = [&mod](std::initializer_list<int> bytes) {
      for (int b : bytes) mod.push_back(static_cast<char>(b));
    };
    auto text = [&mod](const std::string& s, std::size_t width) {
      std::string field = s.substr(0, width);
      field.resize(width, '\0');
      mod += field;
    };
    text(title_, 20);
    for (std::size_t i = 0; i < 31; ++i) {
      const bool used = i < samples_.size();
      text(used ? samples_[i].name : "", 22);
      const int words = used ? static_cast<int>(samples_[i].data.size() / 2) : 0;
      const int loop = used ? words : 1;  // an unused sample's loop is one word, as trackers write it
      put({words >> 8, words & 0xFF, 0, used ? 64 : 0, 0, 0, loop >> 8, loop & 0xFF});
    }
    put({static_cast<int>(orders_.size()), 127});
    std::string orders(128, '\0');
    for (std::size_t i = 0; i < orders_.size() && i < 128; ++i) orders[i] = static_cast<char>(orders_[i]);
    mod += orders;
    mod += channels_ == 8 ? "8CHN" : "M.K.";
    for (const std::vector<ModuleCell>& pattern : patterns_)
      for (const ModuleCell& c : pattern)
        put({(c.sample & 0xF0) | (c.period >> 8), c.period & 0xFF, ((c.sample & 0x0F) << 4) | c.effect, c.param});
    for (const Sample& s : samples_) mod += s.data;
    return mod;
  }

  void Write(const std::string& path) const { std::ofstream(path, std::ios::binary) << Bytes(); }

 private:
  struct Sample {
    std::string name;
    std::string data;
  };
  const std::string title_;
  const int channels_;
  std::vector<Sample> samples_;
  std::vector<std::vector<ModuleCell>> patterns_;
  std::vector<int> orders_;
};

}  // namespace vantrel::bass_test
