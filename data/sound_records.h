// The records of the shipped sound database: one spoken syllable per record, made with
// espeak-ng's Vietnamese voice, and the pause records the read-aloud asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/jet4_writer.h"
#include "data/readings.h"

namespace tavrin::data {

// The sounds are 8-bit mono at 11025 Hz: a syllable takes about 3 KB, so the some 7,700 of the
// word list make a database of about 14 MB, where 16-bit sound at espeak-ng's own 22050 Hz
// would take four times the bytes and outgrow the 40 MB a shipped database may take.
inline constexpr int kSoundRate = 11025;

// A WAV file of 8-bit unsigned mono samples at kSoundRate.
std::string WavFile(const std::vector<std::uint8_t>& samples);

// espeak-ng's 16-bit samples at twice kSoundRate made 8-bit at kSoundRate, without the silence
// before and after the voice.
std::vector<std::uint8_t> ToSoundSamples(const std::vector<std::int16_t>& samples);

// espeak-ng's Vietnamese voice, loaded once. espeak-ng keeps global state: one at a time.
class Speaker {
 public:
  Speaker();  // throws std::runtime_error when espeak-ng or its Vietnamese voice is missing
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  std::vector<std::int16_t> Speak(std::u16string_view word);
};

// The records: the pauses "cach0" (after a comma) and "cach2" (after a full stop), the record
// noted "cach1" that stands in for a word without its own, pauses for the marks ";", "(", ")" and
// a double quote as the readings write them, then one record per syllable, keyed
// in VietWare-X as the popup's text holds it. A syllable whose key is met again is left out.
std::vector<SoundRecord> SoundRecords(const std::vector<std::u16string>& syllables,
                                      const VietReadings& readings, Speaker& speaker);

}  // namespace tavrin::data
