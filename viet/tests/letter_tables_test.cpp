#include "viet/letter_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/cp1252.h"

namespace tavrin::viet {
namespace {

std::string BytesOf(const std::u16string& letters) { return text::EncodeCp1252(letters); }

LetterTables Built(std::int16_t setCode) {
  LetterTables letters;
  BuildLetterTables(letters, setCode);
  return letters;
}

TEST(BuildLetterTables, FillsEveryEntryInTableOrder) {
  const LetterTables letters = Built(kSetVietWareX);
  EXPECT_EQ(letters.LetterCount, 146);
  EXPECT_EQ(letters.TelexKeyList[0], u"dd");
  EXPECT_EQ(letters.TelexKeyList[1], u"aws");
  EXPECT_EQ(letters.TelexKeyList[67], u"w");
  EXPECT_EQ(letters.TelexKeyList[72], u"yj");
  EXPECT_EQ(letters.TelexKeyList[73], u"DD");
  EXPECT_EQ(letters.TelexKeyList[145], u"YJ");
  EXPECT_TRUE(letters.TelexKeyList[146].empty());
  EXPECT_TRUE(letters.SetLetterList[146].empty());
  EXPECT_EQ(letters.UnicodeLetterList[0], u"\u0111");    // đ
  EXPECT_EQ(letters.UnicodeLetterList[61], u"\u01B0");   // ư of "uw"
  EXPECT_EQ(letters.UnicodeLetterList[67], u"\u01B0");   // ư of "w"
  EXPECT_EQ(letters.UnicodeLetterList[145], u"\u1EF4");  // Ỵ
}

struct SlotCase {
  std::int16_t setCode;
  int slot;
  std::string bytes;
};

class SetLetterSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SetLetterSlot, HoldsTheSetsBytes) {
  EXPECT_EQ(BytesOf(Built(GetParam().setCode).SetLetterList[GetParam().slot]), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SetLetterSlot,
    ::testing::Values(SlotCase{kSetTcvn3, 4, "\xBD"},           // ẵ
                      SlotCase{kSetTcvn3, 31, "\xD8"},          // ỉ
                      SlotCase{kSetTcvn3, 104, "\xD8"},         // Ỉ takes the code of ỉ
                      SlotCase{kSetTcvn3, 105, "\xDC"},         // Ĩ takes the code of ĩ
                      SlotCase{kSetTcvn3, 0, "\xAE"},           // đ
                      SlotCase{kSetTcvn3, 73, "\xA7"},          // Đ
                      SlotCase{kSetTcvn3, 79, "\xA1"},          // Ă
                      SlotCase{kSetTcvn3, 134, "\xA6"},         // Ư
                      SlotCase{kSetTcvn3, 74, "\xBE"},          // Ắ takes the code of ắ
                      SlotCase{kSetVniWin, 72, "\xEE"},         // ỵ, one byte
                      SlotCase{kSetVniWin, 145, "\xCE"},        // Ỵ
                      SlotCase{kSetVniWin, 74, "A\xC9"},        // Ắ: both rules at once
                      SlotCase{kSetVniWin, 73, "\xD1"},         // Đ
                      SlotCase{kSetVniWin, 118, "\xD4\xD9"},    // Ớ
                      SlotCase{kSetVietWareX, 0, "\xE2"},       // đ
                      SlotCase{kSetVietWareX, 73, "\xC2"},      // Đ
                      SlotCase{kSetVietWareX, 74, "\xC0\xD5"},  // Ắ
                      SlotCase{kSetVietWareX, 145, "Y\xD1"}));  // Ỵ

TEST(BuildLetterTables, UnknownCodesChooseVietWareX) {
  const LetterTables reference = Built(kSetVietWareX);
  for (std::int16_t code : {0, 4, 5, -1}) {
    const LetterTables letters = Built(code);
    EXPECT_EQ(letters.SetLetterList, reference.SetLetterList) << "code " << code;
    EXPECT_EQ(letters.LetterCount, 146);
  }
}

TEST(BuildLetterTables, RebuildReplacesTheWorkingSet) {
  LetterTables letters;
  BuildLetterTables(letters, kSetTcvn3);
  BuildLetterTables(letters, kSetVniWin);
  EXPECT_EQ(BytesOf(letters.SetLetterList[0]), "\xF1");
  EXPECT_EQ(letters.LetterCount, 146);
}

// An independent reading of VN3: glibc's TCVN5712-1 converter decodes every small letter's byte
// and every capital with a code of its own to the table's Unicode letter.
TEST(BuildLetterTables, Tcvn3AgreesWithTheStandardAsGlibcKnowsIt) {
  const LetterTables letters = Built(kSetTcvn3);
  iconv_t cd = iconv_open("UTF-16LE", "TCVN5712-1");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int slot = 0; slot < kLetterEntries; ++slot) {
    std::string in = BytesOf(letters.SetLetterList[slot]);
    const bool ownCapital =
        static_cast<unsigned char>(in[0]) >= 0xA1 && static_cast<unsigned char>(in[0]) <= 0xA7;
    if (slot >= 73 && !ownCapital) continue;
    char out[8] = {};
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);  // flush a held-back base letter
    const char16_t decoded =
        static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8);
    EXPECT_EQ(decoded, letters.UnicodeLetterList[slot][0]) << "slot " << slot;
  }
  iconv_close(cd);
}

}  // namespace
}  // namespace tavrin::viet
