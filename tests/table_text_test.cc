// The text form of the character table, in memory: what `parse_table_text`
// builds and refuses, what `dump_table_text` writes, the round trip.
#include "core/table_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/hex.h"
#include "core/region.h"
#include "zireltbl/messages.h"

namespace zirel {

namespace {

// Views the string's own buffer as bytes without copying, so the pointer is good only while the
// string lives and is not changed.
const uint8_t* bytes_of(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Passes no file name, so the whole-text messages that would name a file are not tested through
// this helper; AFileThatIsNoTextIsNamed calls parse_table_text itself with a name.
TableTextResult parse(const std::string& text, TextEncoding encoding = TextEncoding::AUTO) {
  return parse_table_text(bytes_of(text), text.size(), encoding);
}

// Hands over the full length, even beyond 512 bytes, so DumpOfShortAndLongFiles can check how
// dump_table_text treats short and overlong files.
std::string dump(const std::string& table) {
  return dump_table_text(bytes_of(table), table.size());
}

// A cell's text: the record's bytes up to its first zero byte.
std::string cell_text(const uint8_t* table, unsigned code) {
  // `table` must hold at least 2 * code + 2 bytes; every caller passes a 512-byte table and a code
  // below 256.
  std::string text;
  // At most two bytes, and a zero first byte ends the cell even when the second is not zero:
  // record 00 41 reads as "", the same way dump writes no line for it.
  for (size_t i = 0; i < 2 && table[2 * code + i] != 0; ++i) {
    text += static_cast<char>(table[2 * code + i]);
  }
  return text;
}

// A problem in zireltbl's English words.
std::string words(const TableTextProblem& p) { return say_table_problem(UiLanguage::ENGLISH, p); }

// Joins every problem as "line: error: words" or "line: warning: words", one per line, and is used
// only as the message of a failing check.
std::string problems_of(const TableTextResult& r) {
  std::string s;
  for (const TableTextProblem& p : r.problems) {
    s += std::to_string(p.line) + (p.is_error ? ": error: " : ": warning: ") + words(p) + "\n";
  }
  return s;
}

// Binary mode keeps CR LF and every other byte as stored. A file that cannot be opened gives an
// empty string, and the checks that follow then fail.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// --- Building ------------------------------------------------------------

struct Expected {
  // 0 for a problem about the whole text rather than one line, as with the "read as Shift_JIS"
  // note.
  size_t line;
  // False for a warning, which does not make ok() false.
  bool is_error;
  const char* part;  // a piece of the message that names the fault
};

// One input text and everything parse_table_text must give back for it.
struct BuildCase {
  // Becomes the gtest test name, so it holds only letters and digits.
  const char* name;
  // Raw bytes; std::string with an explicit length lets a case hold zero bytes.
  std::string text;
  TextEncoding encoding;
  // Every code not listed here must come back as an empty cell, 00 00.
  std::map<unsigned, std::string> cells;  // the cells that are not empty
  // In the exact order parse_table_text reports them; each `part` need only appear somewhere in
  // the English words.
  std::vector<Expected> problems;
};

// Short names so each case row stays readable.
const TextEncoding AUTO = TextEncoding::AUTO;
const TextEncoding UTF8 = TextEncoding::UTF8;
const TextEncoding SJIS = TextEncoding::SHIFT_JIS;

const std::vector<BuildCase>& build_cases() {
  // Static so ValuesIn always sees the same vector. As a worked example, "41=A" gives record 41
  // 00, and "42=あ" in UTF-8 (E3 81 82) is stored in Shift_JIS as 82 A0. Texts of three or more
  // bytes, keys that are not two hex digits, and characters without a code page 932 form are
  // refused. The table-file entries $, /, !, @ and * are refused or skipped with a note.
  static const std::vector<BuildCase> cases = {
      {"OneCodeOfEachKind",
       u8"41=A\n42=あ\n43=ｱｲ\n44=AB\n45=　\n",
       AUTO,
       {{0x41, "A"}, {0x42, "\x82\xA0"}, {0x43, "\xB1\xB2"}, {0x44, "AB"}, {0x45, "\x81\x40"}},
       {}},
      {"KeysInEitherCaseAnyOrder",
       "ff=z\n0a=y\nA0=x\n",
       AUTO,
       {{0xFF, "z"}, {0x0A, "y"}, {0xA0, "x"}},
       {}},
      {"BlanksAndEqualSignsBelongToTheText",
       "20= \n3D==\n41=a=\n42= b\n43=  \n",
       AUTO,
       {{0x20, " "}, {0x3D, "="}, {0x41, "a="}, {0x42, " b"}, {0x43, "  "}},
       {}},
      {"EmptyTextGivesAnEmptyCell", "41=\n42=B", AUTO, {{0x42, "B"}}, {}},
      {"BlankLinesAreSkipped", "\n   \n\t\n41=A\n\n\n", AUTO, {{0x41, "A"}}, {}},
      {"CrLfLineEnds",
       "41=A\r\n42=\xE3\x81\x82\r\n\r\n43=\r\n",
       AUTO,
       {{0x41, "A"}, {0x42, "\x82\xA0"}},
       {}},
      {"ByteOrderMark",
       "\xEF\xBB\xBF"
       "41=\xE3\x81\x82\n",
       AUTO,
       {{0x41, "\x82\xA0"}},
       {}},
      {"ByteOrderMarkWithUtf8Forced",
       "\xEF\xBB\xBF"
       "41=A\n",
       UTF8,
       {{0x41, "A"}},
       {}},
      {"ByteOrderMarkWithShiftJisForced",
       "\xEF\xBB\xBF"
       "41=A\n",
       SJIS,
       {{0x41, "A"}},
       {{1, true, "byte-order mark"}}},
      {"Utf16IsNamed",
       std::string("\xFF\xFE"
                   "4\0"
                   "1\0=\0A\0\n\0",
                   12),
       AUTO,
       {},
       {{1, true,
         "the text is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8"}}},
      {"Utf16BigEndianIsNamed",
       std::string("\xFE\xFF\0"
                   "4\0"
                   "1\0=\0A\0\n",
                   12),
       UTF8,
       {},
       {{1, true, "the text is UTF-16"}}},
      {"WindowsChoicesForLookAlikes",
       u8"41=～\n42=－\n43=∥\n44=￢\n45=〜\n46=−\n47=‖\n48=¬\n",
       AUTO,
       {{0x41, "\x81\x60"},
        {0x42, "\x81\x7C"},
        {0x43, "\x81\x61"},
        {0x44, "\x81\xCA"},
        {0x45, "\x81\x60"},
        {0x46, "\x81\x7C"},
        {0x47, "\x81\x61"},
        {0x48, "\x81\xCA"}},
       {}},
      {"WindowsChoicesAmongRepeatedCodes",
       u8"41=≒\n42=∵\n43=Ⅰ\n44=ⅰ\n45=纊\n46=㈱\n47=￤\n",
       AUTO,
       {{0x41, "\x81\xE0"},
        {0x42, "\x81\xE6"},
        {0x43, "\x87\x54"},
        {0x44, "\xFA\x40"},
        {0x45, "\xFA\x5C"},
        {0x46, "\x87\x8A"},
        {0x47, "\xFA\x55"}},
       {}},
      {"ShiftJisTextFoundByItself",
       "41=\x82\xA0\n42=\xB1\n43=A\n",
       AUTO,
       {{0x41, "\x82\xA0"}, {0x42, "\xB1"}, {0x43, "A"}},
       {{0, false, "not valid UTF-8 (first on line 1), so read as Shift_JIS"}}},
      {"ShiftJisForcedKeepsTheBytesGiven",
       "41=\x82\xA0\n42=\xED\x40\n43=\x87\x90\n",
       SJIS,
       {{0x41, "\x82\xA0"}, {0x42, "\xED\x40"}, {0x43, "\x87\x90"}},
       {}},
      {"ShiftJisBytesThatAreNoCharacter",
       "41=\x85\x40\n42=\x80\n43=A\x82\n44=\xA0\n",
       SJIS,
       {},
       {{1, true, "bytes 85 40 of the text are no Shift_JIS character"},
        {2, true, "byte 80 of the text is no Shift_JIS character"},
        {3, true, "byte 82 at the end of the text is the first half"},
        {4, true, "byte A0 of the text is no Shift_JIS character"}}},
      {"Utf8ForcedRefusesOtherBytes",
       "41=A\n42=\x82\xA0\n43=\xE3\x81\n",
       UTF8,
       {{0x41, "A"}},
       {{2, true, "not valid UTF-8 (byte 82 at column 4)"},
        {3, true, "not valid UTF-8 (byte E3 at column 4)"}}},
      {"EscapedCells",
       "0A:0A\n0b:8140\n80:81\n81:41E0\n",
       AUTO,
       {{0x0A, "\x0A"}, {0x0B, "\x81\x40"}, {0x80, "\x81"}, {0x81, "\x41\xE0"}},
       {}},
      {"BadEscapedCells",
       "41:4\n42:0041\n43:zz\n44:414243\n45:\n46:41 \n47:4100\n",
       AUTO,
       {},
       {{1, true, "escaped cell of code 41 is not XX:HH or XX:HHHH"},
        {2, true, "escaped cell of code 42"},
        {3, true, "escaped cell of code 43"},
        {4, true, "escaped cell of code 44"},
        {5, true, "escaped cell of code 45"},
        {6, true, "escaped cell of code 46"},
        {7, true, "escaped cell of code 47"}}},
      {"EntriesOfTheTableFileFormatItCannotHold",
       "$F0=<end>\n/FF=[END]\n!F8=Kanji,1\n@Main\n*FE\n*zz\n",
       AUTO,
       {},
       {{1, true, "a control-code entry ($XX=...) of the table-file format"},
        {2, false, "an end-token entry (/XX=...) of the table-file format, on line 2, skipped"},
        {3, false, "a table-switch entry (!XX=...), on line 3, skipped"},
        {4, false, "a table-name line (@...), line 4, skipped"},
        {5, true,
         "this line makes code FE the line break (*FE); in this game's messages the "
         "line break is CD"},
        {6, true, "a line-break entry (*XX=...)"}}},
      {"OtherDumpersTablesAreReadWithOneNotePerKind",
       "@Main\n*CD\n/FF=[END]\n41=A\n*cd=\n/FE\n!F8=Kanji,1\n@Kanji\n/FD=[end]\n42=B\n",
       AUTO,
       {{0x41, "A"}, {0x42, "B"}},
       {{1, false, "table-name lines (@...), lines 1 and 8, skipped: this game has one table"},
        {3, false,
         "end-token entries (/XX=...) of the table-file format, on lines 3, 6 and 9, "
         "skipped"},
        {7, false, "a table-switch entry (!XX=...), on line 7, skipped"}}},
      {"KeysOfOtherLengths",
       "8140=x\n0A0B0C=y\n1=z\nABC=w\n",
       AUTO,
       {},
       {{1, true, "the key 8140 is a code of 2 bytes; this table holds one-byte codes only"},
        {2, true, "the key 0A0B0C is a code of 3 bytes"},
        {3, true, "the key 1 has 1 hex digit; write the code as two hex digits"},
        {4, true, "the key ABC has 3 hex digits"}}},
      {"LinesThatAreNoEntry",
       "41 =A\n 41=A\nG1=A\n41A\n=A\n;comment\n41\n",
       AUTO,
       {},
       {{1, true, "not an entry: write XX=text"},
        {2, true, "not an entry"},
        {3, true, "not an entry"},
        {4, true, "not an entry"},
        {5, true, "not an entry"},
        {6, true, "not an entry"},
        {7, true, "not an entry"}}},
      {"CodeListedTwice",
       "41=A\n42=B\n0a=C\n41=A\n0A=D\n41:41\n42=B\n",
       AUTO,
       {{0x41, "A"}, {0x42, "B"}, {0x0A, "C"}},
       {{4, false,
         "codes listed again with the same text, each kept once: 41 (lines 1, 4 "
         "and 6), 42 (lines 2 and 7)"},
        {5, true,
         "code 0A is listed twice (first on line 3) with different texts, \"C\" there "
         "and \"D\" here; keep one of the two lines"}}},
      {"CodeListedTwiceAfterARefusedText",
       "41=ABC\n41=A\n42:41\n42=B\n",
       AUTO,
       {{0x42, "A"}},
       {{1, true, "the text of code 41 takes 3 bytes"},
        {2, true, "code 41 is listed twice (first on line 1); keep one"},
        {4, true,
         "code 42 is listed twice (first on line 3) with different texts, 42:41 there "
         "and \"B\" here"}}},
      {"TextOverTwoBytes",
       u8"41=ABC\n42=あい\n43=Aあ\n44=ｱｲｳ\n45=あいう\n",
       AUTO,
       {},
       {{1, true, "the text of code 41 takes 3 bytes in Shift_JIS, and a cell holds two at most"},
        {2, true, "code 42 takes 4 bytes"},
        {3, true, "code 43 takes 3 bytes"},
        {4, true, "code 44 takes 3 bytes"},
        {5, true, "code 45 takes 6 bytes"}}},
      {"CharactersWithoutShiftJisForm",
       u8"41=é\n42=😀\n43=\u00A5\n44=\u0080\n45=한\n",
       AUTO,
       {},
       {{1, true, "the character U+00E9 (é) has no Shift_JIS form (code page 932)"},
        {2, true, "the character U+1F600 (😀) has no Shift_JIS form"},
        {3, true, "the character U+00A5 (¥) has no Shift_JIS form"},
        {4, true, "the character U+0080 has no Shift_JIS form"},
        {5, true, "the character U+D55C (한) has no Shift_JIS form"}}},
      {"ZeroByteAndCarriageReturnInsideAText",
       std::string("41=A\0\n42=A\rB\n43=\r\r\n", 19),
       AUTO,
       {},
       {{1, true, "a zero byte (NUL) in the text"},
        {2, true, "a carriage return (CR) inside the line"},
        {3, true, "a carriage return (CR) inside the line"}}},
      {"CodesNeverLookedUpAreWarnedAbout",
       "7F=A\ncd=B\n7E=C\nCD=D\n",
       AUTO,
       {{0x7F, "A"}, {0xCD, "B"}, {0x7E, "C"}},
       {{1, false, "code 7F is never looked up"},
        {2, false, "code CD is never looked up"},
        {4, false, "code CD is never looked up"},
        {4, true, "code CD is listed twice (first on line 2)"}}},
      {"EveryErrorOfTheFileIsReported",
       u8"41=A\nxx\n42=B\n43=あいう\n\n43=Q\n44=é\n",
       AUTO,
       {{0x41, "A"}, {0x42, "B"}},
       {{2, true, "not an entry"},
        {4, true, "takes 6 bytes"},
        {6, true, "listed twice (first on line 4)"},
        {7, true, "U+00E9"}}},
  };
  // A reference to the static vector, which outlives the test suite.
  return cases;
}

// gtest finds this by argument-dependent lookup and prints a failing parameter by its name instead
// of dumping its bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

// An empty fixture; both case lists below run through the single TEST_P.
class BuildTest : public ::testing::TestWithParam<BuildCase> {};

// Checks all 256 cells, then the problems one by one in order, then ok() and error_count against
// the expected problems.
TEST_P(BuildTest, CellsAndProblems) {
  const BuildCase& c = GetParam();
  const TableTextResult r = parse(c.text, c.encoding);
  // Every code, not only those listed, so a stray byte written into an empty cell fails too.
  for (unsigned code = 0; code < 256; ++code) {
    const auto want = c.cells.find(code);
    EXPECT_EQ(cell_text(r.table, code), want == c.cells.end() ? "" : want->second)
        << "code " << code;
    // The second byte must be zero unless the text fills both bytes: "A" must give 41 00 and never
    // 41 with leftover data after it.
    EXPECT_EQ(r.table[2 * code + 1] == 0 ? 0 : 1,
              want != c.cells.end() && want->second.size() == 2 ? 1 : 0)
        << "a one-byte or empty record is zero after its text, code " << code;
  }
  // ASSERT rather than EXPECT, because the loop below indexes both lists with the same i.
  ASSERT_EQ(r.problems.size(), c.problems.size()) << problems_of(r);
  bool any_error = false;
  for (size_t i = 0; i < c.problems.size(); ++i) {
    EXPECT_EQ(r.problems[i].line, c.problems[i].line) << problems_of(r);
    EXPECT_EQ(r.problems[i].is_error, c.problems[i].is_error) << problems_of(r);
    // A substring match, so a case may name only the part of a long message that tells the fault.
    EXPECT_NE(words(r.problems[i]).find(c.problems[i].part), std::string::npos)
        << "want \"" << c.problems[i].part << "\" in:\n"
        << problems_of(r);
    any_error = any_error || c.problems[i].is_error;
  }
  // Warnings alone keep ok() true. For example, CodesNeverLookedUpAreWarnedAbout has two warnings
  // and one error, so there ok() must be false.
  EXPECT_EQ(r.ok(), !any_error);
  size_t errors = 0;
  for (const TableTextProblem& p : r.problems) errors += p.is_error ? 1 : 0;
  // Equality holds here because no case reaches ten errors of one kind. Past that limit,
  // error_count also counts lines that are not listed, as AtMostTenErrorsOfAKindAreListed shows.
  EXPECT_EQ(r.error_count, errors) << "every error is listed here";
}

// The lambda makes each case's name its test name, as in
// TableText/BuildTest.CellsAndProblems/CrLfLineEnds.
INSTANTIATE_TEST_SUITE_P(TableText, BuildTest, ::testing::ValuesIn(build_cases()),
                         [](const ::testing::TestParamInfo<BuildCase>& info) {
                           return std::string(info.param.name);
                         });

// Tables as translators write them: comments, the line-break cell, and
// the mistakes real tables hold (tokens, blanks, invisible characters).
const std::vector<BuildCase>& translator_cases() {
  // Lines starting with # (after blanks) are comments and still count as lines. "XX=\n" writes
  // byte 0A only when \n is the whole text. Dumper tokens such as <...>, [...] and {...} are
  // refused, while "<>" and "[]" are kept. Blanks that push a text over two bytes are named in the
  // message.
  static const std::vector<BuildCase> cases = {
      {"CommentsAreSkipped",
       "# Zirel\n#42=B\n  # indented\n\t#\n41=A\n#\n",
       AUTO,
       {{0x41, "A"}},
       {}},
      {"CommentsCountAsLines",
       "# one\n\n41=ABC\n",
       AUTO,
       {},
       {{3, true, "the text of code 41 takes 3 bytes"}}},
      {"CommentsInShiftJis",
       "# \x83\x65\x81\x5B\x83\x75\x83\x8B\n41=\x82\xA0\n",
       SJIS,
       {{0x41, "\x82\xA0"}},
       {}},
      {"LineBreakEntryOfTheTableFileFormat",
       "*FE\n",
       AUTO,
       {},
       {{1, true,
         "this line makes code FE the line break (*FE); in this game's messages the "
         "line break is CD, which needs no entry: write *CD or leave the line out"}}},
      {"LineBreakEntryThatIsNoCode",
       "*\n",
       AUTO,
       {},
       {{1, true,
         "this is a line-break entry (*XX=...) of the table-file format; this table "
         "holds one-byte character codes only, each as XX=text (a cell that writes a "
         "line break is XX=\\n)"}}},
      {"OtherCommentMarksAreNamed",
       ";comment\n// comment\n",
       AUTO,
       {},
       {{1, true,
         "not an entry: write XX=text (the code as two hex digits, then =, then the "
         "text); a comment line begins with #"},
        {2, true, "a comment line begins with #"}}},
      {"LineBreakCell",
       "00=\\n\r\n01=\\\n02=\\\\\n03=\\N\n04=n\n",
       AUTO,
       {{0x00, "\n"}, {0x01, "\\"}, {0x02, "\\\\"}, {0x03, "\\N"}, {0x04, "n"}},
       {}},
      {"LineBreakCellInShiftJis",
       "00=\\n\n01=\x82\xA0\n",
       SJIS,
       {{0x00, "\n"}, {0x01, "\x82\xA0"}},
       {}},
      {"LineBreakCellIsTheWholeText",
       "00=\\nA\n01= \\n\n02=\\n \n",
       AUTO,
       {},
       {{1, true, "the text of code 00 takes 3 bytes"},
        {2, true, "the text of code 01 takes 3 bytes"},
        {3, true, "the text of code 02 takes 3 bytes"}}},
      {"LineBreakCellListedTwice",
       "0A=\\n\n0A=\\n\nCD=\\n\n0A=A\n",
       AUTO,
       {{0x0A, "\n"}, {0xCD, "\n"}},
       {{2, false, "a code listed again with the same text, kept once: 0A (lines 1 and 2)"},
        {3, false, "code CD is never looked up"},
        {4, true,
         "code 0A is listed twice (first on line 1) with different texts, \"\\n\" there "
         "and \"A\" here"}}},
      {"BackslashNEscaped", "41:5C6E\n42:5c6e\n", AUTO, {{0x41, "\\n"}, {0x42, "\\n"}}, {}},
      {"DumperTokens",
       "F0=<character>\nF1=[END]\nF2={wait}\nF3=<>\nF4=[]\nF5=<\xE3\x81\x82>\nF6=<a\nF7=a>\n"
       "F8=<end]\n",
       AUTO,
       {{0xF3, "<>"}, {0xF4, "[]"}, {0xF6, "<a"}, {0xF7, "a>"}},
       {{1, true,
         "the text of code F0, <character>, looks like a dumper's token for a control "
         "code, not a character: leave the line out"},
        {2, true, "code F1, [END], looks like a dumper's token"},
        {3, true, "code F2, {wait}, looks like a dumper's token"},
        {6, true, "code F5, <\xE3\x81\x82>, looks like a dumper's token"},
        {9, true, "the text of code F8 takes 5 bytes"}}},
      {"DumperTokenInShiftJis",
       "F0=<\x82\xA0>\n",
       SJIS,
       {},
       {{1, true, "code F0, <\xE3\x81\x82>, looks like a dumper's token"}}},
      {"DumperTokenWithAnInvisibleCharacter",
       "F0=<\xE2\x80\x8B"
       "end>\n",
       AUTO,
       {},
       {{1, true, "code F0, <U+200Bend>, looks like a dumper's token"}}},
      {"BlanksThatMakeATextTooLong",
       u8"00=あ \n01=ab \n02= ab\n03=あ　\n04=\tあ\n05=  \n06= あい\n07=あ  \n08= a \n09=   \n",
       AUTO,
       {{0x05, "  "}},
       {{1, true,
         "the text of code 00 takes 3 bytes in Shift_JIS, and a cell holds two at "
         "most: it ends with a blank (U+0020); leave the blank out"},
        {2, true,
         "code 01 takes 3 bytes in Shift_JIS, and a cell holds two at most: it ends "
         "with a blank (U+0020)"},
        {3, true,
         "code 02 takes 3 bytes in Shift_JIS, and a cell holds two at most: it "
         "begins with a blank (U+0020), a blank after =; leave the blank out"},
        {4, true, "it ends with a full-width blank (U+3000)"},
        {5, true, "it begins with a tab (U+0009), a blank after ="},
        {7, true,
         "code 06 takes 5 bytes in Shift_JIS, and a cell holds two at most: one "
         "full-width character"},
        {8, true, "it ends with a blank (U+0020); leave the blanks out"},
        {9, true,
         "it begins with a blank (U+0020), a blank after =, and ends with a blank "
         "(U+0020); leave the blanks out"},
        {10, true,
         "code 09 takes 3 bytes in Shift_JIS, and a cell holds two at most: it "
         "begins with a blank (U+0020)"}}},
      {"BlanksAroundTheEqualSign",
       u8"00 =あ\n01 = い\n 02=う\n03\t=x\n04 :41\n05 =\n",
       AUTO,
       {},
       {{1, true,
         u8"not an entry: write XX=text with nothing between the code and =, here "
         u8"00=あ (this line has a blank before =)"},
        {2, true, u8"here 01=い (this line has a blank before =)"},
        {3, true,
         "not an entry: write XX=text from the start of the line (this line begins "
         "with a blank, before the code)"},
        {4, true, "here 03=x (this line has a blank before =)"},
        {5, true, "nothing between the code and : (this line has a blank before :)"},
        {6, true, "nothing between the code and = (this line has a blank before =)"}}},
      {"InvisibleCharactersAreShownByTheirNumber",
       "00=\xE2\x80\xA8\n01=\xEF\xBB\xBF"
       "A\n02=\xE2\x80\x8B\n03=\xE3\x81\x8B\xE3\x82\x99\n"
       "04=\xC2\xA0\n05=\xC2\x85\n",
       AUTO,
       {},
       {{1, true,
         "the character U+2028 has no Shift_JIS form (code page 932), and it cannot "
         "be seen: leave it out"},
        {2, true,
         "the character U+FEFF has no Shift_JIS form (code page 932), and it cannot "
         "be seen: a byte-order mark inside the text"},
        {3, true, "the character U+200B has no Shift_JIS form"},
        {4, true,
         "the character U+3099 has no Shift_JIS form (code page 932), and it cannot "
         "be seen: a combining sound mark"},
        {5, true, "the character U+00A0 has no Shift_JIS form"},
        {6, true, "the character U+0085 has no Shift_JIS form"}}},
      {"YenSignAndOverline",
       u8"5C=¥\n7E=‾\n41=￥\n42=￣\n",
       AUTO,
       {{0x41, "\x81\x8F"}, {0x42, "\x81\x50"}},
       {{1, true,
         u8"the character U+00A5 (¥) has no Shift_JIS form (code page 932): the byte "
         u8"5C, which Japanese fonts show as ¥, is written \\ (as in 5C=\\)"},
        {2, true, u8"the byte 7E, which Japanese fonts may show as ‾, is written ~"}}},
      {"LookAlikesAreRefused",
       u8"41=é\n42=«\n43=»\n44=–\n45=…\n",
       AUTO,
       {{0x45, "\x81\x63"}},
       {{1, true, "U+00E9"}, {2, true, "U+00AB"}, {3, true, "U+00BB"}, {4, true, "U+2013"}}},
      {"AcceptedForTablesTypedElsewhere",
       u8"41=〜\n42=−\n43=‖\n44=¢\n45=£\n46=¬\n",
       AUTO,
       {{0x41, "\x81\x60"},
        {0x42, "\x81\x7C"},
        {0x43, "\x81\x61"},
        {0x44, "\x81\x91"},
        {0x45, "\x81\x92"},
        {0x46, "\x81\xCA"}},
       {}},
      {"OneZeroByteIsALineProblem",
       std::string("41=A\n42=B\0\n", 11),
       AUTO,
       {{0x41, "A"}},
       {{2, true, "a zero byte (NUL) in the text"}}},
  };
  // Like build_cases, a reference to a static vector.
  return cases;
}

// A second instantiation of the same TEST_P, so these cases run under the TranslatorTables prefix
// with the same checks.
INSTANTIATE_TEST_SUITE_P(TranslatorTables, BuildTest, ::testing::ValuesIn(translator_cases()),
                         [](const ::testing::TestParamInfo<BuildCase>& info) {
                           return std::string(info.param.name);
                         });

// No message holds a character that cannot be seen: such characters are
// shown by their number, and a line separator or a control code would
// break the message's line.
TEST(TableTextTest, MessagesHoldNoInvisibleCharacter) {
  // Seven lines holding characters that cannot be seen, a line separator, an escape byte (1B),
  // token brackets and a blank before =.
  const std::string text =
      "00=\xE2\x80\xA8\n01=<\xE2\x80\xA9x>\n02 = \xE2\x80\x8B\xE2\x80\x8B\n"
      "03=<\xC2\xA0\xC2\xA0>\n04=\xEE\x80\x80\xEF\xA3\xBF\n05=\x1B\n06=<\x1B\x1B>\n";
  const TableTextResult r = parse(text);
  ASSERT_EQ(r.problems.size(), 6u) << problems_of(r);  // 05 holds ESC, a one-byte text
  // Every message is one line of visible text. None may quote these characters raw, nor a line
  // feed or tab.
  for (const TableTextProblem& p : r.problems) {
    for (const char* hidden : {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\x8B", "\xC2\xA0",
                               "\xEF\xA3\xBF", "\x1B", "\n", "\t"}) {
      EXPECT_EQ(words(p).find(hidden), std::string::npos) << p.line << ": " << words(p);
    }
  }
  // Inside the quoted token, U+2029 is written as its number, run straight into the x that follows
  // it.
  EXPECT_NE(words(r.problems[1]).find("<U+2029x>"), std::string::npos) << problems_of(r);
  EXPECT_NE(words(r.problems[2]).find("(this line has a blank before =)"), std::string::npos)
      << problems_of(r);
  EXPECT_NE(words(r.problems[3]).find("<U+00A0U+00A0>"), std::string::npos) << problems_of(r);
  EXPECT_NE(words(r.problems[5]).find("<U+001BU+001B>"), std::string::npos) << problems_of(r);
}

// --- Many errors of one kind ---------------------------------------------

// `count` lines of a kind of error, from line `first` on.
std::string lines_of(const char* format, unsigned from, unsigned count) {
  // Writes `count` lines, formatting from, from + 1, and so on into `format`: lines_of("%04X=x\n",
  // 0x8140, 2) gives "8140=x\n8141=x\n".
  std::string text;
  // Each formatted line is far below 64 bytes. snprintf would cut a longer one rather than overrun
  // the buffer.
  char line[64];
  for (unsigned i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, format, from + i);
    text += line;
  }
  return text;
}

struct ManyCase {
  const char* name;
  std::string text;
  // error_count expected, listed or not.
  size_t errors;                 // found in all
  std::vector<Expected> listed;  // every problem listed, in order
};

// Beyond ten errors of one kind, the rest share one summary problem at the line of the eleventh,
// giving the count, the span of lines, and a guess at what kind of table the text is.
TEST(TableTextTest, AtMostTenErrorsOfAKindAreListed) {
  const std::string key_10 = "the key 8140 is a code of 2 bytes";
  const std::vector<ManyCase> cases = {
      {"ten are all listed", lines_of("%04X=x\n", 0x8140, 10), 10,
       std::vector<Expected>(10, {0, true, "is a code of 2 bytes"})},
      {"the eleventh is counted", lines_of("%04X=x\n", 0x8140, 11), 11, {}},
      {"6000 two-byte keys", "# two-byte table\n" + lines_of("%04X=x\n", 0x8140, 6000), 6000, {}},
      {"keys of three digits",
       lines_of("%03X=x\n", 0x100, 12) + lines_of("%04X=x\n", 0x8140, 3),
       15,
       {}},
      {"two kinds and another error between",
       lines_of("%02X=<tok>\n", 0x10, 12) + "41=A\n41=B\n" + lines_of("%02X=abc\n", 0x50, 11),
       24,
       {}},
  };
  // The problems each case lists: (line, part of the message).
  const std::vector<std::vector<std::pair<size_t, std::string>>> wanted = {
      {},
      {{10, "the key 8149 is a code of 2 bytes"},
       {11,
        "1 more line has this problem (a key that is not two hex digits); they are not "
        "listed. This is a table of two-byte codes: this game's table holds one-byte "
        "codes 00 to FF."}},
      {{11, "the key 8149 is a code of 2 bytes"},
       {12,
        "5990 more lines have this problem (a key that is not two hex digits), from this "
        "line to line 6001; they are not listed. This is a table of two-byte codes: this "
        "game's table holds one-byte codes 00 to FF."}},
      {{10, "the key 109 has 3 hex digits"},
       {11,
        "5 more lines have this problem (a key that is not two hex digits), from this "
        "line to line 15; they are not listed. Its keys are not one-byte codes: this "
        "game's table holds one-byte codes 00 to FF."}},
      {{10, "the text of code 19, <tok>, looks like a dumper's token"},
       {11,
        "2 more lines have this problem (a dumper's token), from this line to line 12; "
        "they are not listed. This is a dumper's table with tokens for control codes: "
        "leave those lines out."},
       {14, "code 41 is listed twice (first on line 13)"},
       {15, "the text of code 50 takes 3 bytes"},
       {24, "the text of code 59 takes 3 bytes"},
       {25,
        "1 more line has this problem (a text over two bytes); they are not listed. Its "
        "texts are longer than a cell: this looks like a table of words or syllables"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const ManyCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const TableTextResult r = parse(c.text);
    // Every case has errors, so no case may come back ok.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error_count, c.errors);
    // Of each kind 10, then the count: never more than 11 of a kind.
    EXPECT_LE(r.problems.size(), 11u * (1 + (i == 4 ? 2 : 0)) + 1) << problems_of(r);
    // Lines must not go down; a summary sits at the line of the first error it does not list,
    // which comes after the ten listed.
    size_t last = 0;
    for (const TableTextProblem& p : r.problems) {
      EXPECT_TRUE(p.is_error);
      EXPECT_GE(p.line, last) << "in line order";
      EXPECT_FALSE(words(p).empty());
      last = p.line;
    }
    // Each wanted pair must match some problem on exactly that line, wherever it falls in the
    // list.
    for (const auto& want : wanted[i]) {
      bool found = false;
      for (const TableTextProblem& p : r.problems) {
        found = found || (p.line == want.first && words(p).find(want.second) != std::string::npos);
      }
      EXPECT_TRUE(found) << want.first << ": " << want.second << "\n" << problems_of(r);
    }
  }
  // Exact counts. Ten errors give no summary, eleven or 6000 give ten plus one, and case 4 gives
  // two groups of eleven around the lone duplicate.
  EXPECT_EQ(parse(cases[0].text).problems.size(), 10u);
  EXPECT_EQ(parse(cases[1].text).problems.size(), 11u);
  EXPECT_EQ(parse(cases[2].text).problems.size(), 11u);
  EXPECT_EQ(parse(cases[4].text).problems.size(), 11u + 1 + 11u);
}

// --- Files that are no text table ----------------------------------------

struct NotTextCase {
  // Names the case in SCOPED_TRACE.
  const char* name;
  std::string bytes;
  // With no name, the suggested command uses TABLE.tbl.
  const char* file_name;  // nullptr: none given
  // Not read by the test; the `messages` vector holds the full text expected for each case.
  const char* message;    // the one problem, for the whole text
};

// `times` copies of `piece` back to back; zero times gives "".
std::string repeated(const std::string& piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(TableTextTest, AFileThatIsNoTextIsNamed) {
  // ZIREL_DEMO_DIR comes from the build as a string literal, joined to the file name at compile
  // time.
  const std::string demo = read_file(ZIREL_DEMO_DIR "/zirel.tbl");
  // The message is this prefix, then the file name as a shell argument, then `make`.
  const std::string table_file =
      "this is a table file (the 512 bytes n64zirelcnv reads), not a text table: to see it as "
      "text, run zireltbl dump ";
  const std::string make =
      "; to make a table, name the text table first (zireltbl build "
      "TEXT_TABLE OUT.tbl)";
  // Built so that "one-byte cells only" is 256 × "A\0" = 512 bytes and "every cell full" is 512
  // bytes with no zero byte at all. The ROM image is 4064 bytes holding zero bytes, and the UTF-16
  // cases are 20 bytes with no byte-order mark.
  const std::vector<NotTextCase> cases = {
      {"the demo table", demo, "zirel.tbl", nullptr},
      {"no name given", demo, nullptr, nullptr},
      {"a name with a blank", demo, "my table.tbl", nullptr},
      {"a name that begins with -", demo, "-t.tbl", nullptr},
      {"one-byte cells only", repeated(std::string("A\0", 2), 256), "a.tbl", nullptr},
      {"every cell full", repeated("\x82\xA0", 256), "full.tbl", nullptr},
      {"a ROM image", std::string(64, '\x80') + std::string(4000, '\0'), "game.z64", nullptr},
      {"UTF-16 without byte-order mark",
       std::string("4\0"
                   "1\0=\0A\0\n\0"
                   "4\0"
                   "2\0=\0B\0\n\0",
                   20),
       "t.txt", nullptr},
      {"UTF-16 big-endian without byte-order mark",
       std::string("\0"
                   "4\0"
                   "1\0=\0A\0\n\0"
                   "4\0"
                   "2\0=\0B\0\n",
                   20),
       "t.txt", nullptr},
  };
  // In the same order as `cases`. A name with a blank is quoted, one that begins with - is written
  // after "--", and no name gives TABLE.tbl.
  const std::vector<std::string> messages = {
      table_file + "zirel.tbl" + make,
      table_file + "TABLE.tbl" + make,
      table_file + "\"my table.tbl\"" + make,
      table_file + "-- -t.tbl" + make,
      table_file + "a.tbl" + make,
      table_file + "full.tbl" + make,
      "this is a binary file (it holds zero bytes), not a text table of XX=text lines: if it "
      "is a table file, run zireltbl dump game.z64 to see it as text",
      "the text is UTF-16 (it has a zero byte at every other offset); save it as UTF-8",
      "the text is UTF-16 (it has a zero byte at every other offset); save it as UTF-8",
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const NotTextCase& c = cases[i];
    SCOPED_TRACE(c.name);
    // The same message for all three encodings: recognizing a file that is no text table does not
    // depend on the chosen encoding.
    for (TextEncoding encoding : {AUTO, UTF8, SJIS}) {
      const TableTextResult r =
          parse_table_text(bytes_of(c.bytes), c.bytes.size(), encoding, c.file_name);
      ASSERT_EQ(r.problems.size(), 1u) << problems_of(r);
      EXPECT_EQ(r.problems[0].line, 0u);
      EXPECT_TRUE(r.problems[0].is_error);
      EXPECT_EQ(words(r.problems[0]), messages[i]);
      EXPECT_EQ(r.error_count, 1u);
      // ASSERT stops at the first nonzero byte instead of failing 512 times.
      for (uint8_t b : r.table) ASSERT_EQ(b, 0);
    }
  }
  // A text table of 512 bytes is read as text.
  std::string text = lines_of("%02X=A\n", 0, 102);
  // 512 - 510 - 1 = 1 '#' plus "\n" gives a comment line "#\n", bringing the text to exactly 512
  // bytes.
  text += std::string(512 - text.size() - 1, '#') + "\n";
  ASSERT_EQ(text.size(), 512u);
  // The size of a table file alone does not make a text be taken for one.
  EXPECT_TRUE(parse(text).ok()) << problems_of(parse(text));
}

TEST(TableTextTest, AnEmptyTextGivesAnEmptyTable) {
  // Zero bytes of input is a valid, empty text: no problem, and all 512 bytes stay zero.
  const TableTextResult r = parse("");
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.problems.empty());
  for (uint8_t b : r.table) EXPECT_EQ(b, 0);
}

TEST(TableTextTest, AllCodesListed) {
  std::string text;
  char line[16];
  for (unsigned code = 0; code < 256; ++code) {
    // The letters run A..Z and then start again at A, for example 1A=A and FF=V. Each line fits in
    // the 16-byte buffer.
    std::snprintf(line, sizeof line, "%02X=%c\n", code, 'A' + code % 26);
    text += line;
  }
  const TableTextResult r = parse(text);
  // 7F and CD are never looked up, so each gives a warning. Warnings keep ok() true, and those
  // cells are still written.
  EXPECT_EQ(r.problems.size(), 2u) << problems_of(r);  // 7F and CD
  EXPECT_TRUE(r.ok());
  for (unsigned code = 0; code < 256; ++code) {
    EXPECT_EQ(cell_text(r.table, code), std::string(1, static_cast<char>('A' + code % 26)));
  }
}

// --- Dumping -------------------------------------------------------------

struct DumpCase {
  // Copied into record 41 only. A string literal ends at its first zero byte, but both bytes are
  // read by index, so "\0A" still supplies 00 and 41.
  const char* record;  // two bytes
  // Text is written as XX=text, and bytes that would not read back as given are written as XX:HEX.
  const char* line;    // the line for code 41, without its line end; "" for none
};

// A record is written as text only when reading that line would give the same bytes back. Control
// bytes, lone or unpaired lead bytes, bytes no character has, and NEC codes for which Windows
// picks another form are written in hex. Backslash-n is also written in hex, because as text it
// would read as byte 0A.
TEST(TableTextTest, DumpWritesTextOrTheEscapedForm) {
  const std::vector<DumpCase> cases = {
      {"A\0", "41=A"},
      {"AB", "41=AB"},
      {" \0", "41= "},
      {"=\0", "41=="},
      {":\0", "41=:"},
      {"\\~", "41=\\~"},
      {"\x82\xA0", u8"41=あ"},
      {"\xB1\xB2", u8"41=ｱｲ"},
      {"\x81\x60", u8"41=～"},
      {"\x81\xCA", u8"41=￢"},
      {"\xFA\x40", u8"41=ⅰ"},
      {"\xF0\x40", "41=\xEE\x80\x80"},  // user-defined area: U+E000
      {"\0A", ""},                      // empty: the second byte is ignored
      {"\0\0", ""},
      {"\x0A\0", "41=\\n"},  // the line-break cell, as table files write it
      {"\\n", "41:5C6E"},    // a backslash and n: escaped, not the line break
      {"\\\0", "41=\\"},
      {"\x0A\x0A", "41:0A0A"},  // control bytes
      {"A\x0A", "41:410A"},
      {"\x0D\x0A", "41:0D0A"},
      {"\x7F\0", "41:7F"},
      {"A\x09", "41:4109"},
      {"\x81\0", "41:81"},   // a lone lead byte
      {"A\x82", "41:4182"},  // a lead byte without its second half
      {"\x80\0", "41:80"},   // bytes no character has
      {"\xA0\0", "41:A0"},
      {"\xFD\xFE", "41:FDFE"},
      {"\x85\x40", "41:8540"},
      {"\x82\x20", "41:8220"},
      {"\x87\x90", "41:8790"},  // ≒ in the NEC row: Windows writes it 81E0
      {"\xED\x40", "41:ED40"},  // 纊, NEC-selected: Windows writes it FA5C
      {"\xEE\xF9", "41:EEF9"},  // ￢, NEC-selected: Windows writes it 81CA
  };
  for (const DumpCase& c : cases) {
    // All other records are empty, so the dump holds at most the line for code 41.
    std::string table(512, '\0');
    // 2 * 0x41 = 0x82: record 41 is bytes 82 and 83.
    table[0x82] = c.record[0];
    table[0x83] = c.record[1];
    // An empty `line` means the dump writes nothing at all, not even a line end.
    const std::string want = *c.line ? std::string(c.line) + "\n" : "";
    // Prints both record bytes in hex, masked to 0..FF so that a negative char does not show as a
    // long number.
    EXPECT_EQ(dump(table), want) << "record " << std::hex << (c.record[0] & 0xFF) << " "
                                 << (c.record[1] & 0xFF);
  }
}

TEST(TableTextTest, DumpOfShortAndLongFiles) {
  EXPECT_EQ(dump(""), "");
  // Three bytes give records 00 (A B) and 01, which has only its first byte, 82. It is dumped like
  // a lone lead byte, so the missing second byte is taken as zero.
  EXPECT_EQ(dump("AB\x82"), "00=AB\n01:82\n");  // read as the extractor reads it
  // 600 bytes: 512 zeros followed by 88 'x'. An empty dump shows the bytes past 512 are not read.
  std::string table(600, 'x');
  table.replace(0, 512, 512, '\0');
  EXPECT_EQ(dump(table), "");  // bytes from 512 on are ignored
}

// --- Round trip ----------------------------------------------------------

// build(dump(T)) gives T's cell texts, and T itself when its records are
// zero after their texts.
void expect_round_trip(const std::string& table) {
  // Dumps `table`, reads the dump back as UTF-8 and compares cell texts, requiring the parse to be
  // ok (warnings allowed). The table is then compared whole when it can be rebuilt exactly, and
  // finally the AUTO reading is checked against the UTF-8 one.
  const std::string text = dump(table);
  // UTF-8 is forced, since dump_table_text writes UTF-8; the AUTO check at the end covers
  // detection.
  const TableTextResult r = parse(text, TextEncoding::UTF8);
  ASSERT_TRUE(r.ok()) << problems_of(r) << text;
  bool zero_after_texts = true;
  for (unsigned code = 0; code < 256; ++code) {
    const std::string want = cell_text(bytes_of(table), code);
    ASSERT_EQ(cell_text(r.table, code), want) << "code " << code << "\n" << text;
    // A text shorter than two bytes followed by a nonzero byte, like 00 41 or 41 0A, cannot come
    // back exactly, because parse writes zero after a short text.
    if (want.size() < 2 && table[2 * code + 1] != 0) zero_after_texts = false;
  }
  if (zero_after_texts) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.table), 512), table);
  }
  // Text it wrote is read the same whatever encoding is asked for.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(parse(text).table), 512),
            std::string(reinterpret_cast<const char*>(r.table), 512));
}

