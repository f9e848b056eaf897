/*
 * Checks the reports zireltbl builds from an image: code counts (stats_report), relative-search
 * hits (search_report), the uses of one code (uses_report) and the wording of header refusals.
 * Each test builds an Image, a header from good_image plus a message region, and compares the
 * Report's out, err, err_after and status with exact text, so any change to wording or columns
 * must be matched here. The region starts at ROM offset 0x9C11C0, so an expected offset is that
 * start plus the byte's place in the text: the fifth byte shows as 9C11C4.
 */
#include "zireltbl/reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/decoder.h"
#include "kana_cells.h"
#include "test_support.h"

namespace zirel {
namespace {

// A full region of breaks with `text` at its start, after a good header.
struct Image {
  // Public so a test can swap in a refused header and keep the same region.
  std::string header = good_image(0x40);
  std::vector<uint8_t> region;
  // loaded defaults to the whole region; a smaller value stands for an image that ends inside the
  // message region.
  explicit Image(const std::string& text, size_t loaded = REGION_READ_BYTES)
      : region(REGION_READ_BYTES, BREAK_BYTE) {
    // Only the front is overwritten; every later byte stays a break, so the text is followed by
    // breaks rather than glyphs.
    std::copy(text.begin(), text.end(), region.begin());
    // Cutting the vector, not just the copy, makes the reports see an image that really ends here,
    // e.g. loaded 3 ends at 0x9C11C3.
    region.resize(loaded);
  }
  // Raw pointers into this Image's own members, so the result is usable only while the Image lives
  // and neither member is changed.
  ImageBytes bytes() const {
    return {reinterpret_cast<const uint8_t*>(header.data()), header.size(), region.data(),
            region.size()};
  }
};

// The bytes are b, a, 7F, 03, a, a, a, CD, c: four a's, but 7F 03 takes the next byte as its
// argument, so three are counted.
TEST(ReportsTest, StatsTsvListsEveryCodeUsedByCode) {
  // 'b' x1, 'a' x3 (one hidden in arguments is not counted), 'c' x1.
  const Image image(
      std::string("ba\x7F\x03"
                  "aaa\xCD"
                  "c",
                  9));
  CharTable table{};
  set_cell(table, 'a', U'あ');
  // A cell whose text is the single byte 01: it has bytes but nothing printable.
  table.cells['b'].text[0] = 0x01;  // bytes, but no text
  const Report with = stats_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(),
                                   GivenTable{&table, "t.tbl"}, true);
  // Columns are code in hex, count, text and the text's bytes in hex; あ gives its Shift_JIS bytes
  // 82A0, the 01 cell an empty text column, and 63, with no cell, two empty columns.
  EXPECT_EQ(with.out, "61\t3\tあ\t82A0\n62\t1\t\t01\n63\t1\t\t\n");
  EXPECT_EQ(with.err, "");
  EXPECT_EQ(with.status, 0);
  const Report without =
      stats_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), GivenTable{}, true);
  // Without a table the text and bytes columns stay, empty, so each line keeps four columns.
  EXPECT_EQ(without.out, "61\t3\t\t\n62\t1\t\t\n63\t1\t\t\n");
}

TEST(ReportsTest, StatsForAPersonGiveCountsCoverageAndEmptyCells) {
  const Image image("aaabbc");
  CharTable table{};
  set_cell(table, 'a', U'あ');
  const Report report = stats_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(),
                                     GivenTable{&table, "t.tbl"}, false);
  // Six glyph items before the breaks: three 61, two 62, one 63.
  EXPECT_NE(report.out.find("rom.z64: 6 glyph items of 3 codes"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("  61           3  50.00%  あ\n"), std::string::npos) << report.out;
  // Only 61 has text, so coverage is 3 of 6 items, 50.00%.
  EXPECT_NE(report.out.find("Coverage of t.tbl: 50.00% of the glyph items (3 of 6)"),
            std::string::npos)
      << report.out;
  // The codes without text, most frequent first with their counts.
  EXPECT_NE(report.out.find("most frequent first (2):\n  62 (2) 63 (1)\n"), std::string::npos)
      << report.out;
  const Report none =
      stats_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), GivenTable{}, false);
  // With no table there is no coverage to give, only a hint to give one.
  EXPECT_NE(none.out.find("Give a table"), std::string::npos);
}

