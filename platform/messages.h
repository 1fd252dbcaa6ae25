// Messages for people, in the language the user's environment or command line asks for. The texts
// live in the catalogues (po/kvcal.pot, the English, and po/ja.po, the Japanese), which the build
// turns into tables compiled into the programs (cmake/message_table.cmake): nothing is looked up
// at run time. A table's enum names its messages (core_msg:: for kvcal's, check_msg:: for
// kvcheck's); say() gives one in the language set, its placeholders filled.
//
// A message's placeholders are those of C's positional formats, %1$s to %9$s, each filled with
// the text given in that place, and %% is a percent sign: a translation puts them where its
// sentence needs them. Japanese comes in Shift_JIS (kvcheck's findings, which hold the files'
// Shift_JIS bytes, and DOS and Windows consoles of code page 932) or in UTF-8 (a POSIX console of a
// UTF-8 locale). What the host reads ("end", "miss!") and the bytes of temp.txt are no messages.
#ifndef KVCAL_PLATFORM_MESSAGES_H_
#define KVCAL_PLATFORM_MESSAGES_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace kvcal {

enum class message_language : unsigned char { english, japanese_sjis, japanese_utf8 };

// One table of messages: count texts in each language's column, each a NUL-ended run of bytes at
// its offset; a column may be absent (null), and a text empty where the catalogue has none.
struct message_table {
  unsigned short count;
  const unsigned char* bytes[3];
  const unsigned short* offsets[3];
};

// The language of every message from now on (English until set).
void set_message_language(message_language l);
message_language current_message_language();

// The text of message id in language l, or in the language set; the English where l's column or
// text is missing.
const char* message_text(const message_table& t, unsigned id, message_language l);
const char* message_text(const message_table& t, unsigned id);

// format with %1$s ... %9$s replaced by args[0] ... args[8] (nothing where args has none) and %%
// by %; every other byte as it is.
std::string format_message(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_MESSAGES_H_
