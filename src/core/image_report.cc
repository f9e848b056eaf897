/*
 * Turns an image's header and message-region bytes into the output texts and exit status of the
 * stats, search, text and uses commands, each returned as a Report. Each command first runs the
 * header check in refused, which fills err, sets status 1 and ends the command. It then walks the
 * region through take_census, relative_search or marked_text and puts cut_warning's truncation
 * warning into err before it builds out. Shared helpers write counts with commas, shares as
 * percentages, cells as text or hex, and offsets as REGION_FIRST plus a region position.
 */
#include "core/image_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "core/census.h"
#include "core/decoder.h"
#include "core/marked_text.h"
#include "core/hex.h"
#include "core/rom_check.h"
#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {

namespace {

// 1234567 as "1,234,567".
std::string grouped(uint64_t n) {
  // Puts a comma before each digit that has a multiple of three digits from it to the end. For
  // 1234567 (7 digits) that is before index 1 (6 left) and before index 4 (3 left), giving
  // "1,234,567". The i != 0 test keeps 123456 from starting with a comma.
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string percent(double share) {
  // Writes the fraction times 100 with two decimals, so 0.5 gives "50.00%".
  char s[16];
  std::snprintf(s, sizeof s, "%.2f%%", share * 100);
  return s;
}

// A cell's bytes in hex, "" when it has none.
std::string cell_bytes(const TableCell& cell) {
  std::string out;
  // Each byte becomes two upper-case digits, so a cell holding bytes 82 A0 gives "82A0".
  for (size_t i = 0; i < cell.length(); ++i) out += hex_byte(cell.text[i]);
  return out;
}

// A cell's text in UTF-8, "" when it has none or is no Shift_JIS text.
std::string cell_text(const TableCell& cell) {
  std::string text;
  // Whatever cell_as_text left in `text` is dropped when it fails, so callers get "" both for an
  // empty cell and for bytes that are not text.
  return cell_as_text(cell, text) ? text : std::string();
}

// A cell as a person reads it: its text, its bytes in hex when they are no
// text, or "(empty)".
std::string cell_shown(const TableCell& cell) {
  // The empty case comes first so that an empty cell never shows as "<>".
  if (cell.length() == 0) return "(empty)";
  std::string text;
  if (cell_as_text(cell, text)) return text;
  return "<" + cell_bytes(cell) + ">";
}

// The warning for an image that ends inside the region, or "".
std::string cut_warning(const std::string& image_name, const ImageBytes& image,
                        DecodeEnd end, const char* what) {
  // Only a TRUNCATED walk gets a warning. For COMPLETE the "" is stored in err unchanged.
  if (end != DecodeEnd::TRUNCATED) return "";
  const std::string region =
      "the message region (0x" + hex_number(REGION_FIRST) + " to 0x" + hex_number(REGION_LAST) + ")";
  // region_loaded 0 means the file stops at or before REGION_FIRST, so no offset inside the region
  // can be named. Otherwise REGION_FIRST + region_loaded is the first offset the file lacks.
  if (image.region_loaded == 0) {
    return "zireltbl: warning: " + image_name + " ends before " + region +
           ", so it holds no text; is it the whole image?\n";
  }
  return "zireltbl: warning: " + image_name + " ends at offset 0x" +
         hex_number(REGION_FIRST + image.region_loaded) + ", inside " + region + "; " + what +
         " the items before it\n";
}

// The header check; a refused image gets its reason and status 1.
bool refused(const std::string& image_name, const ImageBytes& image, Report& report) {
  // An empty reason means the header passed.
  const std::string why = header_refusal(image.header, image.header_size);
  if (why.empty()) return false;
  report.err = "zireltbl: " + image_name + ": " + why + "\n";
  report.status = 1;
  return true;
}

}  // namespace

std::string header_refusal(const uint8_t* header, size_t n) {
  const RomCheck check = classify_rom_header(header, n);
  // starts reads the four bytes only when the header has them, so a shorter file never reads past
  // n.
  const auto starts = [header, n](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return n >= 4 && header[0] == a && header[1] == b && header[2] == c && header[3] == d;
  };
  switch (check) {
    case RomCheck::PASSED:
      return "";
    case RomCheck::FORMAT:
      // For FORMAT the two other known byte orders are tried first, then a file too short to hold
      // byte 0x08, and only then is that byte named.
      if (starts(0x37, 0x80, 0x40, 0x12)) {
        return "the image is in byte-swapped order (.v64); convert it to big-endian "
               "(.z64) first, see n64zirelcnv(1)";
      }
      if (starts(0x40, 0x12, 0x37, 0x80)) {
        return "the image is in little-endian order (.n64); convert it to big-endian "
               "(.z64) first, see n64zirelcnv(1)";
      }
      // With 8 bytes or fewer, header[8] does not exist, so the length is given instead.
      if (n <= 8) return "the file is too short for an N64 image (" + std::to_string(n) + " bytes)";
      return "not a big-endian N64 image (byte 0x08 is 0x" + hex_byte(header[8]) +
             ", not 0x80)";
    case RomCheck::TITLE:
      return "not an image of Zirel (bytes 0x20 to 0x23 are not \"ZIRE\")";
    case RomCheck::VERSION:
      // Same guard for the version byte: it is read only when the file reaches offset 0x3F.
      if (n <= 0x3F) return "the file ends before the version byte at 0x3F";
      return "a later release of Zirel (version byte 0x" + hex_byte(header[0x3F]) +
             " at 0x3F); only the first release, version byte 0, is supported";
  }
  // Reached only for a check value outside the listed cases.
  return "";
}

Report stats_report(const std::string& image_name, const ImageBytes& image,
                    const GivenTable& given, bool tsv) {
  Report report;
  if (refused(image_name, image, report)) return report;
  // Counts only the loaded bytes of a REGION_SIZE region. census.end tells whether the image
  // stopped short.
  const Census census = take_census(image.region, image.region_loaded, REGION_SIZE);
  report.err = cut_warning(image_name, image, census.end, "the counts are those of");
  const CharTable* table = given.table;

  if (tsv) {
    // Codes run in ascending order and unused ones are skipped. Without a table the TEXT and BYTES
    // columns stay empty, so a line still has four fields, e.g. "41\t12\t\t".
    for (size_t code = 0; code < 256; ++code) {
      if (census.counts[code] == 0) continue;
      report.out += hex_byte(static_cast<unsigned>(code)) + "\t" + std::to_string(census.counts[code]) + "\t";
      if (table != nullptr) {
        report.out += cell_text(table->cells[code]) + "\t" + cell_bytes(table->cells[code]);
      } else {
        report.out += "\t";
      }
      report.out += "\n";
    }
    return report;
  }

  std::string& out = report.out;
  out += image_name + ": " + grouped(census.glyph_items) + " glyph items of " +
         std::to_string(census.codes_used) + (census.codes_used == 1 ? " code" : " codes") +
         " in the message region\n";
  const std::vector<uint8_t> by_count = codes_by_count(census);
  if (!by_count.empty()) {
    // At most 20 codes are listed, fewer when fewer codes occur.
    const size_t shown = by_count.size() < 20 ? by_count.size() : 20;
    out += "\nThe " + std::to_string(shown) + " most frequent codes:\n";
    out += table != nullptr ? "  XX       COUNT   SHARE  TEXT\n" : "  XX       COUNT   SHARE\n";
    for (size_t i = 0; i < shown; ++i) {
      const uint8_t code = by_count[i];
      char line[64];
      // The code, its count right-aligned in 10 columns and its share in 6. The 64-byte buffer
      // holds these fixed columns.
      std::snprintf(line, sizeof line, "  %s  %10s  %6s", hex_byte(code).c_str(),
                    grouped(census.counts[code]).c_str(),
                    percent(static_cast<double>(census.counts[code]) /
                            static_cast<double>(census.glyph_items)).c_str());
      out += line;
      if (table != nullptr) out += "  " + cell_shown(table->cells[code]);
      out += "\n";
    }
  }
  if (table == nullptr) {
    out += "\nGive a table (zireltbl stats IMAGE TABLE) to see how much of the text it covers.\n";
    return report;
  }
  const Coverage coverage = census_coverage(census, *table);
  out += "\nCoverage of " + given.name + ": ";
  // With no glyph items there is no share to state, so the report stops after the table's name.
  if (census.glyph_items == 0) {
    out += "no glyph items to cover.\n";
    return report;
  }
  out += percent(coverage.share) + " of the glyph items (" + grouped(coverage.covered) +
         " of " + grouped(census.glyph_items) + ") have text in their cell.\n";
  if (coverage.empty_used.empty()) {
    out += "Every code used has text in " + given.name + ".\n";
    return report;
  }
  out += "Codes used that " + given.name + " leaves empty, most frequent first (" +
         std::to_string(coverage.empty_used.size()) + "):\n";
  // The list wraps before an item would pass 78 columns. Each line starts with one space and each
  // item adds its own, so entries are indented two spaces.
  std::string line = " ";
  for (size_t i = 0; i < coverage.empty_used.size(); ++i) {
    const uint8_t code = coverage.empty_used[i];
    const std::string item = " " + hex_byte(code) + " (" + grouped(census.counts[code]) + ")";
    if (line.size() + item.size() > 78) {
      out += line + "\n";
      line = " ";
    }
    line += item;
  }
  out += line + "\n";
  return report;
}

namespace {

const char* order_name(const SearchOptions& options) {
  switch (options.order) {
    case SearchOrder::GOJUON: return "the gojuon order";
    case SearchOrder::UNICODE: return "the unicode order";
    case SearchOrder::ALPHABET: return "your alphabet";
    case SearchOrder::PATTERN: return "the pattern order";
  }
  return "";
}

const size_t CELLS_PER_LINE = 12;

std::string cell_pair(const ImpliedCell& cell) {
  // "XX=" followed by the letter in UTF-8, the form both the TSV lines and the grouped cells use.
  std::string s = hex_byte(cell.code) + "=";
  append_utf8(s, cell.letter);
  return s;
}

}  // namespace

namespace {

// The hits that imply the same cells.
struct HitGroup {
  std::vector<ImpliedCell> cells;
  std::vector<size_t> hits;  // indexes into the result's hits, in file order
  bool agrees = true;
};

// A key for a hit's cells, to find its group at once.
std::string cells_key(const std::vector<ImpliedCell>& cells) {
  // Each cell adds one code byte and the letter's fixed-size bytes, so all records have equal
  // width. Two lists therefore give the same key only when they hold the same codes and letters in
  // the same order.
  std::string key;
  for (const ImpliedCell& c : cells) {
    key += static_cast<char>(c.code);
    key.append(reinterpret_cast<const char*>(&c.letter), sizeof c.letter);
  }
  return key;
}

// The letters from `first` to `last` of a row's list, as a message names
// them: "や" or "や to ん (10 letters)".
std::string letter_span(const std::vector<LeftOutLetter>& letters, size_t first, size_t last) {
  std::string s;
  append_utf8(s, letters[first].letter);
  if (last == first) return s;
  s += " to ";
  append_utf8(s, letters[last].letter);
  // The count includes both ends: first 0 and last 9 give "(10 letters)".
  return s + " (" + std::to_string(last - first + 1) + " letters)";
}

// What a row leaves out, in words: "ほ on 7F, ま on CD, や to ん (10
// letters) above FF".
std::string left_out_said(const std::vector<LeftOutLetter>& left_out) {
  // Letters whose code is below 0 or above 0xFF land on no byte and are summarised as one span
  // each, first to last in list order. Letters that land on a byte are listed one by one. The
  // result puts below, then on, then above.
  std::string below, above, on;
  std::vector<LeftOutLetter> low, high;
  for (const LeftOutLetter& l : left_out) {
    if (l.code < 0) {
      low.push_back(l);
    } else if (l.code > 0xFF) {
      high.push_back(l);
    } else {
      if (!on.empty()) on += ", ";
      append_utf8(on, l.letter);
      on += " on " + hex_byte(static_cast<unsigned>(l.code));
    }
  }
  std::string said;
  if (!low.empty()) said = letter_span(low, 0, low.size() - 1) + " below 00";
  if (!on.empty()) said += (said.empty() ? "" : ", ") + on;
  if (!high.empty()) {
    said += (said.empty() ? "" : ", ") + letter_span(high, 0, high.size() - 1) + " above FF";
  }
  return said;
}

// Rows named on standard error, at most.
const size_t SHOWN_ROWS = 5;

// The notes on the letters the hits' rows leave out, one per row.
std::string left_out_notes(const uint8_t* region, const std::vector<SearchHit>& hits,
                           const std::vector<size_t>& kept, const SearchWord& word) {
  std::string notes;
  // A row is told by where it puts the first letter it leaves out.
  std::vector<std::pair<int32_t, uint32_t>> rows_seen;
  // Distinct rows are still recorded past SHOWN_ROWS, so `more` counts each further row once, not
  // once per hit.
  size_t more = 0;
  for (size_t h : kept) {
    const std::vector<LeftOutLetter> left_out = row_left_out(region, hits[h], word);
    if (left_out.empty()) continue;
    const std::pair<int32_t, uint32_t> row(left_out[0].code, left_out[0].letter);
    bool seen = false;
    for (const auto& r : rows_seen) seen = seen || r == row;
    if (seen) continue;
    rows_seen.push_back(row);
    if (rows_seen.size() > SHOWN_ROWS) {
      ++more;
      continue;
    }
    notes += "zireltbl: note: the row of the hit at " +
             hex_number(REGION_FIRST + hits[h].pos) + " puts " + left_out_said(left_out) +
             ", where no glyph can stand; those letters are not implied\n";
  }
  if (more != 0) {
    notes += "zireltbl: note: " + std::to_string(more) + " more " +
             (more == 1 ? "row leaves" : "rows leave") + " letters out likewise\n";
  }
  return notes;
}

// Offsets shown for a group, at most.
const size_t SHOWN_OFFSETS = 5;

}  // namespace

Report search_report(const std::string& image_name, const ImageBytes& image,
                     const std::string& word, const SearchOptions& options,
                     const GivenTable& given, bool tsv, bool agree) {
  Report report;
  SearchWord prepared;
  // The word is checked before the header, so a refused word wins over a refused image and leaves
  // out and err empty.
  if (!prepare_search(word, options, prepared, report.refusal)) {
    report.status = 1;
    return report;
  }
  if (refused(image_name, image, report)) return report;
  const SearchResult result =
      relative_search(image.region, image.region_loaded, REGION_SIZE, prepared);
  report.err = cut_warning(image_name, image, result.end, "the hits are those among");
  const CharTable* table = given.table;
  // Without a table, agree is turned off: the hits cannot be checked, so none are dropped.
  agree = agree && table != nullptr;

  // The hits kept, their cells, and their groups.
  std::vector<size_t> kept;
  std::vector<HitGroup> groups;
  std::map<std::string, size_t> group_of;
  for (size_t h = 0; h < result.hits.size(); ++h) {
    std::vector<ImpliedCell> cells = hit_cells(image.region, result.hits[h], prepared);
    // With agree, a disagreeing hit is dropped before it is written or grouped, in both output
    // forms. It still counts in result.hits for the "(of N)" total.
    if (agree && !cells_agree(*table, cells)) continue;
    kept.push_back(h);
    if (tsv) {
      report.out += hex_number(REGION_FIRST + result.hits[h].pos) + "\t";
      for (size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) report.out += ' ';
        report.out += cell_pair(cells[i]);
      }
      report.out += "\n";
      continue;
    }
    // emplace stores groups.size() only for a new key, and at.second says the group must be
    // created. Either way at.first->second is the group's index.
    const auto at = group_of.emplace(cells_key(cells), groups.size());
    if (at.second) {
      HitGroup group;
      // Every hit of a group implies the same cells, so the first hit's agreement decides for the
      // whole group.
      group.agrees = table == nullptr || cells_agree(*table, cells);
      group.cells = std::move(cells);
      groups.push_back(std::move(group));
    }
    groups[at.first->second].hits.push_back(h);
  }
  if (prepared.implied == Implied::ALPHABET) {
    // Only kept hits get notes, so with agree the dropped hits' rows are not named.
    report.err += left_out_notes(image.region, result.hits, kept, prepared);
  }
  if (tsv) return report;

