#include "ime/delivery.h"

#include "ime/table_format.h"
#include "platform/keys.h"

namespace tavrin::ime {
namespace {

using platform::Keyboard;

bool IsTextDelivery(char16_t suffix) { return suffix == u',' || suffix == u'.' || suffix == u' '; }

void Press(Keyboard& keyboard, int virtualKey, int scanCode) {
  keyboard.sendKey(virtualKey, scanCode, false);
  keyboard.sendKey(virtualKey, scanCode, true);
}

void Paste(Keyboard& keyboard) {
  keyboard.sendKey(platform::kVkControl, 29, false);
  Press(keyboard, platform::kVkV, 23);
  keyboard.sendKey(platform::kVkControl, 29, true);
}

// After a character or a syllable ended by the space bar, a space; after one ended by "," or "."
// that character, typed so that the keyboard hook does not hand it back to us.
void TypeWhatEnded(const platform::Platform& platform, const DeliveryTarget& target,
                   char16_t suffix) {
  if (suffix == u',' || suffix == u'.') {
    platform.windows.postChar(target.TargetFocus, suffix);
    return;
  }
  platform.keyboard.sendKey(platform::kVkShift, 28, false);
  Press(platform.keyboard, platform::kVkSpace, 32);
  platform.keyboard.sendKey(platform::kVkShift, 28, true);
}

// Re-attaches when the foreground window has changed. A foreground window of our own is never a
// target: not on the change, and not on a later delivery while it stays in front (the input
// would land in our own window or in a focus window that has lost the foreground).
bool AttachForDelivery(platform::Windows& windows, DeliveryTarget& target) {
  const platform::WindowHandle foreground = windows.foregroundWindow();
  if (foreground != target.TargetWindow) {
    windows.attachInput(target.TargetThread, false);
    target.TargetWindow = foreground;
    target.TargetThread = windows.threadOf(foreground);
    if (target.TargetThread == windows.currentThread()) return false;
    windows.attachInput(target.TargetThread, true);
    target.TargetFocus = windows.focus();
    return true;
  }
  return target.TargetThread != windows.currentThread();
}

}  // namespace

void AttachToForeground(platform::Windows& windows, DeliveryTarget& target) {
  windows.attachInput(target.TargetThread, false);
  target.TargetWindow = windows.foregroundWindow();
  target.TargetThread = windows.threadOf(target.TargetWindow);
  windows.attachInput(target.TargetThread, true);
  target.TargetFocus = windows.focus();
}

bool DeliverText(const platform::Platform& platform, DeliveryTarget& target,
                 const DeliverySettings& settings, const viet::LetterTables& letters,
                 std::u16string_view text, char16_t suffix, SurrogatePair& pair,
                 const Defer& defer) {
  pair = {};
  const bool textDelivery = IsTextDelivery(suffix);
  const char32_t codePoint = textDelivery ? 0 : CodePointOf(text).value_or(0);
  const std::string rtf =
      textDelivery ? VietRichText(text, settings.VNFontName, settings.VNFontSize, letters)
                   : HanNomRichText(text, settings.NomFontSize);

  if (!AttachForDelivery(platform.windows, target)) return false;

  if (settings.System98) {
    platform.clipboard.clear();
    platform.clipboard.setRichText(rtf,
                                   textDelivery ? std::u16string(text) : CharacterOfCode(text));
    Paste(platform.keyboard);
    const DeliveryTarget typedInto = target;
    defer([platform, typedInto, suffix] { TypeWhatEnded(platform, typedInto, suffix); });
    return true;
  }

  if (textDelivery) {
    for (char16_t ch : text) platform.windows.postChar(target.TargetFocus, ch);
  } else if (codePoint >= 0x10000) {
    pair = SurrogatesOf(codePoint);
    platform.windows.postChar(target.TargetFocus, pair.high);
    platform.windows.postChar(target.TargetFocus, pair.low);
  } else {
    platform.windows.postChar(target.TargetFocus, static_cast<char16_t>(codePoint));
  }
  TypeWhatEnded(platform, target, suffix);
  return true;
}

}  // namespace tavrin::ime
