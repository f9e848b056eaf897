// zireltbl propose as whole runs on the fake environment: the table it
// writes (taken by build as it is), its tab-separated lines, too little
// text, refused images and wrong command lines.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/census.h"
#include "core/decoder.h"
#include "core/table_text.h"
#include "fake_env.h"
#include "image_maker.h"
#include "model_text.h"
#include "test_support.h"
#include "zireltbl_run.h"

namespace zirel {
namespace {

// Each test fills a FakeEnv's files map, runs the tool through run_on on that environment, and
// reads outputs back from the same map, so build can then be run on what propose printed. Inputs
// come from text(), a model text of 30,000 glyph items built once into a function-local static and
// reused by each test. image_of places that text's region in an image. code_of finds the code that
// the text's truth table gives a letter, so tests name cells by letter, not by fixed code. Checks
// compare propose's table and TSV with that truth and with take_census, then cover progress, too
// little text, refused images and wrong command lines.
const ModelText& text() {
  static const ModelText t = model_text(builtin_model(), 30000, 11);
  return t;
}

// A whole image: a good header, the text at the region's start, breaks to
// the region's end and the byte after it.
std::string image_of(const std::vector<uint8_t>& region) {
  std::string image = good_image(REGION_FIRST);
  image.append(region.begin(), region.end());
  // Pads with BREAK_BYTE up to REGION_FIRST + REGION_READ_BYTES. resize also cuts a longer region
  // to that length.
  image.resize(REGION_FIRST + REGION_READ_BYTES, static_cast<char>(BREAK_BYTE));
  return image;
}

// The code of a letter in the text's table.
std::string code_of(uint32_t letter) {
  // Takes the first code whose truth is the letter, as two upper-case hex digits. It returns ""
  // when the text does not use the letter.
  for (size_t c = 0; c < 256; ++c) {
    if (text().truth[c] == letter) {
      char s[4];
      std::snprintf(s, sizeof s, "%02X", static_cast<unsigned>(c));
      return s;
    }
  }
  return "";
}

FakeEnv env_with_text() {
  FakeEnv env;
  env.files["rom.z64"] = image_of(text().region);
  // Two cells the user knows, as a text table.
  env.files["known.txt"] = code_of(U'の') + "=の\n" + code_of(U'ル') + "=ル\n";
  return env;
}

TEST(ZireltblProposeTest, TheTableWrittenIsTakenByBuildAsItIs) {
  FakeEnv env = env_with_text();
  const Ran r = run_on(env, {"propose", "rom.z64", "known.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The given cells first, then the line saying what was proposed.
  const std::string given = env.files["known.txt"];
  const std::string sorted_given =
      code_of(U'の') < code_of(U'ル') ? given : code_of(U'ル') + "=ル\n" + code_of(U'の') + "=の\n";
  // rfind at position 0 tests whether the output begins with the given cells followed by the
  // summary line.
  ASSERT_EQ(r.out.rfind(sorted_given + "# zireltbl propose: ", 0), 0u) << r.out.substr(0, 200);
  const size_t line_end = r.out.find('\n', sorted_given.size());
  const std::string summary = r.out.substr(sorted_given.size(), line_end - sorted_given.size());
  EXPECT_TRUE(std::regex_match(summary, std::regex("# zireltbl propose: [0-9]+ cells proposed, "
                                                   "covering [0-9]+\\.[0-9][0-9]% of 30,000 glyph "
                                                   "items \\(confidence at least 0\\.80\\); .*")))
      << summary;
  // The proposed cells, by code, are mostly the text's own letters.
  std::string last;
  size_t right = 0, proposed = 0;
  for (size_t at = line_end + 1; at < r.out.size();) {
    const size_t end = r.out.find('\n', at);
    const std::string line = r.out.substr(at, end - at);
    at = end + 1;
    ASSERT_GE(line.size(), 4u);
    ASSERT_EQ(line[2], '=') << line;
    // Codes must rise strictly. last starts empty, which compares less than any code.
    EXPECT_LT(last, line.substr(0, 2));
    last = line.substr(0, 2);
    const unsigned code = static_cast<unsigned>(std::stoul(line.substr(0, 2), nullptr, 16));
    std::string letter;
    // Each proposed code must be one the text really uses.
    ASSERT_NE(text().truth[code], 0u) << line;
    ++proposed;
    const uint32_t cp = text().truth[code];
    char utf8[5] = {};
    // Builds the three-byte UTF-8 form of the true letter, to compare with the cell's text.
    if (cp < 0x10000) {
      utf8[0] = static_cast<char>(0xE0 | cp >> 12);
      utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    right += line.substr(3) == utf8;
  }
  EXPECT_GE(proposed, 100u);
  // At least 95 of each 100 proposed cells must be right: 120 proposed needs 114 right.
  EXPECT_GE(right * 100, proposed * 95);

  // build takes it as it is.
  env.files["proposed.txt"] = r.out;
  const Ran built = run_on(env, {"build", "proposed.txt", "zirel.tbl"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err, "");
  const std::string& table = env.files["zirel.tbl"];
  const unsigned no = static_cast<unsigned>(std::stoul(code_of(U'の'), nullptr, 16));
  // の is 82 CC in Shift_JIS, and its cell starts at twice its code.
  EXPECT_EQ(table.substr(2 * no, 2), "\x82\xCC");
}

TEST(ZireltblProposeTest, TsvListsEveryProposedCellWithItsConfidenceAndCount) {
  FakeEnv env = env_with_text();
  const Ran all = run_on(env, {"propose", "--tsv", "rom.z64"});
  ASSERT_EQ(all.status, 0) << all.err;
  const Census census =
      take_census(text().region.data(), text().region.size(), text().region.size());
  // Four tab-separated columns: the code, the text, a confidence from 0.00 to 1.99 with two
  // decimals, and a count.
  const std::regex line("([0-9A-F]{2})\t([^\t]+)\t([01]\\.[0-9]{2})\t([0-9]+)");
  size_t lines = 0, sure = 0;
  for (size_t at = 0; at < all.out.size();) {
    const size_t end = all.out.find('\n', at);
    std::smatch m;
    const std::string l = all.out.substr(at, end - at);
    at = end + 1;
    ASSERT_TRUE(std::regex_match(l, m, line)) << l;
    const unsigned code = static_cast<unsigned>(std::stoul(m[1], nullptr, 16));
    // The count column must equal the census of the whole region for that code.
    EXPECT_EQ(std::stoull(m[4]), census.counts[code]) << l;
    ++lines;
    // sure counts the cells of confidence exactly 1.00, for the strict run below.
    sure += m[3] == "1.00";
  }
  EXPECT_GE(lines, 150u);
  // --min-confidence only shapes the table; the table at 1 has the cells of
  // confidence 1.00.
  const Ran strict = run_on(env, {"propose", "--min-confidence=1", "rom.z64"});
  ASSERT_EQ(strict.status, 0);
  // With the threshold at 1, the summary must propose exactly the sure cells.
  EXPECT_NE(strict.out.find("# zireltbl propose: " + std::to_string(sure) + " cells proposed"),
            std::string::npos)
      << strict.out.substr(0, 200);
  EXPECT_NE(strict.out.find("(confidence at least 1.00)"), std::string::npos);
}

TEST(ZireltblProposeTest, ProgressShowsOnATerminalOnceASecondHasPassed) {
  FakeEnv env;
  env.files["rom.z64"] = image_of(model_text(builtin_model(), 3000, 13).region);
  env.files["known.txt"] = "00=\xE3\x81\x81\n";  // ぁ
  env.error_terminal = true;
  env.tick_ms = 0;  // a quick run: nothing shown
  Ran r = run_on(env, {"propose", "--tsv", "rom.z64", "known.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string quick = r.out;
  env.tick_ms = 300;  // a slow one
  r = run_on(env, {"propose", "--tsv", "rom.z64", "known.txt"});
  EXPECT_EQ(r.status, 0);
  // Progress goes only to standard error: the TSV is the same for the quick and the slow run.
  EXPECT_EQ(r.out, quick);
  ASSERT_EQ(r.err.rfind("\rzireltbl: proposing a table... ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("100%"), std::string::npos) << r.err;
  // The line is cleared at the end, so the terminal is left clean.
  EXPECT_EQ(r.err.substr(r.err.size() - 4), "\r\033[K");
  env.error_terminal = false;  // not a terminal: nothing, however slow
  r = run_on(env, {"propose", "--tsv", "rom.z64", "known.txt"});
  EXPECT_EQ(r.err, "");
}

TEST(ZireltblProposeTest, TooLittleTextSaysSoAndPointsToSearch) {
  FakeEnv env;
  const std::vector<uint8_t> demo = testdata::demo_image();
  env.files["demo.z64"].assign(demo.begin(), demo.end());
  const Ran r = run_on(env, {"propose", "demo.z64"});
  EXPECT_EQ(r.status, 0);
  // Too little text is not an error: status 0, a pointer to search on standard error, and a
  // summary of 0 cells on standard output.
  EXPECT_EQ(r.err,
            "zireltbl: demo.z64 has 104 glyph items, too little text to propose cells from (a "
            "proposal needs some 2,000); find the cells of words you know with zireltbl search "
            "demo.z64 WORD\n");
  EXPECT_EQ(
      r.out.rfind("# zireltbl propose: 0 cells proposed, covering 0.00% of 104 glyph items", 0), 0u)
      << r.out;
}

TEST(ZireltblProposeTest, RefusedImagesAndWrongCommandLines) {
  FakeEnv env = env_with_text();
  // Only the first 0x1000 bytes, with the first four bytes and byte 8 rewritten.
  std::string swapped = env.files["rom.z64"].substr(0, 0x1000);
  swapped[0] = '\x37', swapped[1] = '\x80', swapped[2] = '\x40', swapped[3] = '\x12';
  swapped[8] = '\x00';
  env.files["swapped.v64"] = swapped;
  const Ran refused = run_on(env, {"propose", "swapped.v64"});
  const Ran stats = run_on(env, {"stats", "swapped.v64"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  // propose must refuse this image with the same message as stats.
  EXPECT_EQ(refused.err, stats.err);

  struct Case {
    std::vector<const char*> args;
    // A part of the message, looked for anywhere in standard error.
    const char* says;
  };
  const Case cases[] = {
      {{"propose"}, "propose takes the image and, if you have one, a table"},
      {{"propose", "rom.z64", "known.txt", "more"}, "propose takes the image"},
      {{"propose", "--min-confidence=2", "rom.z64"}, "--min-confidence takes a number from 0 to 1"},
      {{"propose", "--min-confidence=high", "rom.z64"}, "--min-confidence takes a number"},
      {{"propose", "--min-confidence", "rom.z64"}, "--min-confidence takes a number"},
      {{"stats", "--min-confidence=0.5", "rom.z64"}, "--min-confidence is for propose only"},
      {{"propose", "--order=gojuon", "rom.z64"}, "--order is for search only"},
      {{"propose", "-", "-"}, "the image and the table cannot both be standard input"},
  };
  for (const Case& c : cases) {
    const Ran r = run_on(env, c.args);
    // Each is a wrong command line, so status 2 with nothing on standard output.
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zirel
