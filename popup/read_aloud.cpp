#include "popup/read_aloud.h"

#include "lookup/transliteration.h"
#include "popup/uncompress_string.h"
#include "text/u16.h"

namespace tavrin::popup {
namespace {

// Codes above this begin Hán and Nôm words, which have no recordings.
constexpr char16_t kLastReadFirstCode = 10000;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view Trimmed(std::u16string_view text, bool (*blank)(char16_t)) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string DatabaseProblem(const platform::SoundDatabase& database,
                               const std::u16string& file) {
  switch (database.error()) {
    case platform::SoundDatabaseError::None:
      return u"";
    case platform::SoundDatabaseError::MissingFile:
      return u"Không tìm thấy tệp âm thanh " + file + u".";
    case platform::SoundDatabaseError::Unreadable:
      return u"Không đọc được tệp âm thanh " + file + u": " +
             ime::ProblemTextVi(database.fileProblem(), database.fileError()) + u".";
    case platform::SoundDatabaseError::Damaged:
      return u"Tệp âm thanh " + file + u" bị hỏng, không đọc được.";
    case platform::SoundDatabaseError::NotADatabase:
      return u"Tệp " + file + u" không phải là cơ sở dữ liệu Access.";
    case platform::SoundDatabaseError::MissingTable:
      return u"Tệp " + file + u" không có bảng doctv.";
    case platform::SoundDatabaseError::MissingColumn:
      return u"Bảng doctv của tệp " + file + u" thiếu cột chu, ghichu hoặc data.";
  }
  return u"";
}

}  // namespace

std::u16string TextToRead(std::u16string_view text) {
  return std::u16string(Trimmed(text, [](char16_t c) { return c == u' '; })) + u' ';
}

std::vector<Word> WordsOf(std::u16string_view text) {
  std::vector<Word> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u' ') continue;
    words.push_back({start, i - start});
    start = i + 1;
  }
  return words;
}

std::optional<std::u16string> SoundKeyOf(std::u16string_view word) {
  // A line break of the readings ends in the next word, which is read as the word it is.
  word = Trimmed(word, IsBlank);
  if (word.empty()) return std::nullopt;
  const char16_t first = word.front();
  if (first > kLastReadFirstCode || (first >= u'0' && first <= u'9')) return std::nullopt;
  if (std::u16string_view(u",!:").find(first) != std::u16string_view::npos) return u"cach0";
  if (std::u16string_view(u".?").find(first) != std::u16string_view::npos) return u"cach2";
  return std::u16string(word);
}

WordSounds::WordSounds(const std::filesystem::path& file)
    : database_(file), fileName_(file.filename().u16string()) {
  error_ = DatabaseProblem(database_, fileName_);
}

WordSound WordSounds::SoundOf(std::u16string_view key) {
  std::optional<std::size_t> record = database_.Find(platform::KeyColumn::chu, key);
  if (!record) record = database_.Find(platform::KeyColumn::ghichu, u"cach1");
  if (!record) {
    return {{}, u"Tệp " + fileName_ + u" không có bản ghi cach1, âm của chữ chưa có bản ghi."};
  }
  const std::u16string word = u"«" + lookup::ReadingsInUnicode(key) + u"»";
  const std::optional<std::string> stored = database_.Data(*record);
  if (!stored)
    return {{}, u"Không đọc được âm của chữ " + word + u" trong tệp " + fileName_ + u"."};
  try {
    return {UncompressString(*stored), {}};
  } catch (const UncompressError& e) {
    return {{},
            u"Không giải nén được âm của chữ " + word + u": " + text::FromUtf8(e.description())};
  }
}

}  // namespace tavrin::popup