// 3000 tables from a fixed seed, so a failing table can be made again. One round in three holds
// only random bytes, and the others mix random records, empty records and codes from the code page
// 932 pairs.
TEST(TableTextTest, RoundTripOnRandomTables) {
  std::mt19937 random(20261211);
  size_t count;
  const Cp932Pair* codes = cp932_decode_pairs(&count);
  for (int round = 0; round < 3000; ++round) {
    std::string table(512, '\0');
    for (size_t k = 0; k < 256; ++k) {
      // Kinds 0 and 1 are any bytes, 2 is empty, and 3-5 are a mapped code.
      const unsigned kind = round % 3 == 0 ? 0 : random() % 6;
      uint16_t code = 0;
      switch (kind) {
        case 0:
        case 1:  // any bytes at all
          table[2 * k] = static_cast<char>(random());
          table[2 * k + 1] = static_cast<char>(random());
          continue;
        case 2:
          break;  // empty
        default:
          code = codes[random() % count].from;
          break;
      }
      // A code above FF fills both bytes, high byte first.
      if (code > 0xFF) {
        table[2 * k] = static_cast<char>(code >> 8);
        table[2 * k + 1] = static_cast<char>(code & 0xFF);
      } else {
        table[2 * k] = static_cast<char>(code);
        // Code 0 is left as 00 00. Otherwise half of the one-byte codes get a second code from the
        // first 190 pairs in their second byte.
        if (random() % 2 == 0 && code != 0) {  // then a second one-byte code
          const uint16_t second = codes[random() % 190].from;
          table[2 * k + 1] = static_cast<char>(second);
        }
      }
    }
    expect_round_trip(table);
    // An ASSERT failure inside expect_round_trip only leaves that helper. This check ends the test
    // there rather than running 3000 more rounds.
    if (HasFatalFailure()) return;
  }
}

