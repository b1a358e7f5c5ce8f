// The dictionaries are built and shipped as "hvtdu.dat", "nomtdu.dat", "tdviet.dat" and read
// under their working names "hvtdu.chm", "nomtdu.chm", "tdviet.chm".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavrin::shell {

inline constexpr const char* kDictionaryNames[] = {"hvtdu", "nomtdu", "tdviet"};

// Gives each dictionary in dir its working file from the shipped one when that is newer (a new
// build) or the working file is missing: copied to a temporary name, then renamed over the
// working name, so a reader sees the old file or the new one, never half of one. The shipped file
// stays, so the build does not make it again; an older one is left alone. A file that cannot be
// put in place is skipped silently. Answers the names put in place.
std::vector<std::string> PutDictionariesInPlace(const std::filesystem::path& dir);

}  // namespace tavrin::shell
