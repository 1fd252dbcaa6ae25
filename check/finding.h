// One finding of a check: what kvcheck has to say about a file, or about one line of it, with
// the line itself. Messages and texts are bytes as the files hold them (Shift_JIS), converted
// for the screen only when written.
//
// Levels: a note explains what a line does; a hint points at a usual slip that may be intended;
// a warning is something that almost surely is not what the user meant; an error is a file that
// could not be read.
#ifndef KVCAL_CHECK_FINDING_H_
#define KVCAL_CHECK_FINDING_H_

#include <string>

namespace kvcal {

enum class level { note, hint, warning, error };

struct finding {
  level lvl = level::note;
  std::string file;     // the file as the report names it ("xch_temp.txt", "data\kv_holdy.dat")
  long line = 0;        // from 1; 0 for the file as a whole
  std::string text;     // the line itself, as read (with its line end, when it has one)
  std::string message;  // what kvcheck says about it
};

// "note", "hint", "warning", "error", in the language set.
const char* level_name(level l);

// "note", "hint", "warning", "error" in every language: the month page's classes.
const char* level_class(level l);

}  // namespace kvcal

#endif  // KVCAL_CHECK_FINDING_H_
