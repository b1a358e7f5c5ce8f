// The loaded input-method table and its lookup. One table is loaded at a time, together with the
// three code lists of "big5uni.idx" and the transliteration line of the dictionary in use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ime/table_format.h"

namespace tavrin::ime {

struct ImeTable {
  // Slot n holds entry line n; the index line stays in the slot after the last entry line.
  std::vector<std::u16string> TableLines = std::vector<std::u16string>(kTableSlots);
  std::u16string TableIndex;  // the index line, "!" included; empty when the file has none
  std::u16string Big5UniLine1;
  std::u16string Big5UniLine2;
  std::u16string Big5UniLine3;
  std::u16string PhienLine;
};

// What a load could not do, for a window to tell the user. The loaded values stay usable: what
// was missing stays empty, and readings of lines that were not loaded find nothing.
struct LoadReport {
  std::vector<std::string> missingFiles;  // names as asked for
  std::size_t entryLines = 0;             // entry lines loaded into slots
  // Entry lines past slot 9000 that were dropped (the table has more than 9000 entries before
  // its index line).
  std::size_t droppedLines = 0;
  bool hasIndexLine = false;
  bool ok() const { return missingFiles.empty() && droppedLines == 0; }
};

// Reads a table file's bytes into TableLines and TableIndex, emptying them first. Lines past
// slot 9000 are not kept; the index line that follows them still becomes TableIndex.
LoadReport LoadTableLines(ImeTable& table, std::string_view bytes);

// The first count lines of a file's bytes (fewer when it has fewer), as 8-bit text.
std::vector<std::u16string> FirstLines(std::string_view bytes, std::size_t count);

// Loads the table file of the program directory and its companions: "big5uni.idx" and the
// transliteration line of "phiennom.txt" when the "Nom" dictionary button is pressed, else of
// "phienam.txt". File names are resolved without regard to case.
LoadReport LoadImeTable(ImeTable& table, const std::filesystem::path& programDir,
                        std::string_view tableFile, bool nomButtonPressed);

// The entry number of a reading: the first index item "!" + reading in lower case + " ", whose
// stored reading (up to the first space of the 16 characters from its entry code) equals the
// reading exactly. Nothing when there is no such item, when the reading is stored longer than
// the window holds, or when the entry code decodes outside 0 to 9000.
std::optional<int> FindEntry(std::u16string_view tableIndex, std::u16string_view reading);

struct IndexItem {
  int entry;
  std::u16string reading;
};

// The items of an index line in their order, up to the first that is not entry code, "!",
// reading and space.
std::vector<IndexItem> IndexItems(std::u16string_view tableIndex);

}  // namespace tavrin::ime
