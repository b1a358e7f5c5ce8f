// libFuzzer target: any help file is either refused by the header check or read by chmlib
// within bounds, page by address and link by link; the input's first line, when it starts with
// "#", names an address and a link to resolve against it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ime/data_files.h"
#include "platform/chm/chm_check.h"
#include "platform/chm/help_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string address = "its:f.chm::/html\\hv20320.htm", link = "../tongmuc.htm#a";
  if (bytes.starts_with("#")) {
    const std::size_t end = bytes.find('\n');
    const std::string line = bytes.substr(1, end == std::string::npos ? end : end - 1);
    const std::size_t tab = line.find('\t');
    address = line.substr(0, tab);
    if (tab != std::string::npos) link = line.substr(tab + 1);
  }
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("help_files_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ime::WriteFileBytes(dir / "f.chm", bytes);

  platform::ChmFileDamage(bytes);
  platform::HelpFiles files(dir, dir);  // a new reader: the file is opened afresh
  files.Read(address);
  files.Read(files.Resolve(address, link));
  files.Read("its:f.chm::/index.htm");
  files.Objects("f.chm");
  platform::ParseHelpAddress(address);
  return 0;
}
