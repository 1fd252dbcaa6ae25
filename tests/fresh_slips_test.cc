// Slips typed as a new user types them, in a drawing and data files of December 1995, none of
// them a slip kvcheck had its own words for: each must be flagged on its line (or its file) with
// the nearest form that does something, found by the search (near_forms.h). The test applies the
// fix the warning gives ("write X" in place of the line, "rename the file to X"), runs kvcheck
// and kvcal again, and sees the warning gone, the reading the warning named given on the line,
// and kvcal drawing what it names. A few slips no edit within reach mends are in the table as
// such: at least 9 in 10 must be found.
#include <gtest/gtest.h>

#include "app/run.h"
#include "check/check_test_util.h"
#include "check/near_forms.h"
#include "platform/stream_console.h"
#include "tests/support/crlf.h"

namespace kvcal {
namespace {

struct fresh_slip {
  const char* name;
  const char* file;  // "xch_temp.txt", or a data file in data\ .
  std::vector<std::string> lines;
  long at;          // the line the warning is on (of the lines after the drawing's own); 0: the
                    // file kvcal reads, which warned names
  const char* how;  // the edit, in the warning's words; null: no form within reach mends it
  const char* warned = nullptr;
  // The line as written by a fix that names only the piece to write ("write !d"), which the
  // warning must hold; empty when the fix gives the whole line.
  std::string mended = {};
};

// Shift_JIS texts of the cases.
const std::string burnable = "\x94\x52\x82\xA6\x82\xE9\x82\xB2\x82\xDD";  // 燃えるごみ
const std::string recycling = "\x8E\x91\x8C\xB9\x82\xB2\x82\xDD";         // 資源ごみ
const std::string cleaning = "\x91\xE5\x91\x7C\x8F\x9C";                  // 大掃除
const std::string pay_day = "\x8B\x8B\x97\xBF\x93\xFA";                   // 給料日
const std::string english = "\x89\x70\x89\xEF\x98\x62";                   // 英会話
const std::string rent = "\x89\xC6\x92\xC0";                              // 家賃
const std::string meeting = "\x89\xEF\x8B\x63";                           // 会議
const std::string year_end = "\x91\xE5\x9A\xA4\x93\xFA";                  // 大晦日
const std::string rest = "\x8B\x78\x82\xDD";                              // 休み
const std::string party = "\x96\x59\x94\x4E\x89\xEF";                     // 忘年会
const std::string fee = "\x89\xEF\x94\xEF";                               // 会費
const std::string emperor = "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA";   // 天皇誕生日
const std::string founding = "\x91\x6E\x97\xA7\x8B\x4C\x94\x4F\x93\xFA";  // 創立記念日
const std::string closed = "\x8B\x78\x8B\xC6\x93\xFA";                    // 休業日
const std::string coming_of_age = "\x90\xAC\x90\x6C\x82\xCC\x93\xFA";     // 成人の日
const std::string unburnable = "\x94\x52\x82\xA6\x82\xC8\x82\xA2\x82\xB2\x82\xDD";  // 燃えないごみ
const std::string solstice = "\x93\x7E\x8E\x8A";                                    // 冬至
const std::string taro = "\x91\xBE\x98\x59";                                        // 太郎
const std::string christmas = "\x83\x4E\x83\x8A\x83\x58\x83\x7D\x83\x58";   // クリスマス
const std::string party_time = "\x83\x70\x81\x5B\x83\x65\x83\x42\x81\x5B";  // パーティー
const std::string month_kanji = "\x8C\x8E", day_kanji = "\x93\xFA";         // 月 日
// Full-width characters an input method types for ASCII ones.
const std::string wide_space = "\x81\x40", wide_quote = "\x81\x68";  // 　 ”
const std::string wide_dollar = "\x81\x90", wide_bang = "\x81\x49";  // ＄ ！
const std::string wide_slash = "\x81\x5E", long_vowel = "\x81\x5B";  // ／ ー
const std::string wide_one = "\x82\x50";                             // １
const std::string wide_h = "\x82\x88", left_quote = "\x81\x67";      // ｈ “
const std::string wide_colon = "\x81\x46";                           // ：
const std::string wide_backslash = "\x81\x5F", wide_d = "\x82\x84";  // ＼ ｄ
const std::string wide_dash = "\x81\x7C", wide_c = "\x82\x83";       // － ｃ
const std::string wide_three = "\x82\x52";                           // ３
const std::string wide_two = "\x82\x51", wide_four = "\x82\x53";     // ２ ４
const std::string wide_five = "\x82\x54", wide_x = "\x82\x98";       // ５ ｘ
const std::string year_kanji = "\x94\x4E", wide_plus = "\x81\x7B";   // 年 ＋
const std::string horizontal_bar = "\x81\x5C";                       // ―
const std::string visit = "\x92\xCA\x89\x40";                        // 通院
const std::string week_duty = "\x8F\x54\x94\xD4";                    // 週番

// Day numbers of a Saturday, a Sunday and a Monday, for the pens of the month specification.
const std::string day_2 = "ch 0 0 1 0 \"!2", day_3 = "ch 0 0 1 0 \"!3", day_4 = "ch 0 0 1 0 \"!4";

const fresh_slip slips[] = {
    // Rule lines of the events file.
    {"ThursdayCodeTypo", "kv_myhdy.dat", {"<THR> " + burnable}, 1, "changed to \"U\""},
    {"FridayLettersSwapped", "kv_myhdy.dat", {"<FIR> " + english}, 1, "swapped"},
    {"CountedRuleOneDash", "kv_myhdy.dat", {"<MOx>-1-" + recycling}, 1, "put in"},
    {"LastDayOneDash", "kv_myhdy.dat", {"<Lxx>-1-" + rent}, 1, "put in"},
    {"LastDayCountedFromZero", "kv_myhdy.dat", {"<Lxx>--0-" + rent}, 1, "changed to \"1\""},
    {"RuleWithoutItsBracket", "kv_myhdy.dat", {"<WEx--2-" + meeting}, 1, "put in"},
    {"RuleDayLetterL", "kv_myhdy.dat", {"<=3l> " + rent}, 1, "changed to \"1\""},
    {"RuleDayLetterS", "kv_myhdy.dat", {"<=2S> " + pay_day}, 1, "changed to \"5\""},
    {"EveryWeekWithoutItsSpace", "kv_myhdy.dat", {"<SUN>" + rest}, 1, "put in"},
    {"CodeTwoLettersAndAWeekDigit", "kv_myhdy.dat", {"<TU>--1-" + meeting}, 1, "put in"},
    // Dated lines.
    {"DayWithLetterO", "kv_myhdy.dat", {"12/3O " + cleaning}, 1, "changed to \"0\""},
    {"DayLetterOFirst", "kv_myhdy.dat", {"12/O5 " + meeting}, 1, "changed to \"0\""},
    {"DatedWithoutItsSpace", "kv_myhdy.dat", {"12/31" + year_end}, 1, "put in"},
    {"DateWithoutItsSlash", "kv_tpics.95", {"1215 " + party}, 1, "put in"},
    // File names.
    {"HolidaysFileSpelledOut", "kv_holiday.dat", {"12/08 " + rest}, 0, "rename", "kv_holdy.dat"},
    {"TopicsFileSpelledOut", "kv_topics.95", {"12/15 " + party}, 0, "rename", "kv_tpics.95"},
    {"EventsFileLettersSwapped",
     "kv_myhyd.dat",
     {"12/31 " + year_end},
     0,
     "rename",
     "kv_myhdy.dat"},
    // The drawing.
    {"RecordWithoutItsQuote", "xch_temp.txt", {"ch 140 118 2 0 hd23"}, 1, "a double quote"},
    {"LabelBeforeThePlaceholder", "xch_temp.txt", {"ch 0 0 1 0 \"Day !5"}, 1, "text of its own"},
    {"PlaceholderLetterL", "xch_temp.txt", {"ch 0 0 1 0 \"!l5"}, 1, "changed to \"1\""},
    {"DollarInAText", "xch_temp.txt", {"ch 0 0 1 0 \"" + fee + " $5"}, 1, "full-width"},
    {"PlaceholderLetterO", "xch_temp.txt", {"ch 0 0 1 0 \"!o5"}, 1, "changed to \"0\""},
    {"GridRowTwoAway", "kv_myhdy.dat", {"<WKx>--6-" + meeting}, 1, "changed to \"4\""},
    // A second set, made later the same way. Data lines: the input method's full-width space,
    // a day of one digit beside another holiday, a month in two digits, a code of every week
    // with a week digit, a code's third letter, the head's signs doubled or made spaces, a
    // bracket spaced, a third solar term, a full-width ＄, a year or 月 and 日 in the date.
    {"HolidayAfterAFullWidthSpace",
     "kv_holdy.dat",
     {"12/08" + wide_space + founding},
     1,
     "written in ASCII"},
    {"HolidayDayOfOneDigit", "kv_holdy.dat", {"12/3 " + founding}, 1, "\"0\" put in"},
    {"DecemberWrittenTwelve", "kv_holdy.dat", {"<MOx12--1-" + closed}, 1, "changed to \"c\""},
    {"EventAfterAFullWidthSpace",
     "kv_myhdy.dat",
     {"<=25>" + wide_space + pay_day},
     1,
     "written in ASCII"},
    {"EveryWeekCodeWithWeekDigit", "kv_myhdy.dat", {"<TUEx--1-" + meeting}, 1, "changed to \"x>\""},
    {"CountedRuleThreeDashes", "kv_myhdy.dat", {"<MOx>---1-" + recycling}, 1, "taken out"},
    {"CountedRuleTextAfterTwoDashes", "kv_myhdy.dat", {"<MOx>--1--" + recycling}, 1, "taken out"},
    {"WednesdayAsWEN", "kv_myhdy.dat", {"<WEN> " + unburnable}, 1, "changed to \"D\""},
    {"TuesdayAsTUS", "kv_myhdy.dat", {"<TUS> " + meeting}, 1, "changed to \"E\""},
    {"SpaceAfterTheBracket", "kv_myhdy.dat", {"< SUN> " + rest}, 1, "taken out"},
    {"SpaceBeforeTheBracket", "kv_myhdy.dat", {"<SUN > " + rest}, 1, "taken out"},
    {"ThirdSolarTerm", "kv_myhdy.dat", {"<SEx>--2-" + solstice}, 1, "changed to \"1\""},
    {"FullWidthDollarBeforeAYear",
     "kv_myhdy.dat",
     {"12/14 " + taro + " " + wide_dollar + "1960"},
     1,
     "written in ASCII"},
    {"TwoDigitYearInFront", "kv_myhdy.dat", {"95/12/24 " + party_time}, 1, "without the year"},
    {"DateWithKanji",
     "kv_myhdy.dat",
     {"12" + month_kanji + "24" + day_kanji + " " + christmas},
     1,
     "with \x8C\x8E and"},
    {"ColonAtPositionSix", "kv_myhdy.dat", {"12/15:" + party}, 1, "changed to \" \""},
    {"TopicIndented", "kv_tpics.95", {" 12/15 " + party}, 1, "taken out"},
    // The drawing: a quote of another shape, a sign for the backslash, a grid holiday without
    // its d, a space inside a cell or before the pen, the month specification's spaces and pens.
    {"SingleQuoteForTheDoubleQuote",
     "xch_temp.txt",
     {"ch 20 110 4 0 '!d30"},
     1,
     "changed to \"\"\""},
    {"FullWidthQuote",
     "xch_temp.txt",
     {"ch 20 110 4 0 " + wide_quote + "!d30"},
     1,
     "written in ASCII"},
    {"SlashForTheBackslash", "xch_temp.txt", {"ch 40 30 3 0 \"/w5"}, 1, "changed to \"\\\""},
    {"GridHolidayWithoutItsD", "xch_temp.txt", {"ch 140 118 2 0 \"h36"}, 1, "\"d\" put in"},
    {"SpaceInsideAGridCell", "xch_temp.txt", {"ch 20 110 4 0 \"!d 30"}, 1, "taken out"},
    {"SpaceBeforeThePen", "xch_temp.txt", {"cn 3", "ch 140 118 2 0 \"hd36"}, 1, "write cn3"},
    {"SevenPens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 2111113", day_2, day_3, day_4},
     1,
     "put in"},
    {"TwoSpacesBeforeThePens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12  21111113", day_2, day_3, day_4},
     1,
     "taken out"},
    {"PensSpaced",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 2 1 1 1 1 1 1 3", day_2, day_3, day_4},
     1,
     "every \" \" taken out"},
    {"NextMonthWithoutItsSlash",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$t+1 21111113", day_2, day_3, day_4},
     1,
     "changed to \"/\""},
    {"SpaceAfterTheDollar",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$ 1995/12 21111113", day_2, day_3, day_4},
     1,
     "taken out"},
    // Fixes that name the piece to write: capitals, a full-width sign or digit, the year's
    // backslash, the input method's long-vowel mark for the dashes of a counted rule.
    {"CapitalGridDay",
     "xch_temp.txt",
     {"ch 20 110 4 0 \"!D30"},
     1,
     "write !d",
     nullptr,
     "ch 20 110 4 0 \"!d30"},
    {"CapitalHolidayCell",
     "xch_temp.txt",
     {"ch 140 118 2 0 \"HD36"},
     1,
     "in lower case",
     nullptr,
     "ch 140 118 2 0 \"hd36"},
    {"CapitalYear",
     "xch_temp.txt",
     {"ch 20 10 8 0 \"\\Y"},
     1,
     "in lower case",
     nullptr,
     "ch 20 10 8 0 \"\\y"},
    {"FullWidthBang",
     "xch_temp.txt",
     {"ch 20 110 4 0 \"" + wide_bang + "d30"},
     1,
     "written in ASCII"},
    {"YearWithoutItsBackslash",
     "xch_temp.txt",
     {"ch 20 10 8 0 \"y"},
     1,
     "backslash",
     nullptr,
     "ch 20 10 8 0 \"\\y"},
    {"FullWidthSlash",
     "kv_holdy.dat",
     {"12" + wide_slash + "08 " + founding},
     1,
     "full-width signs",
     nullptr,
     "12/08 " + founding},
    {"LongVowelMarksForDashes",
     "kv_myhdy.dat",
     {"<MOx>" + long_vowel + long_vowel + "1" + long_vowel + recycling},
     1,
     "full-width signs",
     nullptr,
     "<MOx>--1-" + recycling},
    {"FullWidthWeekDigit",
     "kv_myhdy.dat",
     {"<MOx>--" + wide_one + "-" + recycling},
     1,
     "full-width digits",
     nullptr,
     "<MOx>--1-" + recycling},
    // File names: Notepad's hidden .txt, a dash for the underscore, the dot left out.
    {"HolidaysFileWithTxtAdded",
     "kv_holdy.dat.txt",
     {"12/08 " + rest},
     0,
     "rename",
     "kv_holdy.dat"},
    {"HolidaysFileWithADash", "kv-holdy.dat", {"12/08 " + rest}, 0, "rename", "kv_holdy.dat"},
    {"TopicsFileWithoutItsDot", "kv_tpics95", {"12/15 " + party}, 0, "rename", "kv_tpics.95"},
    // A third set, made once the edits above were built, of the same kinds in other places.
    {"CapitalEventCell",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"Md24"},
     1,
     "in lower case",
     nullptr,
     "ch 0 0 1 0 \"md24"},
    {"FullWidthLetterOfAPlaceholder",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"" + wide_h + "d36"},
     1,
     "written in ASCII"},
    {"LeftQuoteForTheDoubleQuote",
     "xch_temp.txt",
     {"ch 0 0 1 0 " + left_quote + "!d12"},
     1,
     "written in ASCII"},
    {"SpaceInsideATopicCell", "xch_temp.txt", {"ch 0 0 1 0 \"td 12"}, 1, "taken out"},
    {"FullWidthSpaceBeforeThePen",
     "xch_temp.txt",
     {"cn" + wide_space + "2", "ch 0 0 1 0 \"hd36"},
     1,
     "write cn2"},
    {"FullWidthSpaceBeforeThePens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12" + wide_space + "21111113", day_2, day_3, day_4},
     1,
     "written in ASCII"},
    {"SpaceAfterTheMonthsSlash",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/ 12 21111113", day_2, day_3, day_4},
     1,
     "taken out"},
    {"FullWidthColonAtPositionSix",
     "kv_myhdy.dat",
     {"12/24" + wide_colon + christmas},
     1,
     "put in"},
    {"LongVowelMarkForTwoDashes",
     "kv_myhdy.dat",
     {"<FRx>" + long_vowel + "1" + long_vowel + party},
     1,
     "written in ASCII and"},
    {"SaturdayCodeWithAnX", "kv_myhdy.dat", {"<SATx--2-" + meeting}, 1, "changed to \"x>\""},
    {"LastDayThreeDashes", "kv_myhdy.dat", {"<Lxx>---1-" + rent}, 1, "taken out"},
    {"ThursdayAsTHY", "kv_myhdy.dat", {"<THY> " + meeting}, 1, "changed to \"U\""},
    {"TopicAfterAFullWidthSpace",
     "kv_tpics.95",
     {"12/15" + wide_space + party},
     1,
     "written in ASCII"},
    {"DateWithKanjiOneDigitDay",
     "kv_myhdy.dat",
     {"12" + month_kanji + "5" + day_kanji + " " + party},
     1,
     "write 12/05"},
    {"TwoDigitYearWithDots", "kv_myhdy.dat", {"95.12.24 " + party_time}, 1, "without the year"},
    {"HolidaysFileInCapitalsWithTxt",
     "KV_HOLDY.DAT.TXT",
     {"12/08 " + rest},
     0,
     "rename",
     "kv_holdy.dat"},
    {"EventsFileExtensionSwapped", "kv_myhdy.dta", {"12/08 " + rest}, 0, "rename", "kv_myhdy.dat"},
    {"HolidayFirstOfOneDigit", "kv_holdy.dat", {"12/1 " + founding}, 1, "\"0\" put in"},
    {"CountedRuleSpaceBeforeTheDigit",
     "kv_myhdy.dat",
     {"<WEx>--3-" + unburnable, "<WEx>-- 1-" + unburnable},
     2,
     "taken out"},
    // A fourth set, made once the third was mended.
    {"FullWidthBackslash",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"" + wide_backslash + "y"},
     1,
     "write the backslash",
     nullptr,
     "ch 0 0 1 0 \"\\y"},
    {"FullWidthLetterOfAGridDay",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!" + wide_d + "24"},
     1,
     "written in ASCII"},
    {"SpaceInsideAGridDay", "xch_temp.txt", {"ch 0 0 1 0 \"!d2 4"}, 1, "taken out"},
    {"FullWidthLastPen",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 2111111" + wide_three, day_2, day_3, day_4, "ch 0 0 1 0 \"!23"},
     1,
     "written in ASCII"},
    {"DayRuleWithoutItsSpace", "kv_myhdy.dat", {"<+05>" + visit}, 1, "put in"},
    {"FullWidthDashes",
     "kv_myhdy.dat",
     {"<WKx>" + wide_dash + wide_dash + "1" + wide_dash + week_duty},
     1,
     "full-width signs",
     nullptr,
     "<WKx>--1-" + week_duty},
    {"TopicWithoutItsSpace", "kv_tpics.95", {"12/15" + party}, 1, "\" \" put in"},
    {"TopicsFileYearPadded", "kv_tpics.095", {"12/15 " + party}, 0, "rename", "kv_tpics.95"},
    {"EventsFileWithoutItsUnderscore",
     "kvmyhdy.dat",
     {"12/15 " + party},
     0,
     "rename",
     "kv_myhdy.dat"},
    {"EventDayOfOneDigit", "kv_myhdy.dat", {"12/5 " + party}, 1, "\"0\" put in"},
    {"FullWidthMonthLetter",
     "kv_holdy.dat",
     {"<MOx" + wide_c + "--1-" + closed},
     1,
     "full-width letters",
     nullptr,
     "<MOxc--1-" + closed},
    {"EveryWeekBracketDoubled", "kv_myhdy.dat", {"<SAT>>" + rest}, 1, "changed to \" \""},
    {"LastDashFullWidth",
     "kv_myhdy.dat",
     {"<FRx>--1" + long_vowel + meeting},
     1,
     "full-width signs",
     nullptr,
     "<FRx>--1-" + meeting},
    // A fifth set, made once the fourth was mended.
    {"FullWidthDigitOfACell",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!d2" + wide_four},
     1,
     "written in ASCII"},
    {"FullWidthDigitAfterW",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"\\w" + wide_one},
     1,
     "written in ASCII"},
    {"SpaceAmongThePens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 2111 1113", day_2, day_3, day_4, "ch 0 0 1 0 \"!23"},
     1,
     "taken out"},
    {"FullWidthSpaceInATopic",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"t" + wide_space + "15"},
     1,
     "written in ASCII"},
    {"QuoteDoubled", "xch_temp.txt", {"ch 0 0 1 0 \"\"!d24"}, 1, "text of its own"},
    {"FullWidthDigitOfADay",
     "kv_myhdy.dat",
     {"12/" + wide_two + "4 x"},
     1,
     "full-width digits",
     nullptr,
     "12/24 x"},
    {"FullWidthLetterOfACode",
     "kv_myhdy.dat",
     {"<WE" + wide_x + ">--1-" + unburnable},
     1,
     "full-width letters",
     nullptr,
     "<WEx>--1-" + unburnable},
    {"HorizontalBarForADash",
     "kv_myhdy.dat",
     {"<MOx>-" + horizontal_bar + "1-" + recycling},
     1,
     "full-width signs",
     nullptr,
     "<MOx>--1-" + recycling},
    {"SolarTermRuleOneDash", "kv_myhdy.dat", {"<SEx>-1-" + solstice}, 1, "\"-\" put in"},
    {"FullWidthRuleDay",
     "kv_myhdy.dat",
     {"<=" + wide_two + wide_five + "> " + pay_day},
     1,
     "full-width digits",
     nullptr,
     "<=25> " + pay_day},
    {"TopicsFileWithTxtAdded", "kv_tpics.95.txt", {"12/15 " + party}, 0, "rename", "kv_tpics.95"},
    {"SlashDoubled", "kv_myhdy.dat", {"12//24 x"}, 1, "taken out"},
    {"EventWithoutItsSpace", "kv_myhdy.dat", {"12/24x"}, 1, "put in"},
    {"RuleIndented", "kv_myhdy.dat", {" <MOx>--1-" + recycling}, 1, "taken out"},
    {"HolidayIndentedTwice", "kv_holdy.dat", {"  12/08 " + closed}, 1, "taken out"},
    {"FullWidthPen", "xch_temp.txt", {"cn" + wide_one, "ch 0 0 1 0 \"hd36"}, 1, "write cn1"},
    // A sixth set, made once the fifth was mended.
    {"SpaceInsideASmallCalendarCell", "xch_temp.txt", {"ch 0 0 1 0 \"pd 24"}, 1, "taken out"},
    {"EraYearWithItsKanji", "xch_temp.txt", {"ch 0 0 1 0 \"gy" + year_kanji}, 1, "taken out"},
    {"FullWidthLetterOfAHoliday",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"" + wide_h + "23"},
     1,
     "written in ASCII"},
    {"FullWidthDigitOfAHolidayCell",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"hd3\x82\x55"},
     1,
     "written in ASCII"},
    {"HolidayPenLeftOut",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 2111111", day_2, day_3, day_4, "ch 0 0 1 0 \"!23"},
     1,
     "put in"},
    {"SpaceAfterTheDollarOfAYear",
     "kv_myhdy.dat",
     {"12/14 " + taro + " $ 1960"},
     1,
     "changed to \"$\""},
    {"LastDayAsLAST", "kv_myhdy.dat", {"<LAST>--1-" + rent}, 1, "taken out"},
    {"HolidayWithoutItsSpace", "kv_holdy.dat", {"12/08" + closed}, 1, "\" \" put in"},
    {"EventsFileWithoutItsExtension", "kv_myhdy", {"12/15 " + party}, 0, "rename", "kv_myhdy.dat"},
    {"DigitOneForTheBang", "xch_temp.txt", {"ch 0 0 1 0 \"1d24"}, 1, "changed to \"!\""},
    {"BarForTheBang", "xch_temp.txt", {"ch 0 0 1 0 \"|d24"}, 1, "changed to \"!\""},
    {"LetterLForTheWeekDigit", "kv_myhdy.dat", {"<SEx>--l-" + solstice}, 1, "changed to \"1\""},
    {"FullWidthPlusOfNextMonth",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$t" + wide_plus + "1/21111113", day_2, day_3, day_4},
     1,
     "written in ASCII"},
    // Out of reach: a day after its text, a date in words.
    {"DayAfterItsText", "kv_myhdy.dat", {meeting + " 12/05"}, 1, nullptr},
    {"DateInWords", "kv_tpics.95", {"Dec 15 " + party}, 1, nullptr},
};

