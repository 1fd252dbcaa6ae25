// The DOS steps that put a finished output in place of TEMP.TXT, on a simulation of DOS's rename
// (onto no existing name) and delete, with a stop (Ctrl-C) before each call in turn, handled as
// the break handler handles it: the older TEMP.TXT or the new one is always there whole under its
// name, and nothing else is left.
#include "dos/output_swap.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kvcal::dos {
namespace {

struct stopped {};

// Files by name; rename refuses an existing target (05h) and a missing source (02h), as DOS does.
// A stop comes before the call numbered stop_before (counted from 0) does anything.
class simulated_dos final : public swap_calls {
 public:
  std::map<std::string, std::string> files;
  int calls = 0;
  int stop_before = -1;
  std::optional<std::uint16_t> fail_new_rename;  // DOS refuses the new file's rename so

  bool rename(const char* from, const char* to, std::uint16_t* code) override {
    step();
    if (fail_new_rename && std::string(from) == "KVNEW000.TMP")
      return *code = *fail_new_rename, false;
    if (!files.count(from)) return *code = 0x02, false;
    if (files.count(to)) return *code = 0x05, false;
    files[to] = files[from];
    files.erase(from);
    return true;
  }
  bool remove(const char* path, std::uint16_t* code) override {
    step();
    if (!files.erase(path)) return *code = 0x02, false;
    return true;
  }

 private:
  void step() {
    if (calls++ == stop_before) throw stopped{};
  }
};

struct shared {
  char temporary[128] = "KVNEW000.TMP";
  char older[128] = "";
  char target[128] = "TEMP.TXT";
  swap_names names() { return {temporary, older, target, sizeof target}; }
};

// The older target's names: the first two are taken by files of the user's.
std::function<std::string()> names_from(int* next) {
  return [next] {
    static const char* const names[] = {"KVOLD001.TMP", "KVOLD002.TMP", "KVOLD003.TMP"};
    return std::string(names[(*next)++ % 3]);
  };
}

TEST(OutputSwap, AStopBeforeAnyCallLeavesOneWholeTemp) {
  for (bool older : {true, false}) {
    for (int stop = 0;; ++stop) {
      simulated_dos dos;
      dos.files = {{"KVNEW000.TMP", "new"}, {"KVOLD001.TMP", "user's"}, {"KVOLD002.TMP", "user's"}};
      if (older) dos.files["TEMP.TXT"] = "old";
      dos.stop_before = stop;
      shared s;
      int next = 0;
      std::uint16_t code = 0;
      bool finished = false;
      try {
        finished = swap_in(s.names(), older, "", names_from(&next), dos, &code);
        EXPECT_TRUE(finished) << code;
      } catch (const stopped&) {
      }
      simulated_dos handler;  // the break handler's calls, which nothing stops
      handler.files = dos.files;
      undo_swap(s.names(), handler);
      std::string where = std::string(older ? "with" : "without") + " an older TEMP.TXT, stop " +
                          std::to_string(stop);
      std::map<std::string, std::string> user = {{"KVOLD001.TMP", "user's"},
                                                 {"KVOLD002.TMP", "user's"}};
      ASSERT_EQ(handler.files.size(), user.size() + (older || handler.files.count("TEMP.TXT")))
          << where;
      for (const auto& [name, bytes] : user) EXPECT_EQ(handler.files[name], bytes) << where;
      if (finished) {
        EXPECT_EQ(handler.files["TEMP.TXT"], "new") << where << ": the new one in place";
      } else if (older) {
        EXPECT_TRUE(handler.files["TEMP.TXT"] == "old" || handler.files["TEMP.TXT"] == "new")
            << where;
      }
      if (finished) break;
    }
  }
}

// Where DOS refuses the new file's rename, the older TEMP.TXT is put back and the failure told.
TEST(OutputSwap, ARefusedRenamePutsTheOlderBack) {
  simulated_dos dos;
  dos.files = {{"KVNEW000.TMP", "new"}, {"TEMP.TXT", "old"}};
  dos.fail_new_rename = 0x1F;
  shared s;
  int next = 2;
  std::uint16_t code = 0;
  EXPECT_FALSE(swap_in(s.names(), true, "", names_from(&next), dos, &code));
  EXPECT_EQ(code, 0x1F);
  EXPECT_EQ(dos.files["TEMP.TXT"], "old");
  EXPECT_EQ(dos.files.size(), 2u) << "the new file stays for the sink to remove";
  EXPECT_EQ(s.older[0], '\0');
}

}  // namespace
}  // namespace kvcal::dos
