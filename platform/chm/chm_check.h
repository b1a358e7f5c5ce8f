// A structural check of a compiled help file before chmlib reads it. chmlib takes the sizes and
// chunk numbers of the file's directory as they stand: a damaged header makes it ask for
// gigabytes, and a chain of listing chunks that loops makes chm_enumerate run for ever.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::platform {

// What is wrong with the file's headers and directory, in English; empty when the headers lie
// inside the file, the directory's chunks are of a sane size and lie inside the directory, and
// the chain of listing chunks chm_enumerate follows ends without a loop, and every entry of those
// chunks lies inside its chunk (the description of the compressed section in the uncompressed).
std::string ChmFileDamage(std::string_view file);

}  // namespace tavrin::platform
