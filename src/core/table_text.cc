#include "core/table_text.h"

#include <cstdio>

#include "core/cp932.h"
#include "core/file_kind.h"
#include "core/hex.h"
#include "core/utf8.h"

namespace zirel {

namespace {

int hex_value(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string u_plus(uint32_t cp) {
  char s[16];
  std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(cp));
  return s;
}

// The line (1 for the first) of the first byte from `start` on that is not
// valid UTF-8, or 0 when all of it is.
size_t first_bad_utf8_line(const uint8_t* text, size_t n, size_t start) {
  size_t line = 1;
  uint32_t cp;
  for (size_t i = start; i < n;) {
    const size_t len = utf8_sequence(text + i, n - i, &cp);
    if (len == 0) return line;
    if (text[i] == '\n') ++line;
    i += len;
  }
  return 0;
}

// The characters that a readable text may hold: not the control codes.
bool is_control(uint32_t cp) { return cp < 0x20 || cp == 0x7F; }

// Characters that show nothing by themselves, or nothing a reader can tell
// from a blank: control codes, blanks other than U+0020, joiners and marks
// of direction, line and paragraph separators, variation selectors, the
// byte-order mark, combining marks, the private use area. Messages show
// them as U+XXXX, never as themselves (a U+2028 would break the line).
bool is_invisible(uint32_t cp) {
  static const struct {
    uint32_t first, last;
  } RANGES[] = {
      {0x0000, 0x001F},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},    {0x0300, 0x036F},
      {0x061C, 0x061C},   {0x115F, 0x1160},   {0x1680, 0x1680},    {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},    {0x2000, 0x200F},
      {0x2028, 0x202F},   {0x205F, 0x206F},   {0x20D0, 0x20FF},    {0x3000, 0x3000},
      {0x3099, 0x309A},   {0x3164, 0x3164},   {0xE000, 0xF8FF},    {0xFE00, 0xFE0F},
      {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},    {0xFFF0, 0xFFFB},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF},
  };
  for (const auto& r : RANGES) {
    if (cp >= r.first && cp <= r.last) return true;
  }
  return false;
}

// A character as a message shows it: itself, or U+XXXX when it cannot be
// seen.
std::string shown_character(uint32_t cp) {
  if (is_invisible(cp)) return u_plus(cp);
  std::string s;
  append_utf8(s, cp);
  return s;
}

// The characters of a text, UTF-8 or Shift_JIS, as a message shows them
// (see shown_character); false when the text does not read as the
// encoding.
bool shown_text(const uint8_t* p, size_t n, bool shift_jis, std::string& out) {
  for (size_t i = 0; i < n;) {
    uint32_t cp;
    if (shift_jis) {
      uint16_t code;
      const size_t len = cp932_code_at(p + i, n - i, &code);
      if (len == 0) return false;
      cp = cp932_to_unicode(code);
      if (cp == 0) return false;
      i += len;
    } else {
      const size_t len = utf8_sequence(p + i, n - i, &cp);
      if (len == 0) return false;
      i += len;
    }
    out += shown_character(cp);
  }
  return true;
}

// A blank of a text as Shift_JIS bytes: the blank, the tab and the
// full-width blank (81 40).
size_t blank_at(const std::string& bytes, size_t i) {
  if (bytes[i] == ' ' || bytes[i] == '\t') return 1;
  if (i + 1 < bytes.size() && static_cast<uint8_t>(bytes[i]) == 0x81 &&
      static_cast<uint8_t>(bytes[i + 1]) == 0x40) {
    return 2;
  }
  return 0;
}

std::string blank_named(const std::string& bytes, size_t i) {
  if (bytes[i] == ' ') return "a blank (U+0020)";
  if (bytes[i] == '\t') return "a tab (U+0009)";
  return "a full-width blank (U+3000)";
}

// The byte 0A (line feed) of a cell, written `XX=\n` as translators' table
// files write a line-break code.
const char LINE_BREAK_TEXT[] = "\\n";

// The code that ends a line in the messages.
constexpr unsigned BREAK_CODE = 0xCD;

bool is_line_break_text(const uint8_t* p, size_t n) {
  return n == 2 && p[0] == '\\' && p[1] == 'n';
}

// The kinds of problem. Of each kind the first LISTED_PER_KIND are listed;
// then one problem counts the rest and says what such a file is.
enum ProblemKind {
  NOT_AN_ENTRY,
  BLANK_OUTSIDE_THE_TEXT,
  FORMAT_ENTRY,
  KEY_LENGTH,
  LISTED_TWICE,
  TEXT_TOO_LONG,
  DUMPER_TOKEN,
  NO_SHIFT_JIS_FORM,
  NOT_SHIFT_JIS,
  NOT_UTF8,
  BAD_ESCAPED_CELL,
  ZERO_BYTE,
  CARRIAGE_RETURN,
  NEVER_LOOKED_UP,
  PROBLEM_KINDS
};

