// zireltbl stats and zireltbl search as whole runs on the fake environment:
// the files they read, what they write where, and their exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/decoder.h"
#include "fake_env.h"
#include "test_support.h"
#include "zireltbl_run.h"

namespace zirel {
namespace {

// A whole image: a good header, `text` at the region's start, breaks to the
// region's end and the byte after it.
std::string image_with(const std::string& text) {
  // The text is appended directly after the header bytes; the expected outputs place its first
  // byte at offset 9C11C0.
  std::string image = good_image(REGION_FIRST);
  image += text;
  // Padding to REGION_FIRST + REGION_READ_BYTES with BREAK_BYTE fills the rest of the region with
  // breaks. As a result, every count, hit and use in these tests comes from `text` alone.
  image.resize(REGION_FIRST + REGION_READ_BYTES, static_cast<char>(BREAK_BYTE));
  return image;
}

// さくら with the row at 0x20, then "ab" and さくら again after a break.
const std::string TEXT =
    "\x2A\x27\x46"
    "ab\xCD\x2A\x27\x46";

// A table with あ (82 A0) at 0x20 and さ (82 B3) at 0x2A; a as 'a'.
std::string binary_table() {
  // Each code owns the two bytes at 2*code. 20 and 2A get two-byte cells, and 'a' gets a one-byte
  // cell because the byte after it stays zero.
  std::string table(TABLE_FILE_BYTES, '\0');
  table[2 * 0x20] = '\x82', table[2 * 0x20 + 1] = '\xA0';
  table[2 * 0x2A] = '\x82', table[2 * 0x2A + 1] = '\xB3';
  table[2 * 'a'] = 'a';
  return table;
}

FakeEnv env_with_image(const std::string& text = TEXT) {
  FakeEnv env;
  env.files["rom.z64"] = image_with(text);
  env.files["t.tbl"] = binary_table();
  // These are the same three cells written as code=UTF-8 text, so either table form must give
  // identical stats output.
  env.files["t.txt"] = "20=\xE3\x81\x82\n2A=\xE3\x81\x95\n61=a\n";  // the same cells as text
  return env;
}

TEST(ZireltblStatsSearchTest, StatsCountsTheCodesWithOrWithoutATable) {
  FakeEnv env = env_with_image();
  // Rows are sorted by code: code, count, then two empty columns for the table's text and cell
  // bytes. CD is a break, not a glyph item, so it has no row. 2A, 27 and 46 count 2 because the
  // three-code word appears twice.
  const std::string counts = "27\t2\t\t\n2A\t2\t\t\n46\t2\t\t\n61\t1\t\t\n62\t1\t\t\n";
  Ran r = run_on(env, {"stats", "--tsv", "rom.z64"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, counts);
  // Only 2A and 61 have cells that occur in the image. 20 has text in both tables but never
  // appears in the image, so it adds no row.
  const std::string with_table =
      "27\t2\t\t\n2A\t2\t\xE3\x81\x95\t82B3\n46\t2\t\t\n61\t1\ta\t61\n62\t1\t\t\n";
  // Here the table follows the image and --tsv comes last, so options and files may be given in
  // either order.
  for (const char* table : {"t.tbl", "t.txt"}) {
    r = run_on(env, {"stats", "rom.z64", table, "--tsv"});
    EXPECT_EQ(r.status, 0) << table;
    EXPECT_EQ(r.out, with_table) << table;
  }
  r = run_on(env, {"stats", "rom.z64", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  // Worked through: there are 3+2+3 = 8 glyph items (the CD break is left out) across 5 codes. The
  // table covers 2A twice and 61 once, so 3 of 8 = 37.50%.
  EXPECT_NE(r.out.find("rom.z64: 8 glyph items of 5 codes"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Coverage of t.tbl: 37.50% of the glyph items (3 of 8)"), std::string::npos)
      << r.out;
  // Only the two files were read, nothing was written.
  EXPECT_EQ(env.files.size(), 3u);
}

TEST(ZireltblStatsSearchTest, SearchListsTheHits) {
  FakeEnv env = env_with_image();
  // The two hits are the text's start and 6 bytes later (3 codes, a, b, the CD break). Each lists
  // the letter the word implies for each code.
  Ran r = run_on(env, {"search", "--tsv", "rom.z64", "さくら"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら\n9C11C6\t2A=さ 27=く 46=ら\n");
  // The katakana word matches the same codes by its place in the gojuon order. Hits that imply the
  // same codes form one group.
  r = run_on(env, {"search", "rom.z64", "サクラ", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("サクラ in the gojuon order: 2 hits in 1 group in rom.z64"),
            std::string::npos)
      << r.out;
  // The group line shows where the table's text for a code differs from the implied letter, then
  // the hit offsets. The line below it reads 61 through the table as a and leaves 62, which has no
  // cell, as [62].
  EXPECT_NE(r.out.find("\n2A=サ(t.tbl: さ) 27=ク 46=ラ  2 hits: 9C11C0 9C11C6\n  サクラa[62]\n"),
            std::string::npos)
      << r.out;
  // --agree leaves them out: サ on 2A disagrees with the table's さ.
  r = run_on(env, {"search", "--agree", "--tsv", "rom.z64", "サクラ", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // When the word uses the table's own script for 2A, both hits agree and are kept.
  r = run_on(env, {"search", "--agree", "--tsv", "rom.z64", "さくら", "t.tbl"});
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら\n9C11C6\t2A=さ 27=く 46=ら\n");
  // A word with no matching run of codes prints nothing and still exits with 0.
  r = run_on(env, {"search", "rom.z64", "はな", "--tsv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // In the alphabet abc, a and b are one apart, as 61 and 62 are, so the only hit is the "ab" at
  // 9C11C0 + 3.
  r = run_on(env, {"search", "rom.z64", "ab", "--alphabet=abc", "--tsv"});
  EXPECT_EQ(r.out, "9C11C3\t61=a 62=b\n");
  // Free letters: ー matches by pattern; ? is a hole in the alphabet.
  r = run_on(env, {"search", "rom.z64", "さくらー", "--tsv"});
  // The second occurrence is followed by the break, so only the first gives a four-code hit, with
  // 61 taken for ー.
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら 61=ー\n");
  // '?' holds a place in the alphabet. In ?a?b, a and b are two apart while 61 and 62 are one
  // apart, so there is no hit.
  r = run_on(env, {"search", "rom.z64", "ab", "--alphabet=?a?b", "--tsv"});
  EXPECT_EQ(r.out, "");
  // a?c places a and c two apart, so there is no hit. ac? places them one apart, which matches 61
  // and 62.
  r = run_on(env, {"search", "rom.z64", "ac", "--alphabet=a?c", "--tsv"});
  EXPECT_EQ(r.out, "");
  r = run_on(env, {"search", "rom.z64", "ac", "--alphabet=ac?", "--tsv"});
  EXPECT_EQ(r.out, "9C11C3\t61=a 62=c\n");
  // Only the status is checked for a custom katakana alphabet and for the pattern order.
  r = run_on(env, {"search", "rom.z64", "アウ", "--alphabet=タチツテトアイウエオ", "--tsv"});
  EXPECT_EQ(r.status, 0);
  r = run_on(env, {"search", "rom.z64", "とまと", "--order", "pattern", "--tsv"});
  EXPECT_EQ(r.status, 0);
  // Still the three files from env_with_image: search writes none.
  EXPECT_EQ(env.files.size(), 3u);
}

TEST(ZireltblStatsSearchTest, WordsThatCannotBeSearchedAreRefusedBeforeAnyFileIsRead) {
  FakeEnv env = env_with_image();
  // Each word is refused by its own check: one letter, empty, ラー, ら?, and an alphabet with a
  // repeated letter. The last names a missing image, whose read would otherwise fail first.
  const std::vector<std::vector<const char*>> cases = {
      {"search", "rom.z64", "さ"},
      {"search", "rom.z64", ""},
      {"search", "rom.z64", "ラー"},
      {"search", "rom.z64", "ら?"},
      {"search", "missing.z64", "アイ", "--alphabet=アイア"},
  };
  for (const auto& args : cases) {
    // Cleared before each run, so the last check sees only this run's opens.
    env.opened.clear();
    const Ran r = run_on(env, args);
    EXPECT_EQ(r.status, 1) << args[2];
    EXPECT_EQ(r.out, "") << args[2];
    // rfind(prefix, 0) == 0 checks that err starts with the prefix. These status-1 refusals carry
    // no usage text, unlike the status-2 errors.
    EXPECT_EQ(r.err.rfind("zireltbl: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("usage:"), std::string::npos) << r.err;
    // An empty opened list shows the word was refused before the image was read.
    EXPECT_TRUE(env.opened.empty()) << args[2];
  }
}

TEST(ZireltblStatsSearchTest, AWrongCommandLineGivesTheUsageAndStatus2) {
  FakeEnv env = env_with_image();
  // Each pair is a command line and the start of its message. The messages are prefixes, so
  // "--width takes a number" also covers the longer form.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"stats"}, "stats takes the image and, if you have one, a table"},
      {{"stats", "rom.z64", "t.tbl", "x"}, "stats takes the image and, if you have one, a table"},
      {{"search", "rom.z64"}, "search takes the image, the word and, if you have one, a table"},
      {{"search", "rom.z64", "さくら", "--implied=alphabet", "--order=pattern"},
       "--implied=alphabet needs an order, and --order=pattern has none"},
      {{"search", "rom.z64", "さくら", "--order=unicode", "--alphabet=あい"},
       "--alphabet gives the order itself; leave out --order"},
      {{"search", "rom.z64", "さくら", "--order=kana"}, "unknown order 'kana'"},
      {{"search", "rom.z64", "さくら", "--implied=all"}, "unknown value 'all' of --implied"},
      {{"search", "rom.z64", "さくら", "--alphabet="}, "--alphabet needs the letters"},
      {{"stats", "rom.z64", "--order=unicode"}, "--order is for search only"},
      {{"dump", "t.tbl", "--tsv"}, "--tsv is for stats, search and propose only"},
      {{"stats", "-", "-"}, "the image and the table cannot both be standard input"},
      {{"search", "--agree", "rom.z64", "さくら"},
       "--agree keeps the hits that agree with a table"},
      {{"text"}, "text takes the image and, if you have one, a table"},
      {{"text", "--offsets", "--tsv", "rom.z64"}, "--tsv is for stats, search and propose only"},
      {{"uses", "rom.z64"}, "uses takes the image, a code (two hex digits)"},
      {{"uses", "rom.z64", "4"}, "the code '4' is not two hex digits"},
      {{"uses", "rom.z64", "4G"}, "the code '4G' is not two hex digits"},
      {{"uses", "rom.z64", "0x4E"}, "the code '0x4E' is not two hex digits"},
      {{"uses", "--width=0", "rom.z64", "4E"},
       "--width takes a number of characters from 1 to 200"},
      {{"uses", "--width=201", "rom.z64", "4E"}, "--width takes a number"},
      {{"uses", "--width=x", "rom.z64", "4E"}, "--width takes a number"},
      {{"uses", "--width=-3", "rom.z64", "4E"}, "--width takes a number"},
      {{"text", "--width=3", "rom.z64"}, "--width is for uses only"},
  };
  for (const auto& c : cases) {
    const Ran r = run_on(env, c.first);
    EXPECT_EQ(r.status, 2) << c.second;
    EXPECT_EQ(r.out, "") << c.second;
    // The message must start err, and the usage must follow somewhere after it.
    EXPECT_EQ(r.err.rfind("zireltbl: " + c.second, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: zireltbl"), std::string::npos) << c.second;
  }
}

TEST(ZireltblStatsSearchTest, RefusedImagesAndTablesSayWhyWithStatus1) {
  FakeEnv env = env_with_image();
  // This copy of the good image has its first four bytes replaced and byte 8 zeroed; the first two
  // cases expect it refused as byte-swapped.
  std::string swapped = env.files["rom.z64"];
  swapped[0] = '\x37', swapped[1] = '\x80', swapped[2] = '\x40', swapped[3] = '\x12';
  swapped[8] = '\x00';
  env.files["swapped.v64"] = swapped;
  // This file is 20 bytes long, the size the expected message quotes.
  env.files["text.txt"] = "this is not a table\n";
  env.directories.insert("dir");
  struct Case {
    std::vector<const char*> args;
    std::string says;
  };
  // Each case expects status 1, empty output, and err beginning with its text. The last message
  // takes the image's real size, so it follows any change to image_with.
  const Case cases[] = {
      {{"stats", "swapped.v64"}, "zireltbl: swapped.v64: the image is in byte-swapped order"},
      {{"search", "swapped.v64", "さくら"}, "zireltbl: swapped.v64: the image is in byte-swapped"},
      {{"stats", "missing.z64"}, "zireltbl: cannot read missing.z64: no such file\n"},
      {{"stats", "dir"}, "zireltbl: cannot read dir: a directory\n"},
      {{"stats", "rom.z64", "missing.tbl"}, "zireltbl: cannot read missing.tbl: no such file\n"},
      {{"search", "rom.z64", "さくら", "text.txt"},
       "zireltbl: text.txt is neither a table (512 bytes, this file 20) nor a text table (1 "
       "error, the first line 1: "},
      // An image given as the table: a problem of the whole file, said as it is.
      {{"stats", "rom.z64", "rom.z64"},
       "zireltbl: rom.z64 is neither a table (512 bytes, this file " +
           std::to_string(env.files["rom.z64"].size()) +
           ") nor a text table: this is a binary file (it holds zero bytes), not a text table"},
  };
  for (const Case& c : cases) {
    const Ran r = run_on(env, c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_EQ(r.out, "") << c.says;
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
  }
}

TEST(ZireltblStatsSearchTest, AnImageCutShortGivesWhatItHoldsAndAWarning) {
  FakeEnv env = env_with_image();
  // The cut keeps four bytes of the region (2A 27 46 61): one count each, and only the first hit.
  env.files["cut.z64"] = env.files["rom.z64"].substr(0, REGION_FIRST + 4);
  Ran r = run_on(env, {"stats", "cut.z64", "--tsv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "27\t1\t\t\n2A\t1\t\t\n46\t1\t\t\n61\t1\t\t\n");
  // 0x9C11C4 is REGION_FIRST + 4, where the cut file ends. The warning goes to err, while the
  // partial counts go to out with status 0.
  EXPECT_EQ(r.err,
            "zireltbl: warning: cut.z64 ends at offset 0x9C11C4, inside the message region "
            "(0x9C11C0 to 0xB0A67D); the counts are those of the items before it\n");
  r = run_on(env, {"search", "cut.z64", "さくら", "--tsv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら\n");
  // An image that ends before the region: a header alone.
  env.files["header.z64"] = env.files["rom.z64"].substr(0, 0x40);
  // A file of only 0x40 bytes ends before the region, giving no rows, status 0 and a warning.
  r = run_on(env, {"stats", "header.z64", "--tsv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("header.z64 ends before the message region"), std::string::npos) << r.err;
}

TEST(ZireltblStatsSearchTest, TheImageMayComeFromStandardInput) {
  FakeEnv env = env_with_image();
  env.input = env.files["rom.z64"];
  // "-" takes the image from env.input, while the table still comes from a file.
  const Ran r = run_on(env, {"search", "-", "さくら", "--tsv", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9C11C0\t2A=さ 27=く 46=ら\n9C11C6\t2A=さ 27=く 46=ら\n");
}

TEST(ZireltblStatsSearchTest, AFailedStandardOutputIsReported) {
  FakeEnv env = env_with_image();
  // With no reason set, a failed output is an error with status 1.
  env.output_fails = true;
  const Ran r = run_on(env, {"stats", "rom.z64"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zireltbl: cannot write standard output\n");
}

TEST(ZireltblStatsSearchTest, AClosedOutputEndsTheCommandsQuietly) {
  const std::vector<std::vector<const char*>> commands = {
      {"stats", "rom.z64"},
      {"search", "rom.z64", "さくら"},
      {"text", "rom.z64", "t.tbl"},
      {"uses", "rom.z64", "2A", "t.tbl"},
      {"dump", "t.tbl"},
  };
  for (const auto& args : commands) {
    // Each command gets its own env. The second run below reuses it with output_fails still set
    // and only the reason changed.
    FakeEnv env = env_with_image();
    env.output_fails = true;
    // A closed output ends the run with status 0 and nothing on err, even for commands that report
    // to err after writing.
    env.output_fail_reason = reason::OUTPUT_CLOSED;
    Ran r = run_on(env, args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.err, "") << args[0];  // not even the count of uses after the output
    // Any other failure stays an error.
    env.output_fail_reason = reason::NO_SPACE;
    r = run_on(env, args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("zireltbl: cannot write standard output\n"), std::string::npos) << args[0];
  }
}

TEST(ZireltblStatsSearchTest, TextAndUsesReadTheImageAndWriteNoFile) {
  FakeEnv env = env_with_image();
  // The text-form table gives the same reading as the binary one. Codes without text appear as
  // <$XX>, and each break ends a line.
  Ran r = run_on(env, {"text", "rom.z64", "t.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // さ has text; く and ら do not; a line end for each break (the rest of
  // the region is breaks).
  EXPECT_EQ(r.out.substr(0, r.out.find("\n\n")), "さ<$27><$46>a<$62>\nさ<$27><$46>");
  // --offsets starts each line with its offset in hex and a tab. The substr keeps the first two
  // lines.
  r = run_on(env, {"text", "--offsets", "rom.z64", "t.tbl"});
  EXPECT_EQ(r.out.substr(0, r.out.find("\n", r.out.find("\n") + 1) + 1),
            "9C11C0\tさ<$27><$46>a<$62>\n9C11C6\tさ<$27><$46>\n");
  // The code is accepted in lower case and shown as 2A. The columns are offset, items before, the
  // code's text, items after. The before column is empty because both uses start a line.
  r = run_on(env, {"uses", "rom.z64", "2a", "t.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "9C11C0\t\tさ\t<$27><$46>a<$62>\n9C11C6\t\tさ\t<$27><$46>\n");
  // The count of uses goes to err, so out holds only the rows.
  EXPECT_EQ(r.err, "zireltbl: 2 uses of code 2A (さ) in rom.z64\n");
  // --width 2 limits the context to two items on each side. 62 at 9C11C0 + 4 shows 46 and 61
  // before it and nothing after, since a break follows.
  r = run_on(env, {"uses", "--width", "2", "rom.z64", "62"});
  EXPECT_EQ(r.out, "9C11C4\t<$46><$61>\t<$62>\t\n");
  EXPECT_EQ(r.err, "zireltbl: 1 use of code 62 (no text in the table) in rom.z64\n");
  // From standard input, and refused as stats refuses.
  env.input = env.files["rom.z64"];
  r = run_on(env, {"uses", "-", "46"});
  // Only the first of the two uses of 46 is checked, as a prefix of out.
  EXPECT_EQ(r.out.rfind("9C11C2\t<$2A><$27>\t<$46>\t<$61><$62>\n", 0), 0u) << r.out;
  // 7F and CD are never glyphs: said so, before the image is read.
  env.opened.clear();
  // CD is refused as never a glyph, with the code shown as typed, and nothing is opened.
  r = run_on(env, {"uses", "rom.z64", "cd"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "zireltbl: code cd is never a glyph: in the messages it ends a line, so it "
            "has no uses to list\n");
  EXPECT_TRUE(env.opened.empty());
  // A five-byte image is refused with status 1 and its name in the message.
  env.files["bad.z64"] = "short";
  r = run_on(env, {"text", "bad.z64"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("zireltbl: bad.z64: "), std::string::npos) << r.err;
  // Four files: the three from env_with_image plus bad.z64, since text and uses created none.
  EXPECT_EQ(env.files.size(), 4u);
}

}  // namespace
}  // namespace zirel
