// Texts of the drawing that look like a placeholder but are none, so that kvcal leaves them in
// the drawing as typed: a letter in the wrong case ("\W5", "H5"), one letter too many or too few
// ("hh1", "d24" for "!d24", "w5" for "\w5"), a day number outside 1 to 31 ("!32", "h0"), a
// full-width ￥, ＄ or ！ in place of the ASCII one, a placeholder of the months before and after
// or of the filled grid that is not the whole text ("pd24 x", "py年", "!f24xy"), and a
// double-byte character whose second byte is a backslash, which hides the placeholder after the
// double quote.
#ifndef KVCAL_CHECK_PLACEHOLDER_SLIPS_H_
#define KVCAL_CHECK_PLACEHOLDER_SLIPS_H_

#include <optional>
#include <string>
#include <string_view>

#include "check/slip.h"

namespace kvcal {

// rec is a text record ("ch") that the transformer left as it is; the slip it shows, if any.
std::optional<slip> placeholder_slip(std::string_view rec);

}  // namespace kvcal

#endif  // KVCAL_CHECK_PLACEHOLDER_SLIPS_H_
