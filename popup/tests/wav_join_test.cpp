#include "popup/wav_join.h"

#include <gtest/gtest.h>

namespace tavrin::popup {
namespace {

std::string Le32(std::size_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

const std::string kMono8 =
    std::string("\x01\x00\x01\x00\x11\x2B\x00\x00\x11\x2B\x00\x00\x01\x00\x08\x00", 16);
const std::string kMono16 =
    std::string("\x01\x00\x01\x00\x11\x2B\x00\x00\x22\x56\x00\x00\x02\x00\x10\x00", 16);

std::string Chunk(const std::string& id, const std::string& content) {
  std::string chunk = id + Le32(content.size()) + content;
  if (content.size() & 1) chunk.push_back('\0');
  return chunk;
}

std::string Wav(const std::string& format, const std::string& sound,
                const std::string& extra = "") {
  const std::string body = "WAVE" + Chunk("fmt ", format) + extra + Chunk("data", sound);
  return "RIFF" + Le32(body.size()) + body;
}

TEST(JoinWavFiles, TheSoundsFollowEachOtherUnderTheFirstsFormat) {
  const JoinedWav joined =
      JoinWavFiles({Wav(kMono8, "abc"), Wav(kMono8, "de", Chunk("LIST", "xyz")), Wav(kMono8, "")});
  EXPECT_EQ(joined.error, "");
  EXPECT_EQ(joined.wav, Wav(kMono8, "abcde"));
}

TEST(JoinWavFiles, WhatCannotBeJoinedIsAnError) {
  const struct {
    std::vector<std::string> wavs;
    std::string error;
  } cases[] = {
      {{}, "no sound to join"},
      {{Wav(kMono8, "a"), "RIFF...."}, "sound 2 is no WAV file"},
      {{Wav(kMono8, "a").substr(0, 30)}, "sound 1 is no WAV file"},  // cut inside a chunk
      {{Wav(kMono8, "a"), Wav(kMono16, "bb")}, "sound 2 has a format of its own"},
  };
  for (const auto& c : cases) {
    const JoinedWav joined = JoinWavFiles(c.wavs);
    EXPECT_EQ(joined.error, c.error);
    EXPECT_EQ(joined.wav, "");
  }
}

}  // namespace
}  // namespace tavrin::popup
