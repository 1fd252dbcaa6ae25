/*
 * Bytes gather in a fixed buffer that drain() empties through DOS, and a failed write is
 * remembered until flush() reports it.
 */
#include "platform/dos_console.h"

#include "dos/dos_calls.h"
#include "platform/failed_run.h"

namespace kvcal {

dos_console::~dos_console() {
  drain();
}

void dos_console::drain() {
  std::string error;
  if (size_ > 0 && !dos::write_handle(handle_, buf_, size_, &error) && failure_.empty()) {
    failure_ = error;
  }
  size_ = 0;
}

void dos_console::put(std::string_view text) {
  for (char c : text) {
    // Keeps room for two bytes, since '\n' becomes CR LF: at size_ 127 the buffer is drained
    // first.
    if (size_ + 2 > sizeof buf_) drain();
    if (c == '\n') buf_[size_++] = '\r';
    buf_[size_++] = c;
  }
}

bool dos_console::flush(std::string* error) {
  drain();
  if (failure_.empty()) return true;
  *error = failure_;
  return false;
}

void end_failed_run(std::string_view line) {
  dos::remove_live();
  dos_console errors(2);
  errors.put(line);
  std::string ignored;
  errors.flush(&ignored);
  dos::exit_process(3);
}

}  // namespace kvcal
