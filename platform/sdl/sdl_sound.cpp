#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <memory>

#include "platform/trace.h"

namespace tavrin::platform::sdl {
namespace {

constexpr int kIdleCloseMs = 2000;
constexpr int kPollMs = 5;
constexpr int kGiveUpAfterMs = 2000;  // beyond the sound's own length

struct WavBuffer {
  Uint8* bytes = nullptr;
  ~WavBuffer() { SDL_FreeWAV(bytes); }
};

}  // namespace

SdlSound::SdlSound() {
  idle_.setSingleShot(true);
  idle_.setInterval(kIdleCloseMs);
  QObject::connect(&idle_, &QTimer::timeout, [this] { CloseDevice(); });
}

SdlSound::~SdlSound() {
  CloseDevice();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::playWav(std::string_view wavFile) {
  idle_.stop();
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioStarted_ = true;
  }
  SDL_AudioSpec wavFormat{};
  WavBuffer wav;
  Uint32 length = 0;
  SDL_RWops* stream = SDL_RWFromConstMem(wavFile.data(), static_cast<int>(wavFile.size()));
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &wavFormat, &wav.bytes, &length)) return false;
  if (!OpenDevice({wavFormat.freq, wavFormat.format, wavFormat.channels})) return false;

  ProgramTrace().soundPlayed(wavFile.size());
  SDL_QueueAudio(device_, wav.bytes, length);
  SDL_PauseAudioDevice(device_, 0);
  // A device that stops taking sound (an audio server gone away) must not hold the program.
  const int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
  const Uint64 deadline = SDL_GetTicks64() + kGiveUpAfterMs +
                          Uint64{length} * 1000 / (Uint64(frameBytes) * wavFormat.freq);
  while (SDL_GetQueuedAudioSize(device_) > 0) {
    if (SDL_GetTicks64() > deadline) {
      CloseDevice();
      return false;
    }
    SDL_Delay(kPollMs);
  }
  // The last piece left the queue for the device's buffer: it is heard once that has played.
  SDL_Delay(static_cast<Uint32>(deviceFrames_ * 1000 / deviceFormat_.frequency + kPollMs));
  SDL_PauseAudioDevice(device_, 1);
  idle_.start();
  return true;
}

bool SdlSound::OpenDevice(const Format& format) {
  if (device_ && deviceFormat_ == format) return true;
  CloseDevice();
  SDL_AudioSpec wanted{};
  wanted.freq = format.frequency;
  wanted.format = format.sampleFormat;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = 512;
  SDL_AudioSpec obtained{};
  // SDL converts to what the device takes, so the sound is played as its file holds it.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  deviceFormat_ = format;
  deviceFrames_ = obtained.samples;
  return true;
}

void SdlSound::CloseDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace tavrin::platform::sdl
