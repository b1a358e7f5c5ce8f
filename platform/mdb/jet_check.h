// A structural check of an Access (Jet) file before libmdb reads it. libmdb trusts the page and
// row pointers it finds and reads past its buffers or the file when they are wrong; a damaged
// file must be refused here rather than crash the program inside the library.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::platform {

// What is wrong with the file's pages, in English for a trace or a terminal; empty when every
// pointer libmdb follows to open a table and walk its rows stays inside the file and its page:
// the header and page size, the table definitions and their chains, each table's usage maps
// (a row inside its data page; each page they name inside the file) and the row offsets of the
// data pages.
std::string JetFileDamage(std::string_view file);

// What JetFileDamage says of a file that is no Access file at all.
inline constexpr char kNotAnAccessDatabase[] = "not an Access database";

}  // namespace tavrin::platform