// Every pair from cp932_decode_pairs is dumped and read back, 256 records per table. Then every
// byte from 01 to FF is tested alone with a zero second byte.
TEST(TableTextTest, RoundTripOfEveryMappedCodeAndEveryByte) {
  size_t count;
  const Cp932Pair* codes = cp932_decode_pairs(&count);
  std::string table(512, '\0');
  size_t k = 0;
  // Checks the table, then clears it and starts filling again at record 0.
  auto flush = [&]() {
    expect_round_trip(table);
    table.assign(512, '\0');
    k = 0;
  };
  for (size_t i = 0; i < count; ++i) {
    const uint16_t code = codes[i].from;
    // A two-byte code is stored high byte, low byte; a one-byte code is stored as that byte and
    // 00.
    table[2 * k] = static_cast<char>(code > 0xFF ? code >> 8 : code);
    table[2 * k + 1] = static_cast<char>(code > 0xFF ? code & 0xFF : 0);
    if (++k == 256) flush();
    if (HasFatalFailure()) return;
  }
  // Byte 00 is left out, because a record starting with 00 is empty. These records continue after
  // the last mapped code, without clearing.
  for (unsigned first = 1; first < 256; ++first) {  // every lone byte
    table[2 * k] = static_cast<char>(first);
    if (++k == 256) flush();
  }
  // Checks the last partial table; records after k are still zero and dump to nothing.
  flush();
}

