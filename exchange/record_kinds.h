// The records of the exchange file that kvcal acts on, told by their first two bytes: "ch" a text
// record (its placeholders are filled, and a dollar sign in it is a month specification), "cn"
// a record that sets the template's current text type, "hq" a record left out of the output.
// Every other record passes through as it is.
#ifndef KVCAL_EXCHANGE_RECORD_KINDS_H_
#define KVCAL_EXCHANGE_RECORD_KINDS_H_

#include <string_view>

namespace kvcal {

// A record's first two bytes as one number: 0 for a record shorter than two bytes.
constexpr unsigned record_kind(char first, char second) {
  return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}
inline unsigned record_kind(std::string_view rec) {
  return rec.size() >= 2 ? record_kind(rec[0], rec[1]) : 0;
}

inline constexpr unsigned text_record_kind = record_kind('c', 'h');
inline constexpr unsigned text_type_record_kind = record_kind('c', 'n');
inline constexpr unsigned dropped_record_kind = record_kind('h', 'q');

// The record is a text record ("ch"), whose placeholders are filled.
inline bool is_text_record(std::string_view rec) {
  return record_kind(rec) == text_record_kind;
}

// The record is a "cn" record, which sets the current text type.
inline bool sets_text_type(std::string_view rec) {
  return record_kind(rec) == text_type_record_kind;
}

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_RECORD_KINDS_H_
