/*
 * Builds the reports of the stats, search, text, uses and propose commands over an image's loaded
 * region. Each public report function first runs the header check and, on refusal, returns at once
 * with a reason and status 1. Otherwise it runs one core analysis over the region and puts the
 * truncation warning in `err` before adding its own lines. Output goes to `out`, notes to `err` or
 * `err_after`, and failure to `status` or `refusal`. Messages come through `say` in the chosen
 * language, while TSV lines and the proposed table are built the same in every language.
 */
#include "zireltbl/reports.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "core/census.h"
#include "core/cp932.h"
#include "core/decoder.h"
#include "core/hex.h"
#include "core/marked_text.h"
#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {

namespace {

// 1234567 as "1,234,567".
std::string grouped(uint64_t n) {
  // A comma goes before digit i when i > 0 and the digits left from i are a multiple of three. For
  // 1234567 (7 digits) that happens at i=1 (6 left) and i=4 (3 left); 999 gets none.
  std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string percent(double share) {
  char s[16];
  // `share` is a fraction, not a percentage: 0.1234 gives "12.34%", and 1 gives "100.00%".
  std::snprintf(s, sizeof s, "%.2f%%", share * 100);
  return s;
}

// A cell's bytes in hex, "" when it has none.
std::string cell_bytes(const TableCell& cell) {
  std::string out;
  // Each of the cell's `length()` bytes is written as two hex digits, with no separator.
  for (size_t i = 0; i < cell.length(); ++i) out += hex_byte(cell.text[i]);
  return out;
}

// A cell's text in UTF-8, "" when it has none or is no Shift_JIS text.
std::string cell_text(const TableCell& cell) {
  std::string text;
  // When `cell_as_text` fails, the result is always empty, whatever it may have put in `text`.
  return cell_as_text(cell, text) ? text : std::string();
}

// A cell as a person reads it: its text, its bytes in hex when they are no
// text, or "(empty)".
std::string cell_shown(UiLanguage language, const TableCell& cell) {
  // Emptiness is tested first, so an empty cell reads as the localized empty word rather than
  // "<>". Bytes that don't decode go in angle brackets so they can't be taken for text.
  if (cell.length() == 0) return say(language, Msg::CELL_EMPTY);
  std::string text;
  if (cell_as_text(cell, text)) return text;
  return "<" + cell_bytes(cell) + ">";
}

// The header check; a refused image gets its reason and status 1.
bool refused(UiLanguage language, const std::string& image_name, const ImageBytes& image,
             Report& report) {
  // A refusal replaces `err` rather than appending to it and leaves `out` empty. Callers return
  // the report untouched as soon as this is true.
  const HeaderRefusal refusal = header_refusal(image.header, image.header_size);
  if (refusal.kind == HeaderRefusalKind::NONE) return false;
  report.err = "zireltbl: " + image_name + ": " + say_header_refusal(language, refusal) + "\n";
  report.status = 1;
  return true;
}

// A stats report's column heading, right-aligned in `width` columns of a
// terminal (a full-width character takes two).
std::string column(const std::string& heading, size_t width) {
  // ASCII bytes count one column and UTF-8 lead bytes (0xC0 and up) count two, while continuation
  // bytes count nothing. "件数" (6 bytes) is therefore 4 columns and gets 6 spaces in a width of 10.
  // A heading as wide as `width` or wider is returned unpadded.
  size_t columns = 0;
  for (unsigned char c : heading) {
    if (c < 0x80) {
      ++columns;
    } else if (c >= 0xC0) {
      columns += 2;
    }
  }
  return columns < width ? std::string(width - columns, ' ') + heading : heading;
}

// The part of a stats report on the coverage of a given table: its share
// of the glyph items, and the codes used that it leaves empty.
std::string coverage_said(UiLanguage language, const Census& census, const GivenTable& given) {
  const Coverage coverage = census_coverage(census, *given.table);
  // With no glyph items the section is just the nothing-to-cover line, so no share over zero items
  // is printed.
  if (census.glyph_items == 0) {
    return "\n" + say(language, Msg::STATS_NOTHING_TO_COVER, {given.name}) + "\n";
  }
  std::string out = "\n" +
                    say(language, Msg::STATS_COVERAGE,
                        {given.name, percent(coverage.share), grouped(coverage.covered),
                         grouped(census.glyph_items)}) +
                    "\n";
  if (coverage.empty_used.empty()) {
    return out + say(language, Msg::STATS_EVERY_CODE_COVERED, {given.name}) + "\n";
  }
  out += say(language, Msg::STATS_EMPTY_USED,
             {given.name, std::to_string(coverage.empty_used.size())}) +
         "\n";
  // The listed codes, each with its use count, are wrapped into lines that start with a space.
  // Since every item also begins with a space, the codes are indented by two.
  std::string line = " ";
  for (size_t i = 0; i < coverage.empty_used.size(); ++i) {
    const uint8_t code = coverage.empty_used[i];
    const std::string item = " " + hex_byte(code) + " (" + grouped(census.counts[code]) + ")";
    // The test comes before appending, so a line is flushed only when the next item would take it
    // past 78 characters.
    if (line.size() + item.size() > 78) {
      out += line + "\n";
      line = " ";
    }
    line += item;
  }
  return out + line + "\n";
}

}  // namespace

std::string image_cut_warning(UiLanguage language, const std::string& image_name,
                              const ImageBytes& image, DecodeEnd end, Msg what) {
  // Only a truncated decode warns. A load that stopped before the region names the region's
  // bounds. Otherwise the warning gives the offset where loading stopped, REGION_FIRST plus
  // `region_loaded`, and `what` names what is incomplete.
  if (end != DecodeEnd::TRUNCATED) return "";
  const std::string first = hex_number(REGION_FIRST), last = hex_number(REGION_LAST);
  if (image.region_loaded == 0) {
    return "zireltbl: " + say(language, Msg::CUT_BEFORE_REGION, {image_name, first, last}) + "\n";
  }
  return "zireltbl: " +
         say(language, Msg::CUT_INSIDE_REGION,
             {image_name, hex_number(REGION_FIRST + image.region_loaded), first, last,
              say(language, what)}) +
         "\n";
}

std::string say_header_refusal(UiLanguage language, const HeaderRefusal& refusal) {
  // TOO_SHORT puts its value in decimal, and NOT_BIG_ENDIAN and LATER_RELEASE put theirs as a hex
  // byte. NONE and any value outside the enum give "".
  switch (refusal.kind) {
    case HeaderRefusalKind::NONE:
      break;
    case HeaderRefusalKind::BYTE_SWAPPED:
      return say(language, Msg::HEADER_BYTE_SWAPPED);
    case HeaderRefusalKind::LITTLE_ENDIAN_N64:
      return say(language, Msg::HEADER_LITTLE_ENDIAN);
    case HeaderRefusalKind::TOO_SHORT:
      return say(language, Msg::HEADER_TOO_SHORT, {std::to_string(refusal.value)});
    case HeaderRefusalKind::NOT_BIG_ENDIAN:
      return say(language, Msg::HEADER_NOT_BIG_ENDIAN, {hex_byte(refusal.value)});
    case HeaderRefusalKind::NOT_ZIREL:
      return say(language, Msg::HEADER_NOT_ZIREL);
    case HeaderRefusalKind::NO_VERSION_BYTE:
      return say(language, Msg::HEADER_NO_VERSION_BYTE);
    case HeaderRefusalKind::LATER_RELEASE:
      return say(language, Msg::HEADER_LATER_RELEASE, {hex_byte(refusal.value)});
  }
  return "";
}

Report stats_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                    const GivenTable& given, bool tsv) {
  Report report;
  // The header check comes before the census, so a refused image is never counted.
  if (refused(language, image_name, image, report)) return report;
  const Census census = take_census(image.region, image.region_loaded, REGION_SIZE);
  // The cut warning is assigned to `err`, and everything the stats report writes after it goes to
  // `out`.
  report.err = image_cut_warning(language, image_name, image, census.end, Msg::CUT_COUNTS);
  const CharTable* table = given.table;

  if (tsv) {
    // Each used code gets one TSV line in code order: code, count, text and bytes. Without a table
    // the last two fields are empty, so every line keeps four fields.
    for (size_t code = 0; code < 256; ++code) {
      if (census.counts[code] == 0) continue;
      report.out +=
          hex_byte(static_cast<unsigned>(code)) + "\t" + std::to_string(census.counts[code]) + "\t";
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
  // The singular heading is chosen when exactly one code is used.
  out += say(language, census.codes_used == 1 ? Msg::STATS_HEAD_ONE : Msg::STATS_HEAD,
             {image_name, grouped(census.glyph_items), std::to_string(census.codes_used)}) +
         "\n";
  const std::vector<uint8_t> by_count = codes_by_count(census);
  if (!by_count.empty()) {
    // At most the 20 most frequent codes are listed.
    const size_t shown = by_count.size() < 20 ? by_count.size() : 20;
    out += "\n" + say(language, Msg::STATS_MOST_FREQUENT, {std::to_string(shown)}) + "\n";
    // The heading columns are padded to 10 and 6, the same widths the `%10s` and `%6s` fields use
    // in each row, so headings line up over the numbers.
    out += "  XX  " + column(say(language, Msg::STATS_COLUMN_COUNT), 10) + "  " +
           column(say(language, Msg::STATS_COLUMN_SHARE), 6);
    if (table != nullptr) out += "  " + say(language, Msg::STATS_COLUMN_TEXT);
    out += "\n";
    for (size_t i = 0; i < shown; ++i) {
      const uint8_t code = by_count[i];
      char line[64];
      std::snprintf(line, sizeof line, "  %s  %10s  %6s", hex_byte(code).c_str(),
                    grouped(census.counts[code]).c_str(),
                    percent(static_cast<double>(census.counts[code]) /
                            static_cast<double>(census.glyph_items))
                        .c_str());
      out += line;
      if (table != nullptr) out += "  " + cell_shown(language, table->cells[code]);
      out += "\n";
    }
  }
  // Without a table the report ends with a hint to give one; with a table it ends with the
  // coverage section.
  if (table == nullptr) {
    out += "\n" + say(language, Msg::STATS_GIVE_TABLE) + "\n";
    return report;
  }
  out += coverage_said(language, census, given);
  return report;
}

namespace {

Msg order_name(const SearchOptions& options) {
  // Maps the search order to the message that names it. The return after the switch covers values
  // outside the enum.
  switch (options.order) {
    case SearchOrder::GOJUON:
      return Msg::SEARCH_IN_GOJUON;
    case SearchOrder::UNICODE:
      return Msg::SEARCH_IN_UNICODE;
    case SearchOrder::ALPHABET:
      return Msg::SEARCH_IN_ALPHABET;
    case SearchOrder::PATTERN:
      return Msg::SEARCH_IN_PATTERN;
  }
  return Msg::SEARCH_IN_PATTERN;
}

// In `cells_said`, a line break replaces the space before every twelfth cell.
const size_t CELLS_PER_LINE = 12;

std::string cell_pair(const ImpliedCell& cell) {
  // A pair is the code as a hex byte, "=", and the implied letter in UTF-8.
  std::string s = hex_byte(cell.code) + "=";
  append_utf8(s, cell.letter);
  return s;
}

}  // namespace

namespace {

// The hits that imply the same cells.
struct HitGroup {
  // The cells every hit in the group implies, in the order `hit_cells` gives them.
  std::vector<ImpliedCell> cells;
  std::vector<size_t> hits;  // indexes into the result's hits, in file order
  // True when no table was given or the table agrees with `cells`. Agreeing groups sort first.
  bool agrees = true;
};

// A key for a hit's cells, to find its group at once.
std::string cells_key(const std::vector<ImpliedCell>& cells) {
  // Each cell adds one byte of code and the letter's raw bytes in native order. Hits with the same
  // cells in the same order get the same key, and the key is only compared within one run.
  std::string key;
  for (const ImpliedCell& c : cells) {
    key += static_cast<char>(c.code);
    key.append(reinterpret_cast<const char*>(&c.letter), sizeof c.letter);
  }
  return key;
}

// The letters from `first` to `last` of a row's list, as a message names
// them: "や" or "や to ん (10 letters)".
std::string letter_span(UiLanguage language, const std::vector<LeftOutLetter>& letters,
                        size_t first, size_t last) {
  std::string from, to;
  // When `first == last` the single letter stands alone. Otherwise the span carries a count of
  // `last - first + 1`, so indexes 0 and 9 give 10 letters.
  append_utf8(from, letters[first].letter);
  if (last == first) return from;
  append_utf8(to, letters[last].letter);
  return say(language, Msg::ROW_LETTER_SPAN, {from, to, std::to_string(last - first + 1)});
}

// What a row leaves out, in words: "ほ on 7F, ま on CD, や to ん (10
// letters) above FF".
std::string left_out_said(UiLanguage language, const std::vector<LeftOutLetter>& left_out) {
  const std::string comma = say(language, Msg::LIST_SEPARATOR);
  std::string on;
  // Codes below zero go to `low` and codes above 0xFF go to `high`, each later named as one span
  // from its first to its last entry. Codes within a byte are each named with the code they fall
  // on.
  std::vector<LeftOutLetter> low, high;
  for (const LeftOutLetter& l : left_out) {
    if (l.code < 0) {
      low.push_back(l);
    } else if (l.code > 0xFF) {
      high.push_back(l);
    } else {
      if (!on.empty()) on += comma;
      std::string letter;
      append_utf8(letter, l.letter);
      on += say(language, Msg::ROW_ON, {letter, hex_byte(static_cast<unsigned>(l.code))});
    }
  }
  // The parts are joined with the localized separator in a fixed order: below, then on-code, then
  // above. A separator goes in only when something comes before it.
  std::string said;
  if (!low.empty()) {
    said = say(language, Msg::ROW_BELOW, {letter_span(language, low, 0, low.size() - 1)});
  }
  if (!on.empty()) said += (said.empty() ? "" : comma) + on;
  if (!high.empty()) {
    said += (said.empty() ? "" : comma) +
            say(language, Msg::ROW_ABOVE, {letter_span(language, high, 0, high.size() - 1)});
  }
  return said;
}

// Rows named on standard error, at most.
const size_t SHOWN_ROWS = 5;

// The notes on the letters the hits' rows leave out, one per row.
std::string left_out_notes(UiLanguage language, const uint8_t* region,
                           const std::vector<SearchHit>& hits, const std::vector<size_t>& kept,
                           const SearchWord& word) {
  std::string notes;
  // A row is told by where it puts the first letter it leaves out.
  std::vector<std::pair<int32_t, uint32_t>> rows_seen;
  size_t more = 0;
  for (size_t h : kept) {
    const std::vector<LeftOutLetter> left_out = row_left_out(region, hits[h], word);
    if (left_out.empty()) continue;
    const std::pair<int32_t, uint32_t> row(left_out[0].code, left_out[0].letter);
    bool seen = false;
    // A linear scan; `seen ||` keeps the flag true once a match is found.
    for (const auto& r : rows_seen) seen = seen || r == row;
    if (seen) continue;
    rows_seen.push_back(row);
    if (rows_seen.size() > SHOWN_ROWS) {
      ++more;
      continue;
    }
    notes += "zireltbl: " +
             say(language, Msg::ROW_LEAVES_OUT,
                 {hex_number(REGION_FIRST + hits[h].pos), left_out_said(language, left_out)}) +
             "\n";
  }
  if (more != 0) {
    notes += "zireltbl: " +
             say(language, more == 1 ? Msg::ROW_MORE_ONE : Msg::ROW_MORE, {std::to_string(more)}) +
             "\n";
  }
  return notes;
}

// Offsets shown for a group, at most.
const size_t SHOWN_OFFSETS = 5;

// A group's cells, a row of the order's letters taking a few lines of
// CELLS_PER_LINE each; a cell that the given table gives another text is
// marked with that text, and `any_different` set.
std::string cells_said(UiLanguage language, const std::vector<ImpliedCell>& cells,
                       const GivenTable& given, bool* any_different) {
  std::string out;
  // Only cells the table calls DIFFERENT are marked. `any_different` is only ever set, so the
  // caller must start it false.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) out += i % CELLS_PER_LINE == 0 ? "\n" : " ";
    out += cell_pair(cells[i]);
    if (given.table != nullptr &&
        compare_cell(*given.table, cells[i]) == CellAgreement::DIFFERENT) {
      out += say(language, Msg::SEARCH_CELL_HOLDS,
                 {given.name, cell_shown(language, given.table->cells[cells[i].code])});
      *any_different = true;
    }
  }
  return out;
}

// The first line of a search's report: the word, the order, how many hits
// (of `all` that agree with the table `agreeing_with`, when not null) in
// how many groups, and the image.
std::string search_headline(UiLanguage language, const std::string& image_name,
                            const std::string& word, const SearchOptions& options,
                            const std::string* agreeing_with, size_t n, size_t all, size_t groups) {
  // Plurals are chosen by count. The agreeing part is empty when no agreement check applies, and
  // the groups part is empty with no hits. All six values always go to SEARCH_HEAD.
  const std::string hits = n == 0   ? say(language, Msg::SEARCH_NO_HITS)
                           : n == 1 ? say(language, Msg::SEARCH_HITS_ONE, {grouped(n)})
                                    : say(language, Msg::SEARCH_HITS, {grouped(n)});
  const std::string agreeing =
      agreeing_with == nullptr
          ? std::string()
          : say(language, n == 1 ? Msg::SEARCH_AGREEING_ONE : Msg::SEARCH_AGREEING,
                {*agreeing_with, grouped(all)});
  const std::string in_groups =
      n == 0 ? std::string()
             : say(language, groups == 1 ? Msg::SEARCH_GROUPS_ONE : Msg::SEARCH_GROUPS,
                   {grouped(groups)});
  return say(language, Msg::SEARCH_HEAD,
             {word, say(language, order_name(options)), hits, agreeing, in_groups, image_name}) +
         "\n";
}

}  // namespace

Report search_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                     const std::string& word, const SearchOptions& options, const GivenTable& given,
                     bool tsv, bool agree) {
  Report report;
  SearchWord prepared;
  // The word is prepared before the header check, so an unsearchable word is refused through
  // `refusal` with status 1 without looking at the image.
  if (!prepare_search(word, options, prepared, report.refusal)) {
    report.status = 1;
    return report;
  }
  if (refused(language, image_name, image, report)) return report;
  const SearchResult result =
      relative_search(image.region, image.region_loaded, REGION_SIZE, prepared);
  report.err = image_cut_warning(language, image_name, image, result.end, Msg::CUT_HITS);
  const CharTable* table = given.table;
  // Agreement filtering needs a table; without one, `agree` is dropped and every hit is kept.
  agree = agree && table != nullptr;

  // The hits kept, their cells, and their groups.
  std::vector<size_t> kept;
  std::vector<HitGroup> groups;
  std::map<std::string, size_t> group_of;
  for (size_t h = 0; h < result.hits.size(); ++h) {
    std::vector<ImpliedCell> cells = hit_cells(image.region, result.hits[h], prepared);
    // The filter runs before the TSV branch, so TSV output also leaves out hits that disagree.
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
    // The emplace offers `groups.size()` as the index. When the key is new, the push_back below
    // makes that the new group's index; when it is not, `at.first` holds the existing index.
    const auto at = group_of.emplace(cells_key(cells), groups.size());
    if (at.second) {
      HitGroup group;
      // `agrees` is computed before `cells` is moved into the group.
      group.agrees = table == nullptr || cells_agree(*table, cells);
      group.cells = std::move(cells);
      groups.push_back(std::move(group));
    }
    groups[at.first->second].hits.push_back(h);
  }
  // Notes on left-out letters apply only to alphabet-implied searches. They cover only kept hits
  // and go to `err` in TSV mode too, since this runs before the TSV return.
  if (prepared.implied == Implied::ALPHABET) {
    report.err += left_out_notes(language, image.region, result.hits, kept, prepared);
  }
  if (tsv) return report;

  std::string& out = report.out;
  const size_t n = kept.size();
  out += search_headline(language, image_name, word, options, agree ? &given.name : nullptr, n,
                         result.hits.size(), groups.size());
  // With no hits left, the report says all disagreed when hits existed but the table rejected
  // them. Otherwise it suggests another word.
  if (n == 0) {
    out += (agree && !result.hits.empty() ? say(language, Msg::SEARCH_ALL_DISAGREE, {given.name})
                                          : say(language, Msg::SEARCH_TRY_ANOTHER)) +
           "\n";
    return report;
  }
  // Agreeing groups come first, then groups with more hits. Being stable, the sort keeps
  // first-found order among ties. A(3 hits, disagrees), B(5, agrees), C(5, agrees) sorts to B, C,
  // A.
  std::stable_sort(groups.begin(), groups.end(), [](const HitGroup& a, const HitGroup& b) {
    if (a.agrees != b.agrees) return a.agrees;
    return a.hits.size() > b.hits.size();
  });
  bool any_different = false;
  // At most SHOWN_HITS groups are written. The rest are only counted in the line after the loop.
  for (size_t g = 0; g < groups.size() && g < SHOWN_HITS; ++g) {
    const HitGroup& group = groups[g];
    const std::vector<ImpliedCell>& cells = group.cells;
    // The cells, then the hits and the text around the first.
    out += "\n" + cells_said(language, cells, given, &any_different);
    const size_t count = group.hits.size();
    out += "  " + say(language, count == 1 ? Msg::SEARCH_GROUP_HITS_ONE : Msg::SEARCH_GROUP_HITS,
                      {grouped(count)});
    // Up to SHOWN_OFFSETS offsets are listed, in file order because hits were added in file order.
    // The suffix after them shows there are more.
    for (size_t i = 0; i < count && i < SHOWN_OFFSETS; ++i) {
      if (i != 0) out += ' ';
      out += hex_number(REGION_FIRST + result.hits[group.hits[i]].pos);
    }
    if (count > SHOWN_OFFSETS) out += " \xE2\x80\xA6";
    // The preview shows the text around the group's first hit, read with its cells and the given
    // table, if any.
    out += "\n  " +
           hit_preview(image.region, result.hits[group.hits[0]], cells, prepared, table, 12) + "\n";
  }
  if (groups.size() > SHOWN_HITS) {
    out +=
        "\n" + say(language, Msg::SEARCH_MORE_GROUPS, {grouped(groups.size() - SHOWN_HITS)}) + "\n";
  }
  // The note about marked cells appears only when some written cell differed from the table.
  if (any_different) {
    out += "\n" +
           say(language, agree ? Msg::SEARCH_MARKED_AGREE : Msg::SEARCH_MARKED, {given.name}) +
           "\n";
  }
  return report;
}

