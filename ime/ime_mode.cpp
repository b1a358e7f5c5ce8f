#include "ime/ime_mode.h"

#include <array>

namespace tavrin::ime {
namespace {

struct ModeRow {
  ImeMode mode;
  std::u16string_view name;
  std::string_view tableFile;
};

constexpr std::array<ModeRow, 7> kModes = {{
    {ImeMode::TelexHan, u"Telex->Han", "telexhan.idx"},
    {ImeMode::TelexNom, u"Telex->Nom", "telenomu.idx"},
    {ImeMode::VniHan, u"VNI->Han", ""},
    {ImeMode::VniNom, u"VNI->Nom", ""},
    {ImeMode::CangJieHan, u"S-CangJie Han", "UCangJie.idx"},
    {ImeMode::CangJieNom, u"S-CangJie Nom", "NCangJie.idx"},
    {ImeMode::PinYinHan, u"PinYin Han", "UPinYin.idx"},
}};

const ModeRow& RowOf(ImeMode mode) {
  for (const ModeRow& row : kModes) {
    if (row.mode == mode) return row;
  }
  return kModes[0];
}

}  // namespace

std::u16string_view ImeModeName(ImeMode mode) { return RowOf(mode).name; }

std::optional<ImeMode> ParseImeMode(std::u16string_view name) {
  for (const ModeRow& row : kModes) {
    if (row.name == name) return row.mode;
  }
  return std::nullopt;
}

std::string_view TableFileOf(ImeMode mode) { return RowOf(mode).tableFile; }

}  // namespace tavrin::ime