// --- The line-break cell through dump and build --------------------------

TEST(TableTextTest, LineBreakAndBackslashNComeBackExactly) {
  // Each record below is one way a line feed and a backslash can meet in a cell.
  std::string table(512, '\0');
  table.replace(2 * 0x00, 2, std::string("\n\0", 2));
  table.replace(2 * 0x01, 2, "\\n");
  table.replace(2 * 0x02, 2, std::string("\\\0", 2));
  table.replace(2 * 0x03, 2, "\n\n");
  table.replace(2 * 0x04, 2, "n\\");
  table.replace(2 * 0x0A, 2, std::string("\n\0", 2));
  // Record 00 (0A alone) and record 0A are written \n. Record 01 (backslash, n) is escaped as 5C6E
  // so it does not come back as 0A, and record 03 (0A 0A) is escaped too. Records 02 and 04 stay
  // text.
  EXPECT_EQ(dump(table), "00=\\n\n01:5C6E\n02=\\\n03:0A0A\n04=n\\\n0A=\\n\n");
  expect_round_trip(table);
}

// --- The demo table ------------------------------------------------------

TEST(TableTextTest, DemoTableIsBuiltFromItsText) {
  // The demo text must be exactly what dump writes: ordered by code, LF line ends, no comment
  // lines. Only then can the last check compare it byte for byte.
  const std::string text = read_file(ZIREL_DEMO_DIR "/zirel.txt");
  const std::string table = read_file(ZIREL_DEMO_DIR "/zirel.tbl");
  // Checked first, so that comparing 512 bytes of r.table below is meaningful.
  ASSERT_EQ(table.size(), 512u);
  const TableTextResult r = parse(text, TextEncoding::UTF8);
  EXPECT_TRUE(r.ok()) << problems_of(r);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.table), 512), table);
  EXPECT_EQ(dump(table), text);
}

}  // namespace

}  // namespace zirel

