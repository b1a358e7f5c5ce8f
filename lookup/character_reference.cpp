#include "lookup/character_reference.h"

#include <optional>

#include "lookup/selection_lookup.h"

namespace tavrin::lookup {
namespace {

constexpr int kMaxEscapes = 1500;
constexpr long kFirstHanNom = 19901;
constexpr std::size_t kEscapeDigits = 6;  // characters of the number that count, sign included

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The escapes "\u" + number, in order; "\uc1" and other control words are no escapes.
class EscapeReader {
 public:
  explicit EscapeReader(std::string_view text) : text_(text) {}

  std::optional<long> Next() {
    for (std::size_t pos = text_.find("\\u"); pos != std::string_view::npos;
         pos = text_.find("\\u")) {
      std::string_view rest = text_.substr(pos + 2);
      text_ = rest;
      const bool negative = !rest.empty() && rest.front() == '-';
      std::size_t i = negative ? 1 : 0;
      if (i >= rest.size() || !IsDigit(rest[i])) continue;
      long value = 0;
      for (; i < rest.size() && i < kEscapeDigits && IsDigit(rest[i]); ++i) {
        value = value * 10 + (rest[i] - '0');
      }
      text_ = rest.substr(i);
      value = negative ? -value : value;
      return value < 0 ? value + 65536 : value;
    }
    return std::nullopt;
  }

  // Whether the next escape follows at once (after its replacement character "?").
  bool NextFollows() const {
    return text_.starts_with("?\\u") || text_.starts_with("\\u") || text_.starts_with(" \\u");
  }

 private:
  std::string_view text_;
};

bool IsHighSurrogate(long v) { return v >= 0xD800 && v <= 0xDBFF; }
bool IsLowSurrogate(long v) { return v >= 0xDC00 && v <= 0xDFFF; }

std::u16string Reference(long value) {
  const std::string digits = "&#" + std::to_string(value) + ";";
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::optional<std::u16string> CharacterReference(std::string_view richText) {
  EscapeReader reader(richText);
  std::optional<long> v;
  for (int count = 0; count < kMaxEscapes; ++count) {
    const std::optional<long> escape = reader.Next();
    if (!escape) break;
    v = *escape;
    if (IsHighSurrogate(*v) && reader.NextFollows()) {
      const std::optional<long> low = reader.Next();
      if (low && IsLowSurrogate(*low)) {
        v = static_cast<long>(CombineSurrogates(static_cast<int>(*v), static_cast<int>(*low)));
      } else if (low) {
        v = *low;
      }
    }
    if (*v >= kFirstHanNom && !IsHighSurrogate(*v) && !IsLowSurrogate(*v)) break;
  }
  if (!v) return std::nullopt;
  return Reference(*v);
}

}  // namespace tavrin::lookup