// The lines of other dumpers' table files that this table has no use for,
// skipped with one note per kind, naming their lines.
enum SkippedKind { END_TOKEN, TABLE_NAME, TABLE_SWITCH, LISTED_AGAIN, SKIPPED_KINDS };

// Lines a note names, at most; then how many more.
constexpr size_t NAMED_LINES = 10;

constexpr size_t LISTED_PER_KIND = 10;

struct KindText {
  const char* what;  // the problem, as "N more lines have this problem (what)"
  const char* file;  // one sentence on what a file with many of them is
};

const KindText KIND_TEXTS[PROBLEM_KINDS] = {
    {"a line that is no entry",
     "Many of its lines are not XX=text entries: is this a text table for this game? "
     "Comment lines begin with #."},
    {"a blank before = or before the code",
     "This file puts blanks around = or before the codes: write each line as XX=text."},
    {"an entry of the table-file format this table cannot hold",
     "This is a script dumper's or inserter's table: this game's table holds only the "
     "characters of one-byte codes, so leave the other entries out."},
    {"a key that is not two hex digits",
     "Its keys are not one-byte codes: this game's table holds one-byte codes 00 to FF."},
    {"a code listed again",
     "This file lists its codes more than once: two tables joined, or one pasted twice?"},
    {"a text over two bytes",
     "Its texts are longer than a cell: this looks like a table of words or syllables, as "
     "inserters use, not of the characters of one-byte codes."},
    {"a dumper's token",
     "This is a dumper's table with tokens for control codes: leave those lines out."},
    {"a character without a Shift_JIS form",
     "Its characters are not ones code page 932 has: this looks like a table for another "
     "language."},
    {"bytes that are no Shift_JIS character",
     "This file is neither UTF-8 nor Shift_JIS: save it as UTF-8."},
    {"bytes that are not UTF-8", "This file is not UTF-8: save it as UTF-8."},
    {"an escaped cell that is not XX:HH or XX:HHHH",
     "Its XX:... lines are not the escaped cells of this table (XX:HH or XX:HHHH)."},
    {"a zero byte", "This file holds zero bytes: it is not a text file."},
    {"a carriage return inside a line",
     "This file ends its lines with CR alone: convert it to LF or CR LF line ends."},
    {"a code that is never looked up", "This file lists the codes 7F and CD many times."},
};

// The sentence for a file whose keys are mostly four hex digits.
const char TWO_BYTE_TABLE[] =
    "This is a table of two-byte codes: this game's table holds one-byte codes 00 to FF.";

bool is_blank(uint8_t c) { return c == ' ' || c == '\t'; }

class Parser {
 public:
  Parser(TableTextResult& result, bool shift_jis) : result_(result), shift_jis_(shift_jis) {}

  void line(size_t number, const uint8_t* p, size_t n) {
    number_ = number;
    if (n > 0 && p[n - 1] == '\r') --n;
    size_t lead = 0;
    while (lead < n && is_blank(p[lead])) ++lead;
    if (lead == n) return;       // a blank line
    if (p[lead] == '#') return;  // a comment

    size_t digits = 0;
    while (digits < n && hex_value(p[digits]) >= 0) ++digits;
    size_t gap = digits;
    while (gap < n && is_blank(p[gap])) ++gap;
    const uint8_t after = gap < n ? p[gap] : 0;
    if (digits == 2 && gap == 2 && (after == '=' || after == ':')) {
      const unsigned code = static_cast<unsigned>(hex_value(p[0]) << 4 | hex_value(p[1]));
      if (after == '=') {
        entry(code, p + 3, n - 3);
      } else {
        escaped_entry(code, p + 3, n - 3);
      }
      return;
    }
    not_an_entry(p, n, lead, digits, gap);
  }

  // One cell's text as an entry of `code` on line 1 gives it: the text
  // after "XX:" when `escaped`, else after "XX=".
  void cell(unsigned code, const uint8_t* p, size_t n, bool escaped) {
    number_ = 1;
    if (escaped) {
      escaped_entry(code, p, n);
    } else {
      entry(code, p, n);
    }
  }

