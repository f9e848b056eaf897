// zireltbl run as a process (ZIREL_TOOL names it, possibly behind wine) in
// a temporary directory, on real files and streams: build and dump, a
// refusal that leaves no file behind, names that cannot be read or written,
// names of the same file, the files build does not write over, standard
// input and output. Every behaviour is tested in memory in
// tests/zireltbl_test.cc; these runs keep the real program honest.
#include <dirent.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "core/table_text.h"

namespace zirel {

namespace {

const std::string USAGE_LINES =
    "usage: zireltbl build [--encoding=utf-8|shift_jis] [--force] TEXT_TABLE OUT.tbl\n"
    "       zireltbl dump TABLE.tbl\n"
    "       zireltbl --help | --version\n";

std::string demo(const std::string& name) { return read_file(ZIREL_DEMO_DIR "/" + name); }

// The names in a directory, but . and ..
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

class ZireltblE2eTest : public E2eTest {};

TEST_F(ZireltblE2eTest, BuildsTheDemoTableFromItsText) {
  write_file(box_.path("zirel.txt"), demo("zirel.txt"));
  const Result r = run_on({"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "zirel.txt:128: warning: code 7F is never looked up: in the messages it opens a "
            "control item, so this text is never written\n"
            "zirel.txt:202: warning: code CD is never looked up: in the messages it ends a "
            "line, so this text is never written\n");
  EXPECT_EQ(read_file(box_.path("zirel.tbl")), demo("zirel.tbl"));
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"zirel.txt", "zirel.tbl"}));
}

TEST_F(ZireltblE2eTest, DumpsTheDemoTableAsItsText) {
  write_file(box_.path("zirel.tbl"), demo("zirel.tbl"));
  const Result r = run_on({"dump", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, demo("zirel.txt"));
}

TEST_F(ZireltblE2eTest, ARefusalLeavesAnExistingTableAsItWas) {
  const std::string old_table = demo("zirel.tbl");
  write_file(box_.path("bad.txt"), "41=ABC\n");
  write_file(box_.path("out.tbl"), old_table);
  const Result r = run_on({"build", "bad.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "bad.txt:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a cell "
            "holds two at most: one full-width character, or one or two half-width ones\n"
            "zireltbl: 1 error in bad.txt; out.tbl not written\n");
  EXPECT_EQ(read_file(box_.path("out.tbl")), old_table);
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"bad.txt", "out.tbl"}));
}

TEST_F(ZireltblE2eTest, FilesThatCannotBeReadOrWritten) {
  write_file(box_.path("t.txt"), "41=A\n");
  mkdir(box_.path("dir").c_str(), 0755);
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"build", "missing.txt", "out.tbl"}, "zireltbl: cannot read missing.txt: no such file\n"},
      {{"dump", "missing.tbl"}, "zireltbl: cannot read missing.tbl: no such file\n"},
      {{"dump", "dir"}, "zireltbl: cannot read dir: a directory\n"},
      {{"build", "dir", "out.tbl"}, "zireltbl: cannot read dir: a directory\n"},
      {{"build", "t.txt", "dir"}, "zireltbl: cannot write dir: a directory\n"},
      {{"build", "t.txt", "no/out.tbl"}, "zireltbl: cannot write no/out.tbl: no such file\n"},
  };
  for (const Case& c : cases) {
    const Result r = run_on(c.args);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt", "dir"}));
  EXPECT_TRUE(names_in(box_.path("dir")).empty());
}

TEST_F(ZireltblE2eTest, AFailedStandardOutputIsReported) {
  write_file(box_.path("t.tbl"), demo("zirel.tbl"));
  const Result r = run_on({"dump", "t.tbl"}, "> /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zireltbl: cannot write standard output\n");
}

