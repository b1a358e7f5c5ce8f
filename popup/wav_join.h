// WAV images of one sound format made one file: what a reading plays, kept to be heard later.
#pragma once

#include <string>
#include <vector>

namespace tavrin::popup {

struct JoinedWav {
  std::string wav;
  std::string error;  // empty when joined
};

// A WAV file with the format of the first image and the sound data of all of them in order.
// An image that is no WAV file, or whose format differs from the first's, is an error; so is an
// empty list, which has no format to give.
JoinedWav JoinWavFiles(const std::vector<std::string>& wavs);

}  // namespace tavrin::popup
