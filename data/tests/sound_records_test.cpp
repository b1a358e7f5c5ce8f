// The records of the sound database, and the shipped database read back as the program and
// mdbtools read it.
#include "data/sound_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/mdb/sound_database.h"
#include "popup/uncompress_string.h"
#include "text/u16.h"

namespace tavrin::data {
namespace {

const std::filesystem::path kDatabase = std::filesystem::path(TAVRIN_PROGRAM_DIR) / "doctv.MDB";

// The fields of a WAV file's format chunk this generator writes.
struct WavFormat {
  std::uint16_t channels;
  std::uint32_t rate;
  std::uint16_t bits;
  std::uint32_t dataSize;
};

std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

WavFormat FormatOf(std::string_view wav) {
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.substr(36, 4), "data");
  return {static_cast<std::uint16_t>(Le(wav, 22, 2)), Le(wav, 24, 4),
          static_cast<std::uint16_t>(Le(wav, 34, 2)), Le(wav, 40, 4)};
}

TEST(SoundRecordsTest, SamplesLoseTheSilenceAroundTheVoiceAndHalfTheRate) {
  std::vector<std::int16_t> samples(4000, 10);  // quiet, trimmed
  samples.insert(samples.end(), 1000, 32767);   // loud: full scale
  samples.insert(samples.end(), 1000, -32768);
  samples.insert(samples.end(), 4000, -10);
  const std::vector<std::uint8_t> sound = ToSoundSamples(samples);
  const std::size_t margin = kSoundRate / 100;
  ASSERT_EQ(sound.size(), 1000 + 2 * margin);
  EXPECT_EQ(sound[margin - 1], 128);
  EXPECT_EQ(sound[margin], 255);
  EXPECT_EQ(sound[margin + 500], 0);
  EXPECT_TRUE(ToSoundSamples(std::vector<std::int16_t>(500, 100)).empty());
}

TEST(SoundRecordsTest, TheShippedDatabaseSpeaksEverySyllable) {
  platform::SoundDatabase db(kDatabase);
  ASSERT_EQ(db.error(), platform::SoundDatabaseError::None);
  const VietReadings readings;
  for (const std::u16string& key :
       {std::u16string(u"cach0"), std::u16string(u"cach2"), readings.ToVietWareX(u"một"),
        readings.ToVietWareX(u"nước"), readings.ToVietWareX(u"nam"), readings.ToVietWareX(u"quốc"),
        readings.ToVietWareX(u"sơn"), readings.ToVietWareX(u"hà")}) {
    const auto record = db.Find(platform::KeyColumn::chu, key);
    ASSERT_TRUE(record) << text::ToUtf8(key);
    const auto value = db.Data(*record);
    ASSERT_TRUE(value);
    const std::string wav = popup::UncompressString(*value);
    const WavFormat format = FormatOf(wav);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.rate, static_cast<std::uint32_t>(kSoundRate));
    EXPECT_EQ(format.bits, 8);
    EXPECT_EQ(format.dataSize, wav.size() - 44);
    EXPECT_GT(format.dataSize, 0u);
  }
  EXPECT_TRUE(db.Find(platform::KeyColumn::ghichu, u"cach1"));
  EXPECT_LT(std::filesystem::file_size(kDatabase), 40u * 1024 * 1024);
}

TEST(SoundRecordsTest, MdbtoolsReadsTheShippedDatabase) {
  const std::string command =
      std::string(TAVRIN_MDB_EXPORT) + " -H -b strip '" + kDatabase.string() + "' doctv";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::size_t rows = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get())) ++rows;
  EXPECT_GT(rows, 5000u);
}

}  // namespace
}  // namespace tavrin::data