// The drawing every case runs in: December 1995, and each day's event, holiday and topic.
std::vector<std::string> drawing_lines() {
  std::vector<std::string> lines = {"ch 0 0 1 0 \"$1995/12 21111113"};
  for (int d = 1; d <= 31; ++d) {
    for (const char* p : {"m", "h", "t"}) {
      lines.push_back("ch 0 0 1 0 \"" + std::string(p) + std::to_string(d));
    }
  }
  return lines;
}

struct folder {
  std::string file;  // the case's file
  std::vector<std::string> lines;
};

memory_file_system files_of(const folder& f) {
  memory_file_system fs;
  std::vector<std::string> drawing = drawing_lines();
  if (f.file == "xch_temp.txt") {
    // Lines with a month specification of their own stand in place of the drawing's.
    for (const std::string& l : f.lines) {
      if (l.find("\"$") != std::string::npos) drawing.erase(drawing.begin());
    }
    drawing.insert(drawing.end(), f.lines.begin(), f.lines.end());
  }
  fs.add_file("xch_temp.txt", crlf(drawing));
  fs.add_directory("data");
  fs.add_file("data\\kv_holdy.95", crlf({"12/23 " + emperor}));
  if (f.file != "xch_temp.txt") fs.add_file("data\\" + f.file, crlf(f.lines));
  return fs;
}

