// The character table as text: one line per code, `XX=text`, in UTF-8, the
// form translators keep their tables in. `parse_table_text` turns such a text
// into the 512 bytes of a table file; `dump_table_text` writes the text of a
// table file. Both work on bytes in memory and give the same result on every
// platform: the Shift_JIS conversion is the project's own code page 932
// mapping, never the system's.
//
// Text form read by `parse_table_text`:
// - Lines `XX=text`: XX is two hex digits (either case), the code; the text is
//   everything after the first `=` to the end of the line (an `=` or a blank
//   in the text belongs to it; the CR of a CRLF does not). Blank lines and
//   lines whose first character other than blanks is `#` (comments) are
//   skipped; lines come in any order; LF or CRLF.
// - `XX=\n`, a backslash and n, is the line-break cell: the byte 0A, as
//   translators' table files write a line-break code.
// - UTF-8 with or without a byte-order mark; with TextEncoding::AUTO a text
//   that is not valid UTF-8 is read as Shift_JIS.
// - Each text is stored as its code page 932 bytes and must fit a cell (at
//   most two bytes). `XX=` and a code that is not listed give an empty cell.
// - Escaped cells `XX:HH` or `XX:HHHH`: the cell's one or two bytes in hex
//   (either case, none of them 00), for cells that are not Shift_JIS text.
//   Having no `=`, such a line is no entry for other readers of the
//   table-file format, which cannot take it for text.
// - Entries for 7F and CD are warned about (the messages never look those
//   cells up). A line that is not an entry, a code listed twice with
//   different texts (or after a text refused), a text over two bytes and a
//   character without a code page 932 form are errors.
// - A code listed again with the same bytes (a table appended to) is taken
//   once, with one warning for all such codes that names their lines.
// - The lines of other dumpers' table files: `*CD` (the line break, which
//   CD is in these messages) is taken; `*XX` for another code is an error
//   that says so; `/XX...` end tokens, `@name` table names and `!XX...`
//   table switches are skipped, with one warning per kind naming the lines;
//   `$XX=...` control-code entries stay errors.
// Every problem of the text is found, and counted in `error_count`; of each
// kind the first 10 are listed, then one problem (on the line of the first
// one not listed) counts the rest and says what such a file is: a table of
// two-byte codes, a dumper's table with tokens, and so on. A text over two
// bytes that looks like a dumper's token (<...>, [...], {...}) is named so,
// and so are blanks at the start or end of a text that make it too long and
// blanks before `=` or before the code. Characters that cannot be seen are
// shown as U+XXXX in messages. A file that is no text (a table file, another
// binary file, UTF-16) gets one problem for the whole text that says so.
#ifndef ZIREL_CORE_TABLE_TEXT_H_
#define ZIREL_CORE_TABLE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/char_table.h"