TEST(ReportsTest, RefusedImagesGetTheReasonAndNothingOnStandardOutput) {
  struct Case {
    const char* what;
    std::string header;
    std::string says;
  };
  // The first four bytes put in the two reordered layouts the reports name.
  std::string swapped = good_image(0x40), little = good_image(0x40);
  swapped[0] = '\x37', swapped[1] = '\x80', swapped[2] = '\x40', swapped[3] = '\x12';
  // Byte 8 is cleared as well, yet the expected reason is still the byte order, so the order
  // checks come before the byte-8 check.
  swapped[8] = '\x00';
  little[0] = '\x40', little[1] = '\x12', little[2] = '\x37', little[3] = '\x80';
  little[8] = '\x00';
  // Each copy changes one byte: the title at 0x23, the version at 0x3F, or byte 8.
  std::string title = good_image(0x40), version = good_image(0x40), other = good_image(0x40);
  title[0x23] = 'A';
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
  // The region stays the same; only the header changes from case to case.
  Image image("ab");
  for (const Case& c : cases) {
    image.header = c.header;
    // Both reports must refuse the header the same way, before anything reaches standard output.
    for (const Report& report :
         {stats_report(UiLanguage::ENGLISH, "x.z64", image.bytes(), GivenTable{}, false),
          search_report(UiLanguage::ENGLISH, "x.z64", image.bytes(), "あい", {}, GivenTable{},
                        true)}) {
      EXPECT_EQ(report.out, "") << c.what;
      EXPECT_EQ(report.status, 1) << c.what;
      EXPECT_EQ(report.err.rfind("zireltbl: x.z64: ", 0), 0u) << c.what << ": " << report.err;
      EXPECT_NE(report.err.find(c.says), std::string::npos) << c.what << ": " << report.err;
    }
  }
}

TEST(ReportsTest, AnImageCutInTheRegionGivesWhatIsThereAndAWarning) {
  // Only 10 11 10 is loaded, so the second 11 is missing.
  const Image image("\x10\x11\x10\x11", 3);
  const Report stats =
      stats_report(UiLanguage::ENGLISH, "cut.z64", image.bytes(), GivenTable{}, true);
  EXPECT_EQ(stats.out, "10\t2\t\t\n11\t1\t\t\n");
  EXPECT_EQ(stats.status, 0);
  // The end is 0x9C11C0 plus the three loaded bytes.
  EXPECT_EQ(stats.err,
            "zireltbl: warning: cut.z64 ends at offset 0x9C11C3, inside the message region "
            "(0x9C11C0 to 0xB0A67D); the counts are those of the items before it\n");
  const Report search =
      search_report(UiLanguage::ENGLISH, "cut.z64", image.bytes(), "あい", {}, GivenTable{}, true);
  // The second 10, at 9C11C2, has no 11 after it, so only the first pair is a hit.
  EXPECT_EQ(search.out, "9C11C0\t10=あ 11=い\n");
  EXPECT_NE(search.err.find("the hits are those among the items before it"), std::string::npos);
  EXPECT_EQ(search.status, 0);
}

TEST(ReportsTest, SearchTsvListsEveryHitAndNothingElse) {
  // さくら with the row at 0x20 twice, the second time after a break.
  const Image image("\x2A\x27\x46\xCD\x2A\x27\x46");
  const Report report = search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら", {},
                                      GivenTable{}, true);
  EXPECT_EQ(report.out, "9C11C0\t2A=さ 27=く 46=ら\n9C11C4\t2A=さ 27=く 46=ら\n");
  EXPECT_EQ(report.err, "");
  EXPECT_EQ(report.status, 0);
  SearchOptions alphabet;
  alphabet.implied = Implied::ALPHABET;
  const Report row = search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら",
                                   alphabet, GivenTable{}, true);
  // With the implied alphabet the row follows the word's cells, from the row's first codes on.
  EXPECT_EQ(row.out.substr(0, row.out.find('\n')).rfind("9C11C0\t2A=さ 27=く 46=ら 20=あ 21=い", 0),
            0u)
      << row.out;
  // No hits: nothing, status 0.
  const Report none =
      search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "はな", {}, GivenTable{}, true);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.status, 0);
}