TEST_F(ZireltblE2eTest, AWrongCommandLineGivesTheUsage) {
  const Result r = run_on({"build", "--encoding=latin1", "t.txt", "o.tbl"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "zireltbl: unknown encoding 'latin1': use utf-8, shift_jis or auto\n" +
                       USAGE_LINES);
}

TEST_F(ZireltblE2eTest, OptionsAnywhereAndNamesAfterTheDoubleDash) {
  write_file(box_.path("-t.txt"), "41=A\n");
  Result r = run_on({"build", "--encoding", "utf-8", "--", "-t.txt", "-o.tbl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(box_.path("-o.tbl")).substr(0x82, 2), std::string("A\0", 2));
  r = run_on({"dump", "--", "-o.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "41=A\n");
}

TEST_F(ZireltblE2eTest, HelpAndVersion) {
  Result r = run_on({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zireltbl " ZIRELTBL_VERSION "\n");
  EXPECT_EQ(r.err, "");
  r = run_on({"dump", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.compare(0, USAGE_LINES.size(), USAGE_LINES), 0) << r.out;
}

// The same file under another spelling: refused, whatever --force says.
TEST_F(ZireltblE2eTest, ATableIsNeverWrittenOverItsText) {
  write_file(box_.path("zirel.txt"), "41=A\n");
  mkdir(box_.path("sub").c_str(), 0755);
  for (const char* out : {"zirel.txt", "./zirel.txt", "sub/../zirel.txt"}) {
    const Result r = run_on({"build", "--force", "zirel.txt", out});
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("the text table being read; writing the table there would destroy "
                         "it. Nothing written"),
              std::string::npos)
        << r.err;
  }
  EXPECT_EQ(read_file(box_.path("zirel.txt")), "41=A\n");
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"zirel.txt", "sub"}));
}

// Through a symbolic link and a hard link (under wine too: both are the one
// file there, with one file ID).
TEST_F(ZireltblE2eTest, ATableIsNeverWrittenOverItsTextThroughALink) {
  write_file(box_.path("zirel.txt"), "41=A\n");
  ASSERT_EQ(symlink("zirel.txt", box_.path("soft.txt").c_str()), 0);
  ASSERT_EQ(link(box_.path("zirel.txt").c_str(), box_.path("hard.txt").c_str()), 0);
  for (const char* out : {"soft.txt", "hard.txt"}) {
    const Result r = run_on({"build", "zirel.txt", out});
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(r.err, "zireltbl: " + std::string(out) +
                         " is the same file as zirel.txt, the text table being read; writing "
                         "the table there would destroy it. Nothing written: name another "
                         "file for the table, for example zirel.tbl\n");
  }
  EXPECT_EQ(read_file(box_.path("zirel.txt")), "41=A\n");
  EXPECT_EQ(read_file(box_.path("soft.txt")), "41=A\n");
  EXPECT_EQ(read_file(box_.path("hard.txt")), "41=A\n");
}

TEST_F(ZireltblE2eTest, AnExistingTextFileIsReplacedOnlyWithForce) {
  write_file(box_.path("t.txt"), "41=B\n");
  write_file(box_.path("zirel.txt"), "41=A\n");
  Result r = run_on({"build", "t.txt", "zirel.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "zireltbl: zirel.txt exists and is not a table: it holds 5 bytes, and a table holds 512. "
            "Nothing written: name another file for the table, or add --force to replace "
            "zirel.txt\n");
  EXPECT_EQ(read_file(box_.path("zirel.txt")), "41=A\n");
  r = run_on({"build", "t.txt", "zirel.txt", "--force"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(box_.path("zirel.txt")).substr(0x80, 4), std::string("\0\0B\0", 4));
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt", "zirel.txt"}));
}

TEST_F(ZireltblE2eTest, TheDashIsStandardInputAndStandardOutput) {
  write_file(box_.path("in.txt"), "41=A\n");
  std::string table(512, '\0');
  table[0x82] = 'A';
  Result r = run_on({"build", "-", "-"}, "", "", box_.path("in.txt"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, table);
  r = run_on({"build", "in.txt", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, table);
  write_file(box_.path("in.tbl"), table);
  r = run_on({"dump", "-"}, "", "", box_.path("in.tbl"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "41=A\n");
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"in.txt", "in.tbl"}));
}

}  // namespace

}  // namespace zirel
