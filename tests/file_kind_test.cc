// The one rule set that tells what a file is: each kind on a table of
// files, and the same verdict whatever the file is called.
#include "core/file_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "core/region.h"
#include "fake_env.h"
#include "test_support.h"
#include "zireltbl_run.h"

namespace zirel {
namespace {

FileKind kind_of(const std::string& bytes) {
  return classify_file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), bytes.size());
}

// `text` (ASCII) in UTF-16, little- or big-endian.
std::string utf16(const std::string& text, bool little) {
  // Each ASCII character becomes one 16-bit code unit, its zero high byte after it in
  // little-endian order and before it in big-endian order, so "A" gives "A\0" or "\0A".
  std::string out;
  for (char c : text) {
    if (little) out += c;
    out += '\0';
    if (!little) out += c;
  }
  return out;
}

// A UTF-16 LE text table of exactly 512 bytes: entries, then comment lines.
std::string utf16_table_of_512() {
  // The text is built at half of TABLE_FILE_BYTES so that doubling it in UTF-16 gives exactly 512
  // bytes: "41=A\n" is 5 bytes, 62 comment lines bring it to 253, and the resize adds three '#' to
  // reach 256.
  std::string text = "41=A\n";
  while (text.size() + 4 <= TABLE_FILE_BYTES / 2) text += "# x\n";
  text.resize(TABLE_FILE_BYTES / 2, '#');
  return utf16(text, true);
}

// Two bytes per code: the cell of 0x20 holds the Shift_JIS pair 0x82 0xA0 at offset 0x40, and the
// cell of 0x41 holds 'A' with a zero second byte; every other cell stays zero.
std::string binary_table() {
  std::string table(TABLE_FILE_BYTES, '\0');
  table[2 * 0x20] = '\x82', table[2 * 0x20 + 1] = '\xA0';
  table[2 * 0x41] = 'A';
  return table;
}

TEST(FileKindTest, EachKindOnATableOfFiles) {
  const std::string entries = "20=\xE3\x81\x82\n41=A\n# a comment\n";
  // The same image in three byte orders: as made, with each byte pair swapped, and with each
  // 4-byte group reversed.
  std::string rom = good_image(0x1000);
  rom[0] = '\x80', rom[1] = '\x37', rom[2] = '\x12', rom[3] = '\x40';
  std::string swapped = rom, little = rom;
  for (size_t i = 0; i + 1 < rom.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  for (size_t i = 0; i + 3 < rom.size(); i += 4) {
    std::swap(little[i], little[i + 3]);
    std::swap(little[i + 1], little[i + 2]);
  }
  // With no zero byte anywhere, this case shows that a table is not told apart from text by its
  // zero bytes.
  std::string full_cells(TABLE_FILE_BYTES, '\0');  // every cell a full-width character
  for (size_t k = 0; k < 256; ++k) full_cells[2 * k] = '\x88', full_cells[2 * k + 1] = '\x9F';
  struct Case {
    const char* what;
    std::string bytes;
    FileKind kind;
  };
  // The edges are here: exactly 512 bytes of text is still a text table, one stray zero byte does
  // not make text binary, a short text with no entry still goes to the text reader, and 70000
  // bytes is too large to be a table.
  const Case cases[] = {
      {"empty", "", FileKind::EMPTY},
      {"a table file", binary_table(), FileKind::TABLE},
      {"a table file of full cells (no zero byte)", full_cells, FileKind::TABLE},
      {"512 bytes of one letter", std::string(512, 'A'), FileKind::TABLE},
      {"a short table file", binary_table().substr(0, 300), FileKind::TABLE},
      {"a short table file of full cells", full_cells.substr(0, 100), FileKind::TABLE},
      {"a binary file too large for a table", std::string(70000, '\0'), FileKind::OTHER},
      {"a text table in UTF-8", entries, FileKind::TEXT_TABLE_UTF8},
      {"a text table in UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + entries,
       FileKind::TEXT_TABLE_UTF8_BOM},
      {"a text table in Shift_JIS", "20=\x82\xA0\n41=A\n", FileKind::TEXT_TABLE_SHIFT_JIS},
      {"a text table of exactly 512 bytes", entries + std::string(512 - entries.size(), '#'),
       FileKind::TEXT_TABLE_UTF8},
      {"a text table with one stray zero byte", "20=A\n41=\0B\n" + std::string(20, 'x'),
       FileKind::TEXT_TABLE_UTF8},
      {"a short text with no entry: its reader says why", "hello\n", FileKind::TEXT_TABLE_UTF8},
      {"UTF-16 LE with a byte-order mark", "\xFF\xFE" + utf16(entries, true),
       FileKind::TEXT_UTF16_LE_BOM},
      {"UTF-16 BE with a byte-order mark", "\xFE\xFF" + utf16(entries, false),
       FileKind::TEXT_UTF16_BE_BOM},
      {"UTF-16 LE without one", utf16(entries, true), FileKind::TEXT_UTF16_LE},
      {"UTF-16 BE without one", utf16(entries, false), FileKind::TEXT_UTF16_BE},
      {"UTF-16 of exactly 512 bytes", utf16_table_of_512(), FileKind::TEXT_UTF16_LE},
      {"a ROM image (.z64)", rom, FileKind::IMAGE_BIG_ENDIAN},
      {"a ROM image (.v64)", swapped, FileKind::IMAGE_BYTE_SWAPPED},
      {"a ROM image (.n64)", little, FileKind::IMAGE_LITTLE_ENDIAN},
  };
  for (const Case& c : cases) {
    // The kinds are compared as ints so that a failure prints their numbers.
    EXPECT_EQ(static_cast<int>(kind_of(c.bytes)), static_cast<int>(c.kind)) << c.what;
  }
}

TEST(FileKindTest, ATableIsATableWhateverItIsCalled) {
  FakeEnv env;
  // The region begins with three 0x41 bytes right after the header, so stats with a table of all
  // 'A' cells gives code 41, count 3, text "AA" and bytes 4141.
  env.files["rom.z64"] = good_image(REGION_FIRST) + "AAA";
  const std::string all_a(TABLE_FILE_BYTES, 'A');
  // The same bytes under a .bin, .tbl and .txt name must give the same verdict, so the name plays
  // no part.
  for (const char* name : {"allA.bin", "allA.tbl", "allA.txt"}) {
    env.files[name] = all_a;
    const Ran r = run_on(env, {"stats", "--tsv", "rom.z64", name});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, "41\t3\tAA\t4141\n") << name;
  }
  // A UTF-16 text table of 512 bytes is no table: its reader says why.
  env.files["t.tbl"] = utf16_table_of_512();
  // Classified as UTF-16 text rather than as a 512-byte table, the file is refused with status 1
  // and a message that names UTF-16.
  const Ran r = run_on(env, {"stats", "rom.z64", "t.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("UTF-16"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zirel
