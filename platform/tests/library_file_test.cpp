// Cut-off copies of a real library: each is either named as damaged before the loader maps it, or
// refused by the loader with its reason; none brings the program down.
#include "platform/library_file.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavrin::platform {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LibraryFileDamage, ACutOffLibraryIsNamedBeforeItIsMappedAndAWholeOneLoads) {
  const std::string library = Bytes(QXDLL_PATH);
  ASSERT_GT(library.size(), 8192u);
  const fs::path copy = fs::temp_directory_path() / ("libcut-" + std::to_string(getpid()) + ".so");
  enum Outcome { kNamed, kRefusedByTheLoader, kLoads };
  struct Cut {
    std::size_t size;
    Outcome outcome;
  };
  // The end of the file holds what the loader never maps (section names, debugging data).
  for (const Cut cut : {Cut{10, kRefusedByTheLoader}, Cut{64, kNamed}, Cut{300, kNamed},
                        Cut{4096, kNamed}, Cut{8192, kNamed}, Cut{library.size() - 1, kLoads}}) {
    std::ofstream(copy, std::ios::binary).write(library.data(), std::streamsize(cut.size));
    const std::optional<std::string> damage = LibraryFileDamage(copy);
    EXPECT_EQ(damage.has_value(), cut.outcome == kNamed) << cut.size;
    if (damage) {
      EXPECT_NE(damage->find("cut off: " + std::to_string(cut.size) + " bytes"), std::string::npos)
          << *damage;
      continue;
    }
    void* loaded = dlopen(copy.c_str(), RTLD_NOW);
    EXPECT_EQ(loaded != nullptr, cut.outcome == kLoads) << cut.size;
    if (loaded) {
      dlclose(loaded);
    } else {
      EXPECT_NE(std::string(dlerror()).find("too short"), std::string::npos) << cut.size;
    }
  }
  std::ofstream(copy, std::ios::binary).write(library.data(), std::streamsize(library.size()));
  EXPECT_EQ(LibraryFileDamage(copy), std::nullopt);
  std::ofstream(copy, std::ios::binary) << "not a library\n";
  EXPECT_EQ(LibraryFileDamage(copy), std::nullopt);  // the loader says it is none
  EXPECT_EQ(LibraryFileDamage(copy.string() + ".missing"), std::nullopt);
  fs::remove(copy);
}

}  // namespace
}  // namespace tavrin::platform