  // Fills in the counts of the problems not listed, and the notes on the
  // lines skipped.
  void finish() {
    for (size_t kind = 0; kind < SKIPPED_KINDS; ++kind) {
      if (!skipped_[kind].empty()) {
        result_.problems[skipped_at_[kind]].message = skipped_note(static_cast<SkippedKind>(kind));
      }
    }
    for (size_t kind = 0; kind < PROBLEM_KINDS; ++kind) {
      if (count_[kind] <= LISTED_PER_KIND) continue;
      const size_t more = count_[kind] - LISTED_PER_KIND;
      std::string message = std::to_string(more) +
                            (more == 1 ? " more line has" : " more lines have") +
                            " this problem (" + KIND_TEXTS[kind].what + ")";
      if (more > 1) message += ", from this line to line " + std::to_string(last_line_[kind]);
      message += "; they are not listed. ";
      if (kind == KEY_LENGTH && 2 * two_byte_keys_ >= count_[kind]) {
        message += TWO_BYTE_TABLE;
      } else {
        message += KIND_TEXTS[kind].file;
      }
      result_.problems[summary_at_[kind]].message = message;
    }
  }

 private:
  void problem(ProblemKind kind, bool is_error, const std::string& message) {
    if (is_error) ++result_.error_count;
    const size_t seen = ++count_[kind];
    last_line_[kind] = number_;
    if (seen <= LISTED_PER_KIND) {
      result_.problems.push_back({number_, is_error, message});
    } else if (seen == LISTED_PER_KIND + 1) {
      // The count of the rest stands where the first one not listed is;
      // finish() writes it when the count is known.
      summary_at_[kind] = result_.problems.size();
      result_.problems.push_back({number_, is_error, ""});
    }
  }
  void error(ProblemKind kind, const std::string& message) { problem(kind, true, message); }

  // A line of a kind that is skipped: its note stands on the first such
  // line, and finish() writes it once all are known.
  void skip(SkippedKind kind, const std::string& what) {
    if (skipped_[kind].empty()) {
      skipped_at_[kind] = result_.problems.size();
      result_.problems.push_back({number_, false, ""});
    }
    skipped_[kind].push_back(what);
  }

  // "41 (lines 1 and 4), 42 (lines 2, 5 and 9)"
  std::string listed_again_said() const {
    std::string said;
    for (size_t i = 0; i < again_codes_.size() && i < NAMED_LINES; ++i) {
      const std::vector<size_t>& lines = again_lines_[again_codes_[i]];
      if (i != 0) said += ", ";
      said += hex_byte(again_codes_[i]) + " (lines ";
      for (size_t k = 0; k < lines.size(); ++k) {
        if (k != 0) said += k + 1 == lines.size() ? " and " : ", ";
        said += std::to_string(lines[k]);
      }
      said += ")";
    }
    if (again_codes_.size() > NAMED_LINES) {
      said += " and " + std::to_string(again_codes_.size() - NAMED_LINES) + " more codes";
    }
    return said;
  }

  std::string skipped_note(SkippedKind kind) const {
    const std::vector<std::string>& lines = skipped_[kind];
    std::string listed;
    for (size_t i = 0; i < lines.size() && i < NAMED_LINES; ++i) {
      if (i != 0) listed += i + 1 == lines.size() ? " and " : ", ";
      listed += lines[i];
    }
    if (lines.size() > NAMED_LINES) {
      listed += " and " + std::to_string(lines.size() - NAMED_LINES) + " more";
    }
    const bool one = lines.size() == 1;
    switch (kind) {
      case END_TOKEN:
        return std::string(
                   one ? "an end-token entry (/XX=...) of the table-file format, on line "
                       : "end-token entries (/XX=...) of the table-file format, on lines ") +
               listed + ", skipped: this game's messages end without one";
      case TABLE_NAME:
        return std::string(one ? "a table-name line (@...), line "
                               : "table-name lines (@...), lines ") +
               listed + ", skipped: this game has one table";
      case TABLE_SWITCH:
        return std::string(one ? "a table-switch entry (!XX=...), on line "
                               : "table-switch entries (!XX=...), on lines ") +
               listed + ", skipped: this game has one table of one-byte codes";
      default:
        return std::string(again_codes_.size() == 1
                               ? "a code listed again with the same text, kept once: "
                               : "codes listed again with the same text, each kept once: ") +
               listed_again_said();
    }
  }

  // The checks every entry gets, whatever its form; false when the code
  // was listed before (its cell keeps the first entry's text).
  bool claim(unsigned code) {
    if (code == 0x7F) {
      problem(NEVER_LOOKED_UP, false,
              "code 7F is never looked up: in the messages it opens a control item, "
              "so this text is never written");
    } else if (code == 0xCD) {
      problem(NEVER_LOOKED_UP, false,
              "code CD is never looked up: in the messages it ends a line, "
              "so this text is never written");
    }
    return first_line_[code] == 0;
  }