namespace zirel {
namespace {

// encode_cell takes what the user typed for one cell and gives the record bytes or the problem.
// The same text written as a table line "20=..." or "20:..." must give the same result from
// parse_table_text.
TEST(TableTextTest, ACellIsEncodedAsItsTextTableLineWouldBe) {
  struct Case {
    const char* typed;
    bool ok;
    // The two record bytes, zero after a one-byte text.
    std::string bytes;    // the record, when ok
    // An empty string matches any message, as for "あい".
    const char* problem;  // a part of the problem, when not
  };
  const Case cases[] = {
      {"", true, std::string(2, '\0'), ""},
      {"あ", true, "\x82\xA0", ""},
      {"A", true, std::string("A\0", 2), ""},
      {"AB", true, "AB", ""},
      {"\\n", true, std::string("\n\0", 2), ""},
      {":0A", true, std::string("\n\0", 2), ""},
      {":82a0", true, "\x82\xA0", ""},
      {"ABC", false, "", "takes 3 bytes"},
      {"あい", false, "", ""},
      {":00", false, "", "XX:HH"},
      {":ABC", false, "", "XX:HH"},
      {"<end>", false, "", "token"},
      {"\xF0\x9F\x98\x80", false, "", "Shift_JIS"},
  };
  for (const Case& c : cases) {
    // The length comes from strlen, so no typed text here can hold a zero byte.
    const CellEncoding e =
        encode_cell(0x20, reinterpret_cast<const uint8_t*>(c.typed), std::strlen(c.typed));
    const std::string problem = words(e.problem);
    EXPECT_EQ(e.ok, c.ok) << c.typed << ": " << problem;
    // The problem's kind is NONE exactly when the cell is accepted.
    EXPECT_EQ(e.problem.kind == TableTextKind::NONE, c.ok) << c.typed;
    if (c.ok) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.bytes), 2), c.bytes) << c.typed;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.typed << ": " << problem;
    }
    // The same text in a text table line gives the same cell.
    const std::string line = std::string("20") + (c.typed[0] == ':' ? "" : "=") + c.typed + "\n";
    const TableTextResult parsed = parse_table_text(reinterpret_cast<const uint8_t*>(line.data()),
                                                    line.size(), TextEncoding::UTF8);
    EXPECT_EQ(parsed.ok(), c.ok) << c.typed;
    if (c.ok) {
      // Record 20 starts at byte 2 * 0x20 = 0x40.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(parsed.table + 0x40), 2), c.bytes);
    }
  }
}

