// zireltbl run as a process (ZIREL_TOOL names it, possibly behind wine) in
// a temporary directory: build, dump, refusals, the command line, files
// that are missing or cannot be written.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "core/cp932.h"
#include "core/table_text.h"

namespace {

// Each test writes its inputs into the fixture's temporary directory through box_, runs the tool
// with run_on, and checks the exit status, standard output and standard error exactly. Afterwards
// it reads the directory's files back byte for byte. names_in lists the directory, so a test can
// show that a build leaves no extra file and that a refused build writes nothing. A built table is
// 512 bytes, two bytes a cell for codes 00 to FF, so the cell of code XX starts at offset 2*XX
// (code 41 at 0x82). USAGE_LINES is the text each wrong command line below must end with, and the
// text --help must begin with.
const std::string USAGE_LINES =
    "usage: zireltbl build [--encoding=utf-8|shift_jis] TEXT_TABLE OUT.tbl\n"
    "       zireltbl dump TABLE.tbl\n"
    "       zireltbl --help | --version\n";

// ZIREL_DEMO_DIR is a string literal, so it joins "/" at compile time before the std::string +
// with the name.
std::string demo(const std::string& name) { return read_file(ZIREL_DEMO_DIR "/" + name); }

// The names in a directory, but . and ..
std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  // A directory that cannot be opened gives an empty set, not a failure. closedir runs only on a
  // handle that opendir returned.
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

class ZireltblTest : public E2eTest {};

// The built table must equal the demo's table byte for byte. The directory check then shows that
// no other file was left beside it.
TEST_F(ZireltblTest, BuildsTheDemoTableFromItsText) {
  write_file(box_.path("zirel.txt"), demo("zirel.txt"));
  const Result r = run_on({"build", "zirel.txt", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  // The demo's text leaves the cells of 7F and CD, which are never looked
  // up, empty: it builds without a warning.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(box_.path("zirel.tbl")), demo("zirel.tbl"));
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"zirel.txt", "zirel.tbl"}));
}

// Dump is the reverse of the build above: the demo table must print as exactly the demo text.
TEST_F(ZireltblTest, DumpsTheDemoTableAsItsText) {
  write_file(box_.path("zirel.tbl"), demo("zirel.tbl"));
  const Result r = run_on({"dump", "zirel.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, demo("zirel.txt"));
}

TEST_F(ZireltblTest, ABuildReplacesAnExistingTable) {
  // CRLF line ends are accepted. Code 41 holds a full-width character and 42 a half-width one.
  write_file(box_.path("t.txt"), u8"41=あ\r\n42=B\r\n");
  // A 1000-byte file in the way: the result must be exactly 512 bytes, so the old file is replaced
  // whole, not written over in place.
  write_file(box_.path("out.tbl"), std::string(1000, 'x'));
  const Result r = run_on({"build", "t.txt", "out.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string want(512, '\0');
  // The cell of 41 at 0x82 gets 82 A0, the Shift_JIS form of あ. The cell of 42 at 0x84 gets 'B',
  // and 0x85 stays zero after it.
  want.replace(0x82, 3, "\x82\xA0" "B");
  EXPECT_EQ(read_file(box_.path("out.tbl")), want);
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt", "out.tbl"}));
}

// Each line past the first draws one message in BAD_TEXT_MESSAGES: a control-code key, a two-byte
// key, a duplicate of 41, four bytes of Shift_JIS, a character with no Shift_JIS form, and a cell
// that is never looked up. The last one is only a warning.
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

// A refused build must not touch the old out.tbl. The directory check also shows that no partly
// written file was left.
TEST_F(ZireltblTest, ARefusalLeavesAnExistingTableAsItWas) {
  write_file(box_.path("bad.txt"), BAD_TEXT);
  write_file(box_.path("out.tbl"), "the old table");
  const Result r = run_on({"build", "bad.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(BAD_TEXT_MESSAGES) +
                       "zireltbl: 5 errors in bad.txt; out.tbl not written\n");
  EXPECT_EQ(read_file(box_.path("out.tbl")), "the old table");
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"bad.txt", "out.tbl"}));
}

// The singular "1 error" is checked here; the case with five uses "errors".
TEST_F(ZireltblTest, ARefusalCreatesNoTable) {
  write_file(box_.path("bad.txt"), "41=ABC\n");
  const Result r = run_on({"build", "bad.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "bad.txt:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a cell "
            "holds two at most: one full-width character, or one or two half-width ones\n"
            "zireltbl: 1 error in bad.txt; out.tbl not written\n");
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"bad.txt"}));
}

// A null cell means the case is refused. The test then checks that no out.tbl exists, instead of
// reading a cell.
struct EncodingCase {
  const char* option;  // "" for none
  const char* text;
  int status;
  const char* err;
  const char* cell;  // the text of cell 41 when built
};