Report text_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                   const CharTable& table, bool offsets) {
  Report report;
  if (refused(language, image_name, image, report)) return report;
  MarkedTextNotes notes;
  notes.line_offsets = offsets;
  // Line offsets are noted only when asked for.
  MarkedText marked = marked_text(image.region, image.region_loaded, REGION_SIZE, table, notes);
  report.err = image_cut_warning(language, image_name, image, marked.end, Msg::CUT_TEXT);
  // `swap` hands over the decoded text without copying it.
  report.out.swap(marked.text);
  return report;
}

namespace {

// Steps over the characters of a text with marks, a mark as one.
struct CharacterSteps {
  // Only a reference is held, so the text must outlive the steps.
  const std::string& text;

  // Whether a mark <$XX> begins at `at`.
  bool mark_at(size_t at) const {
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    // A mark is "<", "$", two uppercase hex digits and ">". The length test comes first, so all
    // five bytes are there before they are read.
    return at + MARK_SIZE <= text.size() && text[at] == '<' && text[at + 1] == '$' &&
           hex(text[at + 2]) && hex(text[at + 3]) && text[at + 4] == '>';
  }
  // The start of the character that ends at `at` (> 0).
  size_t back(size_t at) const {
    // A mark ending at `at` counts as one step. Otherwise the step backs over UTF-8 continuation
    // bytes (10xxxxxx) to the lead byte; for "あ" ending at 3 it returns 0. The caller must keep
    // `at` above 0.
    if (at >= MARK_SIZE && mark_at(at - MARK_SIZE)) return at - MARK_SIZE;
    do {
      --at;
    } while (at > 0 && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80);
    return at;
  }
  // The end of the character that begins at `at` (< text.size()).
  size_t forward(size_t at) const {
    // Either the whole mark or one UTF-8 character, its continuation bytes included. The caller
    // must keep `at` below the text's size.
    if (mark_at(at)) return at + MARK_SIZE;
    do {
      ++at;
    } while (at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80);
    return at;
  }
};

}  // namespace