namespace zirel {

enum class TextEncoding {
  AUTO,       // UTF-8 when the text is valid UTF-8, Shift_JIS otherwise
  UTF8,       // UTF-8 only; invalid sequences are errors
  SHIFT_JIS,  // code page 932
};

// What a problem is, so that each front end words it in its own language
// from the problem's values (the fields below; what each kind uses is said
// beside it). The numbers are fixed: the page reads them.
enum class TableTextKind : uint8_t {
  NONE = 0,  // no problem (a cell's text that is taken)
  // Problems of the whole text.
  UTF16_WITH_BOM = 1,          // starts with a UTF-16 byte-order mark
  UTF16 = 2,                   // a zero byte at every other offset
  TABLE_FILE = 3,              // a table file; `command` shows it as text
  BINARY_FILE = 4,             // zero bytes; `command` shows a table file as text
  UTF8_BOM_NOT_SHIFT_JIS = 5,  // a UTF-8 byte-order mark where Shift_JIS was asked for
  NOT_UTF8 = 6,                // read as Shift_JIS; `value`: the first line not UTF-8
  // Problems of one line.
  NOT_AN_ENTRY = 7,                  // not XX=text
  NOT_AN_ENTRY_COMMENT = 8,          // a comment that begins with ; or //
  BLANK_BEFORE_CODE = 9,             // XX=text after blanks
  BLANK_BEFORE_SIGN = 10,            // `text`: the sign (= or :) a blank stands before
  BLANK_BEFORE_SIGN_MEANT = 11,      // the same before =; `text`: the line as meant, XX=text
  CONTROL_CODE_ENTRY = 12,           // $XX=...
  END_TOKEN_ENTRY = 13,              // /... not followed by a code
  TABLE_SWITCH_ENTRY = 14,           // !... not followed by a code
  LINE_BREAK_ENTRY = 15,             // *... not of the form *XX or *XX=...
  OTHER_LINE_BREAK = 16,             // *XX for XX not CD; `code`, `text`: the line as shown
  KEY_BYTES = 17,                    // `text`: the key, `value`: the bytes its code has
  KEY_DIGITS = 18,                   // `text`: the key, `value`: its count of hex digits
  LISTED_TWICE = 19,                 // `code`; `value`: the line it is first on
  LISTED_TWICE_DIFFERENT = 20,       // the same; `text`, `text2`: the texts there and here
  TEXT_TOO_LONG = 21,                // `code`; `value`: the bytes its text takes
  TEXT_TOO_LONG_BLANKS = 22,         // the same, made so by blanks: `value2` of them,
                                     // `blank_first` at the start, `blank_last` at the end
  DUMPER_TOKEN = 23,                 // `code`; `text`: the text as shown
  NO_FORM = 24,                      // `value`: a character without a Shift_JIS form
  NO_FORM_YEN = 25,                  // the same for U+00A5
  NO_FORM_OVERLINE = 26,             // the same for U+203E
  NO_FORM_INVISIBLE = 27,            // the same for a character that cannot be seen
  NO_FORM_BYTE_ORDER_MARK = 28,      // the same for U+FEFF inside the text
  NO_FORM_COMBINING_MARK = 29,       // the same for U+3099 or U+309A
  SHIFT_JIS_HALF_MISSING = 30,       // `code`: a lead byte at the end of the text
  SHIFT_JIS_NO_CHARACTER = 31,       // `code`: a byte that is no character
  SHIFT_JIS_PAIR_NO_CHARACTER = 32,  // `value`: two bytes (first << 8 | second)
  TEXT_NOT_UTF8 = 33,                // `code`: the byte; `value`: its column
  ZERO_BYTE = 34,                    // a zero byte in the text
  CARRIAGE_RETURN = 35,              // a CR inside the line
  BAD_ESCAPED_CELL = 36,             // `code`: XX:... that is not XX:HH or XX:HHHH
  NEVER_LOOKED_UP_7F = 37,           // an entry for 7F (a warning)
  NEVER_LOOKED_UP_CD = 38,           // an entry for CD (a warning)
  // The count of the problems of a group not listed, on the line of the
  // first of them: `value` of them, the last on line `value2`, `group`.
  MORE_LINES = 39,
  MORE_LINES_TWO_BYTE_CODES = 40,  // the same for keys of mostly four hex digits
  // Lines skipped, one note (a warning) per kind on the first of them:
  // `lines` the lines named (the first 10), `value` how many there are.
  SKIPPED_END_TOKENS = 41,      // /XX=...
  SKIPPED_TABLE_NAMES = 42,     // @...
  SKIPPED_TABLE_SWITCHES = 43,  // !XX=...
  // Codes listed again with the same bytes, each kept once: `lines` holds,
  // for each code named (the first 10), the code, the count of its lines
  // and those lines; `value` how many codes there are.
  LISTED_AGAIN_SAME = 44,
};

// The groups of line problems: of each the first 10 are listed, then one
// MORE_LINES problem counts the rest and says what such a file is. The
// numbers are fixed.
enum class TableLineGroup : uint8_t {
  NOT_AN_ENTRY = 0,
  BLANK_OUTSIDE_THE_TEXT = 1,
  FORMAT_ENTRY = 2,
  KEY_LENGTH = 3,
  LISTED_TWICE = 4,
  TEXT_TOO_LONG = 5,
  DUMPER_TOKEN = 6,
  NO_SHIFT_JIS_FORM = 7,
  NOT_SHIFT_JIS = 8,
  NOT_UTF8 = 9,
  BAD_ESCAPED_CELL = 10,
  ZERO_BYTE = 11,
  CARRIAGE_RETURN = 12,
  NEVER_LOOKED_UP = 13,
};
constexpr size_t TABLE_LINE_GROUPS = 14;

// A blank a too long text begins or ends with. The numbers are fixed.
enum class TableBlank : uint8_t {
  NONE = 0,
  SPACE = 1,       // U+0020
  TAB = 2,         // U+0009
  FULL_WIDTH = 3,  // U+3000 (81 40)
};

// One error or warning, without the file name and without words: the
// front end words it from `kind` and the values, and puts "FILE:LINE:
// error: " or "FILE:LINE: warning: " before it.
struct TableTextProblem {
  TableTextProblem() = default;
  TableTextProblem(size_t line_, bool is_error_, TableTextKind kind_, size_t value_ = 0)
      : line(line_), is_error(is_error_), kind(kind_), value(value_) {}

