#include "popup/wav_join.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrin::popup {
namespace {

struct WavParts {
  std::string_view format;  // the "fmt " chunk's content
  std::string_view sound;   // the "data" chunk's content
};

std::uint32_t LittleEndian32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

void PutLittleEndian32(std::string& out, std::size_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::optional<WavParts> PartsOf(std::string_view wav) {
  if (wav.size() < 12 || wav.substr(0, 4) != "RIFF" || wav.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  WavParts parts;
  std::size_t at = 12;
  while (at + 8 <= wav.size()) {
    const std::string_view id = wav.substr(at, 4);
    const std::uint32_t size = LittleEndian32(wav.substr(at + 4, 4));
    if (size > wav.size() - at - 8) return std::nullopt;
    const std::string_view content = wav.substr(at + 8, size);
    if (id == "fmt ") parts.format = content;
    if (id == "data") parts.sound = content;
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (parts.format.empty() || parts.sound.data() == nullptr) return std::nullopt;
  return parts;
}

}  // namespace

JoinedWav JoinWavFiles(const std::vector<std::string>& wavs) {
  if (wavs.empty()) return {{}, "no sound to join"};
  std::string_view format;
  std::string sound;
  for (std::size_t i = 0; i < wavs.size(); ++i) {
    const std::optional<WavParts> parts = PartsOf(wavs[i]);
    if (!parts) return {{}, "sound " + std::to_string(i + 1) + " is no WAV file"};
    if (i == 0) format = parts->format;
    if (parts->format != format) {
      return {{}, "sound " + std::to_string(i + 1) + " has a format of its own"};
    }
    sound += parts->sound;
  }
  std::string wav = "RIFF";
  PutLittleEndian32(wav, 4 + 8 + format.size() + 8 + sound.size() + (sound.size() & 1));
  wav += "WAVEfmt ";
  PutLittleEndian32(wav, format.size());
  wav += format;
  wav += "data";
  PutLittleEndian32(wav, sound.size());
  wav += sound;
  if (sound.size() & 1) wav.push_back('\0');
  return {std::move(wav), {}};
}

}  // namespace tavrin::popup
