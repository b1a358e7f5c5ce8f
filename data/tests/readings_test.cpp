#include "data/readings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::data {
namespace {

using ::testing::ElementsAre;

struct WordCase {
  std::string word;
  std::u16string tableReading, dictKey;
};

class VietReadingsTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(VietReadingsTest, TypesTheWordThroughTheEngine) {
  const VietReadings readings;
  const std::u16string word = text::FromUtf8(GetParam().word);
  EXPECT_EQ(readings.TableReading(word), GetParam().tableReading);
  EXPECT_EQ(readings.DictKey(word), GetParam().dictKey);
}

INSTANTIATE_TEST_SUITE_P(
    Words, VietReadingsTest,
    ::testing::Values(WordCase{"nhất", u"nhaats", u"nhaats"},
                      WordCase{"việt", u"vieetj", u"vieetj"},
                      WordCase{"trường", u"trwowngf", u"truwowngf"},
                      WordCase{"Thơ", u"thow", u"thow"}, WordCase{"ăn", u"awn", u"awn"},
                      WordCase{"đường", u"ddwowngf", u"dduwowngf"},
                      WordCase{"nghiêng", u"nghieeng", u"nghieeng"},
                      WordCase{"nghiêngnghiêng", u"", u"nghieengnghieeng"},  // past 12 keys
                      WordCase{"kẻ-cả", u"", u""},                           // not letters
                      WordCase{"", u"", u""}));

TEST(VietReadings, LowerCaseAndVietWareX) {
  const VietReadings readings;
  EXPECT_EQ(readings.LowerCase(u"ĐƯỜNG Thơ"), u"đường thơ");
  // "nhất" in VietWare-X: n h, â with its acute as two bytes, t.
  EXPECT_EQ(text::EncodeCp1252(readings.ToVietWareX(u"nh\u1ea5t")), "nh\xE1\xFAt");
  EXPECT_THAT(SplitReadings("nhất  Nhất nhứt", readings), ElementsAre(u"nh\u1ea5t", u"nh\u1ee9t"));
}

TEST(PinYin, TypesToneDigits) {
  EXPECT_EQ(PinYinKeys("zhōng"), u"zhong1");
  EXPECT_EQ(PinYinKeys("yí"), u"yi2");
  EXPECT_EQ(PinYinKeys("nǚ"), u"nv3");
  EXPECT_EQ(PinYinKeys("lǜ"), u"lv4");
  EXPECT_EQ(PinYinKeys("lü"), u"lv5");
  EXPECT_EQ(PinYinKeys("de"), u"de5");
  EXPECT_EQ(PinYinKeys("ḿ"), u"m2");
  EXPECT_EQ(PinYinKeys("ňg"), u"ng3");
  EXPECT_EQ(PinYinKeys("āá"), u"");  // two tones
  EXPECT_EQ(PinYinKeys("Zhong"), u"");
  EXPECT_EQ(PinYinKeys(""), u"");
}

TEST(CangJie, KeepsFirstAndLastLetter) {
  EXPECT_EQ(SimplifiedCangJie("MWLV"), u"mv");
  EXPECT_EQ(SimplifiedCangJie("YR"), u"yr");
  EXPECT_EQ(SimplifiedCangJie("L"), u"l");
  EXPECT_EQ(SimplifiedCangJie(""), u"");
  EXPECT_EQ(SimplifiedCangJie("X*"), u"");
}

}  // namespace
}  // namespace tavrin::data
