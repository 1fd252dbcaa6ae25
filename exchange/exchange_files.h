// The two files the host and kvcal exchange, both in the current directory: the host's drawing
// (read twice, once for the month specification and once to transform it) and the finished
// drawing kvcal writes back.
#ifndef KVCAL_EXCHANGE_EXCHANGE_FILES_H_
#define KVCAL_EXCHANGE_EXCHANGE_FILES_H_

namespace kvcal {

inline constexpr const char* exchange_in = "xch_temp.txt";
inline constexpr const char* exchange_out = "temp.txt";

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_EXCHANGE_FILES_H_
