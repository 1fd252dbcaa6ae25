#include "exchange/record_reader.h"

namespace kvcal {
namespace {

constexpr char line_end = '\n';
constexpr char carriage_return = '\r';
constexpr char end_of_file = '\x1A';

bool is_stop(char c) {
  return c == line_end || c == carriage_return || c == end_of_file;
}

}  // namespace

record_reader::record_reader(std::unique_ptr<byte_source> source, std::string name)
    : source_(std::move(source)), name_(std::move(name)) {}

bool record_reader::fill() {
  if (ended_) return false;
  std::string error;
  long got = source_->read(buf_.data(), buf_.size(), &error);
  if (got < 0) throw file_error(name_, error);
  pos_ = 0;
  len_ = static_cast<std::size_t>(got);
  ended_ = got == 0;
  return !ended_;
}

bool record_reader::next(std::string& rec) {
  rec.clear();
  while (rec.size() < record_max) {
    if (pos_ == len_ && !fill()) break;
    std::size_t limit = std::min(len_, pos_ + (record_max - rec.size()));
    std::size_t i = pos_;
    while (i < limit && !is_stop(buf_[i])) ++i;
    rec.append(buf_.data() + pos_, i - pos_);
    pos_ = i;
    if (i == limit) continue;
    char c = buf_[pos_++];
    if (c == carriage_return) continue;
    if (c == end_of_file) {
      ended_ = true;
      pos_ = len_ = 0;
      break;
    }
    rec.push_back(line_end);
    break;
  }
  return !rec.empty();
}

std::unique_ptr<record_reader> open_records(file_system& fs, const std::string& path,
                                            std::string* error) {
  std::unique_ptr<byte_source> source = fs.open(path, error);
  if (!source) return nullptr;
  return std::make_unique<record_reader>(std::move(source), path);
}

}  // namespace kvcal
