#include "core/table_text.h"

#include <algorithm>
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

TableBlank blank_kind(const std::string& bytes, size_t i) {
  if (bytes[i] == ' ') return TableBlank::SPACE;
  if (bytes[i] == '\t') return TableBlank::TAB;
  return TableBlank::FULL_WIDTH;
}

// The byte 0A (line feed) of a cell, written `XX=\n` as translators' table
// files write a line-break code.
const char LINE_BREAK_TEXT[] = "\\n";

// The code that ends a line in the messages.
constexpr unsigned BREAK_CODE = 0xCD;

bool is_line_break_text(const uint8_t* p, size_t n) {
  return n == 2 && p[0] == '\\' && p[1] == 'n';
}

// The groups of problem (TableLineGroup). Of each group the first
// LISTED_PER_KIND are listed; then one problem counts the rest.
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
static_assert(PROBLEM_KINDS == TABLE_LINE_GROUPS &&
                  static_cast<int>(TableLineGroup::NEVER_LOOKED_UP) == NEVER_LOOKED_UP,
              "the groups are TableLineGroup's");

// The lines of other dumpers' table files that this table has no use for,
// skipped with one note per kind, naming their lines.
enum SkippedKind { END_TOKEN, TABLE_NAME, TABLE_SWITCH, LISTED_AGAIN, SKIPPED_KINDS };

const TableTextKind SKIPPED_NOTES[SKIPPED_KINDS] = {
    TableTextKind::SKIPPED_END_TOKENS,
    TableTextKind::SKIPPED_TABLE_NAMES,
    TableTextKind::SKIPPED_TABLE_SWITCHES,
    TableTextKind::LISTED_AGAIN_SAME,
};

// Lines a note names, at most; then how many more.
constexpr size_t NAMED_LINES = 10;

constexpr size_t LISTED_PER_KIND = 10;

