// A shared library file checked before the loader maps it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavrin::platform {

// What makes the library file unsafe to map: cut off before the end of what the loader maps from
// it (touching a mapping past the end of its file kills the program with SIGBUS). Nothing when it
// is whole, and for a file that is no 64-bit ELF file at all: the loader refuses that itself, and
// says why.
std::optional<std::string> LibraryFileDamage(const std::filesystem::path& file);

}  // namespace tavrin::platform
