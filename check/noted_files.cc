/*
 * Wraps each source that open returns so that reads pass through unchanged while their leading
 * bytes gather in a map entry for the path, still there once the source is gone.
 */
#include "check/noted_files.h"

#include <algorithm>

namespace kvcal {
namespace {

// A file read through to the one underneath, its first bytes copied into first.
class noting_source : public byte_source {
 public:
  noting_source(std::unique_ptr<byte_source> in, std::string& first, std::size_t kept)
      : in_(std::move(in)), first_(first), kept_(kept) {}
  long read(char* buf, std::size_t n, std::string* error) override {
    long got = in_->read(buf, n, error);
    // With kept_ at 4, two reads of 3 bytes add 3, then 1.
    if (got > 0 && first_.size() < kept_) {
      first_.append(buf, std::min(static_cast<std::size_t>(got), kept_ - first_.size()));
    }
    return got;
  }
  bool seek_to_last(std::size_t n, std::uint64_t* at) override { return in_->seek_to_last(n, at); }

 private:
  std::unique_ptr<byte_source> in_;
  // Refers into the map of noted_files, which must outlive this source; map entries stay put as
  // other paths are added.
  std::string& first_;
  std::size_t kept_;
};

}  // namespace

std::unique_ptr<byte_source> noted_files::open(const std::string& dos_path, open_failure* failure) {
  std::unique_ptr<byte_source> in = under_.open(dos_path, failure);
  // A failed open leaves the bytes of an earlier opening in place.
  if (!in) return in;
  std::string& first = first_[dos_path];
  first.clear();
  return std::make_unique<noting_source>(std::move(in), first, kept_);
}

std::string_view noted_files::first_bytes(const std::string& dos_path) const {
  auto it = first_.find(dos_path);
  return it == first_.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace kvcal