  std::string& out = report.out;
  const size_t n = kept.size();
  out += word + " in " + order_name(options) + ": " +
         (n == 0 ? std::string("no hits") : grouped(n) + (n == 1 ? " hit" : " hits"));
  if (agree) {
    out += std::string(n == 1 ? " that agrees" : " that agree") + " with " + given.name + " (of " +
           grouped(result.hits.size()) + ")";
  }
  if (n != 0) {
    out += " in " + grouped(groups.size()) + (groups.size() == 1 ? " group" : " groups");
  }
  out += " in " + image_name + "\n";
  if (n == 0) {
    // If agree removed every hit, the message points at --agree; otherwise the word was never
    // found.
    out += agree && !result.hits.empty()
               ? "Every hit implies a cell that " + given.name + " gives another text; "
                 "leave out --agree to see them.\n"
               : "Try another word the messages hold, or another order (--order=unicode, "
                 "--order=pattern, --alphabet=LETTERS).\n";
    return report;
  }
  // Groups were created in order of their first hit, so stable_sort keeps groups equal in
  // agreement and size in offset order.
  std::stable_sort(groups.begin(), groups.end(), [](const HitGroup& a, const HitGroup& b) {
    if (a.agrees != b.agrees) return a.agrees;
    return a.hits.size() > b.hits.size();
  });
  bool any_different = false;
  for (size_t g = 0; g < groups.size() && g < SHOWN_HITS; ++g) {
    const HitGroup& group = groups[g];
    const std::vector<ImpliedCell>& cells = group.cells;
    // The cells, a row of the order's letters taking a few lines of
    // CELLS_PER_LINE each, then the hits.
    out += "\n";
    for (size_t i = 0; i < cells.size(); ++i) {
      // A new line every CELLS_PER_LINE cells: 26 cells take lines of 12, 12 and 2.
      if (i != 0) out += i % CELLS_PER_LINE == 0 ? "\n" : " ";
      out += cell_pair(cells[i]);
      if (table != nullptr && compare_cell(*table, cells[i]) == CellAgreement::DIFFERENT) {
        out += "(" + given.name + ": " + cell_shown(table->cells[cells[i].code]) + ")";
        any_different = true;
      }
    }
    const size_t count = group.hits.size();
    out += "  " + grouped(count) + (count == 1 ? " hit: " : " hits: ");
    for (size_t i = 0; i < count && i < SHOWN_OFFSETS; ++i) {
      if (i != 0) out += ' ';
      out += hex_number(REGION_FIRST + result.hits[group.hits[i]].pos);
    }
    // The marker follows the offsets only when some were not shown.
    if (count > SHOWN_OFFSETS) out += " \xE2\x80\xA6";
    out += "\n  " + hit_preview(image.region, result.hits[group.hits[0]], cells, prepared,
                                table, 12) + "\n";
  }
  if (groups.size() > SHOWN_HITS) {
    out += "\n... and " + grouped(groups.size() - SHOWN_HITS) +
           " more groups (--tsv lists every hit)\n";
  }
  if (any_different) {
    out += "\nCells marked (" + given.name + ": ...) hold another text in " + given.name + ";";
    out += agree ? "\n" : " --agree leaves out the hits that have such cells.\n";
  }
  return report;
}