  // A code listed once more: the same bytes are taken once, with a note;
  // other bytes are an error naming both texts. `bytes` is null when the
  // line's text was refused.
  void listed_again(unsigned code, const std::string* bytes, const std::string& shown) {
    const std::string first = std::to_string(first_line_[code]);
    if (bytes != nullptr && first_known_[code] && *bytes == first_bytes_[code]) {
      if (again_lines_[code].empty()) {
        skip(LISTED_AGAIN, "");
        again_codes_.push_back(code);
        again_lines_[code].push_back(first_line_[code]);
      }
      again_lines_[code].push_back(number_);
      return;
    }
    std::string message =
        "code " + hex_byte(code) + " is listed twice (first on line " + first + ")";
    if (bytes != nullptr && first_known_[code]) {
      message += " with different texts, " + first_shown_[code] + " there and " + shown + " here";
    }
    error(LISTED_TWICE, message + "; keep one of the two lines");
  }

  // Takes a code's bytes (null when its text was refused), the first time
  // it is listed, into the table.
  void take(unsigned code, bool first, const std::string* bytes, const std::string& shown) {
    if (!first) {
      listed_again(code, bytes, shown);
      return;
    }
    first_line_[code] = number_;
    first_known_[code] = bytes != nullptr;
    if (bytes == nullptr) return;
    first_bytes_[code] = *bytes;
    first_shown_[code] = shown;
    store(code, *bytes);
  }

