// The data files the main program ships with, built from Unihan and the hunspell word list:
// the five input-method tables, "big5uni.idx", "phienam.txt", "phiennom.txt" and "tdviet.idx".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/char_lists.h"
#include "ime/table_format.h"

namespace tavrin::data {

struct ShippedFile {
  std::string name;
  std::string bytes;
};

// Table entries in reading order (ASCII), one per reading.
std::vector<ime::TableEntry> TableEntries(
    const std::map<std::u16string, std::vector<char32_t>>& byReading);

// The readings of each table, characters in candidate order.
std::map<std::u16string, std::vector<char32_t>> TelexHanReadings(const Unihan& unihan,
                                                                 const VietReadings& readings);
std::map<std::u16string, std::vector<char32_t>> TelexNomReadings(const Unihan& unihan,
                                                                 const VietReadings& readings);
std::map<std::u16string, std::vector<char32_t>> CangJieReadings(
    const Unihan& unihan, const std::vector<char32_t>& characters);
std::map<std::u16string, std::vector<char32_t>> PinYinReadings(const Unihan& unihan);

// All files, in a fixed order. Throws std::runtime_error when a table cannot be written.
std::vector<ShippedFile> BuildShippedData(const Unihan& unihan,
                                          const std::vector<std::u16string>& hunspellWords);

}  // namespace tavrin::data
