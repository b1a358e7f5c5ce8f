// What the popup window's button reads aloud: the words of its text, the record that speaks
// each of them, and that record's sound from the sound database "doctv.MDB".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mdb/sound_database.h"

namespace tavrin::popup {

// The text as the button reads it: without spaces around it, then one space that ends its
// last word.
std::u16string TextToRead(std::u16string_view text);

// A word of the text: the characters between one space and the next. Several spaces in a row
// give empty words, which are not read.
struct Word {
  std::size_t start;
  std::size_t length;
};

// The words in reading order, one for every space of the text (the text ends with one).
std::vector<Word> WordsOf(std::u16string_view text);

// The key of the record that speaks a word: "cach0" for a word that begins with ",", "!" or
// ":", "cach2" for one that begins with "." or "?", else the word itself. Nothing for a word
// that is not read: an empty one, one that begins with a digit, with a Hán or Nôm character.
// Line breaks around a word are not part of it.
std::optional<std::u16string> SoundKeyOf(std::u16string_view word);

// The sound of a key, or why there is none, in words for the user.
struct WordSound {
  std::string wav;
  std::u16string error;
};

// The recorded sounds: a word's own record, else the record noted "cach1".
class WordSounds {
 public:
  explicit WordSounds(const std::filesystem::path& file);

  // Why the database cannot be read, in words for the user; empty when it can.
  const std::u16string& error() const { return error_; }

  // The WAV image of the key's record, decoded from its stored compressed value.
  WordSound SoundOf(std::u16string_view key);

 private:
  platform::SoundDatabase database_;
  std::u16string fileName_;
  std::u16string error_;
};

}  // namespace tavrin::popup