  void store(unsigned code, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      result_.table[2 * code + i] = static_cast<uint8_t>(bytes[i]);
    }
  }

  void entry(unsigned code, const uint8_t* p, size_t n) {
    const bool first = claim(code);
    std::string shown = "\"";
    if (!shown_text(p, n, shift_jis_, shown)) shown += "?";
    shown += "\"";
    if (is_line_break_text(p, n)) {
      const std::string line_end = "\n";
      take(code, first, &line_end, shown);
      return;
    }
    std::string bytes;
    if (dumper_token(code, p, n) || !convert(p, n, bytes)) {
      take(code, first, nullptr, shown);
      return;
    }
    if (bytes.size() > 2) {
      too_long(code, bytes);
      take(code, first, nullptr, shown);
      return;
    }
    take(code, first, &bytes, shown);
  }

  // A text such as <end>, [name] or {wait}: the token a script dumper
  // writes for a control code, which has no place in a character table.
  bool dumper_token(unsigned code, const uint8_t* p, size_t n) {
    if (n < 3) return false;
    const uint8_t open = p[0];
    const uint8_t close = p[n - 1];
    if (!((open == '<' && close == '>') || (open == '[' && close == ']') ||
          (open == '{' && close == '}'))) {
      return false;
    }
    std::string shown;
    if (!shown_text(p, n, shift_jis_, shown)) return false;
    error(DUMPER_TOKEN,
          "the text of code " + hex_byte(code) + ", " + shown +
              ", looks like a dumper's token for a control code, not a character: leave the "
              "line out (this table holds the characters of one-byte codes only, and "
              "control codes are read without it)");
    return true;
  }

  // A text over two bytes. When blanks at its start or end are what makes
  // it too long, they are named.
  void too_long(unsigned code, const std::string& bytes) {
    std::string message = "the text of code " + hex_byte(code) + " takes " +
                          std::to_string(bytes.size()) +
                          " bytes in Shift_JIS, and a cell holds two at most";
    // Where the characters start, so that the blanks are counted by
    // character (81 40 is one blank; 40 after a lead byte is no blank).
    size_t lead_end = 0;
    size_t leading = 0;
    while (lead_end < bytes.size()) {
      const size_t b = blank_at(bytes, lead_end);
      if (b == 0) break;
      lead_end += b;
      ++leading;
    }
    size_t trail_start = lead_end;
    size_t trailing = 0;
    for (size_t i = lead_end; i < bytes.size();) {
      const size_t b = blank_at(bytes, i);
      if (b != 0) {
        if (trailing == 0) trail_start = i;
        ++trailing;
        i += b;
      } else {
        trailing = 0;
        i += cp932_is_lead(static_cast<uint8_t>(bytes[i])) ? 2 : 1;
      }
    }
    if (trailing == 0) trail_start = bytes.size();
    if ((leading != 0 || trailing != 0) && trail_start - lead_end <= 2) {
      std::string blanks;
      if (leading != 0) {
        blanks += "it begins with " + blank_named(bytes, 0) + ", a blank after =";
      }
      if (trailing != 0) {
        blanks += blanks.empty() ? "it ends with " : ", and ends with ";
        blanks += blank_named(bytes, trail_start);
      }
      const size_t count = leading + trailing;
      message += ": " + blanks + "; leave " + (count == 1 ? "the blank" : "the blanks") +
                 " out, unless the cell is to hold " + (count == 1 ? "it" : "them");
    } else {
      message += ": one full-width character, or one or two half-width ones";
    }
    error(TEXT_TOO_LONG, message);
  }

  // XX:HH or XX:HHHH, the bytes of a cell that is not Shift_JIS text.
  void escaped_entry(unsigned code, const uint8_t* p, size_t n) {
    const bool first = claim(code);
    std::string bytes;
    bool good = n == 2 || n == 4;
    for (size_t i = 0; good && i < n; i += 2) {
      const int high = hex_value(p[i]);
      const int low = hex_value(p[i + 1]);
      good = high >= 0 && low >= 0 && (high | low) != 0;
      if (good) bytes += static_cast<char>(high << 4 | low);
    }
    const std::string shown =
        hex_byte(code) + ":" + std::string(reinterpret_cast<const char*>(p), n);
    if (!good) {
      error(BAD_ESCAPED_CELL,
            "the escaped cell of code " + hex_byte(code) +
                " is not XX:HH or XX:HHHH (its one or two bytes in hex, none of them 00)");
      take(code, first, nullptr, shown);
      return;
    }
    take(code, first, &bytes, shown);
  }

  // Why a character has no code page 932 form, and what to write instead.
  static std::string no_form(uint32_t cp) {
    std::string message = "the character " + u_plus(cp);
    if (is_invisible(cp)) {
      message += " has no Shift_JIS form (code page 932), and it cannot be seen: ";
      if (cp == 0xFEFF) {
        message += "a byte-order mark inside the text; leave it out";
      } else if (cp == 0x3099 || cp == 0x309A) {
        message +=
            "a combining sound mark; write the kana with its mark as one "
            "character (as \xE3\x81\x8C, not \xE3\x81\x8B and the mark)";
      } else {
        message += "leave it out";
      }
      return message;
    }
    message += " (" + shown_character(cp) + ") has no Shift_JIS form (code page 932)";
    if (cp == 0xA5) {
      message +=
          ": the byte 5C, which Japanese fonts show as \xC2\xA5, is written \\ "
          "(as in 5C=\\); a full-width yen sign is \xEF\xBF\xA5 (U+FFE5)";
    } else if (cp == 0x203E) {
      message +=
          ": the byte 7E, which Japanese fonts may show as \xE2\x80\xBE, is written ~ "
          "(as in 7E=~); a full-width overline is \xEF\xBF\xA3 (U+FFE3)";
    } else {
      message += "; use another character, or write the cell's bytes escaped (XX:HH or XX:HHHH)";
    }
    return message;
  }

  // The text's code page 932 bytes in `bytes`; false after reporting why
  // there are none.
  bool convert(const uint8_t* p, size_t n, std::string& bytes) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] == '\r') {
        error(CARRIAGE_RETURN,
              "a carriage return (CR) inside the line: lines end with LF or CR LF "
              "(a file with CR alone as line end must be converted first)");
        return false;
      }
    }
    bool good = true;
    for (size_t i = 0; i < n;) {
      if (p[i] == 0) {
        error(ZERO_BYTE,
              "a zero byte (NUL) in the text: it would end the cell's text; "
              "write the cell escaped instead (XX:HH or XX:HHHH)");
        return false;
      }
      if (shift_jis_) {
        uint16_t code;
        const size_t len = cp932_code_at(p + i, n - i, &code);
        if (len == 0) {
          error(NOT_SHIFT_JIS, "byte " + hex_byte(p[i]) +
                                   " at the end of the text is the first half of a two-byte "
                                   "Shift_JIS character whose second half is missing");
          return false;
        }
        if (cp932_to_unicode(code) == 0) {
          error(NOT_SHIFT_JIS,
                (len == 1 ? "byte " + hex_byte(code)
                          : "bytes " + hex_byte(code >> 8) + " " + hex_byte(code & 0xFF)) +
                    " of the text " + (len == 1 ? "is" : "are") +
                    " no Shift_JIS character (code page 932)");
          good = false;
        }
        bytes.append(reinterpret_cast<const char*>(p + i), len);
        i += len;
      } else {
        uint32_t cp;
        const size_t len = utf8_sequence(p + i, n - i, &cp);
        if (len == 0) {
          error(NOT_UTF8, "the text is not valid UTF-8 (byte " + hex_byte(p[i]) + " at column " +
                              std::to_string(i + 4) + "); save the file as UTF-8");
          return false;
        }
        const uint16_t code = cp932_from_unicode(cp);
        if (code == 0) {
          error(NO_SHIFT_JIS_FORM, no_form(cp));
          good = false;
        } else if (code > 0xFF) {
          bytes += static_cast<char>(code >> 8);
          bytes += static_cast<char>(code & 0xFF);
        } else {
          bytes += static_cast<char>(code);
        }
        i += len;
      }
    }
    return good;
  }

  // The lines of other dumpers' table files: *CD (the line break, which
  // CD is here) is taken; *XX for another code is an error; end tokens,
  // table names and table switches are skipped with a note. False for a
  // line of none of these forms.
  bool other_dumpers_line(const uint8_t* p, size_t n) {
    const bool code_follows = n >= 3 && hex_value(p[1]) >= 0 && hex_value(p[2]) >= 0;
    const std::string line = shown_line(p, n);
    switch (p[0]) {
      case '*': {
        if (!code_follows || (n > 3 && p[3] != '=')) return false;
        const unsigned code = static_cast<unsigned>(hex_value(p[1]) << 4 | hex_value(p[2]));
        if (code == BREAK_CODE) return true;
        error(FORMAT_ENTRY, "this line makes code " + hex_byte(code) + " the line break (" + line +
                                "); in this game's messages the line break is CD, which "
                                "needs no entry: write *CD or leave the line out");
        return true;
      }
      case '/':
        if (!code_follows) return false;
        skip(END_TOKEN, std::to_string(number_));
        return true;
      case '!':
        if (!code_follows) return false;
        skip(TABLE_SWITCH, std::to_string(number_));
        return true;
      case '@':
        skip(TABLE_NAME, std::to_string(number_));
        return true;
      default:
        return false;
    }
  }

  // A line as a message quotes it.
  std::string shown_line(const uint8_t* p, size_t n) const {
    std::string shown;
    if (!shown_text(p, n, shift_jis_, shown))
      shown = std::string(reinterpret_cast<const char*>(p), n < 3 ? n : 3);
    return shown;
  }

  // A line that is not XX=text or XX:HH: `lead` blanks before its first
  // character, `digits` hex digits from its start, the first character
  // after them and after the blanks that follow them at `gap`.
  void not_an_entry(const uint8_t* p, size_t n, size_t lead, size_t digits, size_t gap) {
    const uint8_t after = gap < n ? p[gap] : 0;
    const bool comment = p[0] == ';' || (n >= 2 && p[0] == '/' && p[1] == '/');
    if (!comment && other_dumpers_line(p, n)) return;
    const char* kind = nullptr;
    switch (comment ? 0 : p[0]) {
      case '$':
        kind = "a control-code entry ($XX=...)";
        break;
      case '/':
        kind = "an end-token entry (/XX=...)";
        break;
      case '!':
        kind = "a table-switch entry (!XX=...)";
        break;
      case '@':
        kind = "a table-name line (@...)";
        break;
      case '*':
        kind = "a line-break entry (*XX=...)";
        break;
      default:
        break;
    }
    if (kind != nullptr) {
      std::string message = std::string("this is ") + kind +
                            " of the table-file format; this table holds one-byte "
                            "character codes only, each as XX=text";
      if (p[0] == '*') message += " (a cell that writes a line break is XX=\\n)";
      error(FORMAT_ENTRY, message);
      return;
    }
    if (digits > 0 && digits != 2 && (after == '=' || after == ':')) {
      const std::string key(reinterpret_cast<const char*>(p), digits);
      if (digits % 2 == 0) {
        if (digits == 4) ++two_byte_keys_;
        error(KEY_LENGTH, "the key " + key + " is a code of " + std::to_string(digits / 2) +
                              " bytes; this table holds one-byte codes only, two hex digits "
                              "00 to FF");
      } else {
        error(KEY_LENGTH, "the key " + key + " has " + std::to_string(digits) + " hex digit" +
                              (digits == 1 ? "" : "s") +
                              "; write the code as two hex digits, 00 to FF");
      }
      return;
    }
    if (lead > 0 && n - lead >= 3 && hex_value(p[lead]) >= 0 && hex_value(p[lead + 1]) >= 0 &&
        (p[lead + 2] == '=' || p[lead + 2] == ':')) {
      error(BLANK_OUTSIDE_THE_TEXT,
            "not an entry: write XX=text from the start of the line (this line begins "
            "with a blank, before the code)");
      return;
    }
    if (digits == 2 && gap > 2 && (after == '=' || after == ':')) {
      const std::string code(reinterpret_cast<const char*>(p), 2);
      const std::string sign(1, static_cast<char>(after));
      std::string message = "not an entry: write XX=text with nothing between the code and " + sign;
      // The line as it is meant, when that is clear: the text without the
      // blanks between = and it, and without blanks at its end.
      if (after == '=') {
        size_t from = gap + 1;
        size_t to = n;
        while (from < to && is_blank(p[from])) ++from;
        while (to > from && is_blank(p[to - 1])) --to;
        std::string shown;
        if (to > from && shown_text(p + from, to - from, shift_jis_, shown)) {
          message += ", here " + code + "=" + shown;
        }
      }
      error(BLANK_OUTSIDE_THE_TEXT, message + " (this line has a blank before " + sign + ")");
      return;
    }
    std::string message =
        "not an entry: write XX=text (the code as two hex digits, then =, then the text)";
    if (comment) {
      message += "; a comment line begins with #";
    }
    error(NOT_AN_ENTRY, message);
  }

  TableTextResult& result_;
  const bool shift_jis_;
  size_t number_ = 0;
  size_t first_line_[256] = {};
  bool first_known_[256] = {};                       // the first entry's text was taken
  std::string first_bytes_[256];                     // its bytes
  std::string first_shown_[256];                     // its text as a message quotes it
  std::vector<std::string> skipped_[SKIPPED_KINDS];  // what each note names
  size_t skipped_at_[SKIPPED_KINDS] = {};
  std::vector<unsigned> again_codes_;     // codes listed again, in order
  std::vector<size_t> again_lines_[256];  // the lines of each
  size_t count_[PROBLEM_KINDS] = {};
  size_t last_line_[PROBLEM_KINDS] = {};
  size_t summary_at_[PROBLEM_KINDS] = {};
  size_t two_byte_keys_ = 0;
};

