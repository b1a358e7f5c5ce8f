#include "platform/library_file.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace tavrin::platform {
namespace {

std::string CutOff(std::uintmax_t size, std::uint64_t needed) {
  return "the file is cut off: " + std::to_string(size) + " bytes where the library needs " +
         std::to_string(needed);
}

}  // namespace

std::optional<std::string> LibraryFileDamage(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in) return std::nullopt;  // the loader names what is wrong with it
  Elf64_Ehdr header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_phentsize != sizeof(Elf64_Phdr)) {
    return std::nullopt;
  }
  const std::uint64_t tableEnd =
      header.e_phoff + std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr);
  if (tableEnd > size) return CutOff(size, tableEnd);
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  in.seekg(std::streamoff(header.e_phoff));
  in.read(reinterpret_cast<char*>(segments.data()), std::streamsize(tableEnd - header.e_phoff));
  if (!in) return CutOff(size, tableEnd);
  std::uint64_t needed = 0;
  for (const Elf64_Phdr& segment : segments) {
    if (segment.p_type == PT_LOAD) needed = std::max(needed, segment.p_offset + segment.p_filesz);
  }
  if (needed > size) return CutOff(size, needed);
  return std::nullopt;
}

}  // namespace tavrin::platform
