// The lines between the main program and tavrin-web, the browser engine's own process: one
// message per line, fields separated by tabs, a tab, line end or backslash inside a field
// written \t, \n, \r or \\.
//
//   to the engine:   load ADDRESS | back | forward | write HTML | clear | show
//   from the engine: window ID | url ADDRESS | loaded ADDRESS TITLE | text PLAIN
//                    | failed ADDRESS | history CAN_BACK CAN_FORWARD (0 or 1)
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::platform::web {

// One line, with its line end.
std::string MessageLine(std::initializer_list<std::string_view> fields);
// The fields of a line without its line end.
std::vector<std::string> MessageFields(std::string_view line);

}  // namespace tavrin::platform::web
