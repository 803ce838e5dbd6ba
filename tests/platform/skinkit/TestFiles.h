// Helpers of the skin-kit tests that build binary files in code: little-endian
// writers and a fixture that writes files into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

namespace vantrel::testing_files {

inline void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

class TempFiles : public testing::Test {
 protected:
  std::string Folder() const { return dir_.path().toStdString(); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Folder() + "/" + name;
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace vantrel::testing_files
