#include "text/record_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "text/byte_scan.h"

namespace kvcal {
namespace {

constexpr char line_end = '\n';
constexpr char carriage_return = '\r';
constexpr char end_of_file = '\x1A';

// The bytes of p[0, n) up to and including its last line end; 0 when it has none.
std::size_t whole_lines(const char* p, std::size_t n) {
  while (n > 0 && p[n - 1] != line_end) --n;
  return n;
}

// The bytes of p[0, n) before its first 0x1A, which ends the file.
std::size_t before_end_of_file(const char* p, std::size_t n) {
  const void* eof = std::memchr(p, end_of_file, n);
  return eof ? static_cast<std::size_t>(static_cast<const char*>(eof) - p) : n;
}

}  // namespace

record_reader::record_reader(std::unique_ptr<byte_source> source, std::string name)
    : record_reader(*source, std::move(name)) {
  owned_ = std::move(source);
}

record_reader::record_reader(byte_source& source, std::string name)
    : source_(&source),
      name_(std::move(name)),
      own_(new char[chunk_capacity]),  // not cleared: only bytes read are looked at
      chunk_(own_.get()) {
  assembled_.reserve(record_max);
}

record_reader::record_reader(char* bytes, std::size_t n) : chunk_(bytes), len_(n), ended_(true) {}

// Any record but one found at once: the line ends of the next 64 bytes looked for while none is
// found and the line may still be short enough; else the record assembled.
bool record_reader::next_other(std::string_view& rec) {
  for (;;) {
    if (stops_ != 0) {
      if (take_found_line(rec)) return true;
      break;
    }
    if (scanned_ >= len_ || scanned_ >= pos_ + record_max) break;
    scan();
  }
  bool got = assemble(rec);
  forget_stops();
  return got;
}

// The line ends and carriage returns of the next 64 bytes of the chunk (fewer at its end).
void record_reader::scan() {
  std::size_t from = scanned_;
  std::uint64_t stops = byte_scan::either_mask(
      chunk_ + from, std::min<std::size_t>(len_ - from, 64), line_end, carriage_return);
  if (pos_ > from) stops &= ~std::uint64_t{0} << (pos_ - from);  // the LF of a CR LF just read
  stops_ = stops;
  scanned_ = from + 64;
}

// After the position has moved other than by a line found in the chunk.
void record_reader::forget_stops() {
  scanned_ = pos_;
  stops_ = 0;
}

// The next chunk, cut at its first 0x1A (which ends the file); false when no byte is left.
bool record_reader::fill() {
  pos_ = len_ = 0;
  forget_stops();
  if (ended_) return false;
  std::string error;
  long got = source_->read(chunk_, chunk_size, &error);
  if (got < 0) raise_file_error(name_, error);
  len_ = before_end_of_file(chunk_, static_cast<std::size_t>(got));
  ended_ = got == 0 || len_ < static_cast<std::size_t>(got);
  ++chunks_;
  bytes_read_ += len_;
  if (watcher_ && len_ > 0) watcher_->take(chunk_, len_);
  return len_ > 0;
}

// Any other record, byte by byte across chunks: carriage returns dropped, at most 255 bytes.
bool record_reader::assemble(std::string_view& rec) {
  assembled_.clear();
  while (assembled_.size() < record_max) {
    if (pos_ == len_ && !fill()) break;
    std::size_t limit = std::min(len_ - pos_, record_max - assembled_.size());
    std::size_t i = byte_scan::find_either(chunk_ + pos_, limit, line_end, carriage_return);
    assembled_.append(chunk_ + pos_, i);
    pos_ += i;
    if (i == limit) continue;
    if (chunk_[pos_++] == carriage_return) continue;
    assembled_.push_back(line_end);
    break;
  }
  rec = assembled_;
  return !assembled_.empty();
}

bool record_reader::next_holding(char c, std::string_view& rec) {
  while (pos_ < len_ || fill()) {
    // Whole records without c lie before the last line end ahead of the next c, or ahead of the
    // chunk's end when there is no c: they are passed over.
    const char* p = chunk_ + pos_;
    const void* hit = std::memchr(p, c, len_ - pos_);
    pos_ += whole_lines(p, hit ? static_cast<const char*>(hit) - p : len_ - pos_);
    forget_stops();
    if (holding_from_here(c, rec)) return true;
  }
  return false;
}

// Reads records from the current position to the first one holding c, but no further than the
// bytes of this chunk: true with that record, false when the chunk or the file ended first.
bool record_reader::holding_from_here(char c, std::string_view& rec) {
  unsigned long chunk = chunks_;
  while (chunks_ == chunk && pos_ < len_) {
    if (!next(rec)) return false;
    if (std::memchr(rec.data(), c, rec.size())) return true;
  }
  return false;
}

// A line end always ends a record: the bytes up to the last line end ahead are whole records as
// they stand, from the chunk or read straight into out. Where none lies ahead, the next record is
// taken as next() cuts it.
std::size_t record_reader::next_run(char* out, std::size_t want) {
  const std::size_t room = want + record_max;
  std::size_t size = 0;
  while (size < want && !at_end()) {
    std::size_t rest = len_ - pos_;
    std::size_t n = whole_lines(chunk_ + pos_, std::min(rest, want - size));
    if (n > 0) {
      std::memcpy(out + size, chunk_ + pos_, n);
      size += n;
      pos_ += n;
      forget_stops();
    } else if (!ended_ && rest < record_max) {
      // The chunk holds no more than the start of a record: the file read on after it in out.
      size += read_lines_into(out + size, want - size, room - size);
    } else {
      // Records one by one, up to the chunk's end: the next chunk may hold whole lines again.
      unsigned long chunk = chunks_;
      std::string_view rec;
      while (size < want && chunks_ == chunk && next(rec)) {
        std::memcpy(out + size, rec.data(), rec.size());
        size += rec.size();
      }
    }
  }
  return size;
}

// Puts the chunk's bytes, the start of a record without a line end, in out and reads the file
// on into out, up to room bytes in all. Returns the bytes of whole records there as they stand:
// up to the first line end that makes them need bytes or more, else up to the last line end.
// The bytes after those are kept as the chunk.
std::size_t record_reader::read_lines_into(char* out, std::size_t need, std::size_t room) {
  std::size_t carried = len_ - pos_;
  std::memcpy(out, chunk_ + pos_, carried);
  std::string error;
  long got = source_->read(out + carried, std::min(room, chunk_capacity) - carried, &error);
  if (got < 0) raise_file_error(name_, error);
  std::size_t read = before_end_of_file(out + carried, static_cast<std::size_t>(got));
  ended_ = got == 0 || read < static_cast<std::size_t>(got);
  ++chunks_;
  bytes_read_ += read;
  if (watcher_ && read > 0) watcher_->take(out + carried, read);
  std::size_t size = carried + read;
  const void* enough =
      size >= need ? std::memchr(out + need - 1, line_end, size - need + 1) : nullptr;
  std::size_t whole = enough ? static_cast<const char*>(enough) - out + 1 : whole_lines(out, size);
  std::memcpy(chunk_, out + whole, size - whole);
  pos_ = 0;
  len_ = size - whole;
  forget_stops();
  return whole;
}

bool record_reader::next(std::string& rec) {
  std::string_view view;
  bool got = next(view);
  rec.assign(view);
  return got;
}

std::unique_ptr<record_reader> open_records(file_system& fs, const std::string& path,
                                            std::string* error) {
  std::unique_ptr<byte_source> source = fs.open(path, error);
  if (!source) return nullptr;
  return std::make_unique<record_reader>(std::move(source), path);
}

}  // namespace kvcal