Report text_report(const std::string& image_name, const ImageBytes& image,
                   const CharTable& table, bool offsets) {
  Report report;
  if (refused(image_name, image, report)) return report;
  MarkedTextNotes notes;
  // Asks marked_text to record each line's first item only when offsets are wanted.
  notes.line_items = offsets;
  MarkedText marked =
      marked_text(image.region, image.region_loaded, REGION_SIZE, table, notes);
  report.err = cut_warning(image_name, image, marked.end, "the text is that of");
  if (!offsets) {
    // Swapping hands the text to the report without copying it.
    report.out.swap(marked.text);
    return report;
  }
  const std::string& text = marked.text;
  std::string& out = report.out;
  // Reserves about 8 characters per line for the offset and its tab.
  out.reserve(text.size() + 8 * marked.line_items.size());

  size_t line = 0;
  // Each line, including a last one without '\n', takes the next entry of line_items, so there
  // must be one entry per line of text.
  for (size_t at = 0; at < text.size(); ++line) {
    const size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    // The offset in hex, as hex_number writes it, without a string for
    // each of the many lines.
    char digits[16];
    size_t n = 0;
    // Writes digits least significant first and reverses them on output. The n == 0 test makes
    // offset 0 give "0", and 16 digits cover any uint64_t.
    for (uint64_t v = REGION_FIRST + marked.line_items[line]; n == 0 || v != 0; v >>= 4) {
      digits[n++] = HEX_DIGITS[v & 0xF];
    }
    while (n > 0) out += digits[--n];
    out += '\t';
    out.append(text, at, next - at);
    at = next;
  }
  return report;
}

