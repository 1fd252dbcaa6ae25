// Memory files that count, for each path opened, how often it was opened and how many bytes were
// read from it, and keep the paths in the order they were opened: what a run reads, how often and
// in which order.
#ifndef KVCAL_TESTS_SUPPORT_COUNTING_FILES_H_
#define KVCAL_TESTS_SUPPORT_COUNTING_FILES_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"

namespace kvcal {

class counting_files : public memory_file_system {
 public:
  using file_system::open;
  std::unique_ptr<byte_source> open(const std::string& dos_path, open_failure* failure) override {
    ++opens[dos_path];
    order.push_back(dos_path);
    std::unique_ptr<byte_source> in = memory_file_system::open(dos_path, failure);
    if (!in) return in;
    return std::make_unique<counted>(std::move(in), bytes_read[dos_path]);
  }
  std::map<std::string, int> opens;
  std::map<std::string, std::uint64_t> bytes_read;
  std::vector<std::string> order;

 private:
  class counted : public byte_source {
   public:
    counted(std::unique_ptr<byte_source> in, std::uint64_t& read)
        : in_(std::move(in)), read_(read) {}
    long read(char* buf, std::size_t n, std::string* error) override {
      long got = in_->read(buf, n, error);
      if (got > 0) read_ += static_cast<std::uint64_t>(got);
      return got;
    }
    bool seek_to_last(std::size_t n, std::uint64_t* at) override {
      return in_->seek_to_last(n, at);
    }

   private:
    std::unique_ptr<byte_source> in_;
    std::uint64_t& read_;
  };
};

}  // namespace kvcal

#endif  // KVCAL_TESTS_SUPPORT_COUNTING_FILES_H_
