// zireltbl stats and search run as processes (ZIREL_TOOL names zireltbl,
// possibly behind wine) on made images in a temporary directory: the --tsv
// outputs, every refusal of the header, a cut image, a wrong word and a
// wrong command line, and no file written. Every behaviour is tested in
// memory in tests/zireltbl_stats_search_test.cc.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/decoder.h"
#include "e2e_support.h"

namespace zirel {
namespace {

// さくら with the row at 0x20, "ab", a control item holding さくら as its
// arguments, and さくら again; breaks to the region's end.
const std::string TEXT =
    "\x2A\x27\x46"
    "ab\x7F\x13\x2A\x27\x46"
    "cd\xCD\x2A\x27\x46";

std::string image_of(const std::string& text) {
  std::string image = good_image(REGION_FIRST) + text;
  image.resize(REGION_FIRST + REGION_READ_BYTES, static_cast<char>(BREAK_BYTE));
  return image;
}

class ZireltblStatsSearchE2eTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    write_file(box_.path("rom.z64"), image_of(TEXT));
    std::string table(TABLE_FILE_BYTES, '\0');
    table[2 * 0x2A] = '\x82', table[2 * 0x2A + 1] = '\xB3';  // さ
    write_file(box_.path("t.tbl"), table);
  }
};

TEST_F(ZireltblStatsSearchE2eTest, StatsAndSearchAsTsv) {
  Result r = run_on({"stats", "--tsv", "rom.z64", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "27\t2\t\t\n2A\t2\t\xE3\x81\x95\t82B3\n46\t2\t\t\n61\t1\t\t\n62\t1\t\t\n");
  r = run_on({"search", "rom.z64", "さくら", "--tsv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら\n9C11CD\t2A=さ 27=く 46=ら\n");
  // "ab" reads as かき: the row from あ at 5C, without や, which would be 7F.
  r = run_on({"search", "rom.z64", "かき", "--tsv", "--implied=alphabet"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("9C11C3\t61=か 62=き 5C=あ 5D=い", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("7E=も 80=ゆ"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("7F="), std::string::npos) << r.out;
  r = run_on({"stats", "rom.z64", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Coverage of t.tbl: 25.00%"), std::string::npos) << r.out;
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"rom.z64", "t.tbl"}));
}

TEST_F(ZireltblStatsSearchE2eTest, AReaderThatClosesThePipeEndsTheCommandsQuietly) {
  // text and uses of a region of line breaks write megabytes, more than a
  // pipe holds: the reader is surely gone before the end. The others
  // write little, into a reader that reads nothing.
  const struct {
    std::vector<std::string> args;
    const char* reader;
  } cases[] = {
      {{"text", "rom.z64", "t.tbl"}, "head -c 10"},
      {{"text", "--offsets", "rom.z64"}, "head -c 10"},
      {{"uses", "--width=1", "rom.z64", "2A"}, "head -c 10"},
      {{"stats", "rom.z64", "t.tbl"}, "true"},
      {{"search", "rom.z64", "さくら"}, "true"},
      {{"dump", "t.tbl"}, "true"},
  };
  write_file(box_.path("rom.z64"), image_of(std::string(REGION_SIZE / 2, '\x2A')));
  for (const auto& c : cases) {
    const Result r = run_into_pipe(box_.dir(), c.args, c.reader);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.err, "") << c.args[0];
  }
  // Output that cannot be written for another reason stays an error.
  const Result full = run_on({"text", "rom.z64"}, "> /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "zireltbl: cannot write standard output\n");
}

TEST_F(ZireltblStatsSearchE2eTest, EveryRefusalOfTheHeader) {
  std::string image = image_of(TEXT);
  struct Case {
    const char* what;
    std::string header;  // the image's first 0x40 bytes
    const char* says;
  };
  std::string swapped = image.substr(0, 0x40), little = swapped, other = swapped, title = swapped,
              version = swapped;
  swapped.replace(0, 4, "\x37\x80\x40\x12"), swapped[8] = 0;
  little.replace(0, 4, "\x40\x12\x37\x80"), little[8] = 0;
  other[8] = 0x12;
  title[0x20] = 'X';
  version[0x3F] = 1;
  const Case cases[] = {
      {"byte-swapped", swapped, "the image is in byte-swapped order (.v64)"},
      {"little-endian", little, "the image is in little-endian order (.n64)"},
      {"another format", other, "not a big-endian N64 image"},
      {"another game", title, "not an image of Zirel"},
      {"a later release", version, "a later release of Zirel (version byte 0x01 at 0x3F)"},
      {"an empty file", "", "the file is too short for an N64 image (0 bytes)"},
  };
  for (const Case& c : cases) {
    write_file(box_.path("bad.z64"), c.header.empty() ? "" : image.replace(0, 0x40, c.header));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"stats", "bad.z64"},
          std::vector<std::string>{"search", "bad.z64", "さくら", "--tsv"}}) {
      const Result r = run_on(args);
      EXPECT_EQ(r.status, 1) << c.what;
      EXPECT_EQ(r.out, "") << c.what;
      EXPECT_EQ(r.err.rfind(std::string("zireltbl: bad.z64: ") + c.says, 0), 0u) << r.err;
    }
  }
}

TEST_F(ZireltblStatsSearchE2eTest, ACutImageAWrongWordAndAWrongCommandLine) {
  write_file(box_.path("cut.z64"), image_of(TEXT).substr(0, REGION_FIRST + 5));
  Result r = run_on({"search", "cut.z64", "さくら", "--tsv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら\n");
  EXPECT_EQ(r.err,
            "zireltbl: warning: cut.z64 ends at offset 0x9C11C5, inside the message region "
            "(0x9C11C0 to 0xB0A67D); the hits are those among the items before it\n");
  r = run_on({"search", "rom.z64", "さクら"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "zireltbl: the word mixes hiragana and katakana; in the gojuon order a word is all "
            "hiragana or all katakana\n");
  r = run_on({"search", "rom.z64", "さくら", "--order=pattern", "--implied=alphabet"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("zireltbl: --implied=alphabet needs an order", 0), 0u) << r.err;
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"rom.z64", "t.tbl", "cut.z64"}));
}

}  // namespace
}  // namespace zirel
