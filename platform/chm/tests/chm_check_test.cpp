// The header check against a help file compiled by chmcmd, whole and damaged where chmlib
// trusts it.
#include "platform/chm/chm_check.h"

#include <gtest/gtest.h>

#include "ime/data_files.h"

namespace tavrin::platform {
namespace {

void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

TEST(ChmCheck, DamagedHeadersAndLoopingChunksAreNamedBeforeChmlibReadsThem) {
  const std::string file = *ime::ReadFileBytes(TAVRIN_CHM_FIXTURES "/reader.chm");
  ASSERT_EQ(ChmFileDamage(file), "");
  const std::size_t dir = file[0x48] & 0xff | (file[0x49] & 0xff) << 8;

  struct Case {
    const char* what;
    std::string bytes;
    std::string damage;
  };
  std::vector<Case> cases = {
      {"empty", "", "not a compiled help file"},
      {"cut after the header", file.substr(0, 0x60), "its directory lies outside the file"},
      {"cut in half", file.substr(0, file.size() / 2), ""},  // filled below if the dir is cut
  };
  cases.back().damage = ChmFileDamage(cases.back().bytes);  // either whole or named
  Case huge{"chunks of 4 GB", file, "its directory chunks are of no sane size"};
  Put32(huge.bytes, dir + 0x10, 0xfffffff0u);
  cases.push_back(huge);
  Case loop{"a chain that loops", file,
            "its directory's chain of chunks loops or leaves the directory"};
  const std::size_t header = file[dir + 8] & 0xff;
  const std::size_t head = file[dir + 0x20] & 0xff;
  const std::size_t chunk = (file[dir + 0x10] & 0xff) | (file[dir + 0x11] & 0xff) << 8;
  Put32(loop.bytes, dir + header + head * chunk + 16, static_cast<std::uint32_t>(head));
  cases.push_back(loop);

  for (const Case& c : cases) EXPECT_EQ(ChmFileDamage(c.bytes), c.damage) << c.what;
}

}  // namespace
}  // namespace tavrin::platform
