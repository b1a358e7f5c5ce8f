#include "lookup/lookup_selection.h"

#include "lookup/selection_lookup.h"

namespace tavrin::lookup {
namespace {
constexpr int kCopyWaitMs = 100;  // for the application asked to copy to fill the clipboard
}  // namespace

std::optional<std::string> LookupSelection(platform::Selection& selection,
                                           const ime::ImeTable& table, ModeMarks marks) {
  return SelectionPage(selection.richText(kCopyWaitMs), table, marks);
}

}  // namespace tavrin::lookup
