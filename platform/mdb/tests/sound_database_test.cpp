// The reader against databases made by our writer.
#include "platform/mdb/sound_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "data/jet4_writer.h"

namespace tavrin::platform {
namespace {

using data::SoundRecord;

class SoundDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("sound_database_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::vector<SoundRecord>& records,
                              const std::u16string& table = u"doctv") {
    const auto file = dir_ / "doctv.MDB";
    data::WriteSoundDatabase(file, table, records);
    return file;
  }

  std::filesystem::path dir_;
};

std::string Bytes(std::size_t length, int seed) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>((i * seed + i / 251) & 0xff);
  return bytes;
}

std::optional<std::string> DataOf(SoundDatabase& db, KeyColumn column, std::u16string_view key) {
  const auto record = db.Find(column, key);
  if (!record) return std::nullopt;
  return db.Data(*record);
}

TEST_F(SoundDatabaseTest, FindsTheDataOfAWord) {
  const std::vector<SoundRecord> records = {
      {u"m\u1ed9t", u"", Bytes(3, 7)},
      {u"\u00e2\u00e8\u20ac", u"", Bytes(20000, 13)},  // 8-bit letters; a value over pages
      {u"\U00020000", u"", Bytes(40, 3)},              // libmdb's own text would say "??"
      {u"cach1", u"cach1", Bytes(5000, 5)},
      {u"m\u1ed9t", u"", Bytes(9, 9)},  // a second record of a word is never found
      {u"it's", u"", Bytes(64, 11)},
      {u"mot", u"", Bytes(65, 17)},
      {u"tr\u1ed1ng", u"", ""},
  };
  SoundDatabase db(Write(records));
  ASSERT_EQ(db.error(), SoundDatabaseError::None);

  struct Case {
    KeyColumn column;
    std::u16string key;
    std::optional<std::string> data;
  };
  const Case cases[] = {
      {KeyColumn::chu, u"m\u1ed9t", records[0].data},
      {KeyColumn::chu, u"\u00e2\u00e8\u20ac", records[1].data},
      {KeyColumn::chu, u"\U00020000", records[2].data},
      {KeyColumn::chu, u"??", std::nullopt},
      {KeyColumn::ghichu, u"cach1", records[3].data},
      {KeyColumn::chu, u"it's", records[5].data},
      {KeyColumn::chu, u"MoT", records[6].data},              // ASCII case does not count
      {KeyColumn::chu, u"\u00c2\u00e8\u20ac", std::nullopt},  // other letters of the 8-bit set
      {KeyColumn::chu, u"tr\u1ed1ng", std::string()},
      {KeyColumn::chu, u"hai", std::nullopt},
      {KeyColumn::ghichu, u"m\u1ed9t", std::nullopt},
      {KeyColumn::chu, u"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataOf(db, c.column, c.key), c.data) << std::string(c.key.begin(), c.key.end());
  }
}

TEST_F(SoundDatabaseTest, FindsEveryRecordOfALargeTable) {
  std::vector<SoundRecord> records;
  for (int i = 0; i < 2000; ++i) {
    const std::string word = "w" + std::to_string(i);
    records.push_back({std::u16string(word.begin(), word.end()), u"", Bytes(i % 900, i)});
  }
  SoundDatabase db(Write(records));
  // Out of order, so each read goes back to a page read before.
  for (int i = 1999; i >= 0; i -= 7) {
    const std::string word = "w" + std::to_string(i);
    EXPECT_EQ(DataOf(db, KeyColumn::chu, std::u16string(word.begin(), word.end())), records[i].data)
        << word;
  }
}

TEST_F(SoundDatabaseTest, AValueWhosePiecesAreLostIsUnreadable) {
  const auto file = Write({{u"mot", u"", "inline"}, {u"dai", u"", Bytes(20000, 3)}});
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  std::string page(4096, '\0');
  for (std::streamoff at = 0; f.seekg(at) && f.read(page.data(), page.size()); at += 4096) {
    if (page.compare(4, 4, "LVAL") != 0) continue;
    f.seekp(at);
    f.write(std::string(4096, '\0').data(), 4096);
  }
  f.close();

  SoundDatabase db(file);
  ASSERT_EQ(db.error(), SoundDatabaseError::None);
  EXPECT_EQ(DataOf(db, KeyColumn::chu, u"mot"), "inline");
  EXPECT_EQ(DataOf(db, KeyColumn::chu, u"dai"), std::nullopt);
}

TEST_F(SoundDatabaseTest, SaysWhyADatabaseCannotBeUsed) {
  EXPECT_EQ(SoundDatabase(dir_ / "doctv.MDB").error(), SoundDatabaseError::MissingFile);
  EXPECT_EQ(SoundDatabase(dir_).error(), SoundDatabaseError::Unreadable);  // a directory

  std::ofstream(dir_ / "text.MDB") << std::string(8192, 'x');
  EXPECT_EQ(SoundDatabase(dir_ / "text.MDB").error(), SoundDatabaseError::NotADatabase);

  SoundDatabase other(Write({{u"mot", u"", "x"}}, u"other"));
  EXPECT_EQ(other.error(), SoundDatabaseError::MissingTable);
  EXPECT_EQ(other.Find(KeyColumn::chu, u"mot"), std::nullopt);
}

TEST(DecodeJetTextTest, ReadsBothFormsOfStoredText) {
  using namespace std::string_view_literals;
  EXPECT_EQ(DecodeJetText("a\0\x3d\xd8\x00\xde"sv), u"a\U0001F600");
  EXPECT_EQ(DecodeJetText("\xff\xfe"
                          "ab\0\xa1\x1e\0c"sv),
            u"ab\u1ea1c");
  EXPECT_EQ(DecodeJetText("a\0b"sv), u"a");  // an odd byte at the end is no unit
  EXPECT_EQ(DecodeJetText(""sv), u"");
}

}  // namespace
}  // namespace tavrin::platform
