#include "data/m17n_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "data/unihan.h"

namespace tavrin::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// A map as m17n writes one: comments, a description with parentheses and escaped quotes, the
// starter map, several candidates per key in strings, a "?c" candidate, a non-Hán entry, a
// U+D800 written in UTF-8 and an included full-width map that is not read.
// clang-format off
constexpr std::string_view kMap = R"mim((input-method vi test) ; a comment (
(description "Telex \"test\" (fullwidth: \">>\")")
(map
 (starter ("a") ("b"))
 (map
  ("a" ("丫阿" "啊a丫"))  ; duplicates and a Latin letter left out
  ("aamj" ?音)
  ("nguwowif" ("𠊛人"))
  ("Ngwowif" ("伮𠊛"))
  ("z" ("、。〃"))
  ("zaaus" ("丨丿"))
  ("sao!" ("星"))
  ("bad" (")mim" "\xED\xA0\x80" R"mim(" "北"))
  ((C-a) ("亞"))))
(include (t nil cjk-util) map)
)mim";
// clang-format on

std::vector<M17nEntry> Read(std::string_view text) {
  std::istringstream in{std::string(text)};
  return ReadM17nMap(in);
}

TEST(M17nMap, ReadsEntriesWithTheirHanAndNomCandidatesInOrder) {
  EXPECT_THAT(Read(kMap),
              ElementsAre(M17nEntry{"a", {U'丫', U'阿', U'啊'}}, M17nEntry{"aamj", {U'音'}},
                          M17nEntry{"nguwowif", {U'𠊛', U'人'}},
                          M17nEntry{"Ngwowif", {U'伮', U'𠊛'}}, M17nEntry{"zaaus", {U'丨', U'丿'}},
                          M17nEntry{"sao!", {U'星'}}, M17nEntry{"bad", {U'北'}}));
}

TEST(M17nMap, AFileCutShortKeepsTheEntriesCompleteSoFar) {
  EXPECT_THAT(Read("(map (map (\"a\" (\"阿\")) (\"an\" (\"安"),
              ElementsAre(M17nEntry{"a", {U'阿'}}));
  EXPECT_THAT(Read(""), IsEmpty());
  EXPECT_THAT(Read("))) (map (m (\"a\" ?阿)))"), ElementsAre(M17nEntry{"a", {U'阿'}}));
  // Nesting deeper than any map is not followed (and cannot exhaust the stack).
  EXPECT_THAT(Read(std::string(100000, '(')), IsEmpty());
}

TEST(M17nMap, HanAndNomCharacters) {
  for (char32_t cp :
       std::vector<char32_t>{0x3400, 0x4E00, 0x9FFF, 0xF900, 0x20000, 0x2A6D6, 0x30000}) {
    EXPECT_TRUE(IsHanOrNom(cp)) << std::hex << static_cast<unsigned>(cp);
  }
  for (char32_t cp :
       std::vector<char32_t>{0x3007, 0x3001, 0x61, 0xFF01, 0x2F00, 0x2FFFE, 0xFFFFFFFF}) {
    EXPECT_FALSE(IsHanOrNom(cp)) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(M17nMap, KeysBecomeTheTablesSearchKeys) {
  const VietReadings readings;
  const TelexMap map = BuildTelexMap(
      {{"a", {U'阿'}},
       {"nguwowif", {U'𠊛', U'人'}},
       {"Ngwowif", {U'伮', U'𠊛'}},  // the same reading: joined behind the first entry
       {"vieejt", {U'越'}},          // the tone key goes to the end
       {"zaaus", {U'丨'}},           // no Telex syllable
       {"sao!", {U'星'}},
       {"nghieengnghieeng", {U'x'}}},  // longer than a reading can be
      readings);
  EXPECT_THAT(map.byReading, ElementsAre(Pair(u"a", ElementsAre(U'阿')),
                                         Pair(u"ngwowif", ElementsAre(U'𠊛', U'人', U'伮')),
                                         Pair(u"vieetj", ElementsAre(U'越'))));
  EXPECT_THAT(map.readingsOf.at(U'越'), ElementsAre(MapReading{u"việt", 0}));
}

TEST(M17nMap, ACharactersFirstReadingIsWhereItRanksHighest) {
  const VietReadings readings;
  const TelexMap map = BuildTelexMap({{"nhif", {U'貳', U'二'}},
                                      {"nhij", {U'二', U'膩'}},
                                      {"nhix", {U'膩', U'二'}},
                                      {"nhis", {U'膩'}}},
                                     readings);
  EXPECT_THAT(map.readingsOf.at(U'二'),
              ElementsAre(MapReading{u"nhị", 0}, MapReading{u"nhì", 1}, MapReading{u"nhĩ", 1}));
  EXPECT_THAT(map.readingsOf.at(U'膩'),
              ElementsAre(MapReading{u"nhĩ", 0}, MapReading{u"nhí", 0}, MapReading{u"nhị", 1}));
}

TEST(M17nMap, AMissingFileNamesItsPackage) {
  try {
    LoadTelexMap("/nonexistent/vi-han.mim", VietReadings());
    FAIL();
  } catch (const UnihanError& error) {
    EXPECT_STREQ(error.what(),
                 "missing /nonexistent/vi-han.mim (install the Debian package m17n-db)");
  }
}

}  // namespace
}  // namespace tavrin::data