TEST_F(ZireltblTest, TheEncodingOfTheText) {
  // The same character あ in both encodings. The Shift_JIS bytes 82 A0 are not valid UTF-8, so
  // without an option the text is read as Shift_JIS, with a warning.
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
    // Removes the previous case's output, so that a refused case's directory check and a built
    // case's cell check see only this run.
    std::remove(box_.path("out.tbl").c_str());
    write_file(box_.path("t.txt"), c.text);
    std::vector<std::string> args = {"build", "t.txt", "out.tbl"};
    // The option goes right after "build", before the two file names.
    if (*c.option) args.insert(args.begin() + 1, c.option);
    const Result r = run_on(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.cell != nullptr) {
      // The cell of code 41 is the two bytes at 0x82.
      EXPECT_EQ(read_file(box_.path("out.tbl")).substr(0x82, 2), c.cell);
    } else {
      EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt"}));
    }
  }
}

TEST_F(ZireltblTest, RandomTablesComeBackThroughDumpAndBuild) {
  // A fixed seed, so every run tests the same four tables.
  std::mt19937 random(9);
  for (int round = 0; round < 4; ++round) {
    std::string table(512, '\0');
    // About one byte in three is forced to zero; the rest take the low byte of the next random
    // value.
    for (char& b : table) b = static_cast<char>(random() % 3 == 0 ? 0 : random());
    for (size_t k = 0; k < 512; k += 2) {
      // A cell whose first byte is zero becomes wholly zero: 00 41 becomes 00 00. A nonzero first
      // byte with a zero second byte is left as it is. This keeps only cells that can come back
      // the same through dump and build.
      if (table[k] == 0 || table[k + 1] == 0) table[k + 1] = 0;  // zero after the text
    }
    write_file(box_.path("t.tbl"), table);
    const Result dumped = run_on({"dump", "t.tbl"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // The tool's dump must print what the library's dump_table_text prints for the same 512 bytes.
    EXPECT_EQ(dumped.out, dump_table_text(reinterpret_cast<const uint8_t*>(table.data()), 512));
    write_file(box_.path("t.txt"), dumped.out);
    const Result built = run_on({"build", "t.txt", "back.tbl"});
    EXPECT_EQ(built.status, 0) << built.err;
    // Building the dumped text gives back the random table exactly.
    EXPECT_EQ(read_file(box_.path("back.tbl")), table);
  }
}

TEST_F(ZireltblTest, DumpWarnsAboutFilesThatAreNot512Bytes) {
  // Three bytes: cell 00 is 'A' and zero, and cell 01 has only its first byte, 'B'. The cells past
  // the end are empty, so only two lines print.
  write_file(box_.path("short.tbl"), std::string("A\0B", 3));
  Result r = run_on({"dump", "short.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "00=A\n01=B\n");
  EXPECT_EQ(r.err,
            "short.tbl: warning: 3 bytes, not 512: the cells it does not reach are read as "
            "n64zirelcnv reads them (empty, or one byte)\n");
  // The first 512 bytes are all zero, so no cell prints. The two bytes after them are ignored,
  // with a warning and status 0.
  write_file(box_.path("long.tbl"), std::string(512, '\0') + "AB");
  r = run_on({"dump", "long.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "long.tbl: warning: 514 bytes, not 512: the bytes after the 512th are not part of "
            "the table\n");
}

TEST_F(ZireltblTest, FilesThatCannotBeReadOrWritten) {
  write_file(box_.path("t.txt"), "41=A\n");
  // A directory, used both as an input and as an output, to check the "a directory" messages.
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
    // c.args[1] names the failing case in the report.
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // No case created out.tbl or anything inside dir.
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt", "dir"}));
  EXPECT_TRUE(names_in(box_.path("dir")).empty());
}

TEST_F(ZireltblTest, AFailedStandardOutputIsReported) {
  write_file(box_.path("t.tbl"), demo("zirel.tbl"));
  // Standard output goes to /dev/full, where every write fails. The dump must notice the failed
  // write and exit with 1.
  const Result r = run_on({"dump", "t.tbl"}, "> /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zireltbl: cannot write standard output\n");
}

// Exit status 2 marks a wrong command line, apart from the 1 of a refused or unreadable file.
// Options are recognised before the command too ("--bogus"), and commands are case-sensitive
// ("Build").
TEST_F(ZireltblTest, AWrongCommandLineGivesTheUsage) {
  write_file(box_.path("t.txt"), "41=A\n");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command given"},
      {{"frob"}, "unknown command 'frob': use build or dump"},
      {{"Build", "t.txt", "o.tbl"}, "unknown command 'Build': use build or dump"},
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
  };
  for (const auto& c : cases) {
    const Result r = run_on(c.first);
    EXPECT_EQ(r.status, 2) << c.second;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zireltbl: " + c.second + "\n" + USAGE_LINES);
  }
  // None of the build cases wrote o.tbl, since the command line is checked before any file is read
  // or written.
  EXPECT_EQ(names_in(box_.dir()), (std::set<std::string>{"t.txt"}));
}

TEST_F(ZireltblTest, OptionsAnywhereAndNamesAfterTheDoubleDash) {
  write_file(box_.path("-t.txt"), "41=A\n");
  // The option takes its value as the next argument. After "--", names that begin with '-' are
  // file names, not options.
  Result r = run_on({"build", "--encoding", "utf-8", "--", "-t.txt", "-o.tbl"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Cell 41 is 'A' followed by a zero byte.
  EXPECT_EQ(read_file(box_.path("-o.tbl")).substr(0x82, 2), std::string("A\0", 2));
  r = run_on({"dump", "--", "-o.tbl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "41=A\n");
}

TEST_F(ZireltblTest, HelpAndVersion) {
  Result r = run_on({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zireltbl " ZIRELTBL_VERSION "\n");
  EXPECT_EQ(r.err, "");
  // --help wins even after a command: status 0, and the text goes to standard output.
  r = run_on({"dump", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.compare(0, USAGE_LINES.size(), USAGE_LINES), 0) << r.out;
  EXPECT_NE(r.out.find("--encoding=shift_jis"), std::string::npos);
  EXPECT_NE(r.out.find("XX:HH or XX:HHHH"), std::string::npos);
}

// --- Real tables, as translators write them --------------------------

size_t lines_in(const std::string& s) {
  size_t lines = 0;
  // Counts newline characters, so a last line without one is not counted.
  for (char c : s) lines += c == '\n';
  return lines;
}

TEST_F(ZireltblTest, CommentsAndTheLineBreakCell) {
  // A line starting with '#', even after blanks, is a comment. A blank line is skipped, and CRLF
  // ends are taken.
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
  // "00=\n" written with a backslash and n means a line break: cell 00 holds the single byte 0A.
  want[0] = '\n';
  // At 2*0x5C = 0xB8, cell 5C holds one backslash and a zero. Cell 5D, written escaped as 5C6E,
  // holds a backslash and 'n', so the two forms stay apart.
  want.replace(2 * 0x5C, 4, std::string("\\\0\\n", 4));
  want.replace(2 * 0x82, 2, "\x82\xA0");
  EXPECT_EQ(read_file(box_.path("out.tbl")), want);
  // The dump writes the line-break cell as it was written, and the cell that
  // really holds a backslash and n escaped; it builds the same table again.
  const Result dumped = run_on({"dump", "out.tbl"});
  EXPECT_EQ(dumped.status, 0);
  // Comments, blank lines and CRLF ends are not kept: the dump prints only cells, each ending in a
  // single newline.
  EXPECT_EQ(dumped.out, "00=\\n\n5C=\\\n5D:5C6E\n82=\xE3\x81\x82\n");
  write_file(box_.path("back.txt"), dumped.out);
  EXPECT_EQ(run_on({"build", "back.txt", "back.tbl"}).status, 0);
  EXPECT_EQ(read_file(box_.path("back.tbl")), want);
}

// A table of two-byte codes, as kept for games that store text in them:
// 6,000 lines, each refused, give a dozen lines of messages that say what
// the file is.
TEST_F(ZireltblTest, ATwoByteTableOf6000LinesIsNamedInAFewLines) {
  size_t count;
  // A list of pairs, each a CP932 code and its Unicode code point; count receives how many there
  // are.
  const Cp932Pair* codes = cp932_decode_pairs(&count);
  std::string text = "# a table of two-byte codes\n";
  size_t lines = 0;
  for (size_t i = 0; i < count && lines < 6000; ++i) {
    // One-byte codes are skipped, so every line has a four-digit key that the build must refuse.
    if (codes[i].from <= 0xFF) continue;
    char key[8];
    std::snprintf(key, sizeof key, "%04X=", codes[i].from);
    std::string character;
    const uint32_t cp = codes[i].to;
    // Hand-made UTF-8: two bytes below U+0800, otherwise three, the form that covers code points
    // up to U+FFFF.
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
  // Makes sure the pair list held 6000 two-byte codes, so the counts in the messages below hold.
  ASSERT_EQ(lines, 6000u);
  write_file(box_.path("two.txt"), text);
  const Result r = run_on({"build", "two.txt", "out.tbl"});
  EXPECT_EQ(r.status, 1);
  EXPECT_LT(lines_in(r.err), 30u) << r.err;
  // Ten listed errors, one line that sums up the rest, and the closing line make 12.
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

TEST_F(ZireltblTest, DumperTokensBlanksAndInvisibleCharactersAreNamed) {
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
TEST_F(ZireltblTest, SwappedArgumentsNameTheTableFile) {
  write_file(box_.path("zirel.tbl"), demo("zirel.tbl"));
  write_file(box_.path("zirel.txt"), demo("zirel.txt"));
  // The table and the text in swapped places: the 512-byte input is recognised as a table file,
  // and zirel.txt, the output named, is left unchanged.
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