// さくら in the gojuon order with the row at `row`.
std::string sakura(int row) {
  // 10, 7 and 38 are the gojuon indexes of さ, く and ら.
  return {static_cast<char>(row + 10), static_cast<char>(row + 7), static_cast<char>(row + 38)};
}

TEST(ReportsTest, SearchForAPersonGroupsTheHitsThatImplyTheSameCells) {
  // Three hits with the row at 20, one at 30, two at 40, in that file order
  // mixed; the table's 27=ち conflicts with the row at 20 (く on 27).
  const std::string text = sakura(0x20) + "\xCD" + sakura(0x30) + "\xCD" + sakura(0x20) + "\xCD" +
                           sakura(0x40) + "\xCD" + sakura(0x20) + "\xCD" + sakura(0x40);
  // Each copy and its break take four bytes: rows 20, 30, 20, 40, 20, 40 at 9C11C0, C4, C8, CC,
  // D0, D4.
  const Image image(text);
  CharTable table{};
  set_cell(table, 0x27, U'ち');
  set_cell(table, 0x3A, U'さ');
  const GivenTable given{&table, "t.tbl"};
  const Report report =
      search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら", {}, given, false);
  // One group per set of implied cells; the conflicting 2A group comes last though it has the most
  // hits, and its く cell shows the table's ち beside it.
  EXPECT_EQ(report.out,
            "さくら in the gojuon order: 6 hits in 3 groups in rom.z64\n"
            "\n4A=さ 47=く 66=ら  2 hits: 9C11CC 9C11D4\n  さくら\n"
            "\n3A=さ 37=く 56=ら  1 hit: 9C11C4\n  さくら\n"
            "\n2A=さ 27=く(t.tbl: ち) 46=ら  3 hits: 9C11C0 9C11C8 9C11D0\n  さくら\n"
            "\nCells marked (t.tbl: ...) hold another text in t.tbl; --agree leaves out the "
            "hits that have such cells.\n");
  // --agree: the agreeing groups only, and the count of all hits.
  const Report agree = search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら", {},
                                     given, false, true);
  // The eighth argument is --agree: only the 30 and 40 groups remain, 1 + 2 hits of the 6.
  EXPECT_EQ(agree.out.substr(0, agree.out.find('\n')),
            "さくら in the gojuon order: 3 hits that agree with t.tbl (of 6) in 2 groups in "
            "rom.z64");
  EXPECT_EQ(agree.out.find("2A=さ"), std::string::npos) << agree.out;
  // --tsv stays one line per hit, in file order, filtered by --agree.
  const Report tsv =
      search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら", {}, given, true, true);
  // The seventh argument is --tsv; the lines stay in file order, not in group order.
  EXPECT_EQ(tsv.out,
            "9C11C4\t3A=さ 37=く 56=ら\n9C11CC\t4A=さ 47=く 66=ら\n"
            "9C11D4\t4A=さ 47=く 66=ら\n");
  // No hit agrees: said so.
  set_cell(table, 0x37, U'ち');
  // With 37 and 47 now ち too, every group has a conflicting cell.
  set_cell(table, 0x47, U'ち');
  const Report none = search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら", {},
                                    given, false, true);
  EXPECT_NE(none.out.find("no hits that agree with t.tbl (of 6)"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find("leave out --agree"), std::string::npos) << none.out;
  // Without a table --agree keeps every hit (the front end asks for one).
  const Report plain = search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さくら", {},
                                     GivenTable{}, true, true);
  // With no table nothing can conflict, so all six hits stay, one line each.
  EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 6);
}

