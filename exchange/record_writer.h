// Records written in the host's text mode: every line end (0x0A) goes out as 0x0D 0x0A and no
// other byte is changed. Output is buffered and handed to the file in large blocks; the file
// appears under its name only when finish() has written everything.
#ifndef KVCAL_EXCHANGE_RECORD_WRITER_H_
#define KVCAL_EXCHANGE_RECORD_WRITER_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kvcal {

class record_writer {
 public:
  // name is the file's name for error messages.
  record_writer(std::unique_ptr<byte_sink> sink, std::string name);

  // Writes a record byte for byte (an empty one writes nothing). Throws file_error on failure.
  void write(std::string_view rec);
  // Writes what is buffered and publishes the file. Throws file_error on failure.
  void finish();

 private:
  void flush();

  std::unique_ptr<byte_sink> sink_;
  std::string name_;
  std::string buf_;
};

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_RECORD_WRITER_H_
