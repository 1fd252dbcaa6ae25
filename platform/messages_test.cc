/*
 * Checks the filling of placeholders and the choice of language from what a POSIX locale, Windows
 * or DOS reports. Both tests run a table of named cases, and the name is printed with a failed
 * check. The second test then follows a few environments on to the message language, where the
 * Japanese flag and the console's encoding are put together.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include "platform/ui_language.h"

namespace kvcal {
namespace {

// "turned round" also shows that multi-byte text passes through unchanged. The last row holds near
// misses, a bare "%s", a "d" for the "s", a place 0 and a lone "%" at the end, which must all come
// out as written.
TEST(Messages, PlaceholdersAreFilledByPosition) {
  struct {
    const char* name;
    const char* format;
    std::initializer_list<std::string_view> args;
    const char* want;
  } cases[] = {
      {"in order", "line %1$s of %2$s", {"3", "a.txt"}, "line 3 of a.txt"},
      {"turned round", "%2$s の %1$s 行目", {"3", "a.txt"}, "a.txt の 3 行目"},
      {"twice", "%1$s and %1$s", {"x"}, "x and x"},
      {"a percent sign", "100%% of %1$s", {"it"}, "100% of it"},
      {"an argument holding a placeholder", "<%1$s>", {"%2$s"}, "<%2$s>"},
      {"no such argument", "[%2$s]", {"a"}, "[]"},
      {"not a placeholder", "%s %1$d %0$s %", {"a"}, "%s %1$d %0$s %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_message(c.format, c.args), c.want) << c.name;
  }
}

TEST(Messages, TheEnvironmentsLanguage) {
  using e = console_encoding;
  // Each row stores a result already computed, so the loop needs no knowledge of which function
  // made it.
  struct {
    const char* name;
    environment_language got;
    bool japanese;
    console_encoding encoding;
  } cases[] = {
      {"ja_JP.UTF-8", language_of_locale("ja_JP.UTF-8"), true, e::utf8},
      {"ja_JP.utf8", language_of_locale("ja_JP.utf8"), true, e::utf8},
      {"ja_JP.SJIS", language_of_locale("ja_JP.SJIS"), true, e::shift_jis},
      {"ja_JP.PCK", language_of_locale("ja_JP.PCK"), true, e::shift_jis},
      {"ja_JP.eucJP", language_of_locale("ja_JP.eucJP"), true, e::other},
      {"ja", language_of_locale("ja"), true, e::other},
      {"ja_JP.UTF-8@modifier", language_of_locale("ja_JP.UTF-8@mod"), true, e::utf8},
      {"C", language_of_locale("C"), false, e::other},
      {"C.UTF-8", language_of_locale("C.UTF-8"), false, e::utf8},
      {"en_US.UTF-8", language_of_locale("en_US.UTF-8"), false, e::utf8},
      {"jam (no ja)", language_of_locale("jam_JM"), false, e::other},
      {"Windows, Japanese, 932", language_of_windows(0x0411, 932), true, e::shift_jis},
      {"Windows, Japanese, 65001", language_of_windows(0x0411, 65001), true, e::utf8},
      {"Windows, Japanese, 437", language_of_windows(0x0411, 437), true, e::other},
      {"Windows, English US, 932", language_of_windows(0x0409, 932), false, e::shift_jis},
      {"DOS, country 81, 932", language_of_dos(81, 932), true, e::shift_jis},
      {"DOS, country 81, 437", language_of_dos(81, 437), false, e::other},
      {"DOS, country 1, 932", language_of_dos(1, 932), false, e::other},
  };
  // The two fields are checked apart because they vary apart: "C.UTF-8" is UTF-8 without being
  // Japanese, and "ja_JP.eucJP" is Japanese with an encoding of neither kind. Code page 437 leaves
  // Windows Japanese but not DOS with country 81.
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.japanese, c.japanese) << c.name;
    EXPECT_EQ(c.got.encoding, c.encoding) << c.name;
  }
  // A console that shows neither Shift_JIS nor UTF-8 keeps the messages English.
  EXPECT_EQ(console_message_language(language_of_locale("ja_JP.eucJP")), message_language::english);
  EXPECT_EQ(console_message_language(language_of_locale("ja_JP.UTF-8")),
            message_language::japanese_utf8);
  EXPECT_EQ(console_message_language(language_of_dos(81, 932)), message_language::japanese_sjis);
  // A UTF-8 console alone does not bring Japanese; the locale must ask for it too.
  EXPECT_EQ(console_message_language(language_of_locale("en_US.UTF-8")), message_language::english);
}

}  // namespace
}  // namespace kvcal
