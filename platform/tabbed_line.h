// Lines of tab-separated fields, a tab, line end or backslash inside a field written \t, \n, \r
// or \\: the trace's lines and the messages between the main program and its browser engine.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::platform {

void AppendTabbedField(std::string& line, std::string_view field);
// One line of the fields, with its line end.
std::string TabbedLine(std::initializer_list<std::string_view> fields);
// The fields of a line without its line end.
std::vector<std::string> TabbedFields(std::string_view line);

}  // namespace tavrin::platform
