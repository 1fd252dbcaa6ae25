// The records of a file, as the run reads them, numbered by the lines of the file: a line longer
// than a record arrives as several records that share its number.
#ifndef KVCAL_CHECK_NUMBERED_LINES_H_
#define KVCAL_CHECK_NUMBERED_LINES_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

class numbered_lines {
 public:
  explicit numbered_lines(std::unique_ptr<record_reader> in) : in_(std::move(in)) {}

  // The next record; false at the end. Throws file_error when the file cannot be read.
  bool next(std::string_view& rec) {
    if (!in_->next(rec)) return false;
    line_ += continues_ ? 0 : 1;
    piece_ = continues_;
    continues_ = rec.empty() || rec.back() != '\n';
    return true;
  }
  // The line the last record belongs to, from 1.
  long line() const { return line_; }
  // Whether the last record continues a line longer than a record.
  bool is_piece() const { return piece_; }
  // Whether the last record is cut from a longer line, which goes on in the next record.
  bool is_cut() const { return continues_; }

 private:
  std::unique_ptr<record_reader> in_;
  long line_ = 0;
  bool continues_ = false;
  bool piece_ = false;
};

// Whether the file's first bytes end their lines with CR alone, which the reader drops, so that
// the file reads as one line.
inline bool carriage_returns_alone(file_system& fs, const std::string& path) {
  open_failure failure;
  std::unique_ptr<byte_source> raw = fs.open(path, &failure);
  if (!raw) return false;
  char buf[4096];
  std::string error;
  long n = raw->read(buf, sizeof buf, &error);
  std::string_view head(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return head.find('\r') != std::string_view::npos && head.find('\n') == std::string_view::npos;
}

}  // namespace kvcal

#endif  // KVCAL_CHECK_NUMBERED_LINES_H_