TEST(ReportsTest, SearchForAPersonLimitsTheGroupsAndTheirOffsets) {
  // あい on sixty rows, one hit each; さくら eight times on one row.
  std::string text;
  // Row r puts あ on r and い on r + 1, at offset 9C11C0 + 3r.
  for (int row = 0; row < 60; ++row)
    text += std::string{static_cast<char>(row), static_cast<char>(row + 1), '\xCD'};
  const Image image(text);
  const Report report =
      search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "あい", {}, GivenTable{}, false);
  // Every hit has its own row, so each group holds one hit and only fifty groups are shown.
  EXPECT_NE(report.out.find("60 hits in 60 groups"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("... and 10 more groups (--tsv lists every hit)"), std::string::npos);
  // The fiftieth group is row 0x31, that is 49, at 0x9C11C0 + 49 * 3 = 9C1253.
  EXPECT_NE(report.out.find("31=あ 32=い  1 hit: 9C1253"), std::string::npos);  // group 50
  EXPECT_EQ(report.out.find("32=あ 33=い"), std::string::npos);                 // group 51
  std::string same;
  for (int i = 0; i < 8; ++i) same += sakura(0x20) + "\xCD";
  const Report many = search_report(UiLanguage::ENGLISH, "rom.z64", Image(same).bytes(), "さくら",
                                    {}, GivenTable{}, false);
  // At most five offsets per group are shown, then an ellipsis.
  EXPECT_NE(many.out.find("  8 hits: 9C11C0 9C11C4 9C11C8 9C11CC 9C11D0 …\n"), std::string::npos)
      << many.out;
  // A word that cannot be searched: the reason for the front end, status 1.
  const Report bad =
      search_report(UiLanguage::ENGLISH, "rom.z64", image.bytes(), "さ", {}, GivenTable{}, false);
  // A one-letter word is refused with nothing written; the front end words the reason from
  // refusal.kind.
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.refusal.kind, SearchRefusalKind::WORD_ONE_LETTER);
}

TEST(ReportsTest, TheLettersARowLeavesOutAreNamedOnStandardError) {
  SearchOptions row;
  row.implied = Implied::ALPHABET;
  struct Case {
    std::string image;
    std::string word;
    std::string note;  // "" for none
  };
  // あ at C0 puts せ (index 13) on CD; あ at 70 puts た (index 15) on 7F; か (index 5) at 00 puts the
  // row's start five below 00; わ (index 43) at FE puts ん (index 45) on 0x100; a row at 20 stays
  // inside 00-FF and avoids both codes.
  const Case cases[] = {
      // せ (index 13) on CD, and the rest inside 00-FF.
      {"\xC0\xC1", "あい", "puts せ on CD, where no glyph"},
      // た (index 15) on 7F.
      {"\x70\x71", "あい", "puts た on 7F, where no glyph"},
      {std::string("\x00\x01", 2), "かき", "puts あ to お (5 letters) below 00, where"},
      {"\xFE\xFF", "わを", "puts ん above FF, where"},
      {"\x20\x21", "あい", ""},
  };
  for (const Case& c : cases) {
    const Report report = search_report(UiLanguage::ENGLISH, "rom.z64", Image(c.image).bytes(),
                                        c.word, row, GivenTable{}, true);
    if (c.note.empty()) {
      EXPECT_EQ(report.err, "") << c.word;
    } else {
      EXPECT_EQ(report.err.rfind("zireltbl: note: the row of the hit at 9C11C0 " + c.note, 0), 0u)
          << report.err;
    }
  }
  // One note per row, however many hits share it; a few rows, then a count.
  std::string text;
  // Three hits share the C0 row, which gives one note; rows E0 to E7 each put ん above FF.
  for (int i = 0; i < 3; ++i) text += "\xC0\xC1\xCD";
  for (int k = 0; k < 8; ++k)
    text += std::string{static_cast<char>(0xE0 + k), static_cast<char>(0xE1 + k), '\xCD'};
  const Report report = search_report(UiLanguage::ENGLISH, "rom.z64", Image(text).bytes(), "あい",
                                      row, GivenTable{}, true);
  // Nine rows in all: five note lines, then one line counting the other four.
  EXPECT_EQ(std::count(report.err.begin(), report.err.end(), '\n'), 6) << report.err;
  EXPECT_NE(report.err.find("zireltbl: note: 4 more rows leave letters out likewise\n"),
            std::string::npos)
      << report.err;
}

