#include "viet/lookup_box_keys.h"

#include "text/u16.h"
#include "viet/compose.h"

namespace tavrin::viet {
namespace {

constexpr int kBack = 8, kEscape = 27, kSpace = 32, kUp = 38, kDown = 40, kComma = 188,
              kPeriod = 190;

bool IsDigit(int k) { return k >= '0' && k <= '9'; }
bool IsLetter(int k) { return k >= 'A' && k <= 'Z'; }
bool ControlAlone(int modifiers) {
  return (modifiers & (kLookupBoxShift | kLookupBoxControl | kLookupBoxAlt)) == kLookupBoxControl;
}

}  // namespace

LookupBoxKeyAction LookupBoxKeyRule(int k, int modifiers, const LookupBoxKeyContext& context) {
  using enum LookupBoxKeyAction;
  if (k == 'C' && ControlAlone(modifiers)) return Nothing;  // the box's own copy
  if (k == kEscape) return context.boxLength > 0 ? EmptyBox : Nothing;
  if (k == kDown) return context.hasPages ? NextPage : Nothing;
  if (k == kUp) return context.hasPages ? PreviousPage : Nothing;
  if (k == kBack) return context.keyCount > 1 && context.boxLength >= 2 ? DropLastKey : Nothing;
  if (k == kComma || k == kPeriod) return Nothing;
  if (k == kSpace) return FinishWord;
  if (IsLetter(k)) return AppendLetter;
  if (IsDigit(k)) return context.pinYinChecked ? AppendToneDigit : HideDigit;
  return Nothing;
}

std::optional<int> LookupBoxDigitPlace(int k, bool pinYinChecked, bool hasPages) {
  if (!IsDigit(k) || (pinYinChecked && !hasPages)) return std::nullopt;
  return k == '0' ? 9 : k - '1';
}

std::u16string KeysWithLetter(std::u16string_view keys, int k, int modifiers, bool telex) {
  std::u16string out(keys);
  out.push_back(static_cast<char16_t>(ControlAlone(modifiers) ? k : k + 32));
  return telex ? MoveToneKeysToEnd(out) : out;
}

std::u16string ComposedWord(std::u16string_view keys, bool cangJieNomChecked,
                            const LetterTables& letters) {
  return KeysToSet(PlaceToneKey(keys, cangJieNomChecked), letters);
}

std::u16string TypedWord(std::u16string_view keys, bool telex, bool cangJieNomChecked,
                         const LetterTables& letters) {
  return telex ? ComposedWord(keys, cangJieNomChecked, letters) : std::u16string(keys);
}

std::u16string PinYinReading(std::u16string_view keys) {
  return LookupToneKeysToEnd(text::ReplaceAll(text::LowerCase(keys), u"uw", u"w"));
}

}  // namespace tavrin::viet