// A name as a command line shows it: quoted when it holds more than
// letters, digits and . _ - + /, after -- when it begins with -.
std::string command_name(const char* name) {
  std::string plain(name);
  bool safe = !plain.empty();
  for (char c : plain) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-' || c == '+' || c == '/';
    safe = safe && ok;
  }
  std::string shown;
  if (!shown_text(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), false, shown)) {
    shown = "TABLE.tbl";
    safe = true;
  }
  if (!safe) shown = "\"" + shown + "\"";
  // "-" stays as it is: the standard input.
  return (plain[0] == '-' && plain != "-" ? "-- " : "") + shown;
}

// A whole text that is no text table: a table file given where its text
// is meant (the two names of `zireltbl build` swapped), another binary
// file, or UTF-16 without a byte-order mark. Its problem, or false for a text.
bool not_a_text(const uint8_t* text, size_t n, const char* name, TableTextProblem* problem) {
  const FileKind kind = classify_file(text, n, n);
  *problem = TableTextProblem(0, true, "");
  if (kind == FileKind::TEXT_UTF16_LE || kind == FileKind::TEXT_UTF16_BE) {
    problem->kind = TableTextKind::UTF16;
    problem->message =
        "the text is UTF-16 (it has a zero byte at every other offset); "
        "save it as UTF-8";
    return true;
  }
  size_t zeros = 0;
  for (size_t i = 0; i < n; ++i) zeros += text[i] == 0;
  problem->command =
      "zireltbl dump " + (name != nullptr && *name != 0 ? command_name(name) : "TABLE.tbl");
  if (kind == FileKind::TABLE && n == TABLE_FILE_BYTES) {
    problem->kind = TableTextKind::TABLE_FILE;
    problem->message =
        "this is a table file (the 512 bytes n64zirelcnv reads), not a text table: "
        "to see it as text, run " +
        problem->command +
        "; to make a table, name the text table first (zireltbl build TEXT_TABLE "
        "OUT.tbl)";
    return true;
  }
  if (zeros >= 2) {
    problem->kind = TableTextKind::BINARY_FILE;
    problem->message =
        "this is a binary file (it holds zero bytes), not a text table of XX=text "
        "lines: if it is a table file, run " +
        problem->command + " to see it as text";
    return true;
  }
  return false;
}

}  // namespace

