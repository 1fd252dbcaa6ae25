// POSIX side of the conversions: iconv from the Windows form of Shift_JIS (CP932, a superset of
// the standard one) where the C library has it, else from SHIFT_JIS; the locale's character set
// read once through nl_langinfo, or from the locale's name where the system lacks the locale.
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "check/text_conversion.h"
#include "platform/ui_language.h"

namespace kvcal {
namespace {

class converter {
 public:
  converter() {
    cd_ = iconv_open("UTF-8", "CP932");
    if (cd_ == reinterpret_cast<iconv_t>(-1)) cd_ = iconv_open("UTF-8", "SHIFT_JIS");
  }
  ~converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::string convert(std::string_view s) {
    std::string out;
    char buf[256];
    std::size_t i = 0;
    while (i < s.size()) {
      char* in = const_cast<char*>(s.data() + i);
      std::size_t in_left = s.size() - i;
      char* o = buf;
      std::size_t o_left = sizeof buf;
      std::size_t r = iconv(cd_, &in, &in_left, &o, &o_left);
      out.append(buf, static_cast<std::size_t>(o - buf));
      i = s.size() - in_left;
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        out += "\xEF\xBF\xBD";  // U+FFFD for the byte that is no character
        ++i;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

bool utf8_locale() {
  const char* was = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = was ? was : "C";
  // A locale the system lacks (ja_JP.UTF-8 not generated) is taken by its name.
  bool utf8 = language_of_environment().encoding == console_encoding::utf8;
  if (std::setlocale(LC_CTYPE, "")) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

}  // namespace

std::string sjis_to_utf8(std::string_view s) {
  static converter c;
  if (!c.ok()) return std::string(s);
  return c.convert(s);
}

text_converter console_converter() {
  if (utf8_locale()) return sjis_to_utf8;
  return [](std::string_view s) { return std::string(s); };
}

}  // namespace kvcal
