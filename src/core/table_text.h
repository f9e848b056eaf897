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

// What a problem of the whole text is, so that a front end can word it in
// its own language from the problem's values; a problem of one line is
// IN_ENGLISH, worded by `message` only. The numbers are fixed.
enum class TableTextKind : uint8_t {
  IN_ENGLISH = 0,
  UTF16_WITH_BOM = 1,          // starts with a UTF-16 byte-order mark
  UTF16 = 2,                   // a zero byte at every other offset
  TABLE_FILE = 3,              // a table file; `command` shows it as text
  BINARY_FILE = 4,             // zero bytes; `command` shows a table file as text
  UTF8_BOM_NOT_SHIFT_JIS = 5,  // a UTF-8 byte-order mark where Shift_JIS was asked for
  NOT_UTF8 = 6,                // read as Shift_JIS; `value`: the first line not UTF-8
};

// One error or warning, in English, without the file name: the front end
// puts "FILE:LINE: error: " or "FILE:LINE: warning: " before `message`.
struct TableTextProblem {
  TableTextProblem() = default;
  TableTextProblem(size_t line_, bool is_error_, std::string message_,
                   TableTextKind kind_ = TableTextKind::IN_ENGLISH, size_t value_ = 0)
      : line(line_),
        is_error(is_error_),
        message(std::move(message_)),
        kind(kind_),
        value(value_) {}

  size_t line = 0;  // 1 for the first line; 0 when it concerns the whole text
  bool is_error = false;
  std::string message;
  TableTextKind kind = TableTextKind::IN_ENGLISH;
  size_t value = 0;     // NOT_UTF8: the line
  std::string command;  // TABLE_FILE, BINARY_FILE: "zireltbl dump NAME"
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
  std::string problem;        // when not ok: the first error, in English
};
// Encodes it for `code` by the rules of `parse_table_text`, with the same
// problems (a code that is never looked up is a warning there: not here).
CellEncoding encode_cell(uint8_t code, const uint8_t* text, size_t n);

}  // namespace zirel

#endif  // ZIREL_CORE_TABLE_TEXT_H_
