// libFuzzer target: any rich text scans to a character, a Big5 key of four hex digits or
// nothing, and the page lookup stays inside the text and the code lists.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ime/candidate_pages.h"
#include "lookup/selection_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tavrin::ime::ImeTable table = [] {
    tavrin::ime::ImeTable codeLists;
    codeLists.Big5UniLine1 = u"/a44019968/a4a420013/";
    codeLists.Big5UniLine2 = u"1996820014/";
    codeLists.Partners = tavrin::ime::PartnerIndex(codeLists.Big5UniLine2);
    codeLists.Big5UniLine3 = u"/20320/131072/";
    return codeLists;
  }();
  const std::string_view richText(reinterpret_cast<const char*>(data), size);
  if (const auto found = tavrin::lookup::ScanUnicodeEscapes(richText); found && *found < 10000) {
    std::abort();
  }
  if (const auto key = tavrin::lookup::ScanBig5Key(richText); key && key->size() != 4) {
    std::abort();
  }
  const auto page = tavrin::lookup::SelectionPage(richText, table, {.han = true, .nom = true});
  if (page && !page->starts_with("its:")) std::abort();
  return 0;
}
