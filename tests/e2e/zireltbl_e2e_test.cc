// zireltbl run as a process (ZIREL_TOOL names it, possibly behind wine) in
// a temporary directory, on real files and streams: build and dump, a
// refusal that leaves no file behind, names that cannot be read or written,
// names of the same file, the files build does not write over, standard
// input and output. Every behaviour is tested in memory in
// tests/zireltbl_test.cc; these runs keep the real program honest.
#include <dirent.h>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/table_text.h"
#include "e2e_support.h"
#include "expected_texts.h"
#include "zireltbl_cases.h"

namespace zirel {

namespace {

std::string demo(const std::string& name) { return read_file(ZIREL_DEMO_DIR "/" + name); }

class ZireltblE2eTest : public E2eTest {};

// The shell's words that start a program with only LANG set of the locale
// variables, to `lang`. Under wine the Windows program's display language
// is wine's, which wine takes from the locale it starts in: from LC_ALL
// when the system has no such locale installed, as test machines often do,
// so LC_ALL says the same there.
std::string locale_is(const std::string& lang) {
  const bool wine = tool_command().find("wine") != std::string::npos;
  return "LC_ALL=" + (wine ? shell_quoted(lang) : std::string()) +
         " LC_MESSAGES= LANG=" + shell_quoted(lang) + " ";
}

// Whether wine can hand the Windows program this case's arguments as they
// are. Wine reads a program's command line in the character set of the
// locale it starts in; a locale the system does not have, or one not in
// UTF-8, is ASCII to it, so a word in kana arrives as question marks. Such
// a case is left to the native runs there, and says so.
bool wine_takes_arguments(const ZireltblCase& c) {
  if (tool_command().find("wine") == std::string::npos) return true;
  bool ascii = true;
  for (const std::string& arg : c.args) {
    for (unsigned char b : arg) ascii = ascii && b < 0x80;
  }
  if (ascii) return true;
  const locale_t locale = newlocale(LC_ALL_MASK, c.lang.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  const bool utf8 = std::string(nl_langinfo_l(CODESET, locale)) == "UTF-8";
  freelocale(locale);
  return utf8;
}

// The runs shared with the in-memory tests (zireltbl_cases.h), each in a
// directory of its own.
TEST_F(ZireltblE2eTest, TheSharedCases) {
  for (const ZireltblCase& c : zireltbl_cases()) {
    SCOPED_TRACE(case_line(c));
    if (!wine_takes_arguments(c)) {
      std::fprintf(stderr,
                   "note: not run under wine, whose command line is ASCII without the "
                   "locale %s installed: %s\n",
                   c.lang.c_str(), c.what);
      continue;
    }
    Sandbox box;
    Sandbox input;
    for (const auto& f : c.files) write_file(box.path(f.first), f.second);
    for (const std::string& d : c.directories) mkdir(box.path(d).c_str(), 0755);
    std::string stdin_path = "/dev/null";
    if (!c.input.empty()) {
      stdin_path = input.path("input");
      write_file(stdin_path, c.input);
    }
    const Result r = run_tool(box.dir(), c.args, "", locale_is(c.lang), stdin_path);
    expect_written(c, r.status, r.out, r.err);
    for (const auto& a : c.after) EXPECT_EQ(read_file(box.path(a.first)), a.second) << a.first;
    if (!c.names.empty()) {
      EXPECT_EQ(names_in(box.dir()), c.names);
    }
  }
}

TEST_F(ZireltblE2eTest, AFailedStandardOutputIsReported) {
  write_file(box_.path("t.tbl"), demo("zirel.tbl"));
  const Result r = run_on({"dump", "t.tbl"}, "> /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zireltbl: cannot write standard output\n");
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

// --- Real tables, as translators write them --------------------------

size_t lines_in(const std::string& s) {
  size_t lines = 0;
  for (char c : s) lines += c == '\n';
  return lines;
}

TEST_F(ZireltblE2eTest, CommentsAndTheLineBreakCell) {
  write_file(box_.path("t.txt"),
             "# Zirel, one-byte codes\r\n"
             "\r\n"
             "00=\\n\r\n"
             "  # the yen sign of Japanese fonts is the backslash\r\n"
             "5C=\\\r\n"
             "5D:5C6E\r\n"
             "82=\xE3\x81\x82\r\n");
  const Result r = run_on({"build", "t.txt", "out.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string want(512, '\0');
  want[0] = '\n';
  want.replace(2 * 0x5C, 4, std::string("\\\0\\n", 4));
  want.replace(2 * 0x82, 2, "\x82\xA0");
  EXPECT_EQ(read_file(box_.path("out.tbl")), want);
  // The dump writes the line-break cell as it was written, and the cell that
  // really holds a backslash and n escaped; it builds the same table again.
  const Result dumped = run_on({"dump", "out.tbl"});
  EXPECT_EQ(dumped.status, 0);
  EXPECT_EQ(dumped.out, "00=\\n\n5C=\\\n5D:5C6E\n82=\xE3\x81\x82\n");
  write_file(box_.path("back.txt"), dumped.out);
  EXPECT_EQ(run_on({"build", "back.txt", "back.tbl"}).status, 0);
  EXPECT_EQ(read_file(box_.path("back.tbl")), want);
}

// A table of two-byte codes, as kept for games that store text in them:
// 6,000 lines, each refused, give a dozen lines of messages that say what
// the file is.
TEST_F(ZireltblE2eTest, ATwoByteTableOf6000LinesIsNamedInAFewLines) {
  size_t count;
  const Cp932Pair* codes = cp932_decode_pairs(&count);
  std::string text = "# a table of two-byte codes\n";
  size_t lines = 0;
  for (size_t i = 0; i < count && lines < 6000; ++i) {
    if (codes[i].from <= 0xFF) continue;
    char key[8];
    std::snprintf(key, sizeof key, "%04X=", codes[i].from);
    std::string character;
    const uint32_t cp = codes[i].to;
    if (cp < 0x800) {
      character += static_cast<char>(0xC0 | cp >> 6);
      character += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      character += static_cast<char>(0xE0 | cp >> 12);
      character += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      character += static_cast<char>(0x80 | (cp & 0x3F));
    }
    text += key + character + "\n";
    ++lines;
  }
  ASSERT_EQ(lines, 6000u);
  write_file(box_.path("two.txt"), text);
  const Result r = run_on({"build", "two.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_LT(lines_in(r.err), 30u) << r.err;
  EXPECT_EQ(lines_in(r.err), 12u) << r.err;
  std::string want;
  const char* keys[] = {"8140", "8141", "8142", "8143", "8144",
                        "8145", "8146", "8147", "8148", "8149"};
  for (size_t i = 0; i < 10; ++i) {
    want += "two.txt:" + std::to_string(i + 2) + ": error: the key " + keys[i] +
            " is a code of 2 bytes; this table holds one-byte codes only, two hex digits 00 "
            "to FF\n";
  }
  want +=
      "two.txt:12: error: 5990 more lines have this problem (a key that is not two hex "
      "digits), from this line to line 6001; they are not listed. This is a table of "
      "two-byte codes: this game's table holds one-byte codes 00 to FF.\n"
      "zireltbl: 6000 errors in two.txt; out.tbl not written\n";
  EXPECT_EQ(r.err, want);
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"two.txt"}));
}

TEST_F(ZireltblE2eTest, DumperTokensBlanksAndInvisibleCharactersAreNamed) {
  write_file(box_.path("t.txt"),
             "F0=<character>\n"
             "F1=[END]\n"
             "00=\xE3\x81\x82 \n"
             "01 = \xE3\x81\x84\n"
             "02= \xE3\x81\x86\n"
             "03=\xE2\x80\xA8\n"
             "5C=\xC2\xA5\n");
  const Result r = run_on({"build", "t.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "t.txt:1: error: the text of code F0, <character>, looks like a dumper's token for "
            "a control code, not a character: leave the line out (this table holds the "
            "characters of one-byte codes only, and control codes are read without it)\n"
            "t.txt:2: error: the text of code F1, [END], looks like a dumper's token for a "
            "control code, not a character: leave the line out (this table holds the "
            "characters of one-byte codes only, and control codes are read without it)\n"
            "t.txt:3: error: the text of code 00 takes 3 bytes in Shift_JIS, and a cell holds "
            "two at most: it ends with a blank (U+0020); leave the blank out, unless the cell "
            "is to hold it\n"
            "t.txt:4: error: not an entry: write XX=text with nothing between the code and =, "
            "here 01=\xE3\x81\x84 (this line has a blank before =)\n"
            "t.txt:5: error: the text of code 02 takes 3 bytes in Shift_JIS, and a cell holds "
            "two at most: it begins with a blank (U+0020), a blank after =; leave the blank "
            "out, unless the cell is to hold it\n"
            "t.txt:6: error: the character U+2028 has no Shift_JIS form (code page 932), and it "
            "cannot be seen: leave it out\n"
            "t.txt:7: error: the character U+00A5 (\xC2\xA5) has no Shift_JIS form (code page "
            "932): the byte 5C, which Japanese fonts show as \xC2\xA5, is written \\ (as in "
            "5C=\\); a full-width yen sign is \xEF\xBF\xA5 (U+FFE5)\n"
            "zireltbl: 7 errors in t.txt; out.tbl not written\n");
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt"}));
}

// `zireltbl build zirel.tbl zirel.txt`: the names swapped. The table file
// is named as such, with the command that reads it, and the text table
// stays as it was.
TEST_F(ZireltblE2eTest, SwappedArgumentsNameTheTableFile) {
  write_file(box_.path("zirel.tbl"), demo("zirel.tbl"));
  write_file(box_.path("zirel.txt"), demo("zirel.txt"));
  Result r = run_on({"build", "zirel.tbl", "zirel.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "zirel.tbl: error: this is a table file (the 512 bytes n64zirelcnv reads), not a "
            "text table: to see it as text, run zireltbl dump zirel.tbl; to make a table, name "
            "the text table first (zireltbl build TEXT_TABLE OUT.tbl)\n"
            "zireltbl: 1 error in zirel.tbl; zirel.txt not written\n");
  EXPECT_EQ(read_file(box_.path("zirel.txt")), demo("zirel.txt"));
  EXPECT_EQ(read_file(box_.path("zirel.tbl")), demo("zirel.tbl"));
  // The command given works.
  r = run_on({"dump", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, demo("zirel.txt"));
  // Another binary file, such as a ROM image.
  write_file(box_.path("game.z64"), std::string("\x80\x37\x12\x40", 4) + std::string(4092, '\0'));
  r = run_on({"build", "game.z64", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "game.z64: error: this is a binary file (it holds zero bytes), not a text table of "
            "XX=text lines: if it is a table file, run zireltbl dump game.z64 to see it as text\n"
            "zireltbl: 1 error in game.z64; out.tbl not written\n");
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"zirel.tbl", "zirel.txt", "game.z64"}));
}

}  // namespace

}  // namespace zirel
