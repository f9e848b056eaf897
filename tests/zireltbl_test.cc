// zireltbl run in memory on the fake environment: build, dump, every refusal
// and message, the command line, the files it will not write over, and the
// standard streams.
#include "zireltbl/zireltbl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/table_text.h"
#include "expected_texts.h"
#include "fake_env.h"
#include "zireltbl_cases.h"
#include "zireltbl_run.h"

namespace zirel {

namespace {

std::string demo(const std::string& name) {
  // Reads a demo file whole, in binary, from the directory compiled in as ZIREL_DEMO_DIR. The
  // expected tables and texts come from these files.
  std::ifstream in(ZIREL_DEMO_DIR "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the regular files.
std::set<std::string> names_in(const FakeEnv& env) {
  std::set<std::string> names;
  // Only env.files is listed; directories and links are left out, so callers add directories
  // themselves where a case lists them.
  for (const auto& f : env.files) names.insert(f.first);
  return names;
}

// The runs shared with the end-to-end tests (zireltbl_cases.h), each on a
// fake environment of its own.
TEST(ZireltblTest, TheSharedCases) {
  for (const ZireltblCase& c : zireltbl_cases()) {
    SCOPED_TRACE(case_line(c));
    FakeEnv env;
    // The case's lang string picks the message language through language_of_locale.
    env.language = language_of_locale(nullptr, nullptr, c.lang.c_str());
    // Files, directories and input are set up afresh for each case, so no case sees another's
    // writes.
    for (const auto& f : c.files) env.files[f.first] = f.second;
    for (const std::string& d : c.directories) env.directories.insert(d);
    env.input = c.input;
    std::vector<const char*> args;
    for (const std::string& a : c.args) args.push_back(a.c_str());
    const Ran r = run_on(env, args);
    expect_written(c, r.status, r.out, r.err);
    for (const auto& a : c.after) {
      // ASSERT ends the whole test on a missing file, so at() on the next line never throws.
      ASSERT_EQ(env.files.count(a.first), 1u) << a.first;
      EXPECT_EQ(env.files.at(a.first), a.second) << a.first;
    }
    // An empty names set means the case does not check the file list. Otherwise files plus
    // directories must match it exactly.
    if (!c.names.empty()) {
      std::set<std::string> names = names_in(env);
      names.insert(env.directories.begin(), env.directories.end());
      EXPECT_EQ(names, c.names);
    }
  }
}

TEST(ZireltblTest, WarningsAreShownAndTheTableIsStillWritten) {
  FakeEnv env;
  const std::string text = demo("zirel.txt");
  // The line count places the two appended lines at lines+1 and lines+2 in the warnings. The demo
  // text must end in a newline for them to stand as lines of their own.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  env.files["zirel.txt"] = text + "7F=x\nCD=y\n";
  // Both warnings go to err, yet the build succeeds and writes the table.
  const Ran r = run_on(env, {"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "zirel.txt:" + std::to_string(lines + 1) +
                       ": warning: code 7F is never looked up: in the messages it opens a "
                       "control item, so this text is never written\n"
                       "zirel.txt:" +
                       std::to_string(lines + 2) +
                       ": warning: code CD is never looked up: in the messages it ends a "
                       "line, so this text is never written\n");
  // Cells are two bytes at 2*code, and a one-letter text is stored as its byte then a zero, so 7F
  // and CD are patched into the demo table in that form.
  std::string expected = demo("zirel.tbl");
  expected.replace(2 * 0x7F, 2, std::string("x\0", 2));
  expected.replace(2 * 0xCD, 2, std::string("y\0", 2));
  EXPECT_EQ(env.files["zirel.tbl"], expected);
}

TEST(ZireltblTest, ATableAppendedToTwiceAndADumpersTableAreBuilt) {
  FakeEnv env;
  const std::string text = demo("zirel.txt");
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  // The demo table, then its first line again, as a search's row appended
  // with >> brings the cells already there.
  env.files["zirel.txt"] = text + text.substr(0, text.find('\n') + 1);
  Ran r = run_on(env, {"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  // The first line's code is its first two characters, the hex digits before '='.
  const std::string code = text.substr(0, 2);
  EXPECT_EQ(r.err, "zirel.txt:" + std::to_string(lines + 1) +
                       ": warning: a code listed again with the same text, kept once: " + code +
                       " (lines 1 and " + std::to_string(lines + 1) + ")\n");
  EXPECT_EQ(env.files["zirel.tbl"], demo("zirel.tbl"));
  // Another text for it: an error naming both, nothing written.
  env.files["zirel.txt"] = text + code + "=\xE3\x82\x93\n";
  env.files.erase("zirel.tbl");
  r = run_on(env, {"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("code " + code + " is listed twice (first on line 1) with different texts"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(env.files.count("zirel.tbl"), 0u);
  // A dumper's table: its line break *CD taken, its end token and table
  // name skipped with a note each.
  env.files["dumper.txt"] = "@Zirel\n*CD\n/FF=<end>\n20=\xE3\x81\x82\n";
  r = run_on(env, {"build", "dumper.txt", "d.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "dumper.txt:1: warning: a table-name line (@...), line 1, skipped: this game has "
            "one table\n"
            "dumper.txt:3: warning: an end-token entry (/XX=...) of the table-file format, on "
            "line 3, skipped: this game's messages end without one\n");
  // Cell 20 sits at 2*0x20 = 0x40.
  EXPECT_EQ(env.files["d.tbl"].substr(0x40, 2), "\x82\xA0");
}

// One build of a single line for cell 41 under an encoding option. cell is null for the runs that
// must fail and leave only the text file.
struct EncodingCase {
  const char* option;  // "" for none
  const char* text;
  int status;
  const char* err;
  const char* cell;  // the text of cell 41 when built
};

TEST(ZireltblTest, TheEncodingOfTheText) {
  const char* sjis = "41=\x82\xA0\n";
  const char* utf8 = "41=\xE3\x81\x82\n";
  // With no option, invalid UTF-8 falls back to Shift_JIS with a warning, and naming the encoding
  // silences it. Forcing utf-8 on Shift_JIS bytes fails at column 4, the first byte after "41=". A
  // byte-order mark contradicts shift_jis.
  const std::vector<EncodingCase> cases = {
      {"", utf8, 0, "", "\x82\xA0"},
      {"", sjis, 0,
       "t.txt: warning: not valid UTF-8 (first on line 1), so read as Shift_JIS (code page "
       "932)\n",
       "\x82\xA0"},
      {"--encoding=shift_jis", sjis, 0, "", "\x82\xA0"},
      {"--encoding=SJIS", sjis, 0, "", "\x82\xA0"},
      {"--encoding=utf-8", utf8, 0, "", "\x82\xA0"},
      {"--encoding=utf-8", sjis, 1,
       "t.txt:1: error: the text is not valid UTF-8 (byte 82 at column 4); save the file as "
       "UTF-8\n"
       "zireltbl: 1 error in t.txt; out.tbl not written\n",
       nullptr},
      {"--encoding=shift_jis",
       "\xEF\xBB\xBF"
       "41=A\n",
       1,
       "t.txt:1: error: the text starts with a UTF-8 byte-order mark, so it is UTF-8, not "
       "Shift_JIS as asked for\n"
       "zireltbl: 1 error in t.txt; out.tbl not written\n",
       nullptr},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.text);
    FakeEnv env;
    env.files["t.txt"] = c.text;
    std::vector<const char*> args = {"build", "t.txt", "out.tbl"};
    // A non-empty option goes directly after "build".
    if (*c.option) args.insert(args.begin() + 1, c.option);
    const Ran r = run_on(env, args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.cell != nullptr) {
      // Cell 41 sits at 2*0x41 = 0x82.
      EXPECT_EQ(env.files["out.tbl"].substr(0x82, 2), c.cell);
    } else {
      EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt"}));
    }
  }
}

TEST(ZireltblTest, RandomTablesComeBackThroughDumpAndBuild) {
  // The fixed seed makes the four rounds the same on every run.
  std::mt19937 random(9);
  FakeEnv env;
  for (int round = 0; round < 4; ++round) {
    std::string table(512, '\0');
    // About a third of the bytes are zero, so empty, one-byte and two-byte cells all occur.
    for (char& b : table) b = static_cast<char>(random() % 3 == 0 ? 0 : random());
    // Each two-byte cell is reduced to empty (first byte zero), one byte then a zero, or two
    // non-zero bytes.
    for (size_t k = 0; k < 512; k += 2) {
      if (table[k] == 0 || table[k + 1] == 0) table[k + 1] = 0;  // zero after the text
    }
    env.files["t.tbl"] = table;
    const Ran dumped = run_on(env, {"dump", "t.tbl"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // dump must print exactly what dump_table_text gives for the same bytes.
    EXPECT_EQ(dumped.out, dump_table_text(reinterpret_cast<const uint8_t*>(table.data()), 512));
    env.files["t.txt"] = dumped.out;
    const Ran built = run_on(env, {"build", "t.txt", "back.tbl"});
    EXPECT_EQ(built.status, 0) << built.err;
    // Building the dumped text must give back the table byte for byte.
    EXPECT_EQ(env.files["back.tbl"], table);
  }
}

TEST(ZireltblTest, DumpWarnsAboutFilesThatAreNot512Bytes) {
  FakeEnv env;
  // Cell 00 holds A then a zero. Cell 01 has only B, because its second byte lies beyond the
  // three-byte file.
  env.files["short.tbl"] = std::string("A\0B", 3);
  Ran r = run_on(env, {"dump", "short.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "00=A\n01=B\n");
  EXPECT_EQ(r.err,
            "short.tbl: warning: 3 bytes, not 512: the cells it does not reach are read as "
            "n64zirelcnv reads them (empty, or one byte)\n");
  // The first 512 bytes are all empty cells, so there are no lines, only the warning about the two
  // extra bytes.
  env.files["long.tbl"] = std::string(512, '\0') + "AB";
  r = run_on(env, {"dump", "long.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "long.tbl: warning: 514 bytes, not 512: the bytes after the 512th are not part of "
            "the table\n");
}

// What only the fake can set up: a file without permission, a FIFO, a full
// disk (the rest are shared cases).
TEST(ZireltblTest, FilesThatCannotBeReadOrWritten) {
  FakeEnv env;
  env.files["t.txt"] = "41=A\n";
  env.files["locked.txt"] = "41=A\n";
  // These set up what only the fake allows: a denied open, a full device on write, and a file that
  // is not regular.
  env.open_fails["locked.txt"] = reason::PERMISSION_DENIED;
  env.write_fails["full.tbl"] = reason::NO_SPACE;
  env.others.insert("fifo");
  struct Case {
    std::vector<const char*> args;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"dump", "fifo"}, "zireltbl: cannot read fifo: not a regular file\n"},
      {{"build", "locked.txt", "out.tbl"}, "zireltbl: cannot read locked.txt: permission denied\n"},
      {{"build", "--force", "t.txt", "fifo"}, "zireltbl: cannot write fifo: not a regular file\n"},
      {{"build", "t.txt", "full.tbl"},
       "zireltbl: cannot write full.tbl: no space left on the device\n"},
  };
  for (const Case& c : cases) {
    const Ran r = run_on(env, c.args);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // None of the failed reads or writes leaves a file behind.
  EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt", "locked.txt"}));
}

TEST(ZireltblTest, AFailedStandardOutputIsReported) {
  FakeEnv env;
  env.output_fails = true;
  env.files["t.tbl"] = demo("zirel.tbl");
  env.files["t.txt"] = "41=A\n";
  // dump, and build to "-", both write to standard output, so both must report its failure with
  // status 1.
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"dump", "t.tbl"}, {"build", "t.txt", "-"}}) {
    const Ran r = run_on(env, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zireltbl: cannot write standard output\n");
  }
  // --version and --help also write to standard output and fail the same way.
  EXPECT_EQ(run_on(env, {"--version"}).status, 1);
  EXPECT_EQ(run_on(env, {"--help"}).status, 1);
}

TEST(ZireltblTest, TheHelpNamesTheOptionsAndTheEscapedCells) {
  FakeEnv env;
  // --help after a command still prints the help to standard output.
  const Ran r = run_on(env, {"dump", "--help"});
  EXPECT_NE(r.out.find("--encoding=shift_jis"), std::string::npos);
  EXPECT_NE(r.out.find("XX:HH or XX:HHHH"), std::string::npos);
  EXPECT_NE(r.out.find("--force"), std::string::npos);
}

// ---- What build does not write over ----

const char SAME_FILE_ADVICE[] =
    "the text table being read; writing the table there would destroy it. Nothing "
    "written: name another file for the table, for example zirel.tbl\n";

TEST(ZireltblTest, TheTableIsNeverWrittenOverItsText) {
  const std::string text = "41=A\n";
  struct Case {
    const char* out;
    std::string err;
  } cases[] = {
      {"zirel.txt", std::string("zireltbl: zirel.txt is ") + SAME_FILE_ADVICE},
      {"./zirel.txt",
       std::string("zireltbl: ./zirel.txt is the same file as zirel.txt, ") + SAME_FILE_ADVICE},
      {"link.txt",
       std::string("zireltbl: link.txt is the same file as zirel.txt, ") + SAME_FILE_ADVICE},
  };
  for (const Case& c : cases) {
    for (bool force : {false, true}) {
      FakeEnv env;
      env.files["zirel.txt"] = text;
      // Both names resolve to zirel.txt in the fake, so the check must compare the files
      // themselves, not their names.
      env.links["./zirel.txt"] = "zirel.txt";
      env.links["link.txt"] = "zirel.txt";
      std::vector<const char*> args = {"build", "zirel.txt", c.out};
      if (force) args.push_back("--force");
      const Ran r = run_on(env, args);
      EXPECT_EQ(r.status, 1) << c.out;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.err);
      // Nothing is created, the text is unchanged, and both links remain, with or without --force.
      EXPECT_EQ(names_in(env), (std::set<std::string>{"zirel.txt"}));
      EXPECT_EQ(env.files["zirel.txt"], text);
      EXPECT_EQ(env.links.size(), 2u);
    }
  }
}

}  // namespace

}  // namespace zirel
