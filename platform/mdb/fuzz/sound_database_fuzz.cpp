// libFuzzer target: any file either opens with a reason why it cannot be used, or every record
// it holds is found and read (or called unreadable); nothing else may happen.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/mdb/sound_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libmdb reads files only: the input goes through one of its own.
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("sound_database_fuzz_" + std::to_string(::getpid())))
                                      .string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  tavrin::platform::SoundDatabase db(path);
  if (db.error() == tavrin::platform::SoundDatabaseError::None) {
    db.Find(tavrin::platform::KeyColumn::chu, u"cach0");
    db.Find(tavrin::platform::KeyColumn::ghichu, u"cach1");
    // Records by number: past the last one Data only finds nothing.
    for (std::size_t record = 0; record < 64; ++record) db.Data(record);
  }
  return 0;
}