// A problem of `kind` with its code and first value.
TableTextProblem made(TableTextKind kind, unsigned code = 0, size_t value = 0) {
  TableTextProblem p;
  p.kind = kind;
  p.code = code;
  p.value = value;
  return p;
}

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
      if (!skipped_[kind].empty()) skipped_note(static_cast<SkippedKind>(kind));
    }
    for (size_t kind = 0; kind < PROBLEM_KINDS; ++kind) {
      if (count_[kind] <= LISTED_PER_KIND) continue;
      TableTextProblem& p = result_.problems[summary_at_[kind]];
      p.kind = kind == KEY_LENGTH && 2 * two_byte_keys_ >= count_[kind]
                   ? TableTextKind::MORE_LINES_TWO_BYTE_CODES
                   : TableTextKind::MORE_LINES;
      p.value = count_[kind] - LISTED_PER_KIND;
      p.value2 = last_line_[kind];
      p.group = static_cast<TableLineGroup>(kind);
    }
  }

 private:
  void problem(ProblemKind kind, bool is_error, TableTextProblem p) {
    if (is_error) ++result_.error_count;
    const size_t seen = ++count_[kind];
    last_line_[kind] = number_;
    p.line = number_;
    p.is_error = is_error;
    if (seen <= LISTED_PER_KIND) {
      result_.problems.push_back(std::move(p));
    } else if (seen == LISTED_PER_KIND + 1) {
      // The count of the rest stands where the first one not listed is;
      // finish() fills it in when the count is known.
      summary_at_[kind] = result_.problems.size();
      result_.problems.push_back({number_, is_error, TableTextKind::MORE_LINES});
    }
  }
  void error(ProblemKind kind, TableTextProblem p) { problem(kind, true, std::move(p)); }

  // A line of a kind that is skipped: its note stands on the first such
  // line, and finish() fills it in once all are known.
  void skip(SkippedKind kind, size_t line) {
    if (skipped_[kind].empty()) {
      skipped_at_[kind] = result_.problems.size();
      result_.problems.push_back({number_, false, SKIPPED_NOTES[kind]});
    }
    skipped_[kind].push_back(line);
  }

  // The note on the lines of a skipped kind: the first NAMED_LINES lines
  // (for codes listed again: of each of the first NAMED_LINES codes, the
  // code, the count of its lines and its lines) and how many in all.
  void skipped_note(SkippedKind kind) {
    TableTextProblem& p = result_.problems[skipped_at_[kind]];
    if (kind != LISTED_AGAIN) {
      const std::vector<size_t>& lines = skipped_[kind];
      p.value = lines.size();
      p.lines.assign(lines.begin(), lines.begin() + std::min(lines.size(), NAMED_LINES));
      return;
    }
    p.value = again_codes_.size();
    for (size_t i = 0; i < again_codes_.size() && i < NAMED_LINES; ++i) {
      const std::vector<size_t>& lines = again_lines_[again_codes_[i]];
      p.lines.push_back(again_codes_[i]);
      p.lines.push_back(lines.size());
      p.lines.insert(p.lines.end(), lines.begin(), lines.end());
    }
  }

  // The checks every entry gets, whatever its form; false when the code
  // was listed before (its cell keeps the first entry's text).
  bool claim(unsigned code) {
    if (code == 0x7F) {
      problem(NEVER_LOOKED_UP, false, made(TableTextKind::NEVER_LOOKED_UP_7F, code));
    } else if (code == 0xCD) {
      problem(NEVER_LOOKED_UP, false, made(TableTextKind::NEVER_LOOKED_UP_CD, code));
    }
    return first_line_[code] == 0;
  }

  // A code listed once more: the same bytes are taken once, with a note;
  // other bytes are an error naming both texts. `bytes` is null when the
  // line's text was refused.
  void listed_again(unsigned code, const std::string* bytes, const std::string& shown) {
    if (bytes != nullptr && first_known_[code] && *bytes == first_bytes_[code]) {
      if (again_lines_[code].empty()) {
        skip(LISTED_AGAIN, 0);
        again_codes_.push_back(code);
        again_lines_[code].push_back(first_line_[code]);
      }
      again_lines_[code].push_back(number_);
      return;
    }
    TableTextProblem p = made(TableTextKind::LISTED_TWICE, code, first_line_[code]);
    if (bytes != nullptr && first_known_[code]) {
      p.kind = TableTextKind::LISTED_TWICE_DIFFERENT;
      p.text = first_shown_[code];
      p.text2 = shown;
    }
    error(LISTED_TWICE, std::move(p));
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
    TableTextProblem problem = made(TableTextKind::DUMPER_TOKEN, code);
    problem.text = shown;
    error(DUMPER_TOKEN, std::move(problem));
    return true;
  }

  // A text over two bytes. When blanks at its start or end are what makes
  // it too long, they are named.
  void too_long(unsigned code, const std::string& bytes) {
    TableTextProblem problem = made(TableTextKind::TEXT_TOO_LONG, code, bytes.size());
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
      problem.kind = TableTextKind::TEXT_TOO_LONG_BLANKS;
      problem.value2 = leading + trailing;
      if (leading != 0) problem.blank_first = blank_kind(bytes, 0);
      if (trailing != 0) problem.blank_last = blank_kind(bytes, trail_start);
    }
    error(TEXT_TOO_LONG, std::move(problem));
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
      error(BAD_ESCAPED_CELL, made(TableTextKind::BAD_ESCAPED_CELL, code));
      take(code, first, nullptr, shown);
      return;
    }
    take(code, first, &bytes, shown);
  }

  // A character without a code page 932 form, of the kind whose words
  // say what to write instead.
  static TableTextProblem no_form(uint32_t cp) {
    TableTextKind kind = TableTextKind::NO_FORM;
    if (cp == 0xFEFF) {
      kind = TableTextKind::NO_FORM_BYTE_ORDER_MARK;
    } else if (cp == 0x3099 || cp == 0x309A) {
      kind = TableTextKind::NO_FORM_COMBINING_MARK;
    } else if (is_invisible(cp)) {
      kind = TableTextKind::NO_FORM_INVISIBLE;
    } else if (cp == 0xA5) {
      kind = TableTextKind::NO_FORM_YEN;
    } else if (cp == 0x203E) {
      kind = TableTextKind::NO_FORM_OVERLINE;
    }
    return made(kind, 0, cp);
  }

  // The text's code page 932 bytes in `bytes`; false after reporting why
  // there are none.
  bool convert(const uint8_t* p, size_t n, std::string& bytes) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] == '\r') {
        error(CARRIAGE_RETURN, made(TableTextKind::CARRIAGE_RETURN));
        return false;
      }
    }
    bool good = true;
    for (size_t i = 0; i < n;) {
      if (p[i] == 0) {
        error(ZERO_BYTE, made(TableTextKind::ZERO_BYTE));
        return false;
      }
      if (shift_jis_) {
        uint16_t code;
        const size_t len = cp932_code_at(p + i, n - i, &code);
        if (len == 0) {
          error(NOT_SHIFT_JIS, made(TableTextKind::SHIFT_JIS_HALF_MISSING, p[i]));
          return false;
        }
        if (cp932_to_unicode(code) == 0) {
          error(NOT_SHIFT_JIS, len == 1
                                   ? made(TableTextKind::SHIFT_JIS_NO_CHARACTER, code)
                                   : made(TableTextKind::SHIFT_JIS_PAIR_NO_CHARACTER, 0, code));
          good = false;
        }
        bytes.append(reinterpret_cast<const char*>(p + i), len);
        i += len;
      } else {
        uint32_t cp;
        const size_t len = utf8_sequence(p + i, n - i, &cp);
        if (len == 0) {
          error(NOT_UTF8, made(TableTextKind::TEXT_NOT_UTF8, p[i], i + 4));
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
    switch (p[0]) {
      case '*': {
        if (!code_follows || (n > 3 && p[3] != '=')) return false;
        const unsigned code = static_cast<unsigned>(hex_value(p[1]) << 4 | hex_value(p[2]));
        if (code == BREAK_CODE) return true;
        TableTextProblem problem = made(TableTextKind::OTHER_LINE_BREAK, code);
        problem.text = shown_line(p, n);
        error(FORMAT_ENTRY, std::move(problem));
        return true;
      }
      case '/':
        if (!code_follows) return false;
        skip(END_TOKEN, number_);
        return true;
      case '!':
        if (!code_follows) return false;
        skip(TABLE_SWITCH, number_);
        return true;
      case '@':
        skip(TABLE_NAME, number_);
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
    TableTextKind kind = TableTextKind::NONE;
    switch (comment ? 0 : p[0]) {
      case '$':
        kind = TableTextKind::CONTROL_CODE_ENTRY;
        break;
      case '/':
        kind = TableTextKind::END_TOKEN_ENTRY;
        break;
      case '!':
        kind = TableTextKind::TABLE_SWITCH_ENTRY;
        break;
      case '*':
        kind = TableTextKind::LINE_BREAK_ENTRY;
        break;
      default:
        break;
    }
    if (kind != TableTextKind::NONE) {
      error(FORMAT_ENTRY, made(kind));
      return;
    }
    if (digits > 0 && digits != 2 && (after == '=' || after == ':')) {
      TableTextProblem problem;
      problem.text.assign(reinterpret_cast<const char*>(p), digits);
      if (digits % 2 == 0) {
        if (digits == 4) ++two_byte_keys_;
        problem.kind = TableTextKind::KEY_BYTES;
        problem.value = digits / 2;
      } else {
        problem.kind = TableTextKind::KEY_DIGITS;
        problem.value = digits;
      }
      error(KEY_LENGTH, std::move(problem));
      return;
    }
    if (lead > 0 && n - lead >= 3 && hex_value(p[lead]) >= 0 && hex_value(p[lead + 1]) >= 0 &&
        (p[lead + 2] == '=' || p[lead + 2] == ':')) {
      error(BLANK_OUTSIDE_THE_TEXT, made(TableTextKind::BLANK_BEFORE_CODE));
      return;
    }
    if (digits == 2 && gap > 2 && (after == '=' || after == ':')) {
      TableTextProblem problem = made(TableTextKind::BLANK_BEFORE_SIGN);
      problem.text.assign(1, static_cast<char>(after));
      // The line as it is meant, when that is clear: the text without the
      // blanks between = and it, and without blanks at its end.
      if (after == '=') {
        size_t from = gap + 1;
        size_t to = n;
        while (from < to && is_blank(p[from])) ++from;
        while (to > from && is_blank(p[to - 1])) --to;
        std::string shown;
        if (to > from && shown_text(p + from, to - from, shift_jis_, shown)) {
          problem.kind = TableTextKind::BLANK_BEFORE_SIGN_MEANT;
          problem.text = std::string(reinterpret_cast<const char*>(p), 2) + "=" + shown;
        }
      }
      error(BLANK_OUTSIDE_THE_TEXT, std::move(problem));
      return;
    }
    error(NOT_AN_ENTRY,
          made(comment ? TableTextKind::NOT_AN_ENTRY_COMMENT : TableTextKind::NOT_AN_ENTRY));
  }

  TableTextResult& result_;
  const bool shift_jis_;
  size_t number_ = 0;
  size_t first_line_[256] = {};
  bool first_known_[256] = {};                  // the first entry's text was taken
  std::string first_bytes_[256];                // its bytes
  std::string first_shown_[256];                // its text as a message quotes it
  std::vector<size_t> skipped_[SKIPPED_KINDS];  // the lines each note names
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
  *problem = TableTextProblem(0, true, TableTextKind::UTF16);
  if (kind == FileKind::TEXT_UTF16_LE || kind == FileKind::TEXT_UTF16_BE) return true;
  size_t zeros = 0;
  for (size_t i = 0; i < n; ++i) zeros += text[i] == 0;
  problem->command =
      "zireltbl dump " + (name != nullptr && *name != 0 ? command_name(name) : "TABLE.tbl");
  if (kind == FileKind::TABLE && n == TABLE_FILE_BYTES) {
    problem->kind = TableTextKind::TABLE_FILE;
    return true;
  }
  if (zeros >= 2) {
    problem->kind = TableTextKind::BINARY_FILE;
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
    result.problems.push_back({1, true, TableTextKind::UTF16_WITH_BOM});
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
    result.problems.push_back({1, true, TableTextKind::UTF8_BOM_NOT_SHIFT_JIS});
    ++result.error_count;
  } else if (encoding == TextEncoding::AUTO && !bom) {
    const size_t bad = first_bad_utf8_line(text, n, start);
    if (bad != 0) {
      shift_jis = true;
      result.problems.push_back({0, false, TableTextKind::NOT_UTF8, bad});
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
    encoding.problem = p;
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
