/* The local CD database library's interface: the disc record and the six
 * calls the player finds in "LocalCDDatabase/LocalCDDB.so" beside its
 * executable. Plain C, so the library links nothing of the player.
 *
 * Calling convention: the platform's C convention. The record keeps the
 * field order of the design but its text pointers have the native width
 * (8 bytes on x86-64), so the record is 2472 bytes here; the table of
 * contents inside it keeps its fixed 812-byte layout.
 *
 * Errors: every call returns a 32-bit signed result; negative values are
 * failures (the codes are listed with each call). No call keeps a pointer
 * it was given past its return.
 *
 * Encoding: texts are zero-terminated byte strings, UTF-8 by convention; the
 * library keeps their bytes as they are.
 *
 * Buffers: the texts the library writes (ReadCDData, ParseCDDBString) go
 * only into the buffers the record's pointers name, each of the size agreed
 * through SetVersion (512 bytes until then); a text that does not fit is cut
 * at a UTF-8 character boundary and always zero-terminated. A null text
 * pointer is skipped when writing and read as an empty text.
 *
 * Threads: the library keeps the agreed size and client text in its own
 * state; one thread at a time may call it.
 */
#ifndef VANTREL_CDDB_LOCALCDDBABI_H
#define VANTREL_CDDB_LOCALCDDBABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One table-of-contents position: absolute minute, second, frame (75 a second). */
typedef struct {
  uint8_t Minute;
  uint8_t Second;
  uint8_t Frame;
  uint8_t Padding;
  int32_t IsAudio; /* -1 audio track, 0 data track or lead-out */
} LocalTOCEntry;

typedef struct {
  uint8_t TrackCount;
  uint8_t Padding[3];
  LocalTOCEntry LeadOut;
  LocalTOCEntry Tracks[100]; /* index 0 = the first track on the disc */
} LocalTOC;

enum { LOCAL_CDDB_TRACKS = 100, LOCAL_CDDB_MATCHES = 100, LOCAL_CDDB_MATCH_SIZE = 32 };

typedef struct {
  char *DiscID;
  char *Artist;
  char *Title;
  char *Year;
  char *Genre;
  char *ExtendedData;
  char *Tracks[LOCAL_CDDB_TRACKS];         /* track titles, index = track - 1 */
  char *ExtendedTracks[LOCAL_CDDB_TRACKS]; /* extended text per track */
  char *Category;
  int32_t Revision;
  LocalTOC TOC;
} TLocalCDInfo;

/* Results. */
enum {
  LOCAL_CDDB_OK = 0,
  LOCAL_CDDB_INVALID_ARGUMENTS = -1, /* WriteCDData, ReadCDData */
  LOCAL_CDDB_DIRECTORY_ERROR = -2,   /* WriteCDData: the category folder cannot be made */
  LOCAL_CDDB_NOT_FOUND = -2,         /* ReadCDData: no entry for the disc id */
  LOCAL_CDDB_CREATE_ERROR = -3,      /* WriteCDData: the file cannot be created */
  LOCAL_CDDB_READ_ERROR = -3,        /* ReadCDData: the file cannot be read */
  LOCAL_CDDB_WRITE_ERROR = -4,       /* WriteCDData: writing, flushing or renaming failed */
  LOCAL_CDDB_CORRUPT = -4,           /* ReadCDData, ParseCDDBString: not a valid entry */
  LOCAL_CDDB_TOO_SMALL = -1,         /* CreateCDDBString */
  LOCAL_CDDB_NO_MATCH = -1           /* FindMatches */
};

#if defined(__GNUC__)
#define LOCAL_CDDB_EXPORT __attribute__((visibility("default")))
#else
#define LOCAL_CDDB_EXPORT
#endif

/* Client: "name version" for the entries' "Submitted via" line.
 * BufferSize: the size of every text buffer of the records the caller
 * passes from now on (at least 2). Returns the size the library agreed to,
 * never more than asked. */
typedef int32_t (*LocalCDDBSetVersionProc)(const char *Client, int32_t BufferSize);

/* Stores the disc as <Folder>/<category>/<disc id>. The category must be
 * letters (stored in lower case, at most 22) and the disc id eight
 * hexadecimal digits (stored in lower case); the table of contents must
 * hold 1 to 100 tracks. Reserved must be 0. The file is written to a
 * temporary name, synced and renamed, so an entry is whole or absent.
 * 0 stored; -1 invalid arguments; -2 the category folder cannot be made;
 * -3 the file cannot be created; -4 writing, syncing or renaming failed. */
typedef int32_t (*LocalCDDBWriteCDDataProc)(const TLocalCDInfo *Info, const char *Folder, int32_t Reserved);

/* Reads the entry for DiscID from the first category folder (in name order)
 * that holds one. The record's table of contents is the caller's disc: the
 * track positions and lead-out come back from the stored offsets, and the
 * caller's audio flags are kept for the tracks at the same positions (the
 * entry format has no flags; other tracks count as audio). Category is the
 * folder's name. 0 read; -1 invalid arguments; -2 no entry; -3 the file
 * cannot be read; -4 the file is not a valid entry. */
typedef int32_t (*LocalCDDBReadCDDataProc)(TLocalCDInfo *Info, const char *Folder, const char *DiscID,
                                           int32_t Reserved);

/* Fills the record from the text of a database entry (lines ended by LF,
 * CR LF or CR), the table of contents as ReadCDData does. Category is not
 * touched. 0 read; -4 the text is not a valid entry. */
typedef int32_t (*LocalCDDBParseCDDBStringProc)(TLocalCDInfo *Info, const char *Text);

/* Writes the disc's entry text, lines ended by LF, zero-terminated, into
 * Buffer. 0 written; -1 the buffer (Size bytes) is too small or missing. */
typedef int32_t (*LocalCDDBCreateCDDBStringProc)(const TLocalCDInfo *Info, char *Buffer, int32_t Size);

/* For each category folder (in name order) holding an entry for the
 * record's disc id, writes "category discid" into the next of the 100
 * buffers of LOCAL_CDDB_MATCH_SIZE bytes that Matches points at.
 * 0 at least one match; -1 none. */
typedef int32_t (*LocalCDDBFindMatchesProc)(const TLocalCDInfo *Info, const char *Folder, int32_t Reserved,
                                            char **Matches);

#ifdef __cplusplus
} /* extern "C" */
static_assert(sizeof(LocalTOCEntry) == 8 && offsetof(LocalTOCEntry, IsAudio) == 4, "a TOC entry is 8 bytes");
static_assert(sizeof(LocalTOC) == 812 && offsetof(LocalTOC, LeadOut) == 4 && offsetof(LocalTOC, Tracks) == 12,
              "the table of contents has a fixed layout");
static_assert(offsetof(TLocalCDInfo, Tracks) == 6 * sizeof(char *) &&
                  offsetof(TLocalCDInfo, Category) == 206 * sizeof(char *) &&
                  offsetof(TLocalCDInfo, Revision) == 207 * sizeof(char *) &&
                  offsetof(TLocalCDInfo, TOC) == 207 * sizeof(char *) + 4,
              "the record keeps the design's field order with native pointers");
#endif

#endif
