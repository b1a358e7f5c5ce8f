#include "data/sound_records.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "popup/uncompress_string.h"
#include "text/u16.h"

namespace tavrin::data {
namespace {

constexpr int kSilence = 300;  // 16-bit amplitude below which the ends are trimmed
constexpr std::size_t kMargin = kSoundRate / 100;  // 10 ms kept around the voice

void Append16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Append32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::vector<std::uint8_t> Silence(int milliseconds) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(kSoundRate * milliseconds / 1000), 128);
}

// A soft short tone, faded in and out: a word without a recording is heard as skipped, not lost.
std::vector<std::uint8_t> Tick() {
  constexpr double kPi = 3.14159265358979323846;
  const std::size_t length = kSoundRate * 120 / 1000;
  std::vector<std::uint8_t> samples(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double fade = std::sin(kPi * static_cast<double>(i) / static_cast<double>(length));
    const double wave = std::sin(2 * kPi * 440 * static_cast<double>(i) / kSoundRate);
    samples[i] = static_cast<std::uint8_t>(128 + std::lround(24 * fade * wave));
  }
  return samples;
}

int Collect(short* wav, int count, espeak_EVENT* events) {
  auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
  if (wav) out->insert(out->end(), wav, wav + count);
  return 0;
}

}  // namespace

std::string WavFile(const std::vector<std::uint8_t>& samples) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size());
  std::string wav = "RIFF";
  Append32(wav, 36 + dataSize);
  wav += "WAVEfmt ";
  Append32(wav, 16);
  Append16(wav, 1);  // PCM
  Append16(wav, 1);  // mono
  Append32(wav, kSoundRate);
  Append32(wav, kSoundRate);  // bytes per second
  Append16(wav, 1);           // bytes per frame
  Append16(wav, 8);           // bits per sample
  wav += "data";
  Append32(wav, dataSize);
  wav.append(samples.begin(), samples.end());
  return wav;
}

std::vector<std::uint8_t> ToSoundSamples(const std::vector<std::int16_t>& samples) {
  const auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) >= kSilence; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return {};
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  // The margin counted in input samples, at twice the rate.
  const auto firstIndex = static_cast<std::size_t>(first - samples.begin());
  const std::size_t begin = firstIndex > 2 * kMargin ? firstIndex - 2 * kMargin : 0;
  const std::size_t end =
      std::min(samples.size(), static_cast<std::size_t>(last - samples.begin()) + 2 * kMargin);
  std::vector<std::uint8_t> out;
  out.reserve((end - begin) / 2);
  // Each pair averaged: half the rate, with the averaging as its low-pass filter.
  for (std::size_t i = begin; i + 1 < end; i += 2) {
    const int mean = (samples[i] + samples[i + 1]) / 2;
    out.push_back(static_cast<std::uint8_t>(std::clamp(128 + (mean >> 8), 0, 255)));
  }
  return out;
}

Speaker::Speaker() {
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) != 2 * kSoundRate) {
    throw std::runtime_error("mksound: espeak-ng does not start (Debian package espeak-ng)");
  }
  if (espeak_SetVoiceByName("vi") != EE_OK) {
    throw std::runtime_error("mksound: espeak-ng has no Vietnamese voice");
  }
  espeak_SetSynthCallback(Collect);
}

Speaker::~Speaker() { espeak_Terminate(); }

std::vector<std::int16_t> Speaker::Speak(std::u16string_view word) {
  const std::string utf8 = text::ToUtf8(word);
  std::vector<std::int16_t> samples;
  espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               &samples);
  return samples;
}

std::vector<SoundRecord> SoundRecords(const std::vector<std::u16string>& syllables,
                                      const VietReadings& readings, Speaker& speaker) {
  std::vector<SoundRecord> records = {
      {u"cach0", u"", popup::CompressString(WavFile(Silence(150)))},
      {u"cach2", u"", popup::CompressString(WavFile(Silence(400)))},
      {u"cach1", u"cach1", popup::CompressString(WavFile(Tick()))},
      // The marks of the readings that no pause key stands for: a semicolon pauses as a comma,
      // brackets and quotes only a breath.
      {u";", u"", popup::CompressString(WavFile(Silence(150)))},
      {u"(", u"", popup::CompressString(WavFile(Silence(60)))},
      {u")", u"", popup::CompressString(WavFile(Silence(60)))},
      {u"\"", u"", popup::CompressString(WavFile(Silence(60)))},
  };
  std::set<std::u16string> keys;
  for (const std::u16string& syllable : syllables) {
    std::u16string key = readings.ToVietWareX(syllable);
    if (key.empty() || key.size() > 255 || !keys.insert(key).second) continue;
    const std::vector<std::uint8_t> sound = ToSoundSamples(speaker.Speak(syllable));
    if (sound.empty()) continue;
    records.push_back({std::move(key), u"", popup::CompressString(WavFile(sound))});
  }
  return records;
}

}  // namespace tavrin::data
