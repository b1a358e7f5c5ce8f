#include "viet/lookup_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ime/candidate_pages.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/keys.h"
#include "text/u16.h"
#include "viet/lookup_box_keys.h"

namespace tavrin::viet {
namespace {

int ModifierBits(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kLookupBoxShift : 0) |
         (m & Qt::ControlModifier ? kLookupBoxControl : 0) |
         (m & Qt::AltModifier ? kLookupBoxAlt : 0);
}

}  // namespace

LookupBox::LookupBox(QLineEdit& text1, app::Program& program, app::Commands& commands,
                     LookupBoxHost& host)
    : text1_(text1), program_(program), commands_(commands), host_(host) {
  text1_.installEventFilter(this);
}

bool LookupBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &text1_) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyPress) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;  // swallowed
    if (auto vk = platform::VirtualKeyOfQtKey(key->key())) DigitPressed(*vk);
    return false;  // the box edits as usual
  }
  // A held key repeats its presses; it is released once.
  if (key->isAutoRepeat()) return false;
  const auto vk = platform::VirtualKeyOfQtKey(key->key());
  return vk && KeyReleased(*vk, ModifierBits(key->modifiers()));
}

bool LookupBox::Telex() { return host_.checked("TelexH") || host_.checked("TelexN"); }

std::u16string LookupBox::Word() {
  return TypedWord(program_.KeyBuffer, Telex(), host_.checked("CangJie"), program_.letters);
}

// The box's text, with the caret at its end. The letters are those of the working 8-bit set,
// shown in its legacy font.
void LookupBox::Show(std::u16string_view text) {
  text1_.setText(platform::LegacyDisplayText(QString::fromStdU16String(std::u16string(text))));
  text1_.end(false);
}

void LookupBox::Empty() {
  text1_.clear();
  host_.EmptyCountLine();
  host_.WriteCandidatePage(u"");
  program_.KeyBuffer.clear();
  committedText_.clear();
  program_.candidates.clear();
}

void LookupBox::TurnPage(int delta) {
  ime::CandidateState& c = program_.candidates;
  if (ime::TurnPage(c, delta)) host_.WriteCandidatePage(c.CandidatePages[c.PageIndex]);
}

bool LookupBox::KeyReleased(int keyCode, int modifiers) {
  std::u16string& keys = program_.KeyBuffer;
  const LookupBoxKeyContext context{
      .boxLength = static_cast<int>(text1_.text().size()),
      .keyCount = static_cast<int>(keys.size()),
      .hasPages = program_.candidates.hasPage(),
      .pinYinChecked = host_.checked("PinYin"),
  };
  using enum LookupBoxKeyAction;
  switch (LookupBoxKeyRule(keyCode, modifiers, context)) {
    case Nothing:
      return false;
    case EmptyBox:
      Empty();
      return true;
    case NextPage:
      TurnPage(+1);
      return true;
    case PreviousPage:
      TurnPage(-1);
      return true;
    case DropLastKey:
      keys.pop_back();
      Show(committedText_ + Word());
      host_.FindReading(text::LowerCase(keys));
      return true;
    case FinishWord:
      // Every mode finishes the word as Telex composes it.
      committedText_ += ComposedWord(keys, host_.checked("CangJie"), program_.letters) + u" ";
      Show(committedText_);
      keys.clear();
      program_.candidates.clear();
      return true;
    case AppendLetter:
      keys = KeysWithLetter(keys, keyCode, modifiers, Telex());
      Show(committedText_ + Word());
      host_.FindReading(text::LowerCase(keys));
      return true;
    case AppendToneDigit:
      keys.push_back(static_cast<char16_t>(keyCode));
      Show(committedText_ + keys);
      host_.FindReading(PinYinReading(keys));
      return true;
    case HideDigit:
      Show(committedText_ + ComposedWord(keys, host_.checked("CangJie"), program_.letters));
      return true;
  }
  return false;
}

void LookupBox::DigitPressed(int keyCode) {
  ime::CandidateState& c = program_.candidates;
  const auto place = LookupBoxDigitPlace(keyCode, host_.checked("PinYin"), c.hasPage());
  if (!place) return;
  const std::u16string code = ime::CandidateAt(c, *place);
  if (code.empty()) return;
  program_.ShowInPopup = false;
  commands_.ShowCharacterPage(code);
  c.clear();
}

}  // namespace tavrin::viet