namespace {

// Steps over the characters of a text with marks, a mark as one.
struct CharacterSteps {
  const std::string& text;

  // Whether a mark <$XX> begins at `at`.
  bool mark_at(size_t at) const {
    // Accepts only upper-case hex, the digits hex_byte writes in marks.
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return at + MARK_SIZE <= text.size() && text[at] == '<' && text[at + 1] == '$' &&
           hex(text[at + 2]) && hex(text[at + 3]) && text[at + 4] == '>';
  }
  // The start of the character that ends at `at` (> 0).
  size_t back(size_t at) const {
    // A mark that ends at `at` is stepped over whole. Otherwise the loop steps back over UTF-8
    // continuation bytes (10xxxxxx) to the character's lead byte.
    if (at >= MARK_SIZE && mark_at(at - MARK_SIZE)) return at - MARK_SIZE;
    do {
      --at;
    } while (at > 0 && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80);
    return at;
  }
  // The end of the character that begins at `at` (< text.size()).
  size_t forward(size_t at) const {
    // The mirror of back: a whole mark, or a lead byte plus its continuation bytes.
    if (mark_at(at)) return at + MARK_SIZE;
    do {
      ++at;
    } while (at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80);
    return at;
  }
};

}  // namespace

Report uses_report(const std::string& image_name, const ImageBytes& image, uint8_t code,
                   const CharTable& table, size_t width) {
  Report report;
  if (refused(image_name, image, report)) return report;
  const MarkedText marked =
      marked_text(image.region, image.region_loaded, REGION_SIZE, table, {false, code});
  report.err = cut_warning(image_name, image, marked.end, "the uses are those among");
  bool is_mark = false;
  const std::string shown = glyph_shown(table, code, &is_mark);
  std::string use;
  // A line end in the cell's text is written as the two characters \n, so each use stays on one
  // output line.
  for (char c : shown) use += c == '\n' ? std::string("\\n") : std::string(1, c);

  // A cell that writes a line end ends the use's line.
  const bool ends_line = shown.find('\n') != std::string::npos;
  const std::string& text = marked.text;
  const CharacterSteps steps{text};
  std::string& out = report.out;
  for (const GlyphUse& u : marked.uses) {
    size_t first = u.text_offset;
    // Steps back at most `width` characters, stopping at the start of the text or of the line.
    // With width 2 and line "abcQde", a use at Q gives BEFORE "bc".
    for (size_t k = 0; k < width && first > 0 && text[first - 1] != '\n'; ++k) {
      first = steps.back(first);
    }
    // The use's own text is `shown`, so the context after it starts that many bytes past its
    // offset. In the same example AFTER is "de".
    const size_t after = u.text_offset + shown.size();
    size_t last = after;
    // When the cell's text holds a line end, the use ends its line, so AFTER stays empty.
    for (size_t k = 0; k < width && !ends_line && last < text.size() && text[last] != '\n';
         ++k) {
      last = steps.forward(last);
    }
    out += hex_number(REGION_FIRST + u.pos);
    out += '\t';
    out.append(text, first, u.text_offset - first);
    out += '\t';
    out += use;
    out += '\t';
    out.append(text, after, last - after);
    out += '\n';
  }
  const size_t n = marked.uses.size();
  // Goes to standard error after standard output. A code shown as a mark is described as having no
  // text instead of showing the mark.
  report.err_after = "zireltbl: " + grouped(n) + (n == 1 ? " use" : " uses") + " of code " +
                     hex_byte(code) + " (" + (is_mark ? "no text in the table" : use) + ") in " +
                     image_name + "\n";
  return report;
}
std::string image_cut_warning(const std::string& image_name, const ImageBytes& image,
                              DecodeEnd end, const char* what) {
  // Gives the front end the same warning the reports put in err.
  return cut_warning(image_name, image, end, what);
}

// Public name for the comma grouping the reports use.
std::string grouped_count(uint64_t n) { return grouped(n); }

}  // namespace zirel
