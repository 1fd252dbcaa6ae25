/*
 * Keeps files as byte strings in a sorted map keyed by normalised paths. Lookups of DOS paths go
 * through resolve(), which falls back to a match without regard to case, while the named calls use
 * the normal form as written. A source reads straight from the map's string; a sink gathers its
 * bytes apart and touches the map only at commit. Declared folders live in a set of their own,
 * checked before the files when something is opened or created.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/dos_path.h"

namespace kvcal {
namespace {

// The path's components joined by "/", with "." and ".." taken out as the disk takes them.
std::string normal_form(const std::string& path) {
  dos_path_parts p = split_dos_path(path);
  std::vector<std::string> parts;
  for (std::string& part : p.parts) {
    if (part == ".") continue;
    // A ".." cancels the component before it, unless that is a ".." which had to be kept:
    // "a\..\..\b" becomes "../b".
    if (part == ".." && !parts.empty() && parts.back() != "..") {
      parts.pop_back();
    } else if (part != ".." || !p.from_root) {
      // A ".." with nothing left to cancel is kept in a relative path but dropped at the root, so
      // "\..\x" gives "/x".
      parts.push_back(std::move(part));
    }
  }
  std::string key = p.from_root ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) key += '/';
    key += parts[i];
  }
  return key;
}

// Borrows the string held in files_, whose address stays the same while other files are added to
// the map.
class memory_source : public byte_source {
 public:
  memory_source(const std::string* bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  long read(char* buf, std::size_t n, std::string*) override {
    if (chunk_ > 0) n = std::min(n, chunk_);
    // pos_ never passes the size, so the subtraction cannot wrap; at the end count is 0, the
    // end-of-file answer.
    std::size_t count = std::min(n, bytes_->size() - pos_);
    if (count > 0) std::memcpy(buf, bytes_->data() + pos_, count);
    pos_ += count;
    return static_cast<long>(count);
  }
  bool seek_to_last(std::size_t n, std::uint64_t* at) override {
    // Of 7 bytes, n = 3 moves to 4 and n = 10 to 0.
    pos_ = bytes_->size() - std::min(n, bytes_->size());
    *at = pos_;
    return true;
  }

 private:
  const std::string* bytes_;
  std::size_t chunk_;
  std::size_t pos_ = 0;
};

}  // namespace

// Stands outside the unnamed namespace because the friend declaration in memory_file_system names
// kvcal::memory_sink; a class in the unnamed namespace would be another type, without access to
// files_ and write_limit_.
class memory_sink : public byte_sink {
 public:
  memory_sink(memory_file_system* fs, std::string key) : fs_(fs), key_(std::move(key)) {}
  bool write(const char* buf, std::size_t n, std::string* error) override {
    // With a limit of 10 and 8 bytes held, a write of 3 is refused whole, since 3 > 2. Comparing n
    // with the room left avoids a sum that could overflow.
    if (n > fs_->write_limit_ - std::min(fs_->write_limit_, bytes_.size())) {
      *error = "No space left on device";
      return false;
    }
    bytes_.append(buf, n);
    return true;
  }
  bool commit(std::string*) override {
    fs_->files_[key_] = std::move(bytes_);
    return true;
  }

 private:
  memory_file_system* fs_;
  std::string key_;
  std::string bytes_;
};

void memory_file_system::add_file(const std::string& dos_path, std::string bytes) {
  files_[normal_form(dos_path)] = std::move(bytes);
}

void memory_file_system::add_directory(const std::string& dos_path) {
  directories_.insert(normal_form(dos_path));
}

void memory_file_system::add_unreadable(const std::string& dos_path, std::string reason) {
  // Makes an empty file where none stands, because resolve() searches the keys of files_: without
  // the entry, open() would report the file as absent instead of giving the reason.
  files_[normal_form(dos_path)];
  unreadable_[normal_form(dos_path)] = std::move(reason);
}

std::set<std::string> memory_file_system::file_keys() const {
  std::set<std::string> keys;
  for (const auto& [key, bytes] : files_) keys.insert(key);
  return keys;
}

std::string memory_file_system::resolve(const std::string& dos_path,
                                        const std::set<std::string>& keys) const {
  std::string key = normal_form(dos_path);
  // An exact key, file or folder, comes before any match that ignores case.
  if (keys.count(key) || directories_.count(key)) return key;
  for (const std::string& k : keys) {  // ordered, so the first match is the bytewise smallest
    if (equal_ignoring_ascii_case(k, key)) return k;
  }
  // Folders come after all files here: for "AB", a file "ab" is chosen over a folder "Ab", though
  // "Ab" sorts first.
  for (const std::string& k : directories_) {
    if (equal_ignoring_ascii_case(k, key)) return k;
  }
  return key;
}

const std::string* memory_file_system::find(const std::string& dos_path) const {
  auto it = files_.find(resolve(dos_path, file_keys()));
  return it == files_.end() ? nullptr : &it->second;
}

// A directory is one declared, or one that files lie in.
path_entry memory_file_system::look_up(const std::string& dos_path) const {
  std::set<std::string> keys = file_keys();
  for (const std::string& k : file_keys()) {
    // Adds each folder a file lies in: "/DATA/sub/x" gives "/DATA" and "/DATA/sub". The search
    // starts at 1 to pass over the root's slash.
    for (std::size_t slash = k.find('/', 1); slash != std::string::npos;
         slash = k.find('/', slash + 1)) {
      keys.insert(k.substr(0, slash));
    }
  }
  std::string key = resolve(dos_path, keys);
  path_entry e;
  // A key found in keys but not in files_ can only be a folder added by the loop above.
  bool directory = directories_.count(key) || (keys.count(key) && !files_.count(key));
  if (files_.count(key) && !directories_.count(key)) {
    e.kind = path_entry::file;
  } else if (directory) {
    e.kind = path_entry::directory;
  } else {
    return e;
  }
  // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole key is the name.
  e.name = key.substr(key.rfind('/') + 1);
  return e;
}

std::unique_ptr<byte_source> memory_file_system::open(const std::string& dos_path,
                                                      open_failure* failure) {
  std::string key = resolve(dos_path, file_keys());
  if (directories_.count(key)) {
    *failure = {"Is a directory", true};
    return nullptr;
  }
  auto it = files_.find(key);
  if (it == files_.end()) {
    *failure = {"No such file or directory", true};
    return nullptr;
  }
  if (auto unreadable = unreadable_.find(key); unreadable != unreadable_.end()) {
    *failure = {unreadable->second, false};
    return nullptr;
  }
  return std::make_unique<memory_source>(&it->second, read_chunk_);
}

std::unique_ptr<byte_sink> memory_file_system::create(const std::string& dos_path,
                                                      std::string* error) {
  // Resolving first makes an output replace a file stored in another case, under the stored
  // spelling, instead of adding a second one.
  std::string key = resolve(dos_path, file_keys());
  if (directories_.count(key)) {
    *error = "Is a directory";
    return nullptr;
  }
  return std::make_unique<memory_sink>(this, key);
}

std::unique_ptr<byte_sink> memory_file_system::create_named(const std::string& path,
                                                            create_failure* failure) {
  std::string key = normal_form(path);
  // Tested on the path as given, because the normal form loses a trailing separator: "out\" would
  // become the plain file name "out".
  bool folder = path.empty() || path.back() == '/' || ends_in_backslash(path);
  if (folder || directories_.count(key)) {
    *failure = {folder ? "names a folder, not a file" : "Is a directory", true};
    return nullptr;
  }
  return std::make_unique<memory_sink>(this, key);
}

bool memory_file_system::same_name(const std::string& a, const std::string& b) const {
  std::set<std::string> keys = file_keys();
  // Paths that reach no file come back from resolve() in their own spelling, so "new.txt" and
  // "NEW.TXT" still need the comparison that ignores case.
  return equal_ignoring_ascii_case(resolve(a, keys), resolve(b, keys));
}

std::optional<file_identity> memory_file_system::identity(const std::string& dos_path) const {
  std::string key = resolve(dos_path, file_keys());
  if (!files_.count(key) || directories_.count(key)) return std::nullopt;
  return file_identity{0, std::hash<std::string>{}(key)};
}

named_entry memory_file_system::look_up_named(const std::string& path) const {
  std::string key = normal_form(path);
  named_entry e;
  if (files_.count(key) && !directories_.count(key)) {
    e.reaches = file_identity{0, std::hash<std::string>{}(key)};
  }
  return e;
}

std::unique_ptr<byte_source> memory_file_system::open_named(const std::string& path,
                                                            open_failure* failure) {
  auto it = files_.find(normal_form(path));
  if (it == files_.end() || directories_.count(it->first)) {
    *failure = {"No such file or directory", true};
    return nullptr;
  }
  return std::make_unique<memory_source>(&it->second, read_chunk_);
}

}  // namespace kvcal
