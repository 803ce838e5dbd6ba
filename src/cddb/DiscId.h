// The CDDB disc id and query command of a table of contents. Positions are
// absolute (the first track of an audio CD starts at 0:02.00); frames count
// in the query command, not in the id. Qt-free.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cdrom/CdRom.h"

namespace vantrel {

// A table the id can be computed from: 1 to 99 tracks, seconds below 60 and
// frames below 75, track starts rising and the lead-out after the last one.
bool IsUsableTOC(const TTOC& toc);

// The sum of the decimal digits of v; 0 when v is below 1.
std::uint32_t SumDigits(std::int64_t v);

// ((sum of SumDigits(track start seconds)) mod 255) << 24 | (disc seconds)
// << 8 | track count. 0 for a table that is not usable.
std::uint32_t CalcDiscID(const TTOC& toc);

// Eight hexadecimal digits with leading zeros.
std::string DiscIdLower(std::uint32_t id);
std::string DiscIdUpper(std::uint32_t id);

// Minute * 4500 + Second * 75 + Frame.
std::int64_t FrameOffset(const TTOCEntry& entry);

// "cddb query <id> <count> <frame offset of each track> <lead-out seconds>";
// empty for a table that is not usable.
std::string BuildQueryCommand(const TTOC& toc);

}  // namespace vantrel
