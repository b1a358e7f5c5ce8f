#include "popup/read_aloud.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "data/jet4_writer.h"
#include "popup/uncompress_string.h"
#include "text/u16.h"

namespace tavrin::popup {
namespace {

TEST(ReadAloud, TheTextIsTrimmedAndEndsWithOneSpace) {
  EXPECT_EQ(TextToRead(u"  m\u00f4t  hai   "), u"m\u00f4t  hai ");
  EXPECT_EQ(TextToRead(u""), u" ");
}

TEST(ReadAloud, EverySpaceEndsAWordEvenAnEmptyOne) {
  const std::u16string text = u"nam ,  ha ";
  std::vector<std::u16string> words;
  for (const Word& w : WordsOf(text)) words.push_back(text.substr(w.start, w.length));
  EXPECT_THAT(words, testing::ElementsAre(u"nam", u",", u"", u"ha"));
}

TEST(ReadAloud, TheRecordThatSpeaksAWord) {
  const struct {
    std::u16string word;
    std::optional<std::u16string> key;
  } cases[] = {
      {u"nam", u"nam"},
      {u"c\u00e2u", u"c\u00e2u"},  // 8-bit letters are keys as they are
      {u"it's", u"it's"},          // an apostrophe is just a letter of the key
      {u",", u"cach0"},
      {u"!", u"cach0"},
      {u":", u"cach0"},
      {u".", u"cach2"},
      {u"?", u"cach2"},
      {u"ha,", u"ha,"},  // punctuation at the end stays in the key
      {u"", std::nullopt},
      {u"2024", std::nullopt},
      {u"\u5357\u570b", std::nullopt},  // Hán
      {u"\xd840\xdc00", std::nullopt},  // Nôm beyond U+FFFF
      {u"\r\nson", u"son"},             // the first word of a line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoundKeyOf(c.word), c.key) << text::ToUtf8(c.word);
  }
}

class WordSoundsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("read_aloud_test_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::vector<data::SoundRecord>& records) {
    data::WriteSoundDatabase(dir_ / "doctv.MDB", u"doctv", records);
    return dir_ / "doctv.MDB";
  }
  std::filesystem::path dir_;
};

TEST_F(WordSoundsTest, AWordHasItsOwnRecordOrTheOneNotedCach1) {
  WordSounds sounds(Write({{u"cach1", u"cach1", popup::CompressString("RIFF tick")},
                           {u"nam", u"", popup::CompressString("RIFF nam")},
                           {u"it's", u"", popup::CompressString("RIFF its")}}));
  ASSERT_EQ(sounds.error(), u"");
  EXPECT_EQ(sounds.SoundOf(u"nam").wav, "RIFF nam");
  EXPECT_EQ(sounds.SoundOf(u"it's").wav, "RIFF its");
  EXPECT_EQ(sounds.SoundOf(u"qu\u00e2c").wav, "RIFF tick");
}

TEST_F(WordSoundsTest, WhatCannotBeReadIsSaid) {
  EXPECT_THAT(text::ToUtf8(WordSounds(dir_ / "doctv.MDB").error()),
              testing::HasSubstr("doctv.MDB"));

  WordSounds withoutCach1(Write({{u"nam", u"", popup::CompressString("RIFF nam")}}));
  EXPECT_THAT(text::ToUtf8(withoutCach1.SoundOf(u"ha").error), testing::HasSubstr("cach1"));

  std::string damaged = popup::CompressString("RIFF nam, a longer sound");
  damaged[damaged.size() - 2] ^= 0x55;
  WordSounds withDamage(Write({{u"nam", u"", damaged}}));
  const WordSound sound = withDamage.SoundOf(u"nam");
  EXPECT_EQ(sound.wav, "");
  EXPECT_THAT(text::ToUtf8(sound.error), testing::HasSubstr("Cannot uncompress corrupt data"));
}

}  // namespace
}  // namespace tavrin::popup
