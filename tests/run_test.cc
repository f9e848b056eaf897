/*
 * Drives run() with a FakeEnv holding named files and a failure switch, checking the exact
 * standard output, exit status, files opened and, where asked, the RunOutcome. Every output starts
 * with a three-line banner, which banner_of cuts off so tests compare only what follows. The order
 * seen is: open the image, open the table, check the header, then write the legend and the decoded
 * region text. A failure at any step prints one message and ends with status 1.
 */
#include "core/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decoder.h"
#include "expected_texts.h"
#include "fake_env.h"
#include "test_support.h"

namespace zirel {

namespace {

const std::string TITLE = "-- N64 Zirel Message Converter V1.1 --\r\n";
const std::string& USAGE = USAGE_TEXT;

// The banner: the title line and two plain ASCII credit lines.
std::string banner_of(const std::string& out) {
  size_t end = 0;
  // Each pass moves end just past the next CRLF, so after three passes it marks the end of the
  // third line.
  for (int line = 0; line < 3; ++line) end = out.find("\r\n", end) + 2;
  return out.substr(0, end);
}

int run_with(FakeEnv& env, std::vector<const char*> args) {
  // run expects argv[0] to be the program name, so the listed arguments start at argv[1].
  args.insert(args.begin(), "n64zirelcnv");
  return run(static_cast<int>(args.size()), args.data(), env);
}

}  // namespace

TEST(RunTest, TheBannerIsATitleAndTwoPlainAsciiLines) {
  FakeEnv env;
  EXPECT_EQ(run_with(env, {}), 0);
  const std::string banner = banner_of(env.out);
  ASSERT_EQ(banner.compare(0, TITLE.size(), TITLE), 0);
  const std::string credits = banner.substr(TITLE.size());
  ASSERT_FALSE(credits.empty());
  for (char c : credits) {
    // Credits may hold only printable ASCII and the CR and LF that end lines.
    EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  }
  EXPECT_EQ(env.out, banner + USAGE);
  // With no image argument nothing is opened, not even the table.
  EXPECT_TRUE(env.opened.empty());
  EXPECT_TRUE(env.err.empty());
}

TEST(RunTest, NoArgumentAtAllGivesTheUsage) {
  FakeEnv env;
  EXPECT_EQ(run(0, nullptr, env), 0);
  EXPECT_EQ(env.out, banner_of(env.out) + USAGE);
}

// The name is echoed as given: an empty name leaves two spaces, "%s %c" stays literal, and a lone
// LF in the name comes out as CRLF.
TEST(RunTest, ARomImageThatCannotBeOpened) {
  struct Case {
    const char* arg;
    std::string message;
  } cases[] = {
      {"missing.z64", "file missing.z64 not found.\r\n"},
      {"", "file  not found.\r\n"},
      {"-h", "file -h not found.\r\n"},
      {"/x", "file /x not found.\r\n"},
      {"100%s %c.n64", "file 100%s %c.n64 not found.\r\n"},
      {"my rom.n64", "file my rom.n64 not found.\r\n"},
      {"a\nb", "file a\r\nb not found.\r\n"},
  };
  for (const Case& c : cases) {
    FakeEnv env;
    env.files[TABLE_FILE_NAME] = ascii_table_file();
    EXPECT_EQ(run_with(env, {c.arg}), 1) << c.arg;
    EXPECT_EQ(env.out, banner_of(env.out) + c.message) << c.arg;
    // The table is not tried once the image failed.
    EXPECT_EQ(env.opened, std::vector<std::string>{c.arg});
  }
}

TEST(RunTest, AMissingTableIsReportedBeforeTheImageIsLookedAt) {
  FakeEnv env;
  env.files["bad.z64"] = "not an image";
  // The image is not checked before the table is opened, so a non-image still reaches the table
  // message; the extra argument is ignored.
  EXPECT_EQ(run_with(env, {"bad.z64", "extra"}), 1);
  EXPECT_EQ(env.out, banner_of(env.out) + "table data not found.\r\n");
  EXPECT_EQ(env.opened, (std::vector<std::string>{"bad.z64", TABLE_FILE_NAME}));
}

TEST(RunTest, ARefusedImageEndsWithStatusOneAfterItsMessage) {
  FakeEnv env;
  env.files[TABLE_FILE_NAME] = ascii_table_file();
  std::string image = good_image(0x40);
  // Only the last title letter is wrong, so the run stops after the title message with status 1.
  image[0x23] = 'X';
  env.files["rom"] = image;
  EXPECT_EQ(run_with(env, {"rom"}), 1);
  EXPECT_EQ(env.out, banner_of(env.out) + TITLE_MESSAGE);
}

TEST(RunTest, AFullImageIsDecodedToItsLastItem) {
  FakeEnv env;
  env.files[TABLE_FILE_NAME] = ascii_table_file();
  std::string image = good_image(REGION_LAST + 2);
  image.replace(REGION_FIRST, 4, "Hi\xCDx");
  // Everything between is code 0x04 (no action); "ab" ends the region.
  for (size_t at = REGION_FIRST + 4; at + 1 < REGION_LAST; at += 2)
    image.replace(at, 2, "\x7F\x04");
  // "a" and "b" are the last two region bytes, while the trailing byte lies past REGION_LAST and
  // must not show in the output.
  image.replace(REGION_LAST - 1, 3, "ab\xCD");
  env.files["rom"] = image;
  EXPECT_EQ(run_with(env, {"rom", "ignored"}), 0);
  EXPECT_EQ(env.out, banner_of(env.out) + legend() + "Hi\r\nxab");
  // Few reads and few large writes.
  EXPECT_LE(env.reads, 3);
  EXPECT_LE(env.output_writes, 2);
}

TEST(RunTest, AnImageEndingInsideTheRegion) {
  for (size_t size :
       {size_t{0x40}, size_t{REGION_FIRST}, size_t{REGION_FIRST + 2}, size_t{REGION_LAST}}) {
    FakeEnv env;
    env.files[TABLE_FILE_NAME] = ascii_table_file();
    std::string image = good_image(size);
    if (size > REGION_FIRST) image.replace(REGION_FIRST, 2, "Hi");
    for (size_t at = REGION_FIRST + 2; at + 1 < size; at += 2) image.replace(at, 2, "\x7F\x04");
    env.files["rom"] = image;
    EXPECT_EQ(run_with(env, {"rom"}), 1) << size;
    const std::string text = size > REGION_FIRST ? "Hi" : "";
    EXPECT_EQ(env.out, banner_of(env.out) + legend() + text + TRUNCATED_MESSAGE) << size;
  }
}

TEST(RunTest, AFailedOutputIsStatusOneWithALineOnStandardError) {
  FakeEnv ok;
  EXPECT_EQ(run_with(ok, {}), 0);
  EXPECT_TRUE(ok.err.empty());

  FakeEnv env;
  env.output_fails = true;
  EXPECT_EQ(run_with(env, {}), 1);
  EXPECT_FALSE(env.err.empty());
  // The only LF is the last character, so the error is exactly one line.
  EXPECT_EQ(env.err.find('\n'), env.err.size() - 1);
}

TEST(RunTest, EveryRunReportsHowItEnded) {
  std::string later = good_image(0x40);
  later[0x3F] = 1;
  std::string swapped = good_image(0x40);
  swapped[0x08] = 0x37;
  std::string other_game = good_image(0x40);
  other_game[0x21] = 'X';
  std::string full = good_image(REGION_LAST + 1);
  struct Case {
    const char* name;
    std::vector<const char*> args;
    // An empty image string means no "rom" file is put in the FakeEnv.
    std::string image;  // none when empty
    bool table;
    bool output_fails;
    RunOutcome outcome;
    int status;
  } cases[] = {
      {"usage", {}, "", true, false, RunOutcome::USAGE, 0},
      {"no image", {"rom"}, "", true, false, RunOutcome::IMAGE_NOT_OPENED, 1},
      {"no table", {"rom"}, full, false, false, RunOutcome::TABLE_NOT_OPENED, 1},
      {"byte order", {"rom"}, swapped, true, false, RunOutcome::REFUSED_FORMAT, 1},
      {"title", {"rom"}, other_game, true, false, RunOutcome::REFUSED_TITLE, 1},
      {"version", {"rom"}, later, true, false, RunOutcome::REFUSED_VERSION, 1},
      {"cut", {"rom"}, good_image(REGION_FIRST + 8), true, false, RunOutcome::TRUNCATED, 1},
      {"complete", {"rom"}, full, true, false, RunOutcome::COMPLETED, 0},
      {"output fails", {"rom"}, full, true, true, RunOutcome::OUTPUT_FAILED, 1},
  };
  for (const Case& c : cases) {
    FakeEnv env;
    if (c.table) env.files[TABLE_FILE_NAME] = ascii_table_file();
    if (!c.image.empty()) env.files["rom"] = c.image;
    env.output_fails = c.output_fails;
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "n64zirelcnv");
    RunOutcome outcome = RunOutcome::COMPLETED;
    // outcome starts at a value other than the expected one, so a match proves run wrote it.
    if (c.outcome == RunOutcome::COMPLETED) outcome = RunOutcome::USAGE;
    EXPECT_EQ(run(static_cast<int>(args.size()), args.data(), env, &outcome), c.status) << c.name;
    EXPECT_EQ(outcome, c.outcome) << c.name;
  }
}

}  // namespace zirel