// The cell's text as UTF-8 in `out`, or false when the cell does not hold
// Shift_JIS text that `parse_table_text` turns back into the same bytes.
bool cell_as_text(const TableCell& cell, std::string& out) {
  const size_t n = cell.length();
  for (size_t i = 0; i < n;) {
    uint16_t code;
    const size_t len = cp932_code_at(cell.text + i, n - i, &code);
    if (len == 0) return false;
    i += len;
    const uint32_t cp = cp932_to_unicode(code);
    if (cp == 0 || is_control(cp) || cp932_from_unicode(cp) != code) return false;
    append_utf8(out, cp);
  }
  return true;
}

TableTextResult parse_table_text(const uint8_t* text, size_t n, TextEncoding encoding,
                                 const char* name) {
  TableTextResult result;
  // Saved as UTF-16 ("Unicode" in some editors): every line would be
  // refused for its zero bytes; one message says what is wrong instead.
  if (n >= 2 && ((text[0] == 0xFF && text[1] == 0xFE) || (text[0] == 0xFE && text[1] == 0xFF))) {
    result.problems.push_back(
        {1, true, "the text is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8",
         TableTextKind::UTF16_WITH_BOM});
    result.error_count = 1;
    return result;
  }
  // The same for a file that is no text at all.
  TableTextProblem binary;
  if (not_a_text(text, n, name, &binary)) {
    result.problems.push_back(binary);
    result.error_count = 1;
    return result;
  }
  const bool bom = n >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF;
  const size_t start = bom ? 3 : 0;
  bool shift_jis = encoding == TextEncoding::SHIFT_JIS;
  if (encoding == TextEncoding::SHIFT_JIS && bom) {
    result.problems.push_back({1, true,
                               "the text starts with a UTF-8 byte-order mark, so it is UTF-8, "
                               "not Shift_JIS as asked for",
                               TableTextKind::UTF8_BOM_NOT_SHIFT_JIS});
    ++result.error_count;
  } else if (encoding == TextEncoding::AUTO && !bom) {
    const size_t bad = first_bad_utf8_line(text, n, start);
    if (bad != 0) {
      shift_jis = true;
      result.problems.push_back({0, false,
                                 "not valid UTF-8 (first on line " + std::to_string(bad) +
                                     "), so read as Shift_JIS (code page 932)",
                                 TableTextKind::NOT_UTF8, bad});
    }
  }

  Parser parser(result, shift_jis);
  size_t number = 1;
  size_t from = start;
  for (size_t i = start; i <= n; ++i) {
    if (i == n || text[i] == '\n') {
      parser.line(number, text + from, i - from);
      ++number;
      from = i + 1;
    }
  }
  parser.finish();
  return result;
}

