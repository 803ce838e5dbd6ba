// Skin folders for the loader tests: the generator's default skin and its
// probe skin (every piece a colour that names it), drawn once per test
// program into a temporary folder, and helpers that make skin folders from
// them with files left out, renamed or damaged.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <set>
#include <optional>
#include <string>

#include "platform/skinkit/Bitmap.h"
#include "skingen/SkinTable.h"

namespace vantrel::skintest {

inline int RunSkingen(const std::string& args) {
  const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + SKINGEN_EXE + "' " + args + " 2>/dev/null";
  return std::system(cmd.c_str());
}

// One temporary folder per test program holding "Default" and "Probe".
class GeneratedSkins {
 public:
  static GeneratedSkins& Get() {
    static GeneratedSkins skins;
    return skins;
  }
  const std::string& Default() const { return default_; }
  const std::string& Probe() const { return probe_; }
  // A new empty folder under the temporary folder.
  std::string NewFolder(const std::string& name) {
    const std::string path = root_.path().toStdString() + "/" + name + std::to_string(++counter_);
    QDir().mkpath(QString::fromStdString(path));
    return path;
  }

 private:
  GeneratedSkins() {
    default_ = root_.path().toStdString() + "/Default";
    probe_ = root_.path().toStdString() + "/Probe";
    ok_ = RunSkingen("'" + default_ + "'") == 0 && RunSkingen("--probe '" + probe_ + "'") == 0;
    if (!ok_) ADD_FAILURE() << "skingen could not draw the test skins";
  }
  QTemporaryDir root_;
  std::string default_, probe_;
  bool ok_ = false;
  int counter_ = 0;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Copies every file of from into to, but those named in leaveOut.
inline void CopySkin(const std::string& from, const std::string& to, const std::set<std::string>& leaveOut = {}) {
  QDir().mkpath(QString::fromStdString(to));
  const QDir source(QString::fromStdString(from));
  for (const QString& name : source.entryList(QDir::Files)) {
    if (leaveOut.count(name.toStdString()) != 0) continue;
    const QString target = QString::fromStdString(to) + "/" + name;
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source.filePath(name), target)) << name.toStdString();
  }
}

// A BMP file of one flat colour.
inline std::string FlatBmp(int width, int height, WinColor colour) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor::fromRgb(WinColorToQRgb(colour)));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return buffer.data().toStdString();
}

// --- probe colours ---

inline std::optional<skingen::ProbeId> ProbeAt(const Bitmap& picture, int x, int y) {
  return skingen::DecodeProbeColour(WinColorToQRgb(picture.Pixel(x, y)) & 0xFFFFFF);
}

// The probe identity of a piece: its sheet and its place among the sheet's pieces.
inline skingen::ProbeId ProbeIdOf(const skingen::SkinPiece& piece) {
  const auto pieces = skingen::PiecesOfSheet(piece.sheet);
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    if (pieces[static_cast<std::size_t>(i)] == &piece) return {piece.sheet, i};
  }
  return {-1, -1};
}

inline skingen::ProbeId ProbeIdOf(const char* sheet, const char* target, int index) {
  return ProbeIdOf(*skingen::FindPiece(skingen::SheetIndex(sheet), target, index));
}

// Pixels of a picture that do not name the expected piece.
inline int WrongPixels(const Bitmap& picture, const skingen::ProbeId& expected) {
  int wrong = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) wrong += ProbeAt(picture, x, y) != expected ? 1 : 0;
  }
  return wrong;
}

}  // namespace vantrel::skintest
