// The candidate display of the main window's lookup area: the candidates of a reading typed in
// the lookup box, ten to a page, its page buttons and its number buttons. It fills and pages the
// candidate state the candidate window uses too; the window writes each fragment it is given
// into the candidate page (ime::CandidatePageText) and shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ime/candidate_pages.h"
#include "ime/ime_table.h"
#include "lookup/page_address.h"

namespace tavrin::lookup {

// What a search gives the display: the fragment of the candidate page to write, and the count
// line ("Tìm thấy 2 chữ") when it changes.
struct CandidateView {
  std::u16string fragment;
  std::optional<std::u16string> countLine;
};

// Pages the candidates of one entry line (read in the 5-character layout in a Nôm mode, else in
// the 4-digit layout; none coloured) and gives page 0. The count is that of the whole line, also
// when more candidates than the pages hold are dropped.
CandidateView PageCandidates(ime::CandidateState& state, std::u16string_view line, ModeMarks marks);

// The search of the lookup box. Nothing for an empty reading or one that starts with a control
// character; an empty page for a reading the table does not hold, the candidate state and the
// count line staying as they were.
std::optional<CandidateView> FindReading(ime::CandidateState& state, const ime::ImeTable& table,
                                         std::u16string_view reading, ModeMarks marks);

// The page buttons: index 0 (">") the next page, index 1 ("<") the previous one. The fragment
// to show, or nothing at either end; "<" does nothing at all while there is no page.
std::optional<std::u16string> Command1_Click(ime::CandidateState& state, int index);

// A candidate chosen with a number button: the code whose page is shown (the partner of a
// character listed in the code pairs) and the rich text put on the clipboard.
struct ChosenCandidate {
  std::u16string code;
  std::string richText;
};

// The number buttons, index 0 to 9 for the places of the page on show. Sets ChosenText to the
// code shown; nothing over an empty place.
std::optional<ChosenCandidate> Command2_Click(ime::CandidateState& state,
                                              const ime::ImeTable& table, int index,
                                              std::u16string_view nomFontName, double nomFontSize);

// The clipboard's rich text of a chosen code in the Hán-Nôm font: one "\u" escape of the code's
// value as it stands, so four digits 8000 to FFFF are written negative (9F8D as \u-24691) and
// five digits as the code point itself (2A6D6 as \u173782). The size is in whole half points.
std::string Command2RichText(std::u16string_view code, std::u16string_view nomFontName,
                             double nomFontSize);

}  // namespace tavrin::lookup
