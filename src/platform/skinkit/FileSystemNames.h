// File names as the file system holds them. A Linux file name is a byte
// string, but Qt shows names as text: bytes that are not UTF-8 become
// replacement characters, so such a name, once it is a QString, can no
// longer be turned back into the file's bytes by QFile::encodeName (and Qt's
// own file dialog does not list the file at all). Qt Core only.
#pragma once

#include <QString>
#include <string>

namespace vantrel {

// Bytes as text to show: UTF-8 when they are valid UTF-8, else Windows-1252
// (what the bytes meant where the file was made).
QString DisplayTextOf(const std::string& bytes);

// The bytes of the path that shown stands for: each part that exists as
// encoded is taken as it is; a part that does not is the folder's entry whose
// name shows as that part (by Qt's decoding or DisplayTextOf; the byte-wise
// smallest when several do). Parts that match nothing stay as encoded, so a
// new name is kept as typed.
std::string FileSystemPathOf(const QString& shown);

}  // namespace vantrel
