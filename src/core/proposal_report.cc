#include "core/proposal_report.h"

#include <cstdio>

#include "core/cp932.h"
#include "core/hex.h"
#include "core/rom_check.h"
#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {

namespace {

// A confidence per mille as a number with two decimals, rounded down.
std::string two_decimals(uint16_t per_mille) {
  char s[8];
  std::snprintf(s, sizeof s, "%u.%02u", per_mille / 1000u, (per_mille % 1000u) / 10u);
  return s;
}

// The given table's cells as a text table (nothing when none was given).
std::string given_cells(const GivenTable& given) {
  if (given.table == nullptr) return "";
  uint8_t bytes[TABLE_FILE_BYTES];
  for (size_t c = 0; c < 256; ++c) {
    bytes[2 * c] = given.table->cells[c].text[0];
    bytes[2 * c + 1] = given.table->cells[c].text[1];
  }
  return dump_table_text(bytes, TABLE_FILE_BYTES);
}

}  // namespace

bool parse_confidence(const std::string& text, uint16_t* per_mille) {
  size_t at = 0;
  unsigned whole = 0;
  bool digits = false;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    whole = whole * 10 + static_cast<unsigned>(text[at] - '0');
    if (whole > 1) return false;
    digits = true;
    ++at;
  }
  unsigned fraction = 0;
  unsigned places = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++places > 3) return false;
      fraction = fraction * 10 + static_cast<unsigned>(text[at] - '0');
      digits = true;
      ++at;
    }
  }
  if (!digits || at != text.size()) return false;
  while (places < 3) {
    fraction *= 10;
    ++places;
  }
  const unsigned value = whole * 1000 + fraction;
  if (value > 1000) return false;
  *per_mille = static_cast<uint16_t>(value);
  return true;
}

Report propose_report(const std::string& image_name, const ImageBytes& image,
                      const GivenTable& given, bool tsv, uint16_t min_confidence,
                      const LangModel& model, const ProposeControl& control) {
  Report report;
  const std::string refusal = header_refusal(image.header, image.header_size);
  if (!refusal.empty()) {
    report.err = "zireltbl: " + image_name + ": " + refusal + "\n";
    report.status = 1;
    return report;
  }
  const Proposal proposal =
      propose_table(image.region, image.region_loaded, REGION_SIZE, given.table, model, control);
  report.err = image_cut_warning(image_name, image, proposal.end, "the proposal is made from");
  if (proposal.cancelled) {
    report.err += "zireltbl: the proposal was stopped; nothing written\n";
    report.status = 1;
    return report;
  }
  if (proposal.too_little_text) {
    report.err += "zireltbl: " + image_name + " has " + grouped_count(proposal.glyph_items) +
                  (proposal.glyph_items == 1 ? " glyph item" : " glyph items") +
                  ", too little text to propose cells from (a proposal needs some " +
                  grouped_count(PROPOSAL_LEAST_ITEMS) +
                  "); find the cells of words you know with "
                  "zireltbl search " +
                  image_name + " WORD\n";
  }
  if (tsv) {
    for (const ProposedCell& cell : proposal.cells) {
      std::string text;
      append_utf8(text, cell.code_point);
      report.out += hex_byte(cell.code) + "\t" + text + "\t" + two_decimals(cell.confidence) +
                    "\t" + std::to_string(cell.count) + "\n";
    }
    return report;
  }
  std::string lines;
  size_t proposed = 0;
  uint64_t covered = 0;
  for (const ProposedCell& cell : proposal.cells) {
    if (cell.confidence < min_confidence || cp932_from_unicode(cell.code_point) == 0) continue;
    std::string text;
    append_utf8(text, cell.code_point);
    lines += hex_byte(cell.code) + "=" + text + "\n";
    ++proposed;
    covered += cell.count;
  }
  char share[16] = "0.00";
  if (proposal.glyph_items != 0) {
    std::snprintf(share, sizeof share, "%.2f",
                  static_cast<double>(covered) * 100 / static_cast<double>(proposal.glyph_items));
  }
  report.out = given_cells(given) + "# zireltbl propose: " + std::to_string(proposed) +
               (proposed == 1 ? " cell" : " cells") + " proposed, covering " + share + "% of " +
               grouped_count(proposal.glyph_items) + " glyph items (confidence at least " +
               two_decimals(min_confidence) + "); read the text to check them\n" + lines;
  return report;
}

}  // namespace zirel
