// tavrin-cli: the engine from a terminal. Its output formats are read by other tools and tests,
// so they stay as they are.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrin::cli {

// Runs one command (args without the program name). Exit status: 0 done, 1 the command failed
// on its input, 2 a usage error.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace tavrin::cli
