#include "popup/uncompress_string.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace tavrin::popup {
namespace {

std::string Compressed(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
           data.size());
  out.resize(size);
  return out;
}

// A stored value: declared length, separator, stream.
std::string Stored(const std::string& declared, const std::string& data) {
  return declared + "|" + Compressed(data);
}

const std::string kRecord = "RIFF\x10\0\0\0WAVEfmt sound of one syllable";

TEST(UncompressString, DeclaredLengthEqualToTheDataGivesTheDataExactly) {
  EXPECT_EQ(UncompressString(Stored(std::to_string(kRecord.size()), kRecord)), kRecord);
}

TEST(UncompressString, LongerDeclaredLengthIsFilledWithSpaces) {
  const std::string decoded = UncompressString(Stored(std::to_string(kRecord.size() + 5), kRecord));
  EXPECT_EQ(decoded, kRecord + "     ");
}

TEST(UncompressString, TwoDigitLengthPayloadStartsAtTheFourthCharacter) {
  EXPECT_EQ(UncompressString("12#" + Compressed("twelve bytes")), "twelve bytes");
  EXPECT_EQ(UncompressString("5" + std::string(1, '\0') + Compressed("abcde")), "abcde");
}

TEST(UncompressString, EmptyDataDeclaredEmpty) { EXPECT_EQ(UncompressString(Stored("0", "")), ""); }

struct ErrorCase {
  const char* name;
  std::string value;
  std::uint32_t number;
  const char* description;
};

std::string Damaged() {
  std::string value = Stored("13", "a sound here!");
  value[value.size() - 2] ^= 0x55;  // inside the Adler-32 check value
  return value;
}

TEST(UncompressString, RaisesTheTypedErrorOfEachFailure) {
  const ErrorCase cases[] = {
      {"shorter declared length", Stored(std::to_string(kRecord.size() - 1), kRecord), 0x80040005,
       "Insufficient space in output buffer to uncompress string"},
      {"no leading digits: length 0", "x" + Stored("", kRecord), 0x80040005,
       "Insufficient space in output buffer to uncompress string"},
      {"damaged stream", Damaged(), 0x80040003, "Cannot uncompress corrupt data"},
      {"not a zlib stream", "4|abcdefgh", 0x80040003, "Cannot uncompress corrupt data"},
      {"length too large to hold", "99999999999999999999|x", 0x80040004,
       "Insufficient memory to uncompress string"},
  };
  for (const ErrorCase& c : cases) {
    try {
      UncompressString(c.value);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const UncompressError& error) {
      EXPECT_EQ(error.number(), c.number) << c.name;
      EXPECT_EQ(error.source(), "UncompressString") << c.name;
      EXPECT_EQ(error.description(), c.description) << c.name;
    }
  }
}

TEST(UncompressError, UnknownCodesCarryTheirNumber) {
  const UncompressError error(Z_VERSION_ERROR);  // -6
  EXPECT_EQ(error.number(), 0x80040006u);
  EXPECT_EQ(error.description(), "Unknown error during uncompress operation");
}

TEST(CompressString, StoredValuesDecodeToTheBytes) {
  for (const std::string& bytes : {std::string(), std::string("x"), std::string(100000, '\x80')}) {
    const std::string value = CompressString(bytes);
    EXPECT_EQ(value.substr(0, value.find(':')), std::to_string(bytes.size()));
    EXPECT_EQ(UncompressString(value), bytes);
  }
}

}  // namespace
}  // namespace tavrin::popup