CellForm cell_form(const TableCell& cell, std::string& out) {
  out.clear();
  const size_t length = cell.length();
  if (length == 0) return CellForm::EMPTY;
  if (length == 1 && cell.text[0] == '\n') {
    out = LINE_BREAK_TEXT;
    return CellForm::TEXT;
  }
  if (cell_as_text(cell, out) && out != LINE_BREAK_TEXT) return CellForm::TEXT;
  out.clear();
  for (size_t i = 0; i < length; ++i) out += hex_byte(cell.text[i]);
  return CellForm::ESCAPED;
}

CellEncoding encode_cell(uint8_t code, const uint8_t* text, size_t n) {
  CellEncoding encoding;
  if (n == 0) return encoding;
  // ":" and hex digits: the cell's bytes, as in an escaped line XX:HHHH.
  bool escaped = n >= 2 && text[0] == ':';
  for (size_t i = 1; escaped && i < n; ++i) escaped = hex_value(text[i]) >= 0;
  TableTextResult result;
  Parser parser(result, false);
  if (escaped) {
    parser.cell(code, text + 1, n - 1, true);
  } else {
    parser.cell(code, text, n, false);
  }
  for (const TableTextProblem& p : result.problems) {
    if (!p.is_error) continue;
    encoding.ok = false;
    encoding.problem = p.message;
    return encoding;
  }
  encoding.bytes[0] = result.table[2 * code];
  encoding.bytes[1] = result.table[2 * code + 1];
  return encoding;
}

std::string dump_table_text(const uint8_t* bytes, size_t n) {
  CharTable table;
  load_char_table(bytes, n, table);
  std::string out;
  std::string text;
  for (unsigned code = 0; code < 256; ++code) {
    const CellForm form = cell_form(table.cells[code], text);
    if (form == CellForm::EMPTY) continue;
    out += hex_byte(code);
    out += form == CellForm::TEXT ? '=' : ':';
    out += text;
    out += '\n';
  }
  return out;
}

}  // namespace zirel
