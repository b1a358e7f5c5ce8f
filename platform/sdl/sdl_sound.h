// Sound through SDL2's audio: a WAV image from memory is queued whole on a device of its own
// format and waited for.
#pragma once

#include <QTimer>

#include <cstdint>

#include "platform/platform.h"

namespace tavrin::platform::sdl {

class SdlSound : public Sound {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool playWav(std::string_view wavFile) override;

 private:
  struct Format {
    int frequency;
    std::uint16_t sampleFormat;
    int channels;
    bool operator==(const Format&) const = default;
  };

  bool OpenDevice(const Format& format);
  void CloseDevice();

  bool audioStarted_ = false;
  std::uint32_t device_ = 0;
  Format deviceFormat_{};
  int deviceFrames_ = 0;  // the device's own buffer, heard after the queue runs dry
  // A reading plays word after word on one device; it is given back once the reading is over.
  QTimer idle_;
};

}  // namespace tavrin::platform::sdl
