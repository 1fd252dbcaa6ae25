/*
 * Reduces what each platform reports, a locale name or a numeric id with a code page, to one
 * environment_language, from which the message language is then chosen. The language_of functions
 * work from their arguments alone and ask the system nothing. Japanese messages need both the
 * japanese flag and a known encoding; otherwise the choice falls back to English.
 */
#include "platform/ui_language.h"

#include "platform/ascii.h"

namespace kvcal {
namespace {

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

console_encoding encoding_of_code_page(unsigned code_page) {
  if (code_page == 932) return console_encoding::shift_jis;
  if (code_page == 65001) return console_encoding::utf8;
  return console_encoding::other;
}

}  // namespace

environment_language language_of_locale(std::string_view name) {
  environment_language e;
  // language[_territory][.codeset][@modifier]
  std::string_view lang = name.substr(0, name.find_first_of("_.@"));
  // The whole language part must match: "ja" and "JA_JP" pass, "jav" fails on length.
  e.japanese = same_letters(lang, "ja");
  std::size_t dot = name.find('.');
  // Without a codeset the encoding stays other, so plain "ja" gets English from
  // console_message_language.
  if (dot == std::string_view::npos) return e;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  for (std::string_view utf8 : {"UTF-8", "utf8"}) {
    if (same_letters(codeset, utf8)) e.encoding = console_encoding::utf8;
  }
  for (std::string_view sjis : {"SJIS", "Shift_JIS", "CP932", "PCK"}) {
    if (same_letters(codeset, sjis)) e.encoding = console_encoding::shift_jis;
  }
  return e;
}

// The mask drops the sublanguage bits: 0x0411 & 0x3FF is 0x11, Japanese.
environment_language language_of_windows(unsigned langid, unsigned code_page) {
  return {(langid & 0x3FF) == 0x11, encoding_of_code_page(code_page)};
}

// Both values must agree: country 81 with code page 437 counts as not Japanese.
environment_language language_of_dos(unsigned country, unsigned code_page) {
  bool japan = country == 81 && code_page == 932;
  return {japan, japan ? console_encoding::shift_jis : console_encoding::other};
}

message_language console_message_language(const environment_language& e) {
  if (!e.japanese) return message_language::english;
  switch (e.encoding) {
    case console_encoding::shift_jis:
      return message_language::japanese_sjis;
    case console_encoding::utf8:
      return message_language::japanese_utf8;
    case console_encoding::other:
      break;
  }
  return message_language::english;
}

// Passes true whatever e.japanese says, since the user's request overrides the environment.
message_language japanese_on_console(const environment_language& e) {
  console_encoding shown =
      e.encoding == console_encoding::other ? platform_japanese_encoding() : e.encoding;
  return console_message_language({true, shown});
}

}  // namespace kvcal
