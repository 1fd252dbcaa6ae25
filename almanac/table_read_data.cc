/*
 * Plain loads through the pointer, for a table in ordinary data.
 */
#include "almanac/table_read.h"

namespace kvcal::almanac {

std::uint16_t read_table(const std::uint16_t* at) {
  return *at;
}

std::uint8_t read_table(const std::uint8_t* at) {
  return *at;
}

}  // namespace kvcal::almanac
