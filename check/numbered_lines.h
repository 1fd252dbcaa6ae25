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

// The count of a file's lines, record by record as the run reads them.
class line_numbers {
 public:
  // Counts the next record.
  void count(std::string_view rec) {
    line_ += continues_ ? 0 : 1;
    piece_ = continues_;
    continues_ = rec.empty() || rec.back() != '\n';
  }
  // The line the last record belongs to, from 1.
  long line() const { return line_; }
  // Whether the last record continues a line longer than a record.
  bool is_piece() const { return piece_; }
  // Whether the last record is cut from a longer line, which goes on in the next record.
  bool is_cut() const { return continues_; }

 private:
  long line_ = 0;
  bool continues_ = false;
  bool piece_ = false;
};

class numbered_lines {
 public:
  explicit numbered_lines(std::unique_ptr<record_reader> in) : in_(std::move(in)) {}

  // The next record; false at the end. Throws file_error when the file cannot be read.
  bool next(std::string_view& rec) {
    if (!in_->next(rec)) return false;
    lines_.count(rec);
    return true;
  }
  long line() const { return lines_.line(); }
  bool is_piece() const { return lines_.is_piece(); }
  bool is_cut() const { return lines_.is_cut(); }

 private:
  std::unique_ptr<record_reader> in_;
  line_numbers lines_;
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_NUMBERED_LINES_H_
