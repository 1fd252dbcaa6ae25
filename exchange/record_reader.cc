#include "exchange/record_reader.h"

#include <algorithm>
#include <cstring>

#include "exchange/byte_scan.h"

namespace kvcal {
namespace {

constexpr char line_end = '\n';
constexpr char carriage_return = '\r';
constexpr char end_of_file = '\x1A';

}  // namespace

record_reader::record_reader(std::unique_ptr<byte_source> source, std::string name)
    : record_reader(*source, std::move(name)) {
  owned_ = std::move(source);
}

record_reader::record_reader(byte_source& source, std::string name)
    : source_(&source),
      name_(std::move(name)),
      own_(new char[chunk_size]),  // not cleared: only bytes read are looked at
      chunk_(own_.get()) {
  assembled_.reserve(record_max);
}

bool record_reader::next(std::string_view& rec) {
  // A line that lies whole in the chunk, with at most 254 bytes before its LF or CR LF.
  char* p = chunk_ + pos_;
  std::size_t n = std::min(len_ - pos_, record_max + 1);
  std::size_t i = find_either(p, n, line_end, carriage_return);
  if (i < n && i < record_max) {
    if (p[i] == line_end) {
      rec = std::string_view(p, i + 1);
      pos_ += i + 1;
      return true;
    }
    if (i + 1 < n && p[i + 1] == line_end) {  // CR LF: the CR gives way to the LF
      p[i] = line_end;
      rec = std::string_view(p, i + 1);
      pos_ += i + 2;
      return true;
    }
  }
  return assemble(rec);
}

record_reader::record_reader(char* bytes, std::size_t n) : chunk_(bytes), len_(n), ended_(true) {}

// The next chunk, cut at its first 0x1A (which ends the file); false when no byte is left.
bool record_reader::fill() {
  pos_ = len_ = 0;
  if (ended_) return false;
  std::string error;
  long got = source_->read(chunk_, chunk_size, &error);
  if (got < 0) throw file_error(name_, error);
  const void* eof = std::memchr(chunk_, end_of_file, static_cast<std::size_t>(got));
  len_ = eof ? static_cast<const char*>(eof) - chunk_ : static_cast<std::size_t>(got);
  ended_ = got == 0 || eof != nullptr;
  ++chunks_;
  return len_ > 0;
}

// Any other record, byte by byte across chunks: carriage returns dropped, at most 255 bytes.
bool record_reader::assemble(std::string_view& rec) {
  assembled_.clear();
  while (assembled_.size() < record_max) {
    if (pos_ == len_ && !fill()) break;
    std::size_t limit = std::min(len_ - pos_, record_max - assembled_.size());
    std::size_t i = find_either(chunk_ + pos_, limit, line_end, carriage_return);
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
    std::size_t end = hit ? static_cast<const char*>(hit) - p : len_ - pos_;
    while (end > 0 && p[end - 1] != line_end) --end;
    pos_ += end;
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
// they stand. Where none lies ahead, the next record is taken as next() cuts it.
std::size_t record_reader::next_run(char* out, std::size_t want) {
  std::size_t size = 0;
  while (size < want && (pos_ < len_ || fill())) {
    const char* p = chunk_ + pos_;
    std::size_t n = std::min(len_ - pos_, want - size);
    while (n > 0 && p[n - 1] != line_end) --n;
    if (n == 0) {
      for (std::string_view rec; size < want && next(rec); size += rec.size()) {
        std::memcpy(out + size, rec.data(), rec.size());
      }
      break;
    }
    std::memcpy(out + size, p, n);
    size += n;
    pos_ += n;
  }
  return size;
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
