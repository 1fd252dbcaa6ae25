// Reads the almanac's table (almanac_table.h) where the program keeps it: in its data, or in the
// DOS program's far code segment, which the code reading it shares (table_read_data.cc,
// table_read_code.cc; the side is chosen by the build).
#ifndef KVCAL_ALMANAC_TABLE_READ_H_
#define KVCAL_ALMANAC_TABLE_READ_H_

#include <cstdint>

namespace kvcal::almanac {

std::uint16_t read_table(const std::uint16_t* at);
std::uint8_t read_table(const std::uint8_t* at);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_TABLE_READ_H_
