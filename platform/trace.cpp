#include "platform/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/tabbed_line.h"
#include "text/u16.h"

namespace tavrin::platform {
namespace {

std::string_view ProgramName() { return program_invocation_short_name; }

// The first count characters, a surrogate pair counting as one.
std::u16string_view Head(std::u16string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    at += pair ? 2 : 1;
  }
  return text.substr(0, at);
}

}  // namespace

Trace::Trace(const char* path) {
  if (path && *path) fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

Trace::~Trace() {
  if (fd_ >= 0) ::close(fd_);
}

void Trace::write(std::string_view window, std::string_view event,
                  std::initializer_list<std::string_view> details) {
  if (fd_ < 0) return;
  std::string line;
  AppendTabbedField(line, window);
  line += '\t';
  AppendTabbedField(line, event);
  for (std::string_view detail : details) {
    line += '\t';
    AppendTabbedField(line, detail);
  }
  line += '\n';
  // One write per line: O_APPEND keeps the lines of several programs whole.
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += std::size_t(n);
  }
}

void Trace::navigate(std::string_view window, std::string_view view, std::string_view address) {
  if (on()) write(window, "navigate", {view, address});
}

void Trace::pageShown(std::string_view window, std::string_view view, std::string_view address,
                      std::string_view title) {
  if (on()) write(window, "shown", {view, address, title});
}

void Trace::documentWritten(std::string_view window, std::string_view view,
                            std::u16string_view html) {
  if (on()) write(window, "write", {view, text::ToUtf8(Head(html, kTracedDocumentLength))});
}

void Trace::message(std::u16string_view title, std::u16string_view body, std::string_view answer) {
  if (on()) write(ProgramName(), "message", {text::ToUtf8(title), text::ToUtf8(body), answer});
}

void Trace::programStarted(std::u16string_view commandLine) {
  if (on()) write(ProgramName(), "start", {text::ToUtf8(commandLine)});
}

void Trace::clipboardWritten(std::string_view formats) {
  if (on()) write(ProgramName(), "clipboard", {formats});
}

void Trace::soundPlayed(std::size_t bytes) {
  if (on()) write(ProgramName(), "sound", {std::to_string(bytes)});
}

Trace& ProgramTrace() {
  static Trace trace(std::getenv("TAVRIN_TRACE"));
  return trace;
}

}  // namespace tavrin::platform
