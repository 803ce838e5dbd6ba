// The generator's own tables of the two default skins: every bitmap of the
// own skin format and of the Winamp 2.x format, its size, and every
// rectangle the loader cuts from it, with the component or image list the
// piece goes to and what it shows. They are typed from the formats'
// descriptions on their own, apart from the loaders, so that a test can hold
// the loaders' cutting against them.
//
// Winamp sheets cut some rectangles twice or from inside other pieces (a
// title-bar button is its spot on the title bar); such a piece is an alias:
// it is not drawn itself, and what it shows is what the pieces around it
// draw there.
//
// Probe colours: in probe mode the generator fills each rectangle with one
// flat colour that names it (sheet number, piece number within the sheet and
// a check byte), so a loader test can tell which piece a control received.
//
// Qt-free; no state beyond the constant tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::skingen {

struct PieceRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int Right() const { return x + w; }   // one past the last column
  int Bottom() const { return y + h; }  // one past the last row
};

struct SkinSheet {
  std::string file;  // the file name the loader opens
  int width = 0;
  int height = 0;
  std::string feeds;  // which windows' pictures it holds
};

enum class PieceKind {
  Picture,      // the whole picture of an image control
  Frame,        // frame `index` of an image list
  ColourEntry,  // entry `index` of a colour table, read as one pixel
};

struct SkinPiece {
  int sheet = 0;       // index into the format's sheets
  std::string target;  // component, image list or colour table
  PieceKind kind = PieceKind::Picture;
  int index = -1;      // frame or table entry; -1 for pictures
  PieceRect rect;
  std::string shows;
  bool alias = false;  // not drawn itself: its rectangle shows what others draw there
};

enum class SkinFormat { Own, Winamp };

// Bitmap sheets in the order the loader reads them.
const std::vector<SkinSheet>& SkinSheets(SkinFormat format = SkinFormat::Own);
// Every piece, grouped by sheet in sheet order.
const std::vector<SkinPiece>& SkinPieces(SkinFormat format = SkinFormat::Own);

int SheetIndex(const std::string& file, SkinFormat format = SkinFormat::Own);  // -1 when no sheet has that name
std::vector<const SkinPiece*> PiecesOfSheet(int sheet, SkinFormat format = SkinFormat::Own);
// The piece of a sheet cut into target (with index for frames and colour
// entries); nullptr when the table has none.
const SkinPiece* FindPiece(int sheet, const std::string& target, int index = -1,
                           SkinFormat format = SkinFormat::Own);

// The Winamp format's tables (WinampTable.cpp).
const std::vector<SkinSheet>& WinampSheetTable();
const std::vector<SkinPiece>& WinampPieceTable();
inline constexpr const char* kWinampPlaylistTextFile = "pledit.txt";
inline constexpr const char* kVisColorFile = "viscolor.txt";

// The cursor files the loader asks for, by cursor number 1..29 (one name is
// used for several numbers), and the distinct file names among them.
const std::vector<std::string>& CursorFileNames();
std::vector<std::string> DistinctCursorFiles();

inline constexpr const char* kPlaylistTextFile = "Playlist.txt";

// Probe colour of piece `pieceInSheet` (its position in PiecesOfSheet) of a
// sheet, as 0xRRGGBB: red = sheet + 1, green = piece number, blue = a check
// byte of both. Never black, so the unused parts of a probe sheet (black)
// decode to nothing.
std::uint32_t ProbeColour(int sheet, int pieceInSheet);

struct ProbeId {
  int sheet = 0;
  int pieceInSheet = 0;
  bool operator==(const ProbeId&) const = default;
};
// The piece a probe colour names; nothing when the colour is not a probe
// colour of an existing piece.
std::optional<ProbeId> DecodeProbeColour(std::uint32_t rgb, SkinFormat format = SkinFormat::Own);

}  // namespace vantrel::skingen
