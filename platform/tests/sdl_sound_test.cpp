// WAV images played through SDL's disk driver: the file it writes is what a listener would hear.
#include "platform/sdl/sdl_sound.h"

#include "platform/fake/offscreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tavrin::platform::sdl {
namespace {

void PutLittleEndian(std::string& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An 8-bit mono WAV file at 11025 Hz.
std::string Wav(const std::string& samples) {
  std::string wav = "RIFF";
  PutLittleEndian(wav, 36 + samples.size(), 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, 11025, 4);
  PutLittleEndian(wav, 11025, 4);
  PutLittleEndian(wav, 1, 2);
  PutLittleEndian(wav, 8, 2);
  wav += "data";
  PutLittleEndian(wav, samples.size(), 4);
  return wav + samples;
}

std::string Tone(std::size_t length, unsigned char low, unsigned char high) {
  std::string samples;
  for (std::size_t i = 0; i < length; ++i)
    samples.push_back(static_cast<char>(i % 8 < 4 ? low : high));
  return samples;
}

class SdlSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    fake::OffscreenApplication();  // the sound's idle timer needs an application
    file_ = std::filesystem::temp_directory_path() /
            ("sdl_sound_test_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(file_); }

  std::string Heard() {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path file_;
};

TEST_F(SdlSoundTest, SoundsAreHeardWholeInTheOrderPlayed) {
  const std::string first = Tone(3000, 0x20, 0xE0);
  const std::string second = Tone(1500, 0x40, 0xC0);
  {
    SdlSound sound;
    ASSERT_TRUE(sound.playWav(Wav(first)));
    ASSERT_TRUE(sound.playWav(Wav(second)));
  }
  const std::string heard = Heard();
  // Before and between the sounds the device plays silence (0x80): a loaded machine may start
  // the device a little before the first sound is queued.
  const std::size_t start = heard.find_first_not_of('\x80');
  ASSERT_NE(start, std::string::npos);
  ASSERT_THAT(heard.substr(start, first.size()), testing::Eq(first));
  const std::size_t next = heard.find_first_not_of('\x80', start + first.size());
  ASSERT_NE(next, std::string::npos);
  EXPECT_EQ(heard.substr(next, second.size()), second);
}

TEST_F(SdlSoundTest, ADeviceThatStopsTakingSoundIsGivenUp) {
  // The disk driver takes a piece and then sleeps 2.5 s: the queue stays full past the sound's
  // own length and the margin.
  setenv("SDL_DISKAUDIODELAY", "2500", 1);
  SdlSound sound;
  EXPECT_FALSE(sound.playWav(Wav(Tone(3000, 0x20, 0xE0))));
  unsetenv("SDL_DISKAUDIODELAY");
}

TEST_F(SdlSoundTest, BytesThatAreNoWavPlayNothing) {
  SdlSound sound;
  EXPECT_FALSE(sound.playWav("RIFF????WAVEnothing"));
  EXPECT_FALSE(sound.playWav(""));
  EXPECT_FALSE(std::filesystem::exists(file_) && !Heard().empty());
}

}  // namespace
}  // namespace tavrin::platform::sdl