check_outcome checked(const folder& f) {
  memory_file_system fs = files_of(f);
  std::vector<std::string> listed;
  if (f.file != "xch_temp.txt") listed.push_back(f.file);
  listed.push_back("kv_holdy.95");
  return check_on(fs, {"data"}, {1995, 12, 20}, listed);
}

std::string drawn(const folder& f) {
  memory_file_system fs = files_of(f);
  std::ostringstream said, errors;
  stream_console out(said), err(errors);
  EXPECT_EQ(run({"data"}, {1995, 12, 20}, fs, out, err), 0) << errors.str();
  const std::string* temp = fs.find("temp.txt");
  return temp ? *temp : "";
}

// The line of the case's file that its line at is.
long line_of(const fresh_slip& c) {
  bool drawing = std::string(c.file) == "xch_temp.txt";
  long before = static_cast<long>(drawing_lines().size());
  for (const std::string& l : c.lines) {
    if (l.find("\"$") != std::string::npos) --before;  // in place of the drawing's own
  }
  return c.at + (drawing && c.at > 0 ? before : 0);
}

// The warnings on the case's line (or file), each without the line shown after it.
std::vector<std::string> warnings_at(const check_outcome& o, const fresh_slip& c,
                                     const std::string& file) {
  std::string name = c.warned ? c.warned : file;
  std::string where = (name == "xch_temp.txt" ? "" : "data\\") + name;
  std::string head =
      where + (c.at > 0 ? ":" + std::to_string(line_of(c)) : std::string()) + ": warning: ";
  std::vector<std::string> found;
  for (std::string l : o.lines_with({head})) {
    if (l.rfind(head, 0) != 0) continue;
    l = l.substr(head.size());
    found.push_back(l.substr(0, l.rfind(" | ")));
  }
  return found;
}

