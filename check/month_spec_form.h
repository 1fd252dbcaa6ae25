// How a month specification is written, against the forms that say what they mean:
// "$YYYY/MM PPPPPPPP" (four-digit year, two-digit month, eight pens), "$t/PPPPPPPP" (this month)
// and "$t+N/PPPPPPPP" or "$t-N/PPPPPPPP" (N months on or back). kvcal reads its fields at fixed
// positions whatever stands between them, so a one-digit month or a missing space shifts the
// fields silently; each such slip is one message here.
#ifndef KVCAL_CHECK_MONTH_SPEC_FORM_H_
#define KVCAL_CHECK_MONTH_SPEC_FORM_H_

#include <string>
#include <string_view>
#include <vector>

namespace kvcal {

// spec starts at the dollar sign and runs to the end of the record. Empty for a well-formed one.
std::vector<std::string> spec_form_slips(std::string_view spec);

}  // namespace kvcal

#endif  // KVCAL_CHECK_MONTH_SPEC_FORM_H_
