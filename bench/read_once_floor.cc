// The benchmark's read-once floor: the least I/O a run of kvcal can do, timed beside kvcal in the
// same rounds. In the current directory it reads the drawing once in 64 KB reads, writes a file of
// the output's size once in whole 64 KB writes at 64 KB offsets (the drawing's bytes, again from
// its start where the output is the longer), flushes it to the disk, renames it onto its name and
// flushes the folder, as a run of kvcal does with temp.txt. The bytes it writes are not kvcal's:
// only how many, and how they reach the file system, count.
// Usage: kvcal_read_once_floor DRAWING OUTPUT-BYTES OUTPUT-NAME
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t block = 1 << 16;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "kvcal_read_once_floor: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

// Reads up to n bytes into buf as far as the file goes; the bytes read.
std::size_t read_full(int fd, char* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) fail("read");
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

void write_full(int fd, const char* buf, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, buf, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) fail("write");
    buf += w;
    n -= static_cast<std::size_t>(w);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kvcal_read_once_floor DRAWING OUTPUT-BYTES OUTPUT-NAME\n");
    return 2;
  }
  const std::string drawing = argv[1], name = argv[3];
  const unsigned long long out_bytes = std::strtoull(argv[2], nullptr, 10);
  const std::string temporary = name + ".floor-tmp";
  int in = open(drawing.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(drawing);
  int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) fail(temporary);
  // The output goes out a block at a time: the next block of the drawing, and past the drawing's
  // end (or at its last, short block) the drawing's first bytes for the rest of the block. A
  // drawing longer than the output is read to its end all the same.
  std::vector<char> buf(block), first(block, ' ');
  bool have_first = false;
  unsigned long long written = 0;
  for (bool more = true; more || written < out_bytes;) {
    std::size_t n = more ? read_full(in, buf.data(), block) : 0;
    if (n < block) more = false;
    if (!have_first && n > 0) {
      std::memcpy(first.data(), buf.data(), n);
      have_first = true;
    }
    if (written >= out_bytes) continue;
    std::memcpy(buf.data() + n, first.data(), block - n);
    std::size_t put =
        static_cast<std::size_t>(std::min<unsigned long long>(block, out_bytes - written));
    write_full(out, buf.data(), put);
    written += put;
  }
  close(in);
  if (fsync(out) != 0) fail("fsync");
  if (close(out) != 0) fail("close");
  if (rename(temporary.c_str(), name.c_str()) != 0) fail("rename");
  int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) fail("fsync .");
  close(dir);
  return 0;
}
