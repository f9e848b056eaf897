#include "core/image_report.h"

#include <cstdio>
#include <vector>

#include "core/census.h"
#include "core/decoder.h"
#include "core/hex.h"
#include "core/rom_check.h"
#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {

namespace {

// 1234567 as "1,234,567".
std::string grouped(uint64_t n) {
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
  std::snprintf(s, sizeof s, "%.2f%%", share * 100);
  return s;
}

// A cell's bytes in hex, "" when it has none.
std::string cell_bytes(const TableCell& cell) {
  std::string out;
  for (size_t i = 0; i < cell.length(); ++i) out += hex_byte(cell.text[i]);
  return out;
}

// A cell's text in UTF-8, "" when it has none or is no Shift_JIS text.
std::string cell_text(const TableCell& cell) {
  std::string text;
  return cell_as_text(cell, text) ? text : std::string();
}

// A cell as a person reads it: its text, its bytes in hex when they are no
// text, or "(empty)".
std::string cell_shown(const TableCell& cell) {
  if (cell.length() == 0) return "(empty)";
  std::string text;
  if (cell_as_text(cell, text)) return text;
  return "<" + cell_bytes(cell) + ">";
}

// The warning for an image that ends inside the region, or "".
std::string cut_warning(const std::string& image_name, const ImageBytes& image,
                        DecodeEnd end, const char* what) {
  if (end != DecodeEnd::TRUNCATED) return "";
  const std::string region =
      "the message region (0x" + hex_number(REGION_FIRST) + " to 0x" + hex_number(REGION_LAST) + ")";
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
  const std::string why = header_refusal(image.header, image.header_size);
  if (why.empty()) return false;
  report.err = "zireltbl: " + image_name + ": " + why + "\n";
  report.status = 1;
  return true;
}

}  // namespace

std::string header_refusal(const uint8_t* header, size_t n) {
  const RomCheck check = classify_rom_header(header, n);
  const auto starts = [header, n](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return n >= 4 && header[0] == a && header[1] == b && header[2] == c && header[3] == d;
  };
  switch (check) {
    case RomCheck::PASSED:
      return "";
    case RomCheck::FORMAT:
      if (starts(0x37, 0x80, 0x40, 0x12)) {
        return "the image is in byte-swapped order (.v64); convert it to big-endian "
               "(.z64) first, see n64zirelcnv(1)";
      }
      if (starts(0x40, 0x12, 0x37, 0x80)) {
        return "the image is in little-endian order (.n64); convert it to big-endian "
               "(.z64) first, see n64zirelcnv(1)";
      }
      if (n <= 8) return "the file is too short for an N64 image (" + std::to_string(n) + " bytes)";
      return "not a big-endian N64 image (byte 0x08 is 0x" + hex_byte(header[8]) +
             ", not 0x80)";
    case RomCheck::TITLE:
      return "not an image of Zirel (bytes 0x20 to 0x23 are not \"ZIRE\")";
    case RomCheck::VERSION:
      if (n <= 0x3F) return "the file ends before the version byte at 0x3F";
      return "a later release of Zirel (version byte 0x" + hex_byte(header[0x3F]) +
             " at 0x3F); only the first release, version byte 0, is supported";
  }
  return "";
}

Report stats_report(const std::string& image_name, const ImageBytes& image,
                    const GivenTable& given, bool tsv) {
  Report report;
  if (refused(image_name, image, report)) return report;
  const Census census = take_census(image.region, image.region_loaded, REGION_SIZE);
  report.err = cut_warning(image_name, image, census.end, "the counts are those of");
  const CharTable* table = given.table;

  if (tsv) {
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
    const size_t shown = by_count.size() < 20 ? by_count.size() : 20;
    out += "\nThe " + std::to_string(shown) + " most frequent codes:\n";
    out += table != nullptr ? "  XX       COUNT   SHARE  TEXT\n" : "  XX       COUNT   SHARE\n";
    for (size_t i = 0; i < shown; ++i) {
      const uint8_t code = by_count[i];
      char line[64];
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
  std::string s = hex_byte(cell.code) + "=";
  append_utf8(s, cell.letter);
  return s;
}

}  // namespace

Report search_report(const std::string& image_name, const ImageBytes& image,
                     const std::string& word, const SearchOptions& options,
                     const GivenTable& given, bool tsv) {
  Report report;
  SearchWord prepared;
  std::string error;
  if (!prepare_search(word, options, prepared, error)) {
    report.err = "zireltbl: " + error + "\n";
    report.status = 1;
    return report;
  }
  if (refused(image_name, image, report)) return report;
  const SearchResult result =
      relative_search(image.region, image.region_loaded, REGION_SIZE, prepared);
  report.err = cut_warning(image_name, image, result.end, "the hits are those among");

  if (tsv) {
    for (const SearchHit& hit : result.hits) {
      report.out += hex_number(REGION_FIRST + hit.pos) + "\t";
      const std::vector<ImpliedCell> cells = hit_cells(image.region, hit, prepared);
      for (size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) report.out += ' ';
        report.out += cell_pair(cells[i]);
      }
      report.out += "\n";
    }
    return report;
  }

  std::string& out = report.out;
  const size_t n = result.hits.size();
  out += word + " in " + order_name(options) + ": " +
         (n == 0 ? std::string("no hits") : grouped(n) + (n == 1 ? " hit" : " hits")) +
         " in " + image_name + "\n";
  if (n == 0) {
    out += "Try another word the messages hold, or another order (--order=unicode, "
           "--order=pattern, --alphabet=LETTERS).\n";
    return report;
  }
  const CharTable* table = given.table;
  bool any_different = false;
  for (size_t h = 0; h < n && h < SHOWN_HITS; ++h) {
    const SearchHit& hit = result.hits[h];
    const std::vector<ImpliedCell> cells = hit_cells(image.region, hit, prepared);
    // The offset, then the cells, a row of the order's letters taking a few
    // lines of CELLS_PER_LINE each.
    out += "\n" + hex_number(REGION_FIRST + hit.pos) + " ";
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i != 0 && i % CELLS_PER_LINE == 0) out += "\n        ";
      out += " " + cell_pair(cells[i]);
      if (table != nullptr && compare_cell(*table, cells[i]) == CellAgreement::DIFFERENT) {
        out += "(" + given.name + ": " + cell_shown(table->cells[cells[i].code]) + ")";
        any_different = true;
      }
    }
    out += "\n  " + hit_preview(image.region, hit, cells, prepared, table, 12) + "\n";
  }
  if (n > SHOWN_HITS) {
    out += "\n... and " + grouped(n - SHOWN_HITS) + " more (--tsv lists every hit)\n";
  }
  if (any_different) {
    out += "\nCells marked (" + given.name + ": ...) hold another text in " + given.name + ".\n";
  }
  return report;
}

std::string image_cut_warning(const std::string& image_name, const ImageBytes& image,
                              DecodeEnd end, const char* what) {
  return cut_warning(image_name, image, end, what);
}

std::string grouped_count(uint64_t n) { return grouped(n); }

}  // namespace zirel
