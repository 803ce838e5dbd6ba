// The product constants.
#pragma once

namespace vantrel {

inline constexpr const char* ProgramShortName = "vantap";  // client name in CD-database requests
inline constexpr const char* ProgramName = "Vantrel Audio Player";
inline constexpr const char* ProgramVersion = "1.2";
inline constexpr const char* ProgramCopyright = "Copyright (C) 2026 The Vantrel Audio Player developers";

}  // namespace vantrel
