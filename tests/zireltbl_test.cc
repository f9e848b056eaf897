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
#include "zireltbl_run.h"

namespace zirel {

namespace {

std::string demo(const std::string& name) {
  std::ifstream in(ZIREL_DEMO_DIR "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names of the regular files.
std::set<std::string> names_in(const FakeEnv& env) {
  std::set<std::string> names;
  for (const auto& f : env.files) names.insert(f.first);
  return names;
}

// A table of 512 bytes whose cell 41 holds "A".
std::string a_table() {
  std::string table(512, '\0');
  table[0x82] = 'A';
  return table;
}

TEST(ZireltblTest, BuildsTheDemoTableFromItsText) {
  FakeEnv env;
  env.files["zirel.txt"] = demo("zirel.txt");
  const Ran r = run_on(env, {"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(env.files["zirel.tbl"], demo("zirel.tbl"));
  EXPECT_EQ(names_in(env), (std::set<std::string>{"zirel.txt", "zirel.tbl"}));
}

TEST(ZireltblTest, WarningsAreShownAndTheTableIsStillWritten) {
  FakeEnv env;
  const std::string text = demo("zirel.txt");
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  env.files["zirel.txt"] = text + "7F=x\nCD=y\n";
  const Ran r = run_on(env, {"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "zirel.txt:" + std::to_string(lines + 1) +
                ": warning: code 7F is never looked up: in the messages it opens a "
                "control item, so this text is never written\n"
                "zirel.txt:" + std::to_string(lines + 2) +
                ": warning: code CD is never looked up: in the messages it ends a "
                "line, so this text is never written\n");
  std::string expected = demo("zirel.tbl");
  expected.replace(2 * 0x7F, 2, std::string("x\0", 2));
  expected.replace(2 * 0xCD, 2, std::string("y\0", 2));
  EXPECT_EQ(env.files["zirel.tbl"], expected);
}

TEST(ZireltblTest, DumpsTheDemoTableAsItsText) {
  FakeEnv env;
  env.files["zirel.tbl"] = demo("zirel.tbl");
  const Ran r = run_on(env, {"dump", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, demo("zirel.txt"));
}

TEST(ZireltblTest, ABuildReplacesAnExistingTable) {
  std::string want(512, '\0');
  want.replace(0x82, 3, "\x82\xA0" "B");
  // A table is replaced as it is; any other file with --force.
  const struct {
    std::string old_file;
    std::vector<const char*> args;
  } cases[] = {
      {a_table(), {"build", "t.txt", "out.tbl"}},
      {std::string(1000, 'x'), {"build", "--force", "t.txt", "out.tbl"}},
      {"41=A\n", {"build", "t.txt", "out.tbl", "--force"}},
  };
  for (const auto& c : cases) {
    FakeEnv env;
    env.files["t.txt"] = u8"41=あ\r\n42=B\r\n";
    env.files["out.tbl"] = c.old_file;
    const Ran r = run_on(env, c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(env.files["out.tbl"], want);
    EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt", "out.tbl"}));
  }
}

const char BAD_TEXT[] =
    "41=A\n"
    "$F0=<end>\n"
    "8140=x\n"
    "41=B\n"
    "42=\xE3\x81\x82\xE3\x81\x84\n"
    "43=\xC3\xA9\n"
    "CD=x\n";

const char BAD_TEXT_MESSAGES[] =
    "bad.txt:2: error: this is a control-code entry ($XX=...) of the table-file format; this "
    "table holds one-byte character codes only, each as XX=text\n"
    "bad.txt:3: error: the key 8140 is a code of 2 bytes; this table holds one-byte codes "
    "only, two hex digits 00 to FF\n"
    "bad.txt:4: error: code 41 is listed twice (first on line 1); keep one of the two lines\n"
    "bad.txt:5: error: the text of code 42 takes 4 bytes in Shift_JIS, and a cell holds two "
    "at most: one full-width character, or one or two half-width ones\n"
    "bad.txt:6: error: the character U+00E9 (\xC3\xA9) has no Shift_JIS form (code page 932); "
    "use another character, or write the cell's bytes escaped (XX:HH or XX:HHHH)\n"
    "bad.txt:7: warning: code CD is never looked up: in the messages it ends a line, so this "
    "text is never written\n";

TEST(ZireltblTest, ARefusalLeavesAnExistingTableAsItWas) {
  FakeEnv env;
  env.files["bad.txt"] = BAD_TEXT;
  env.files["out.tbl"] = a_table();
  const Ran r = run_on(env, {"build", "bad.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(BAD_TEXT_MESSAGES) +
                       "zireltbl: 5 errors in bad.txt; out.tbl not written\n");
  EXPECT_EQ(env.files["out.tbl"], a_table());
  EXPECT_EQ(names_in(env), (std::set<std::string>{"bad.txt", "out.tbl"}));
}

TEST(ZireltblTest, ARefusalCreatesNoTable) {
  FakeEnv env;
  env.files["bad.txt"] = "41=ABC\n";
  const Ran r = run_on(env, {"build", "bad.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "bad.txt:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a cell "
            "holds two at most: one full-width character, or one or two half-width ones\n"
            "zireltbl: 1 error in bad.txt; out.tbl not written\n");
  EXPECT_EQ(names_in(env), (std::set<std::string>{"bad.txt"}));
}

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
      {"--encoding=shift_jis", "\xEF\xBB\xBF" "41=A\n", 1,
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
    if (*c.option) args.insert(args.begin() + 1, c.option);
    const Ran r = run_on(env, args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.cell != nullptr) {
      EXPECT_EQ(env.files["out.tbl"].substr(0x82, 2), c.cell);
    } else {
      EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt"}));
    }
  }
}

TEST(ZireltblTest, RandomTablesComeBackThroughDumpAndBuild) {
  std::mt19937 random(9);
  FakeEnv env;
  for (int round = 0; round < 4; ++round) {
    std::string table(512, '\0');
    for (char& b : table) b = static_cast<char>(random() % 3 == 0 ? 0 : random());
    for (size_t k = 0; k < 512; k += 2) {
      if (table[k] == 0 || table[k + 1] == 0) table[k + 1] = 0;  // zero after the text
    }
    env.files["t.tbl"] = table;
    const Ran dumped = run_on(env, {"dump", "t.tbl"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.out, dump_table_text(reinterpret_cast<const uint8_t*>(table.data()), 512));
    env.files["t.txt"] = dumped.out;
    const Ran built = run_on(env, {"build", "t.txt", "back.tbl"});
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(env.files["back.tbl"], table);
  }
}

TEST(ZireltblTest, DumpWarnsAboutFilesThatAreNot512Bytes) {
  FakeEnv env;
  env.files["short.tbl"] = std::string("A\0B", 3);
  Ran r = run_on(env, {"dump", "short.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "00=A\n01=B\n");
  EXPECT_EQ(r.err,
            "short.tbl: warning: 3 bytes, not 512: the cells it does not reach are read as "
            "n64zirelcnv reads them (empty, or one byte)\n");
  env.files["long.tbl"] = std::string(512, '\0') + "AB";
  r = run_on(env, {"dump", "long.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "long.tbl: warning: 514 bytes, not 512: the bytes after the 512th are not part of "
            "the table\n");
}

TEST(ZireltblTest, FilesThatCannotBeReadOrWritten) {
  FakeEnv env;
  env.files["t.txt"] = "41=A\n";
  env.files["locked.txt"] = "41=A\n";
  env.open_fails["locked.txt"] = reason::PERMISSION_DENIED;
  env.write_fails["full.tbl"] = reason::NO_SPACE;
  env.directories.insert("dir");
  env.others.insert("fifo");
  struct Case {
    std::vector<const char*> args;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"build", "missing.txt", "out.tbl"}, "zireltbl: cannot read missing.txt: no such file\n"},
      {{"dump", "missing.tbl"}, "zireltbl: cannot read missing.tbl: no such file\n"},
      {{"dump", "dir"}, "zireltbl: cannot read dir: a directory\n"},
      {{"dump", "fifo"}, "zireltbl: cannot read fifo: not a regular file\n"},
      {{"build", "dir", "out.tbl"}, "zireltbl: cannot read dir: a directory\n"},
      {{"build", "locked.txt", "out.tbl"},
       "zireltbl: cannot read locked.txt: permission denied\n"},
      {{"build", "t.txt", "dir"}, "zireltbl: cannot write dir: a directory\n"},
      {{"build", "--force", "t.txt", "dir"}, "zireltbl: cannot write dir: a directory\n"},
      {{"build", "--force", "t.txt", "fifo"}, "zireltbl: cannot write fifo: not a regular file\n"},
      {{"build", "t.txt", "no/out.tbl"}, "zireltbl: cannot write no/out.tbl: no such file\n"},
      {{"build", "t.txt", "full.tbl"},
       "zireltbl: cannot write full.tbl: no space left on the device\n"},
  };
  for (const Case& c : cases) {
    const Ran r = run_on(env, c.args);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt", "locked.txt"}));
}

TEST(ZireltblTest, AFailedStandardOutputIsReported) {
  FakeEnv env;
  env.output_fails = true;
  env.files["t.tbl"] = demo("zirel.tbl");
  env.files["t.txt"] = "41=A\n";
  for (const std::vector<const char*>& args :
       {std::vector<const char*>{"dump", "t.tbl"}, {"build", "t.txt", "-"}}) {
    const Ran r = run_on(env, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zireltbl: cannot write standard output\n");
  }
  EXPECT_EQ(run_on(env, {"--version"}).status, 1);
  EXPECT_EQ(run_on(env, {"--help"}).status, 1);
}

TEST(ZireltblTest, AWrongCommandLineGivesTheUsage) {
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{}, "no command given"},
      {{"frob"}, "unknown command 'frob': use build, dump, stats, search or propose"},
      {{"Build", "t.txt", "o.tbl"}, "unknown command 'Build': use build, dump, stats, search or propose"},
      {{"build", "t.txt"}, "build takes two files: the text table and the table to write"},
      {{"build", "t.txt", "o.tbl", "x"},
       "build takes two files: the text table and the table to write"},
      {{"dump"}, "dump takes one file: the table to read"},
      {{"dump", "a", "b"}, "dump takes one file: the table to read"},
      {{"--bogus", "dump", "t.txt"}, "unknown option '--bogus'"},
      {{"build", "-x", "t.txt", "o.tbl"}, "unknown option '-x'"},
      {{"build", "--encoding=latin1", "t.txt", "o.tbl"},
       "unknown encoding 'latin1': use utf-8, shift_jis or auto"},
      {{"build", "t.txt", "o.tbl", "--encoding"}, "--encoding needs a value: utf-8 or shift_jis"},
      {{"dump", "--encoding=utf-8", "t.txt"}, "--encoding is for build only"},
      {{"build", "--force=yes", "t.txt", "o.tbl"}, "--force takes no value"},
      {{"dump", "--force", "t.txt"}, "--force is for build only"},
      {{"build", "--forc", "t.txt", "o.tbl"}, "unknown option '--forc'"},
  };
  for (const auto& c : cases) {
    FakeEnv env;
    env.files["t.txt"] = "41=A\n";
    const Ran r = run_on(env, c.first);
    EXPECT_EQ(r.status, 2) << c.second;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zireltbl: " + c.second + "\n" + USAGE_LINES);
    EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt"}));
  }
}

TEST(ZireltblTest, OptionsAnywhereAndNamesAfterTheDoubleDash) {
  FakeEnv env;
  env.files["-t.txt"] = "41=A\n";
  Ran r = run_on(env, {"build", "--encoding", "utf-8", "--", "-t.txt", "-o.tbl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(env.files["-o.tbl"].substr(0x82, 2), std::string("A\0", 2));
  r = run_on(env, {"dump", "--", "-o.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "41=A\n");
}

TEST(ZireltblTest, HelpAndVersion) {
  FakeEnv env;
  Ran r = run_on(env, {"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zireltbl " ZIRELTBL_VERSION "\n");
  EXPECT_EQ(r.err, "");
  r = run_on(env, {"dump", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.compare(0, USAGE_LINES.size(), USAGE_LINES), 0) << r.out;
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
      {"./zirel.txt", std::string("zireltbl: ./zirel.txt is the same file as zirel.txt, ") +
                          SAME_FILE_ADVICE},
      {"link.txt", std::string("zireltbl: link.txt is the same file as zirel.txt, ") +
                       SAME_FILE_ADVICE},
  };
  for (const Case& c : cases) {
    for (bool force : {false, true}) {
      FakeEnv env;
      env.files["zirel.txt"] = text;
      env.links["./zirel.txt"] = "zirel.txt";
      env.links["link.txt"] = "zirel.txt";
      std::vector<const char*> args = {"build", "zirel.txt", c.out};
      if (force) args.push_back("--force");
      const Ran r = run_on(env, args);
      EXPECT_EQ(r.status, 1) << c.out;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(names_in(env), (std::set<std::string>{"zirel.txt"}));
      EXPECT_EQ(env.files["zirel.txt"], text);
      EXPECT_EQ(env.links.size(), 2u);
    }
  }
}

TEST(ZireltblTest, AFileThatIsNotATableIsReplacedOnlyWithForce) {
  const char* advice =
      ". Nothing written: name another file for the table, or add --force to replace out.tbl\n";
  // A text table of exactly 512 bytes, as a swapped command line would name.
  std::string text_of_512 = "41=A\n";
  while (text_of_512.size() < 512) text_of_512 += "#";
  text_of_512.replace(text_of_512.size() - 6, 6, "\n42=B\n");
  struct Case {
    std::string old_file;
    std::string err;
  } cases[] = {
      {"41=A\n42=B\n", std::string("zireltbl: out.tbl exists and is not a table: it holds "
                                   "10 bytes, and a table holds 512") + advice},
      {"", std::string("zireltbl: out.tbl exists and is not a table: it holds 0 bytes, and a "
                       "table holds 512") + advice},
      {"x", std::string("zireltbl: out.tbl exists and is not a table: it holds 1 byte, and a "
                        "table holds 512") + advice},
      {std::string(513, '\0'), std::string("zireltbl: out.tbl exists and is not a table: it "
                                           "holds 513 bytes, and a table holds 512") + advice},
      {text_of_512,
       std::string("zireltbl: out.tbl exists and is a text table, not a table") + advice},
  };
  for (const Case& c : cases) {
    FakeEnv env;
    env.files["t.txt"] = "41=B\n";
    env.files["out.tbl"] = c.old_file;
    Ran r = run_on(env, {"build", "t.txt", "out.tbl"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(env.files["out.tbl"], c.old_file);
    r = run_on(env, {"build", "--force", "t.txt", "out.tbl"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(env.files["out.tbl"].substr(0x82, 2), std::string("B\0", 2));
  }
}

TEST(ZireltblTest, ATableWithoutZeroBytesIsStillATable) {
  // Every cell two bytes, none of them a line that starts as an entry.
  FakeEnv env;
  env.files["t.txt"] = "41=A\n";
  env.files["out.tbl"] = std::string(512, '\x88');
  const Ran r = run_on(env, {"build", "t.txt", "out.tbl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(env.files["out.tbl"].substr(0x80, 4), std::string("\0\0A\0", 4));
}

TEST(ZireltblTest, TheDashIsStandardInputAndStandardOutput) {
  FakeEnv env;
  env.input = "41=A\n";
  env.files["t.txt"] = "42=B\n";
  std::string a(512, '\0');
  a[0x82] = 'A';
  std::string b(512, '\0');
  b[0x84] = 'B';

  Ran r = run_on(env, {"build", "-", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, a);
  r = run_on(env, {"build", "t.txt", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, b);
  r = run_on(env, {"build", "-", "out.tbl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(env.files["out.tbl"], a);
  EXPECT_EQ(names_in(env), (std::set<std::string>{"t.txt", "out.tbl"}));

  env.input = b;
  r = run_on(env, {"dump", "-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "42=B\n");
  env.input = "AB";
  r = run_on(env, {"dump", "-"});
  EXPECT_EQ(r.out, "00=AB\n");
  EXPECT_EQ(r.err,
            "standard input: warning: 2 bytes, not 512: the cells it does not reach are read "
            "as n64zirelcnv reads them (empty, or one byte)\n");

  env.input = "41=ABC\n";
  r = run_on(env, {"build", "-", "-"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "standard input:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a "
            "cell holds two at most: one full-width character, or one or two half-width ones\n"
            "zireltbl: 1 error in standard input; standard output not written\n");
  // A file named "-" is named ./-
  env.files["./-"] = "43=C\n";
  r = run_on(env, {"build", "./-", "-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0x86, 2), std::string("C\0", 2));
}

}  // namespace

}  // namespace zirel
