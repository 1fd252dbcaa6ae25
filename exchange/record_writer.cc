#include "exchange/record_writer.h"

#include <cstring>

namespace kvcal {
namespace {

constexpr std::size_t block = 1 << 16;

}  // namespace

record_writer::record_writer(std::unique_ptr<byte_sink> sink, std::string name)
    : sink_(std::move(sink)), name_(std::move(name)) {
  buf_.reserve(block + 2 * 1024);
}

void record_writer::write(std::string_view rec) {
  while (!rec.empty()) {
    const void* found = std::memchr(rec.data(), '\n', rec.size());
    std::size_t run = found ? static_cast<const char*>(found) - rec.data() : rec.size();
    buf_.append(rec.data(), run);
    if (found) buf_.append("\r\n", 2);
    rec.remove_prefix(found ? run + 1 : run);
    if (buf_.size() >= block) flush();
  }
}

void record_writer::flush() {
  std::string error;
  if (!buf_.empty() && !sink_->write(buf_.data(), buf_.size(), &error)) {
    throw file_error(name_, error);
  }
  buf_.clear();
}

void record_writer::finish() {
  flush();
  std::string error;
  if (!sink_->commit(&error)) throw file_error(name_, error);
}

}  // namespace kvcal
