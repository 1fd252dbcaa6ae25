// How a month specification is written, against the layout kvcal reads it by (read_spec):
// "$YYYY/MM PPPPPPPP" (four-digit year, two-digit month, eight pens), "$t/PPPPPPPP" (this month)
// and "$t+N/PPPPPPPP" or "$t-N/PPPPPPPP" (N months on or back). kvcal reads its fields at fixed
// positions whatever stands between them, so a one-digit month or a missing space shifts the
// fields silently; each such slip is one message here, in words of what to write instead.
#ifndef KVCAL_CHECK_MONTH_SPEC_FORM_H_
#define KVCAL_CHECK_MONTH_SPEC_FORM_H_

#include <string>
#include <string_view>
#include <vector>

#include "exchange/month_spec.h"

namespace kvcal {

// The layout a month specification read as r is to follow: "$YYYY/MM PPPPPPPP" for a dated one.
std::string_view spec_layout_wanted(const month_spec_reading& r);

// spec starts at the dollar sign and runs to the end of the record; r is its reading. Empty when
// it matches its layout.
std::vector<std::string> spec_form_slips(std::string_view spec, const month_spec_reading& r);

}  // namespace kvcal

#endif  // KVCAL_CHECK_MONTH_SPEC_FORM_H_
