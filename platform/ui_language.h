// The language the user's environment asks for, as each platform has it: on POSIX the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; on Windows the user's UI language; on
// MS-DOS the country DOS reports (81, Japan) with code page 932. Japanese for a Japanese
// environment, English otherwise; with it, what the console shows Japanese in.
#ifndef KVCAL_PLATFORM_UI_LANGUAGE_H_
#define KVCAL_PLATFORM_UI_LANGUAGE_H_

#include <string_view>

#include "platform/messages.h"

namespace kvcal {

enum class console_encoding : unsigned char { other, shift_jis, utf8 };

struct environment_language {
  bool japanese = false;
  console_encoding encoding = console_encoding::other;
};

// The environment of this process.
environment_language language_of_environment();

// A POSIX locale name: "ja_JP.UTF-8" is Japanese in UTF-8, "ja_JP.SJIS" (or .sjis, .CP932,
// .Shift_JIS) in Shift_JIS, "ja" or "ja_JP.eucJP" Japanese in another encoding; "C", "POSIX",
// "en_US.UTF-8" are not Japanese.
environment_language language_of_locale(std::string_view name);

// A Windows language id (LANGID; its low ten bits the primary language, 0x11 Japanese) with the
// console's output code page.
environment_language language_of_windows(unsigned langid, unsigned code_page);

// DOS's country code and active code page.
environment_language language_of_dos(unsigned country, unsigned code_page);

// What a program that writes to the console itself shows its messages in: Japanese where the
// environment is Japanese and the console shows Shift_JIS or UTF-8, English otherwise.
message_language console_message_language(const environment_language& e);

// Japanese asked for outright (--lang ja): in the encoding the console shows, or where the
// environment does not say, in the platform's own (Shift_JIS on DOS, UTF-8 elsewhere).
message_language japanese_on_console(const environment_language& e);
console_encoding platform_japanese_encoding();

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_UI_LANGUAGE_H_
