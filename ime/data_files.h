// Finding and reading the data files of the program directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::ime {

// The file of dir called name: that exact name when it exists, otherwise the first entry of dir
// (in name order) whose name equals it without regard to ASCII case, otherwise dir / name. The
// programs spell some names with other capitals ("TelexHan.idx" and "telexhan.idx") and must meet
// on the same file.
std::filesystem::path ResolveDataFile(const std::filesystem::path& dir, std::string_view name);

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes a file through a temporary name renamed into place, so that a reader never meets half a
// file. False when it cannot be written.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavrin::ime