Report uses_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                   uint8_t code, const CharTable& table, size_t width) {
  Report report;
  if (refused(language, image_name, image, report)) return report;
  // Line offsets are off and `code` is given as the code whose uses are recorded in `marked.uses`.
  const MarkedText marked =
      marked_text(image.region, image.region_loaded, REGION_SIZE, table, {false, code});
  report.err = image_cut_warning(language, image_name, image, marked.end, Msg::CUT_USES);
  bool is_mark = false;
  const std::string shown = glyph_shown(table, code, &is_mark);
  std::string use;
  // Line ends in the cell's text are written as "\n" so each use stays on one TSV line.
  for (char c : shown) use += c == '\n' ? std::string("\\n") : std::string(1, c);

  // A cell that writes a line end ends the use's line.
  const bool ends_line = shown.find('\n') != std::string::npos;
  const std::string& text = marked.text;
  const CharacterSteps steps{text};
  std::string& out = report.out;
  for (const GlyphUse& u : marked.uses) {
    // The left context takes up to `width` characters back, stopping at the text's start or just
    // after a line end. In "ab\ncdeX" with width 5, it stops at "c".
    size_t first = u.text_offset;
    for (size_t k = 0; k < width && first > 0 && text[first - 1] != '\n'; ++k) {
      first = steps.back(first);
    }
    // This assumes the use appears in the text as `shown`, starting at its recorded offset.
    const size_t after = u.text_offset + shown.size();
    size_t last = after;
    for (size_t k = 0; k < width && !ends_line && last < text.size() && text[last] != '\n'; ++k) {
      last = steps.forward(last);
    }
    // Each use is one TSV line: offset, left context, the use, right context.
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
  // The summary goes to `err_after`, kept apart from the cut warning in `err`. A cell shown as a
  // mark has no text, so the summary says so instead of quoting the use.
  report.err_after = "zireltbl: " +
                     say(language, n == 1 ? Msg::USES_COUNT_ONE : Msg::USES_COUNT,
                         {grouped(n), hex_byte(code),
                          is_mark ? say(language, Msg::USES_NO_TEXT) : use, image_name}) +
                     "\n";
  return report;
}

namespace {

// A confidence per mille as a number with two decimals, rounded down.
std::string two_decimals(uint16_t per_mille) {
  char s[8];
  // The value is rounded down: 875 gives "0.87", 1000 gives "1.00", and 5 gives "0.00".
  std::snprintf(s, sizeof s, "%u.%02u", per_mille / 1000u, (per_mille % 1000u) / 10u);
  return s;
}

// The given table's cells as a text table (nothing when none was given).
std::string given_cells(const GivenTable& given) {
  if (given.table == nullptr) return "";
  // Each code's first two text bytes go at 2*code and 2*code+1, packing the table in
  // two-byte-per-code file form for `dump_table_text` to write as text lines.
  uint8_t bytes[TABLE_FILE_BYTES];
  for (size_t c = 0; c < 256; ++c) {
    bytes[2 * c] = given.table->cells[c].text[0];
    bytes[2 * c + 1] = given.table->cells[c].text[1];
  }
  return dump_table_text(bytes, TABLE_FILE_BYTES);
}

}  // namespace

Report propose_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                      const GivenTable& given, bool tsv, uint16_t min_confidence,
                      const LangModel& model, const ProposeControl& control) {
  Report report;
  if (refused(language, image_name, image, report)) return report;
  const Proposal proposal =
      propose_table(image.region, image.region_loaded, REGION_SIZE, given.table, model, control);
  report.err = image_cut_warning(language, image_name, image, proposal.end, Msg::CUT_PROPOSAL);
  // Cancellation gives status 1 and no output. Too little text is only a warning, and the report
  // goes on.
  if (proposal.cancelled) {
    report.err += "zireltbl: " + say(language, Msg::PROPOSAL_STOPPED) + "\n";
    report.status = 1;
    return report;
  }
  if (proposal.too_little_text) {
    report.err +=
        "zireltbl: " +
        say(language,
            proposal.glyph_items == 1 ? Msg::PROPOSAL_TOO_LITTLE_ONE : Msg::PROPOSAL_TOO_LITTLE,
            {image_name, grouped(proposal.glyph_items), grouped(PROPOSAL_LEAST_ITEMS)}) +
        "\n";
  }
  if (tsv) {
    // TSV lists every proposed cell, whatever its confidence and whether or not CP932 can encode
    // it.
    for (const ProposedCell& cell : proposal.cells) {
      std::string text;
      append_utf8(text, cell.code_point);
      report.out += hex_byte(cell.code) + "\t" + text + "\t" + two_decimals(cell.confidence) +
                    "\t" + std::to_string(cell.count) + "\n";
    }
    return report;
  }
  // The table written: the same in every language, as `zireltbl build`
  // reads it back.
  std::string lines;
  size_t proposed = 0;
  uint64_t covered = 0;
  for (const ProposedCell& cell : proposal.cells) {
    // The table keeps only cells at or above `min_confidence` whose code point maps to CP932.
    // Their item counts make up the coverage.
    if (cell.confidence < min_confidence || cp932_from_unicode(cell.code_point) == 0) continue;
    std::string text;
    append_utf8(text, cell.code_point);
    lines += hex_byte(cell.code) + "=" + text + "\n";
    ++proposed;
    covered += cell.count;
  }
  // "0.00" stands when there are no glyph items, so no division by zero takes place. 750 of 1000
  // items gives "75.00".
  char share[16] = "0.00";
  if (proposal.glyph_items != 0) {
    std::snprintf(share, sizeof share, "%.2f",
                  static_cast<double>(covered) * 100 / static_cast<double>(proposal.glyph_items));
  }
  // The given table's cells come first, then the comment line, then the proposed cells, so
  // building from this text gets both.
  report.out = given_cells(given) + "# zireltbl propose: " + std::to_string(proposed) +
               (proposed == 1 ? " cell" : " cells") + " proposed, covering " + share + "% of " +
               grouped(proposal.glyph_items) + " glyph items (confidence at least " +
               two_decimals(min_confidence) + "); read the text to check them\n" + lines;
  return report;
}

}  // namespace zirel