  size_t line = 0;  // 1 for the first line; 0 when it concerns the whole text
  bool is_error = false;
  TableTextKind kind = TableTextKind::NONE;
  unsigned code = 0;                                    // the code or the byte concerned
  size_t value = 0;                                     // a number the words need (see the kind)
  size_t value2 = 0;                                    // a second one
  TableLineGroup group = TableLineGroup::NOT_AN_ENTRY;  // MORE_LINES*
  TableBlank blank_first = TableBlank::NONE;            // TEXT_TOO_LONG_BLANKS
  TableBlank blank_last = TableBlank::NONE;
  // Pieces of the line as the words quote them, UTF-8, characters that
  // cannot be seen as U+XXXX; a text of an entry in double quotes, an
  // escaped cell as XX:HHHH.
  std::string text;
  std::string text2;
  std::vector<size_t> lines;  // SKIPPED_*, LISTED_AGAIN_SAME
  std::string command;        // TABLE_FILE, BINARY_FILE: "zireltbl dump NAME"
};

struct TableTextResult {
  uint8_t table[TABLE_FILE_BYTES] = {};    // the table file's bytes
  std::vector<TableTextProblem> problems;  // in line order
  // The errors found, those not listed included.
  size_t error_count = 0;
  // True when no problem is an error: `table` may then be written.
  bool ok() const {
    for (const TableTextProblem& p : problems) {
      if (p.is_error) return false;
    }
    return true;
  }
};

// Parses `n` bytes of a text table. `name`, the file's name when there is
// one, is used in the command a message gives for a table file read here
// by mistake (`zireltbl dump NAME`).
TableTextResult parse_table_text(const uint8_t* text, size_t n, TextEncoding encoding,
                                 const char* name = nullptr);

// The text table of the first `n` bytes of a table file (read as
// `load_char_table` reads them): UTF-8, LF line ends, one line per code whose
// cell holds a text, in code order, `XX=text` with XX in upper case. A cell
// whose text is not Shift_JIS text that code page 932 gives back as the same
// bytes (a control byte, a lone lead byte, a pair no character has, a
// character that is written with another code) comes out escaped, `XX:HH`
// or `XX:HHHH`. Parsing the result gives every cell its text again.
std::string dump_table_text(const uint8_t* bytes, size_t n);

// The cell's text as UTF-8, appended to `out`; false (and `out` in an
// unspecified state) when the cell does not hold Shift_JIS text that
// `parse_table_text` turns back into the same bytes. An empty cell gives
// true and nothing.
bool cell_as_text(const TableCell& cell, std::string& out);

// How a cell stands in a text table. The numbers are fixed: the page reads them.
enum class CellForm : uint8_t {
  EMPTY = 0,    // no line
  TEXT = 1,     // XX=text (the line-break cell as \n)
  ESCAPED = 2,  // XX:HH or XX:HHHH
};

// The cell's form and, in `out`, what follows "XX=" or "XX:" in its line of
// `dump_table_text` (nothing for an empty cell).
CellForm cell_form(const TableCell& cell, std::string& out);

// A cell's new text, as a person types it after "XX=" in a text table line,
// or, when it is ":" and hex digits, after "XX:" (its bytes in hex).
struct CellEncoding {
  bool ok = true;
  uint8_t bytes[2] = {0, 0};  // the cell's record; 0 0 for an empty text
  TableTextProblem problem;   // when not ok: the first error (on line 1)
};
// Encodes it for `code` by the rules of `parse_table_text`, with the same
// problems (a code that is never looked up is a warning there: not here).
CellEncoding encode_cell(uint8_t code, const uint8_t* text, size_t n);

}  // namespace zirel

#endif  // ZIREL_CORE_TABLE_TEXT_H_
