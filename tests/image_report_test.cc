/*
 * Checks stats_report and search_report on images built in memory, each a good header plus a
 * region that starts with given codes and is padded with breaks. Each report is checked on its
 * standard output, standard error and status: the tab-separated form, the form for a person,
 * refusals of the header, images cut inside the region, and the limit on hits shown. The region's
 * first byte is reported at offset 0x9C11C0, so a hit at region offset k appears as 0x9C11C0 + k.
 */
#include "core/image_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/decoder.h"
#include "test_support.h"

namespace {

using zirel::GivenTable;
using zirel::ImageBytes;
using zirel::Report;

// A full region of breaks with `text` at its start, after a good header.
struct Image {
  std::string header = good_image(0x40);
  std::vector<uint8_t> region;
  // The breaks that fill the region add no glyph items, so the counts come from `text` alone;
  // resizing to `loaded` models an image that ends partway through the region.
  explicit Image(const std::string& text, size_t loaded = REGION_READ_BYTES)
      : region(REGION_READ_BYTES, BREAK_BYTE) {
    std::copy(text.begin(), text.end(), region.begin());
    region.resize(loaded);
  }
  // The header and region are handed over as separate pointer and size pairs that point into this
  // object, so the Image must outlive the report call.
  ImageBytes bytes() const {
    return {reinterpret_cast<const uint8_t*>(header.data()), header.size(), region.data(),
            region.size()};
  }
};

// The cp932 code goes in high byte first, so あ (0x82A0) fills the cell with 0x82 0xA0 and a zero
// ends the text.
void set_cell(CharTable& table, uint8_t code, char32_t letter) {
  const uint16_t sjis = cp932_from_unicode(letter);
  table.cells[code].text[0] = static_cast<uint8_t>(sjis >> 8);
  table.cells[code].text[1] = static_cast<uint8_t>(sjis & 0xFF);
  table.cells[code].text[2] = 0;
}

TEST(ImageReportTest, StatsTsvListsEveryCodeUsedByCode) {
  // 'b' x1, 'a' x3 (one hidden in arguments is not counted), 'c' x1.
  const Image image(std::string("ba\x7F\x03" "aaa\xCD" "c", 9));
  CharTable table{};
  set_cell(table, 'a', U'あ');
  table.cells['b'].text[0] = 0x01;  // bytes, but no text
  const Report with = zirel::stats_report("rom.z64", image.bytes(), GivenTable{&table, "t.tbl"}, true);
  // Rows come in code order; the cell of 'b' has bytes but no text, so its text column is empty
  // and its bytes column is 01, while 'c' has neither.
  EXPECT_EQ(with.out, "61\t3\tあ\t82A0\n62\t1\t\t01\n63\t1\t\t\n");
  EXPECT_EQ(with.err, "");
  EXPECT_EQ(with.status, 0);
  const Report without = zirel::stats_report("rom.z64", image.bytes(), GivenTable{}, true);
  EXPECT_EQ(without.out, "61\t3\t\t\n62\t1\t\t\n63\t1\t\t\n");
}

TEST(ImageReportTest, StatsForAPersonGiveCountsCoverageAndEmptyCells) {
  const Image image("aaabbc");
  CharTable table{};
  set_cell(table, 'a', U'あ');
  const Report report = zirel::stats_report("rom.z64", image.bytes(), GivenTable{&table, "t.tbl"}, false);
  // Only 'a' has a cell, so it covers 3 of the 6 glyph items (50.00%), and the codes with no text,
  // 62 and 63, are listed by their counts.
  EXPECT_NE(report.out.find("rom.z64: 6 glyph items of 3 codes"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("  61           3  50.00%  あ\n"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("Coverage of t.tbl: 50.00% of the glyph items (3 of 6)"),
            std::string::npos) << report.out;
  EXPECT_NE(report.out.find("most frequent first (2):\n  62 (2) 63 (1)\n"), std::string::npos)
      << report.out;
  const Report none = zirel::stats_report("rom.z64", image.bytes(), GivenTable{}, false);
  EXPECT_NE(none.out.find("Give a table"), std::string::npos);
}

TEST(ImageReportTest, RefusedImagesGetTheReasonAndNothingOnStandardOutput) {
  struct Case {
    const char* what;
    std::string header;
    std::string says;
  };
  // The first four bytes are written in the pair-swapped and the 4-byte-reversed order, and byte
  // 0x08 is zeroed in both so that the order check, not the 0x80 check, refuses them.
  std::string swapped = good_image(0x40), little = good_image(0x40);
  swapped[0] = '\x37', swapped[1] = '\x80', swapped[2] = '\x40', swapped[3] = '\x12';
  swapped[8] = '\x00';
  little[0] = '\x40', little[1] = '\x12', little[2] = '\x37', little[3] = '\x80';
  little[8] = '\x00';
  std::string title = good_image(0x40), version = good_image(0x40), other = good_image(0x40);
  title[0x23] = 'A';
  // A 0x30-byte header ends before offset 0x3F, where the version case changes its byte.
  version[0x3F] = '\x01';
  other[8] = '\x12';
  const Case cases[] = {
      {"byte-swapped", swapped, "byte-swapped order (.v64)"},
      {"little-endian", little, "little-endian order (.n64)"},
      {"another format", other, "byte 0x08 is 0x12, not 0x80"},
      {"too short", good_image(0x40).substr(0, 5), "too short for an N64 image (5 bytes)"},
      {"another game", title, "not an image of Zirel"},
      {"a later release", version, "version byte 0x01"},
      {"ends before the version", good_image(0x30), "ends before the version byte"},
  };
  Image image("ab");
  for (const Case& c : cases) {
    image.header = c.header;
    // Both reports must refuse each header in the same way: nothing on standard output, status 1,
    // and an error that starts with the tool's name and the image's name.
    for (const Report& report :
         {zirel::stats_report("x.z64", image.bytes(), GivenTable{}, false),
          zirel::search_report("x.z64", image.bytes(), "あい", {}, GivenTable{}, true)}) {
      EXPECT_EQ(report.out, "") << c.what;
      EXPECT_EQ(report.status, 1) << c.what;
      EXPECT_EQ(report.err.rfind("zireltbl: x.z64: ", 0), 0u) << c.what << ": " << report.err;
      EXPECT_NE(report.err.find(c.says), std::string::npos) << c.what << ": " << report.err;
    }
  }
}

TEST(ImageReportTest, AnImageCutInTheRegionGivesWhatIsThereAndAWarning) {
  // Only 10 11 10 is loaded, so 10 counts twice and 11 once; the warning gives 0x9C11C3, the
  // region start plus the 3 bytes present, and the cut second pair yields no search hit.
  const Image image("\x10\x11\x10\x11", 3);
  const Report stats = zirel::stats_report("cut.z64", image.bytes(), GivenTable{}, true);
  EXPECT_EQ(stats.out, "10\t2\t\t\n11\t1\t\t\n");
  EXPECT_EQ(stats.status, 0);
  EXPECT_EQ(stats.err,
            "zireltbl: warning: cut.z64 ends at offset 0x9C11C3, inside the message region "
            "(0x9C11C0 to 0xB0A67D); the counts are those of the items before it\n");
  const Report search = zirel::search_report("cut.z64", image.bytes(), "あい", {}, GivenTable{}, true);
  EXPECT_EQ(search.out, "9C11C0\t10=あ 11=い\n");
  EXPECT_NE(search.err.find("the hits are those among the items before it"), std::string::npos);
  EXPECT_EQ(search.status, 0);
}

TEST(ImageReportTest, SearchTsvListsEveryHitAndNothingElse) {
  // さくら with the row at 0x20 twice, the second time after a break.
  const Image image("\x2A\x27\x46\xCD\x2A\x27\x46");
  const Report report = zirel::search_report("rom.z64", image.bytes(), "さくら", {}, GivenTable{}, true);
  EXPECT_EQ(report.out, "9C11C0\t2A=さ 27=く 46=ら\n9C11C4\t2A=さ 27=く 46=ら\n");
  EXPECT_EQ(report.err, "");
  EXPECT_EQ(report.status, 0);
  zirel::SearchOptions alphabet;
  alphabet.implied = zirel::Implied::ALPHABET;
  // With the alphabet implied, a hit also lists codes of letters not in the word, from 20=あ and
  // 21=い on; only the first line's start is checked.
  const Report row = zirel::search_report("rom.z64", image.bytes(), "さくら", alphabet, GivenTable{}, true);
  EXPECT_EQ(row.out.substr(0, row.out.find('\n')).rfind("9C11C0\t2A=さ 27=く 46=ら 20=あ 21=い", 0), 0u)
      << row.out;
  // No hits: nothing, status 0.
  const Report none = zirel::search_report("rom.z64", image.bytes(), "はな", {}, GivenTable{}, true);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.status, 0);
}

TEST(ImageReportTest, SearchForAPersonMarksDisagreementsAndLimitsTheHits) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "\x2A\x27\x46\xCD";
  const Image image(text);
  CharTable table{};
  set_cell(table, 0x27, U'ち');
  set_cell(table, 0x2A, U'さ');
  // The table agrees at 2A and disagrees at 27, so only 27 gets the table's text in parentheses.
  const Report report = zirel::search_report("rom.z64", image.bytes(), "さくら", {},
                                             GivenTable{&table, "t.tbl"}, false);
  EXPECT_EQ(report.out.rfind("さくら in the gojuon order: 60 hits in rom.z64\n", 0), 0u) << report.out;
  EXPECT_NE(report.out.find("\n9C11C0  2A=さ 27=く(t.tbl: ち) 46=ら\n  さくら\n"), std::string::npos)
      << report.out;
  // Hit n is at 0x9C11C0 + 4(n - 1): hit 50 is at 0x9C1284 and hit 51 at 0x9C1288, so only 50 of
  // the 60 hits are shown.
  EXPECT_NE(report.out.find("... and 10 more (--tsv lists every hit)"), std::string::npos);
  EXPECT_EQ(report.out.find("9C1288"), std::string::npos);  // hit 51 is not shown
  EXPECT_NE(report.out.find("9C1284"), std::string::npos);  // hit 50 is
  // A word that cannot be searched: the reason and status 1.
  const Report bad = zirel::search_report("rom.z64", image.bytes(), "さ", {}, GivenTable{}, false);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "zireltbl: the word has one letter; a relative search needs two or more\n");
}

}  // namespace