// The last text between double quotes in s; empty when s holds fewer than two.
std::string quoted_last(const std::string& s) {
  std::size_t close = s.rfind('"');
  if (close == std::string::npos || close == 0) return "";
  std::size_t open = s.rfind('"', close - 1);
  return open == std::string::npos ? "" : s.substr(open + 1, close - open - 1);
}

// The text after the last of marker in s, up to end (or its end).
std::string after(const std::string& s, const std::string& marker, const std::string& end = "") {
  std::size_t at = s.rfind(marker);
  if (at == std::string::npos) return "";
  std::string rest = s.substr(at + marker.size());
  return end.empty() ? rest : rest.substr(0, rest.find(end));
}

class FreshSlips : public ::testing::TestWithParam<fresh_slip> {};

void PrintTo(const fresh_slip& c, std::ostream* os) {
  *os << c.name;
}

TEST_P(FreshSlips, FlaggedWithAFixThatWorks) {
  const fresh_slip& c = GetParam();
  folder slipped{c.file, c.lines};
  check_outcome before = checked(slipped);
  std::vector<std::string> warned = warnings_at(before, c, c.file);
  std::string fix;
  for (const std::string& w : warned) {
    if (w.find(": write ") != std::string::npos ||
        w.find("rename the file to ") != std::string::npos || (!c.mended.empty() && fix.empty()))
      fix = w;
  }
  if (!c.how) {
    EXPECT_EQ(fix.find(" it would "), std::string::npos) << fix;
    return;
  }
  ASSERT_FALSE(fix.empty()) << before.out;
  EXPECT_NE(fix.find(c.how), std::string::npos) << fix;
  EXPECT_EQ(before.status, 1);

  folder mended = slipped;
  std::string named;  // what the warning says the fixed form gives
  if (!c.mended.empty()) {
    // The piece the fix names is what the mended line has in place of the slipped one's bytes.
    const std::string& was = c.lines[static_cast<std::size_t>(c.at - 1)];
    std::size_t head = 0, tail = 0;
    while (head < was.size() && head < c.mended.size() && was[head] == c.mended[head]) ++head;
    while (tail < was.size() - head && tail < c.mended.size() - head &&
           was[was.size() - 1 - tail] == c.mended[c.mended.size() - 1 - tail]) {
      ++tail;
    }
    std::string piece = c.mended.substr(head, c.mended.size() - head - tail);
    EXPECT_NE(fix.find(piece), std::string::npos) << piece << " | " << fix;
    mended.lines[static_cast<std::size_t>(c.at - 1)] = c.mended;
  } else if (c.at == 0) {
    mended.file = after(fix, "rename the file to ");
  } else {
    mended.lines[static_cast<std::size_t>(c.at - 1)] = after(fix, ": write ");
    named = after(fix, "it would read as ", ": write ");
    if (named.empty()) named = after(fix, "it would be a placeholder: ", ": write ");
  }
  check_outcome again = checked(mended);
  EXPECT_TRUE(warnings_at(again, c, mended.file).empty()) << again.out;
  EXPECT_EQ(again.status, 0) << again.out;
  if (!named.empty()) {
    std::string reading = named.substr(0, named.find(" in "));  // without another month's name
    EXPECT_EQ(again.lines_with({":" + std::to_string(line_of(c)) + ": note: ", reading}).size(), 1u)
        << reading << "\n"
        << again.out;
  }
  // kvcal draws what the warning named: its text, quoted last in the reading ("event " x"",
  // "becomes "23"").
  std::string text = quoted_last(named);
  std::string mended_drawing = drawn(mended);
  EXPECT_NE(mended_drawing, drawn(slipped));
  if (c.at == 0) text = c.lines[0].substr(6);
  if (!text.empty() && named.find("in pen") == std::string::npos) {
    EXPECT_NE(mended_drawing.find(text), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreshSlips, ::testing::ValuesIn(slips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreshSlips, NineInTenFound) {
  int found = 0, all = 0;
  for (const fresh_slip& c : slips) {
    ++all;
    found += c.how != nullptr;
  }
  EXPECT_GE(found * 10, all * 9) << found << " of " << all;
}

// A drawing saved under a name within two edits of the one kvcal reads: the file to rename, and
// once renamed, the month drawn.
TEST(FreshSlips, DrawingNamedNearly) {
  for (const char* name : {"xch-temp.txt", "xch_tmp.txt", "xch_temp.txt.txt"}) {
    memory_file_system fs;
    fs.add_file(name, crlf(drawing_lines()));
    fs.add_directory("data");
    check_outcome o = check_on(fs, {"data"}, {1995, 12, 20}, {name});
    EXPECT_EQ(o.lines_with({"xch_temp.txt: warning: ", "rename the file to xch_temp.txt"}).size(),
              std::string(name) == "xch_temp.txt.txt" ? 0u : 1u)
        << name << "\n"
        << o.out;
  }
  memory_file_system fs;
  fs.add_file("xch_temp.txt", crlf(drawing_lines()));
  fs.add_directory("data");
  check_outcome renamed = check_on(fs, {"data"}, {1995, 12, 20}, {"xch_temp.txt"});
  EXPECT_EQ(renamed.status, 0) << renamed.out;
}

// Ordinary, correct data files and a drawing, as people write them: no warning at all, and the
// search says nothing where the text does what it says.
TEST(NearForms, OrdinaryFilesHaveNoWarnings) {
  memory_file_system fs;
  std::vector<std::string> drawing = drawing_lines();
  for (const char* text : {"ch 0 0 1 0 \"2F", "ch 0 0 1 0 \"12", "ch 0 0 1 0 \"TEL 03-1234",
                           "ch 0 0 1 0 \"\\y", "ch 0 0 1 0 \"!d00", "ch 0 0 1 0 \"Memo",
                           "ch 0 0 1 0 \"m", "ch 0 0 1 0 \"today", "ch 0 0 1 0 \"1/2",
                           "ch 0 0 1 0 \"A-1", "ch 0 0 1 0 \"!f208", "ch 0 0 1 0 \"!f569", "cn3"}) {
    drawing.push_back(text);
  }
  fs.add_file("xch_temp.txt", crlf(drawing));
  fs.add_directory("data");
  const std::string new_year_break = "\x94\x4E\x8E\x6E\x8B\x78\x8B\xC6";  // 年始休業
  const std::string summer_break = "\x89\xC4\x8B\x78\x82\xDD";            // 夏休み
  fs.add_file(
      "data\\kv_holdy.dat",
      crlf({"# holidays", "12/23 " + emperor, "01/02 " + new_year_break, "01/03 " + new_year_break,
            "12/28 " + summer_break, "12/29 " + summer_break, "12/30 " + summer_break}));
  fs.add_file("data\\kv_myhdy.dat",
              crlf({"<THU> " + burnable, "<MOx>--1-" + recycling, "<Lxx>--1-" + rent,
                    "<=25> " + pay_day, "<MOx>--4-" + meeting, "<SUx7--0-" + rest,
                    "12/31 " + year_end, "01/15 " + party, "06/30 " + meeting,
                    "12/05 " + fee + " " + wide_dollar + "1000", "<WEx>--1- " + unburnable}));
  fs.add_file("data\\kv_tpics.95", crlf({"12/15 " + party, "11/03 x"}));
  check_outcome o = check_on(
      fs, {"data"}, {1995, 12, 20},
      {"kv_holdy.dat", "kv_myhdy.dat", "kv_tpics.95", "kv_holdy.96", "kv_tpics.96", "kv_holdy.94"});
  EXPECT_TRUE(o.lines_with({": warning: "}).empty()) << o.out;
  EXPECT_TRUE(o.lines_with({"ends its text"}).empty()) << o.out;  // a grid's pen byte is drawn
  EXPECT_EQ(o.status, 0) << o.out;
  // The same holiday on days in a row is at most a note.
  EXPECT_EQ(o.lines_with({"days in a row of one name"}).size(), 2u) << o.out;
}

// Forms that are valid but rarely meant: a hint with both readings, and no warning.
TEST(NearForms, RarelyMeantFormsGetAHint) {
  const std::string new_year = "\x94\x4E\x8E\x6E";                       // 年始
  const std::string second_monday = "\x91\xE6\x82\x51\x8C\x8E\x97\x6A";  // 第２月曜
  struct {
    const char* name;
    const char* file;
    std::vector<std::string> lines;
    const char* words;
  } cases[] = {
      {"DateRange", "kv_myhdy.dat", {"12/29-01/03 " + new_year}, "a date range"},
      {"TextAfterAWeekday",
       "xch_temp.txt",
       {"ch 0 0 1 0 \"\\w5\x97\x6A\x93\xFA"},  // 曜日
       "\\w5 ends its text"},
      {"TwoGridDaysInOneText", "xch_temp.txt", {"ch 0 0 1 0 \"!d24!d25"}, "\"!d25\" after it"},
      {"CountedRuleTextShowsItsDigit",
       "kv_myhdy.dat",
       {"<MOx>  1 " + recycling},
       "shows the week digit 1; for the text alone write <MOx>--1-"},
      {"AnniversaryInATopic", "kv_tpics.95", {"12/23 x $1989"}, "the age is counted in"},
      {"AnniversaryInAHoliday", "kv_holdy.dat", {"12/23 x $1989"}, "the age is counted in"},
      {"OrdinalCountedFromOne",
       "kv_myhdy.dat",
       {"<MOx>--2-" + second_monday},
       "--2- is the 3rd Monday; the 2nd is --1-"},
      {"WeekdayRowAsHeader",
       "xch_temp.txt",
       {"ch 0 0 1 0 \"\\w1", "ch 0 0 1 0 \"\\w2", "ch 0 0 1 0 \"\\w3", "ch 0 0 1 0 \"\\w4",
        "ch 0 0 1 0 \"\\w5", "ch 0 0 1 0 \"\\w6", "ch 0 0 1 0 \"\\w7"},
       "begin with the 1st's (Friday this month), not Sunday"},
      {"DollarBeforeTheSpecification",
       "xch_temp.txt",
       {"ch 0 0 1 0 \"" + fee + " $5", "ch 0 0 1 0 \"$1995/12 21111113"},
       "it asks for month 0 of 1905, but line 95, the last one, decides"},
  };
  for (const auto& c : cases) {
    check_outcome o = checked({c.file, c.lines});
    EXPECT_EQ(o.lines_with({": hint: ", c.words}).size(), 1u) << c.name << "\n" << o.out;
    EXPECT_TRUE(o.lines_with({": warning: "}).empty()) << c.name << "\n" << o.out;
  }
}

// The search is bounded: a long line is edited in its head alone, within a few hundred forms.
TEST(NearForms, SearchIsBounded) {
  long tried = 0;
  std::string text(4000, 'a');
  near_search s;
  s.to = 10;
  s.bytes = "0123456789/<>- ";
  s.letters = "xSUMOTWEHFRAIKLND";
  s.letters_from = 1;
  s.letters_to = 4;
  nearest_form(
      text, s, 0, [](std::string_view) { return form_judgement{}; }, &tried);
  EXPECT_GT(tried, 100);
  EXPECT_LE(tried, 400);
}

TEST(NearForms, NameEdits) {
  struct {
    const char* a;
    const char* b;
    int edits;
  } cases[] = {
      {"kv_holdy.dat", "kv_holdy.dat", 0},   {"kv_holdy.dat", "KV_HOLDY.DAT", 0},
      {"kv_holdy.dat", "kv_holiday.dat", 2}, {"kv_myhdy.dat", "kv_myhyd.dat", 1},
      {"kv_tpics.95", "kv_topics.95", 1},    {"kv_tpics.95", "kv_holdy.95", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(name_edits(c.a, c.b, 2), c.edits) << c.a << " " << c.b;
}

}  // namespace
}  // namespace kvcal