TEST(TableTextTest, ACellsFormIsThatOfItsDumpLine) {
  // Zero-filled, so the codes from 06 on are empty records.
  uint8_t file[TABLE_FILE_BYTES] = {};
  // An empty string's first char is its terminating zero, so "" gives 00 as the second byte.
  const char* records[][2] = {{"\x82", "\xA0"}, {"\n", ""},   {"A", ""},
                              {"\x01", ""},     {"\x82", ""}, {"\\", "n"}};
  for (size_t k = 0; k < 6; ++k) {
    file[2 * k] = static_cast<uint8_t>(records[k][0][0]);
    file[2 * k + 1] = static_cast<uint8_t>(records[k][1][0]);
  }
  CharTable table;
  // Loads the cells from the raw file, the same bytes dump_table_text reads below.
  load_char_table(file, sizeof file, table);
  std::string joined;
  std::string text;
  for (unsigned code = 0; code < 256; ++code) {
    // Gives EMPTY, TEXT or the escaped form, and writes into `text` what follows = or : on the
    // dump line.
    const CellForm form = cell_form(table.cells[code], text);
    if (form == CellForm::EMPTY) {
      EXPECT_EQ(text, "");
      continue;
    }
    // Writes the code as two hex digits, then = for text or : for the hex form, building the dump
    // one line at a time.
    joined += hex_byte(code) + (form == CellForm::TEXT ? "=" : ":") + text + "\n";
  }
  EXPECT_EQ(joined, dump_table_text(file, sizeof file));
  // Record 00 (82 A0) is text. 0A alone becomes \n. The byte 01 and the lone lead byte 82 are hex.
  // Backslash-n is hex so it does not read back as the line break.
  EXPECT_EQ(joined, "00=あ\n01=\\n\n02=A\n03:01\n04:82\n05:5C6E\n");
}

TEST(HexTest, BytesTakeTwoDigitsAndNumbersTheirOwn) {
  // hex_byte writes two digits in upper case and keeps only the low byte: 0x1CD gives "CD".
  EXPECT_EQ(hex_byte(0x0A), "0A");
  EXPECT_EQ(hex_byte(0x1CD), "CD");
  // hex_number writes only the digits the value needs, "0" for zero and all 16 for the largest
  // 64-bit value.
  EXPECT_EQ(hex_number(0), "0");
  EXPECT_EQ(hex_number(REGION_FIRST), "9C11C0");
  EXPECT_EQ(hex_number(0xFFFFFFFFFFFFFFFFu), "FFFFFFFFFFFFFFFF");
}

}  // namespace
}  // namespace zirel