// Columns are offset, the text before the use, the use, and the text after, each side cut to the
// width given as the last argument (2 here).
TEST(ReportsTest, UsesShowTheirLineUpToTheWidthAndNoFurther) {
  CharTable table{};
  set_cell(table, 0x10, U'あ');
  set_cell(table, 0x13, U'字');
  // 11 at a line's end and start; after sixteen glyphs (wrapped to a line of
  // its own); among marks, which count as one character each.
  std::string text = "\x10\x10\x10\x11\xCD\x11\x10\x10\x10\xCD";
  text += std::string(16, '\x10') + "\x11\x10\xCD";
  text += "\x12\x12\x11\x12\x13\xCD";
  const Report report =
      uses_report(UiLanguage::ENGLISH, "rom.z64", Image(text).bytes(), 0x11, table, 2);
  // At 26 the line had wrapped after sixteen glyphs, so nothing stands before; the code without
  // text shows as <$11> and each mark counts as one character.
  EXPECT_EQ(report.out,
            "9C11C3\tああ\t<$11>\t\n"
            "9C11C5\t\t<$11>\tああ\n"
            "9C11DA\t\t<$11>\tあ\n"
            "9C11DF\t<$12><$12>\t<$11>\t<$12>字\n");
  EXPECT_EQ(report.err, "");
  // The count comes in err_after, apart from err.
  EXPECT_EQ(report.err_after, "zireltbl: 4 uses of code 11 (no text in the table) in rom.z64\n");
  // A code with text: the text as USE; a line-break cell as \n, ending
  // its line.
  EXPECT_EQ(uses_report(UiLanguage::ENGLISH, "rom.z64", Image(text).bytes(), 0x13, table, 10).out,
            "9C11E1\t<$12><$12><$11><$12>\t字\t\n");
  // The text becomes a lone line break, terminated by the zero byte.
  table.cells[0x13].text[0] = '\n';
  table.cells[0x13].text[1] = 0;
  EXPECT_EQ(uses_report(UiLanguage::ENGLISH, "rom.z64", Image(text).bytes(), 0x13, table, 10).out,
            "9C11E1\t<$12><$12><$11><$12>\t\\n\t\n");
  // No uses: nothing, and the count says 0.
  const Report none =
      uses_report(UiLanguage::ENGLISH, "rom.z64", Image(text).bytes(), 0x14, table, 10);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err_after, "zireltbl: 0 uses of code 14 (no text in the table) in rom.z64\n");
}

// Why an image is refused, in both languages: every kind has its words,
// with its value as the words name it (a size in decimal, a byte in hex).
TEST(ReportsTest, EveryHeaderRefusalIsWordedInBothLanguages) {
  // Each refusal with the English and Japanese words its message must hold, the value shown as
  // decimal for a size and hex for a byte.
  const struct {
    HeaderRefusal refusal;
    const char* en;
    const char* ja;
  } cases[] = {
      {{HeaderRefusalKind::BYTE_SWAPPED, 0}, "byte-swapped order (.v64)", "バイトスワップ（.v64）"},
      {{HeaderRefusalKind::LITTLE_ENDIAN_N64, 0},
       "little-endian order (.n64)",
       "リトルエンディアン（.n64）"},
      {{HeaderRefusalKind::TOO_SHORT, 5}, "too short for an N64 image (5 bytes)", "（5バイト）"},
      {{HeaderRefusalKind::NOT_BIG_ENDIAN, 0x0A},
       "byte 0x08 is 0x0A, not 0x80",
       "0x80 ではなく 0x0A です"},
      {{HeaderRefusalKind::NOT_ZIREL, 0},
       "not an image of Zirel",
       "ZirelのROMデータではありません"},
      {{HeaderRefusalKind::NO_VERSION_BYTE, 0},
       "ends before the version byte at 0x3F",
       "版のバイト（0x3F）より前で終わっています"},
      {{HeaderRefusalKind::LATER_RELEASE, 0xD0},
       "version byte 0xD0 at 0x3F",
       "0x3F の版のバイトが 0xD0"},
  };
  for (const auto& c : cases) {
    const std::string en = say_header_refusal(UiLanguage::ENGLISH, c.refusal);
    const std::string ja = say_header_refusal(UiLanguage::JAPANESE, c.refusal);
    EXPECT_NE(en.find(c.en), std::string::npos) << en;
    EXPECT_NE(ja.find(c.ja), std::string::npos) << ja;
  }
  // The default HeaderRefusal is worded as an empty string.
  EXPECT_EQ(say_header_refusal(UiLanguage::JAPANESE, HeaderRefusal{}), "");
}

}  // namespace
}  // namespace zirel
