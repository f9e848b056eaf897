// The zireltbl runs that both the in-memory tests (zireltbl_test.cc, on the
// fake environment) and the end-to-end tests (e2e/zireltbl_e2e_test.cc, the
// built program on real files) make: each case is the files before, the
// command line and standard input, and what the run must write and leave.
// Each driver runs every case; what only one of them can set up (a failing
// disk, a FIFO, links, a full standard output) stays in its own file.
#ifndef ZIREL_TESTS_ZIRELTBL_CASES_H_
#define ZIREL_TESTS_ZIRELTBL_CASES_H_

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/region.h"
#include "core/rom_check.h"
#include "expected_texts.h"

namespace zirel {

// One run of zireltbl and all that is expected of it. Cases are written as aggregates in field
// order up to `names`, so the fields after `names` (`out_starts`, `lang`) keep their defaults
// unless set afterwards, as the Japanese cases do by assigning `lang` after building the case.
struct ZireltblCase {
  // The case's name; case_line puts it first in failure messages. Several generated cases share
  // one name and differ only in their command line.
  const char* what;
  // Paths relative to the run's directory, created with these exact bytes before the run; names
  // such as "-t.txt" and "./-" show that option-like names and the dash must be handled by the
  // program, not by the setup.
  std::vector<std::pair<std::string, std::string>> files;  // name and bytes, before
  // Empty directories made before the run, used as targets that can be neither read nor written as
  // files.
  std::set<std::string> directories;                       // made before
  // The arguments after the program name; an empty vector means zireltbl is run with no arguments
  // at all.
  std::vector<std::string> args;
  // Bytes given on standard input; tables are passed here as raw bytes, so zero bytes must
  // survive.
  std::string input;  // standard input
  // Expected exit status: in these cases 0 for success, 1 for a refusal or an unreadable file, 2
  // for a wrong command line.
  int status;
  // Expected standard output, compared byte for byte unless `out_starts` is set.
  std::string out;
  // Expected standard error, always compared exactly, warnings included.
  std::string err;
  // Files that must hold these bytes afterwards.
  std::vector<std::pair<std::string, std::string>> after;
  // The names the directory must hold afterwards, directories included.
  std::set<std::string> names;
  // Set only for the help cases, whose output continues past the usage text; expect_written then
  // checks a prefix only.
  bool out_starts = false;  // `out` is only how standard output starts
  // The locale the run has in LANG (LC_ALL and LC_MESSAGES not set): C, or
  // a Japanese one for the messages in Japanese.
  std::string lang = "C";
};

// Reads a demo file in binary mode, so CRLF line ends and every other byte stay as they are; the
// demo text and table serve both as input and as expected output, since build and dump must map
// one onto the other.
inline std::string demo_file(const std::string& name) {
  std::ifstream in(ZIREL_DEMO_DIR "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A table of 512 bytes whose cell `code` holds `text` (one or two bytes).
inline std::string table_with(unsigned code, const std::string& text) {
  // Every cell starts empty (two zero bytes). Cell `code` starts at offset 2 * code, so 0x41 lands
  // at 0x82.
  std::string table(512, '\0');
  // Replaces as many bytes as `text` has, so the size stays 512; `text` must be at most two bytes
  // and `code` 00 to FF, or the next cell or the size would change.
  table.replace(2 * code, text.size(), text);
  // The table's bytes, ready for a case's files or expected output.
  return table;
}

// An image that passes the header's checks and ends `text.size()` bytes
// into the message region, those bytes being `text`.
inline std::string image_ending_with(const std::string& text) {
  // Zero bytes up to the first offset of the message region; the header alone is made to pass the
  // checks, and nothing else in front of the region matters to these cases.
  std::string image(REGION_FIRST, '\0');
  // The header is written in place into the first bytes of `image`, with its full size given so
  // the checks see the same length as the run will.
  put_passing_header(reinterpret_cast<uint8_t*>(&image[0]), image.size());
  // Appending puts `text` at the region's first offset; the Japanese reports expect six bytes to
  // end at 0x9C11C6, six past the region start 0x9C11C0 that their message names.
  return image + text;
}

// Builds the full list each time it is called; every driver loops over the returned vector, so a
// case added here runs in both the in-memory and the end-to-end tests.
inline std::vector<ZireltblCase> zireltbl_cases() {
  // Every English wrong-command-line message is followed by a newline and then the usage lines;
  // the Japanese ones add "\n" and USAGE_LINES_JA themselves.
  const std::string usage_end = "\n" + USAGE_LINES;
  const std::string force_advice =
      ". Nothing written: name another file for the table, or add --force to replace out.tbl\n";
  // Shared by the cases that give "41=ABC": three one-byte characters are one more than a cell
  // holds.
  const std::string too_long =
      "bad.txt:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a cell holds two "
      "at most: one full-width character, or one or two half-width ones\n";
  const std::string bad_text =
      "41=A\n$F0=<end>\n8140=x\n41=B\n42=\xE3\x81\x82\xE3\x81\x84\n43=\xC3\xA9\nCD=x\n";
  const std::string bad_text_messages =
      "bad.txt:2: error: this is a control-code entry ($XX=...) of the table-file format; this "
      "table holds one-byte character codes only, each as XX=text\n"
      "bad.txt:3: error: the key 8140 is a code of 2 bytes; this table holds one-byte codes "
      "only, two hex digits 00 to FF\n"
      "bad.txt:4: error: code 41 is listed twice (first on line 1) with different texts, \"A\" "
      "there and \"B\" here; keep one of the two lines\n"
      "bad.txt:5: error: the text of code 42 takes 4 bytes in Shift_JIS, and a cell holds two "
      "at most: one full-width character, or one or two half-width ones\n"
      "bad.txt:6: error: the character U+00E9 (\xC3\xA9) has no Shift_JIS form (code page 932); "
      "use another character, or write the cell's bytes escaped (XX:HH or XX:HHHH)\n"
      "bad.txt:7: warning: code CD is never looked up: in the messages it ends a line, so this "
      "text is never written\n";
  // A text table of exactly 512 bytes, as a swapped command line would name.
  std::string text_of_512 = "41=A\n";
  while (text_of_512.size() < 512) text_of_512 += "#";
  // "41=A\n" is 5 bytes and '#' pads it to 512; overwriting the last six with "\n42=B\n" leaves
  // 501 '#' as a line of their own, so the file has the size of a table but is text.
  text_of_512.replace(text_of_512.size() - 6, 6, "\n42=B\n");
  // Two one-cell tables that differ only in cell 41; a case can tell whether out.tbl was kept
  // (table_a) or rebuilt from "41=B" (table_b).
  const std::string table_a = table_with(0x41, "A");
  const std::string table_b = table_with(0x41, "B");

  // Fixed cases, each in field order: name, files, directories, arguments, standard input, status,
  // standard output, standard error, files afterwards, names afterwards, and `out_starts` for the
  // help.
  std::vector<ZireltblCase> cases = {
      {"the demo table built from its text",
       {{"zirel.txt", demo_file("zirel.txt")}},
       {},
       {"build", "zirel.txt", "zirel.tbl"},
       "",
       0,
       "",
       "",
       {{"zirel.tbl", demo_file("zirel.tbl")}},
       {"zirel.txt", "zirel.tbl"}},
      {"the demo table dumped as its text",
       {{"zirel.tbl", demo_file("zirel.tbl")}},
       {},
       {"dump", "zirel.tbl"},
       "",
       0,
       demo_file("zirel.txt"),
       "",
       {},
       {"zirel.tbl"}},
      {"a refusal leaves an existing table as it was",
       {{"bad.txt", bad_text}, {"out.tbl", table_a}},
       {},
       {"build", "bad.txt", "out.tbl"},
       "",
       1,
       "",
       bad_text_messages + "zireltbl: 5 errors in bad.txt; out.tbl not written\n",
       {{"out.tbl", table_a}},
       {"bad.txt", "out.tbl"}},
      {"a refusal leaves the demo table as it was",
       {{"bad.txt", "41=ABC\n"}, {"out.tbl", demo_file("zirel.tbl")}},
       {},
       {"build", "bad.txt", "out.tbl"},
       "",
       1,
       "",
       too_long + "zireltbl: 1 error in bad.txt; out.tbl not written\n",
       {{"out.tbl", demo_file("zirel.tbl")}},
       {"bad.txt", "out.tbl"}},
      {"a refusal creates no table",
       {{"bad.txt", "41=ABC\n"}},
       {},
       {"build", "bad.txt", "out.tbl"},
       "",
       1,
       "",
       too_long + "zireltbl: 1 error in bad.txt; out.tbl not written\n",
       {},
       {"bad.txt"}},
      {"options anywhere, names after the double dash",
       {{"-t.txt", "41=A\n"}},
       {},
       {"build", "--encoding", "utf-8", "--", "-t.txt", "-o.tbl"},
       "",
       0,
       "",
       "",
       {{"-o.tbl", table_a}},
       {"-t.txt", "-o.tbl"}},
      {"a name after the double dash dumped",
       {{"-o.tbl", table_a}},
       {},
       {"dump", "--", "-o.tbl"},
       "",
       0,
       "41=A\n",
       "",
       {},
       {"-o.tbl"}},
      {"the version", {}, {}, {"--version"}, "", 0, "zireltbl " ZIRELTBL_VERSION "\n", "", {}, {}},
      {"the help", {}, {}, {"dump", "--help"}, "", 0, USAGE_LINES, "", {}, {}, true},
      {"a table is never written over its own text",
       {{"zirel.txt", "41=A\n"}},
       {},
       {"build", "--force", "zirel.txt", "zirel.txt"},
       "",
       1,
       "",
       "zireltbl: zirel.txt is the text table being read; writing the table there would "
       "destroy it. Nothing written: name another file for the table, for example zirel.tbl\n",
       {{"zirel.txt", "41=A\n"}},
       {"zirel.txt"}},
      {"the dash as standard input and output",
       {},
       {},
       {"build", "-", "-"},
       "41=A\n",
       0,
       table_a,
       "",
       {},
       {}},
      {"a file built to standard output",
       {{"t.txt", "41=B\n"}},
       {},
       {"build", "t.txt", "-"},
       "",
       0,
       table_b,
       "",
       {},
       {"t.txt"}},
      {"standard input built to a file",
       {},
       {},
       {"build", "-", "out.tbl"},
       "41=A\n",
       0,
       "",
       "",
       {{"out.tbl", table_a}},
       {"out.tbl"}},
      {"standard input dumped", {}, {}, {"dump", "-"}, table_b, 0, "41=B\n", "", {}, {}},
      {"a short table on standard input dumped",
       {},
       {},
       {"dump", "-"},
       "AB",
       0,
       "00=AB\n",
       "standard input: warning: 2 bytes, not 512: the cells it does not reach are read as "
       "n64zirelcnv reads them (empty, or one byte)\n",
       {},
       {}},
      {"a refused text on standard input",
       {},
       {},
       {"build", "-", "-"},
       "41=ABC\n",
       1,
       "",
       "standard input:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a cell "
       "holds two at most: one full-width character, or one or two half-width ones\n"
       "zireltbl: 1 error in standard input; standard output not written\n",
       {},
       {}},
      {"a file named - is named ./-",
       {{"./-", "43=C\n"}},
       {},
       {"build", "./-", "-"},
       "",
       0,
       table_with(0x43, "C"),
       "",
       {},
       {}},
  };

  // Files that cannot be read or written.
  const std::pair<std::vector<std::string>, std::string> unreadable[] = {
      {{"build", "missing.txt", "out.tbl"}, "cannot read missing.txt: no such file"},
      {{"dump", "missing.tbl"}, "cannot read missing.tbl: no such file"},
      {{"dump", "dir"}, "cannot read dir: a directory"},
      {{"build", "dir", "out.tbl"}, "cannot read dir: a directory"},
      {{"build", "t.txt", "dir"}, "cannot write dir: a directory"},
      {{"build", "--force", "t.txt", "dir"}, "cannot write dir: a directory"},
      {{"build", "t.txt", "no/out.tbl"}, "cannot write no/out.tbl: no such file"},
  };
  // Every entry runs with the same files (t.txt and the empty directory dir) and must leave t.txt
  // unchanged; since `names` lists only t.txt and dir, no out.tbl and no directory "no" may be
  // created by a failed run.
  for (const auto& u : unreadable) {
    // Status 1, nothing on standard output, and the entry's message prefixed by the program's
    // name.
    cases.push_back({"a file that cannot be read or written",
                     {{"t.txt", "41=A\n"}},
                     {"dir"},
                     u.first,
                     "",
                     1,
                     "",
                     "zireltbl: " + u.second + "\n",
                     {{"t.txt", "41=A\n"}},
                     {"t.txt", "dir"}});
  }

  // A file dump is given that is plainly no table: the text table itself
  // (the names the wrong way round) and a binary file larger than any table.
  // Nothing is written on standard output.
  const std::string large(70000, '\0');
  // Both refusals happen before anything is written: one for a text given where a table is
  // expected, and one for a file far too large (70000 bytes) to be a 512-byte table.
  const std::pair<std::vector<std::string>, std::string> no_table[] = {
      {{"dump", "t.txt"},
       "t.txt is a text table, not a table file, and reads as text as it is; to make the table "
       "from it, run zireltbl build t.txt OUT.tbl"},
      {{"dump", "large.bin"},
       "large.bin is no table file (70000 bytes, where a table has 512): dump reads a table such "
       "as zirel.tbl"},
  };
  // Both files are present in each of these cases, and both must be byte for byte the same
  // afterwards.
  for (const auto& n : no_table) {
    cases.push_back({"a file that is no table dumped",
                     {{"t.txt", "41=A\n"}, {"large.bin", large}},
                     {},
                     n.first,
                     "",
                     1,
                     "",
                     "zireltbl: " + n.second + "\n",
                     {{"t.txt", "41=A\n"}, {"large.bin", large}},
                     {"t.txt", "large.bin"}});
  }

  // A wrong command line: the usage, status 2, nothing written.
  const std::pair<std::vector<std::string>, std::string> wrong[] = {
      {{}, "no command given"},
      {{"frob"}, "unknown command 'frob': use build, dump, stats, search, text, uses or propose"},
      {{"Build", "t.txt", "o.tbl"},
       "unknown command 'Build': use build, dump, stats, search, text, uses or propose"},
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
  // Each wrong command line must exit with 2 and create nothing; "Build" shows that commands are
  // matched case by case, and "--forc" that options are not taken by prefix.
  for (const auto& w : wrong) {
    // Only t.txt exists before and after; `after` is empty because no file is expected to change
    // or appear.
    cases.push_back({"a wrong command line",
                     {{"t.txt", "41=A\n"}},
                     {},
                     w.first,
                     "",
                     2,
                     "",
                     "zireltbl: " + w.second + usage_end,
                     {},
                     {"t.txt"}});
  }

  // A file that is not a table is replaced only with --force.
  const std::pair<std::string, std::string> not_tables[] = {
      {"41=A\n42=B\n", "exists and is not a table: it holds 10 bytes, and a table holds 512"},
      {"", "exists and is not a table: it holds 0 bytes, and a table holds 512"},
      {"x", "exists and is not a table: it holds 1 byte, and a table holds 512"},
      {std::string(513, '\0'),
       "exists and is not a table: it holds 513 bytes, and a table "
       "holds 512"},
      {text_of_512, "exists and is a text table, not a table"},
  };
  // Each existing non-table makes two cases: refused without --force, with the file kept, and
  // replaced with it. The counts in the messages cover the singular (1 byte), zero, one past 512,
  // and a text of exactly 512 bytes.
  for (const auto& n : not_tables) {
    // Refusal case: status 1, the reason followed by `force_advice`, and out.tbl still holding its
    // old bytes.
    cases.push_back({"a file that is not a table is kept",
                     {{"t.txt", "41=B\n"}, {"out.tbl", n.first}},
                     {},
                     {"build", "t.txt", "out.tbl"},
                     "",
                     1,
                     "",
                     "zireltbl: out.tbl " + n.second + force_advice,
                     {{"out.tbl", n.first}},
                     {"t.txt", "out.tbl"}});
    // Same files with --force: status 0, no messages, and out.tbl rebuilt from "41=B" as table_b.
    cases.push_back({"a file that is not a table is replaced with --force",
                     {{"t.txt", "41=B\n"}, {"out.tbl", n.first}},
                     {},
                     {"build", "--force", "t.txt", "out.tbl"},
                     "",
                     0,
                     "",
                     "",
                     {{"out.tbl", table_b}},
                     {"t.txt", "out.tbl"}});
  }
  // A table is replaced as it is; any other file with --force.
  std::string built(512, '\0');
  // Expected table for the text below: cell 41 starts at 0x82 and gets the two Shift_JIS bytes of
  // the full-width character, and 0x84, the first byte of cell 42, gets "B".
  built.replace(0x82, 3,
                "\x82\xA0"
                "B");
  // A 512-byte table is replaced without --force; a 1000-byte file and a text need it, and the
  // third entry puts --force after the names to show that options may come anywhere.
  const std::pair<std::string, std::vector<std::string>> replaced[] = {
      {table_a, {"build", "t.txt", "out.tbl"}},
      {std::string(1000, 'x'), {"build", "--force", "t.txt", "out.tbl"}},
      {"41=A\n", {"build", "t.txt", "out.tbl", "--force"}},
  };
  // Every entry builds the same text into out.tbl, so all three must end with `built`, whatever
  // out.tbl held before.
  for (const auto& r : replaced) {
    // The text uses CRLF line ends and a UTF-8 character; the expected table shows that the CR is
    // not part of the cell and that the character is stored in Shift_JIS.
    cases.push_back({"a build replaces an existing table",
                     {{"t.txt", "41=\xE3\x81\x82\r\n42=B\r\n"}, {"out.tbl", r.first}},
                     {},
                     r.second,
                     "",
                     0,
                     "",
                     "",
                     {{"out.tbl", built}},
                     {"t.txt", "out.tbl"}});
  }
  // A table whose every cell holds two bytes has no zero byte, and is still
  // a table.
  cases.push_back({"a table without zero bytes is replaced",
                   {{"t.txt", "41=A\n"}, {"out.tbl", std::string(512, '\x88')}},
                   {},
                   {"build", "t.txt", "out.tbl"},
                   "",
                   0,
                   "",
                   "",
                   {{"out.tbl", table_a}},
                   {"t.txt", "out.tbl"}});

  // The same refusals in Japanese: every message, the usage and the help
  // come in the locale's language; what the commands write does not.
  const std::string ja = "ja_JP.UTF-8";
  // Refusals of the command line for every command, in Japanese; they expect the same status 2 as
  // in English, and also cover checks of the other commands' options and arguments.
  const std::pair<std::vector<std::string>, std::string> wrong_ja[] = {
      {{}, "コマンドが指定されていません"},
      {{"frob"},
       "'frob' というコマンドはありません。build、dump、stats、search、text、uses、"
       "propose のどれかを指定してください"},
      {{"dump"}, "dump にはファイルを1つ指定します: 読む文字テーブルです"},
      {{"build", "--encoding=latin1", "t.txt", "o.tbl"},
       "'latin1' という文字コードはありません。utf-8、shift_jis、auto のどれかを指定して"
       "ください"},
      {{"build", "t.txt", "o.tbl", "--encoding"},
       "--encoding には値が必要です: utf-8 または shift_jis"},
      {{"dump", "--force", "t.txt"}, "--force は build だけのオプションです"},
      {{"stats", "--tsv=1", "t.txt"}, "--tsv には値を付けません"},
      {{"text", "--tsv", "t.txt"}, "--tsv は stats、search、propose だけのオプションです"},
      {{"uses", "t.txt", "4"},
       "コード '4' は16進2桁ではありません（00〜FF。例: zireltbl uses IMAGE 4E）"},
      {{"stats", "-", "-"}, "イメージとテーブルの両方を標準入力にすることはできません"},
      {{"propose", "--min-confidence=2", "t.txt"},
       "--min-confidence には0〜1の数を指定してください（例: 0.9。'2' は指定できません）"},
  };
  // Each case is built first and `lang` is set afterwards, since the aggregate initializer stops
  // at `names`.
  for (const auto& w : wrong_ja) {
    // Like the English wrong-command-line cases, but the usage that follows the message is the
    // Japanese one.
    ZireltblCase c{"a wrong command line in Japanese",
                   {{"t.txt", "41=A\n"}},
                   {},
                   w.first,
                   "",
                   2,
                   "",
                   "zireltbl: " + w.second + "\n" + USAGE_LINES_JA,
                   {},
                   {"t.txt"}};
    // Only LANG is set; the fields' comment says LC_ALL and LC_MESSAGES stay unset, so this alone
    // selects Japanese.
    c.lang = ja;
    // Pushed as a copy; `c` is rebuilt for the next entry.
    cases.push_back(c);
  }
  std::vector<ZireltblCase> japanese = {
      {"a missing file in Japanese",
       {},
       {},
       {"dump", "missing.tbl"},
       "",
       1,
       "",
       "zireltbl: missing.tbl を読めません: ファイルがありません\n",
       {},
       {}},
      {"a directory as the table in Japanese",
       {{"t.txt", "41=A\n"}},
       {"dir"},
       {"build", "t.txt", "dir"},
       "",
       1,
       "",
       "zireltbl: dir に書き込めません: フォルダーです\n",
       {},
       {"t.txt", "dir"}},
      {"a file that is not a table is kept, in Japanese",
       {{"t.txt", "41=B\n"}, {"out.tbl", "x"}},
       {},
       {"build", "t.txt", "out.tbl"},
       "",
       1,
       "",
       "zireltbl: out.tbl はすでにあり、文字テーブルではありません（1バイト。文字テーブルは"
       "512バイトです）。何も書いていません。文字テーブルには別のファイルを指定するか、"
       "out.tbl を置き換えるなら --force を付けてください\n",
       {{"out.tbl", "x"}},
       {"t.txt", "out.tbl"}},
      {"a table is never written over its own text, in Japanese",
       {{"zirel.txt", "41=A\n"}},
       {},
       {"build", "--force", "zirel.txt", "zirel.txt"},
       "",
       1,
       "",
       "zireltbl: zirel.txt は読んでいるテキストテーブルです。そこに文字テーブルを書くと"
       "テキストテーブルが失われます。何も書いていません。文字テーブルには別のファイル"
       "（例: zirel.tbl）を指定してください\n",
       {{"zirel.txt", "41=A\n"}},
       {"zirel.txt"}},
      {"a short table on standard input dumped, in Japanese",
       {},
       {},
       {"dump", "-"},
       "AB",
       0,
       "00=AB\n",
       "標準入力: 警告: 512バイトではなく2バイトです。ファイルが届かないセルは n64zirelcnv と"
       "同じく読みます（空、または1バイト）\n",
       {},
       {}},
      {"the demo table dumped in Japanese, the same text",
       {{"zirel.tbl", demo_file("zirel.tbl")}},
       {},
       {"dump", "zirel.tbl"},
       "",
       0,
       demo_file("zirel.txt"),
       "",
       {},
       {"zirel.tbl"}},
      {"the help in Japanese",
       {},
       {},
       {"--help"},
       "",
       0,
       USAGE_LINES_JA + "\nzireltbl: n64zirelcnv",
       "",
       {},
       {},
       true},
      {"the two names swapped, in Japanese",
       {{"zirel.tbl", demo_file("zirel.tbl")}},
       {},
       {"build", "zirel.tbl", "zirel.txt"},
       "",
       1,
       "",
       "zirel.tbl: エラー: これはテキストテーブルではなく文字テーブル（n64zirelcnv が読む"
       "512バイト）です。テキストで見るには zireltbl dump zirel.tbl を実行してください。"
       "文字テーブルを作るには、テキストテーブルを先に指定してください（zireltbl build "
       "TEXT_TABLE OUT.tbl）\nzireltbl: zirel.tbl にエラーが1個あります。zirel.txt は"
       "書いていません\n",
       {{"zirel.tbl", demo_file("zirel.tbl")}},
       {"zirel.tbl"}},
      {"a text table saved as UTF-16, in Japanese",
       {{"t.txt", std::string("\xFF\xFE"
                              "4\0"
                              "1\0=\0A\0",
                              10)}},
       {},
       {"build", "t.txt", "out.tbl"},
       "",
       1,
       "",
       "t.txt:1: エラー: テキストが UTF-16 です（UTF-16 の BOM で始まっています）。UTF-8 で"
       "保存してください\nzireltbl: t.txt にエラーが1個あります。out.tbl は書いていません\n",
       {},
       {"t.txt"}},
      {"a Shift_JIS text table read, in Japanese",
       {{"t.txt", "41=A\n42=\x82\xA0\n"}},
       {},
       {"build", "t.txt", "out.tbl"},
       "",
       0,
       "",
       "t.txt: 警告: 正しい UTF-8 ではない（最初は2行目）ので、Shift_JIS（コードページ932）"
       "として読みました\n",
       {{"out.tbl", table_with(0x41, "A").replace(2 * 0x42, 2, "\x82\xA0", 2)}},
       {"t.txt", "out.tbl"}},
      {"code 7F has no uses, in Japanese",
       {},
       {},
       {"uses", "image.z64", "7F"},
       "",
       1,
       "",
       "zireltbl: コード 7F は文字になりません。メッセージの中では制御コードの始まりなので、"
       "用例はありません\n",
       {},
       {}},
      {"the problems of lines in Japanese, with their values",
       {{"t.txt", "41=ABC\n42=A\n42=B\n7F=x\n@names\n43 = \xE3\x81\x82\n44=\xE2\x82\xAC\n"}},
       {},
       {"build", "t.txt", "out.tbl"},
       "",
       1,
       "",
       "t.txt:1: エラー: コード 41 の文字は Shift_JIS で3バイトですが、セルには2バイトまでしか"
       "入りません。全角1文字か、半角1〜2文字にしてください\n"
       "t.txt:3: エラー: コード 42 が違う文字で2回書かれています（最初は2行目で \"A\"、ここでは "
       "\"B\"）。2つの行のどちらかを残してください\n"
       "t.txt:4: 警告: コード 7F は引かれません。メッセージでは制御コードの始まりなので、この文字が"
       "書かれることはありません\n"
       "t.txt:5: 警告: テーブル名の行（@...）、5行目を飛ばしました。このゲームのテーブルは1つです\n"
       "t.txt:6: エラー: エントリーではありません。XX=文字 の形で、コードと = の間に何も置かずに"
       "書いてください。この行なら 43=あ です（この行は = の前に空白があります）\n"
       "t.txt:7: エラー: 文字 U+20AC（€）は Shift_JIS（コードページ932）にありません。別の文字を"
       "使うか、セルのバイトをエスケープ形式（XX:HH または XX:HHHH）で書いてください\n"
       "zireltbl: t.txt にエラーが4個あります。out.tbl は書いていません\n",
       {},
       {"t.txt"}},
      {"codes listed again and lines skipped, noted in Japanese",
       {{"t.txt", "41=A\n42=B\n41=A\n42=B\n42=B\n/00=e\n"}},
       {},
       {"build", "t.txt", "out.tbl"},
       "",
       0,
       "",
       "t.txt:3: 警告: 同じ文字でもう一度書かれたコードを、それぞれ1つとして読みました: "
       "41（1、3行目）、42（2、4、5行目）\n"
       "t.txt:6: 警告: テーブルファイル形式の終わりの印の行（/XX=...）、6行目を飛ばしました。"
       "このゲームのメッセージは終わりの印なしで終わります\n",
       {{"out.tbl", table_with(0x41, "A").replace(2 * 0x42, 1, "B", 1)}},
       {"t.txt", "out.tbl"}},
  };
  // Taken by reference so `lang` can be set on the vector's element before it is copied into
  // `cases`.
  for (ZireltblCase& c : japanese) {
    // Every case in the list is Japanese, so none of them sets `lang` itself.
    c.lang = ja;
    // Appended after the cases built earlier, so their order in the final vector is the order they
    // are listed here.
    cases.push_back(c);
  }
  // The reports for a person in Japanese, on an image cut after six glyph
  // items (aaabbc) and a table that gives 61 its text; the data the
  // commands write is the same as in English.
  const std::string six = image_ending_with("aaabbc");
  // The first 0x40 bytes of an image with a passing header, a short image that still holds the
  // whole header.
  std::string swapped = image_ending_with("").substr(0, 0x40);
  // The first four bytes are overwritten with a pattern the case expects to be refused as a
  // byte-swapped (.v64) image.
  swapped.replace(0, 4, "\x37\x80\x40\x12");
  // Byte 8 is zeroed as well; the case's only expectation is the byte-order refusal, status 1 with
  // no output.
  swapped[8] = '\0';
  // The start of the warning each report on `six` gives, since the image stops six bytes into the
  // region; each case appends its own ending naming what the counts cover.
  const std::string cut_ja =
      "zireltbl: 警告: six.z64 はメッセージ領域（0x9C11C0〜0xB0A67D）の途中、オフセット "
      "0x9C11C6 で終わっています。";
  // The six items are a, a, a, b, b, c at region offsets 0x9C11C0 to 0x9C11C5: codes 61, 62, 63
  // appear 3, 2 and 1 times (50.00%, 33.33%, 16.67%), and the table gives text to 61 only,
  // covering 3 of 6. The uses of 62 are the two b's at 9C11C3 and 9C11C4.
  std::vector<ZireltblCase> reports_ja = {
      {"stats of a small image in Japanese",
       {{"six.z64", six}, {"t.txt", "61=\xE3\x81\x82\n"}},
       {},
       {"stats", "six.z64", "t.txt"},
       "",
       0,
       "six.z64: メッセージ領域の文字は6個、コードは3種類です\n"
       "\n"
       "出現数の多いコード3個:\n"
       "  XX      出現数    割合  テキスト\n"
       "  61           3  50.00%  あ\n"
       "  62           2  33.33%  （空）\n"
       "  63           1  16.67%  （空）\n"
       "\n"
       "t.txt のカバー率: 文字の50.00%（6個のうち3個）のセルにテキストがあります。\n"
       "使われているのに t.txt で空のセルのコード（出現数の多い順、2個）:\n"
       "  62 (2) 63 (1)\n",
       cut_ja + "集計はそこまでの項目のものです\n",
       {},
       {"six.z64", "t.txt"}},
      {"stats --tsv in Japanese: the same lines",
       {{"six.z64", six}, {"t.txt", "61=\xE3\x81\x82\n"}},
       {},
       {"stats", "--tsv", "six.z64", "t.txt"},
       "",
       0,
       "61\t3\t\xE3\x81\x82\t82A0\n62\t2\t\t\n63\t1\t\t\n",
       cut_ja + "集計はそこまでの項目のものです\n",
       {},
       {"six.z64", "t.txt"}},
      {"a search with no hits in Japanese",
       {{"six.z64", six}},
       {},
       {"search", "six.z64", "はな"},
       "",
       0,
       "six.z64 の「はな」（五十音順）: ヒットなし\n"
       "メッセージにある別の語か、別の並び（--order=unicode、--order=pattern、"
       "--alphabet=LETTERS）で試してください。\n",
       cut_ja + "ヒットはそこまでの項目の中のものです\n",
       {},
       {"six.z64"}},
      {"the uses of a code in Japanese: the same lines",
       {{"six.z64", six}, {"t.txt", "61=\xE3\x81\x82\n"}},
       {},
       {"uses", "six.z64", "62", "t.txt"},
       "",
       0,
       "9C11C3\t\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\t<$62>\t<$62><$63>\n"
       "9C11C4\t\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82<$62>\t<$62>\t<$63>\n",
       cut_ja + "用例はそこまでの項目の中のものです\nzireltbl: six.z64 のコード 62"
                "（テーブルにテキストなし）の用例は2個です\n",
       {},
       {"six.z64", "t.txt"}},
      {"a byte-swapped image refused in Japanese",
       {{"swapped.v64", swapped}},
       {},
       {"stats", "swapped.v64"},
       "",
       1,
       "",
       "zireltbl: swapped.v64: イメージのバイト順がバイトスワップ（.v64）です。先にビッグ"
       "エンディアン（.z64）に変換してください（n64zirelcnv のマニュアルを参照）\n",
       {},
       {"swapped.v64"}},
      {"a proposal with too little text in Japanese: the same table",
       {{"six.z64", six}},
       {},
       {"propose", "six.z64"},
       "",
       0,
       "# zireltbl propose: 0 cells proposed, covering 0.00% of 6 glyph items (confidence at "
       "least 0.80); read the text to check them\n",
       cut_ja + "提案はそこまでの項目から作っています\nzireltbl: six.z64 の文字は6個で、"
                "セルを提案するにはテキストが少なすぎます（提案には2,000個ほど必要です）。"
                "知っている語のセルは zireltbl search six.z64 WORD で探してください\n",
       {},
       {"six.z64"}},
  };
  // Same as for `japanese`: `lang` is set on each element before it is copied.
  for (ZireltblCase& c : reports_ja) {
    c.lang = ja;
    cases.push_back(c);
  }
  // Only a locale that starts with "ja" is Japanese.
  ZireltblCase english{"an English locale",
                       {},
                       {},
                       {"dump", "missing.tbl"},
                       "",
                       1,
                       "",
                       "zireltbl: cannot read missing.tbl: no such file\n",
                       {},
                       {}};
  // Any LANG not starting with "ja", even C.UTF-8 or an empty one, must give the English message;
  // one case is appended per value.
  for (const char* lang : {"en_US.UTF-8", "de_DE.UTF-8", "C.UTF-8", ""}) {
    // Reusing one case object; only `lang` differs between the four appended copies.
    english.lang = lang;
    // Copied, so the next assignment to `english.lang` does not change the case already pushed.
    cases.push_back(english);
  }
  // Returned by value; each driver gets its own list and may run the cases in any order, since
  // every case names all the files it needs.
  return cases;
}

// What a case's command line reads as, for messages.
inline std::string case_line(const ZireltblCase& c) {
  // For example the version case reads "the version: LANG=C zireltbl --version"; the arguments are
  // joined by single spaces, unquoted, so an empty argument shows only as an extra space.
  std::string line = std::string(c.what) + ": LANG=" + c.lang + " zireltbl";
  // Each argument is preceded by a space, so even the first is set apart from the program's name.
  for (const std::string& a : c.args) line += " " + a;
  return line;
}

// Checks what a run of the case wrote and its exit status.
inline void expect_written(const ZireltblCase& c, int status, const std::string& out,
                           const std::string& err) {
  // Checks the exit status, the first value a failure shows; only the status and the two streams
  // are checked here, while `after` and `names` are not looked at.
  EXPECT_EQ(status, c.status);
  // The help cases check only how the output starts, so the text after the usage may change
  // without breaking them.
  if (c.out_starts) {
    // Compares the first c.out.size() bytes; if `out` is shorter, compare sees fewer bytes and
    // gives non-zero, so a cut-off output fails too. The whole output is printed on failure.
    EXPECT_EQ(out.compare(0, c.out.size(), c.out), 0) << out;
  } else {
    // Exact comparison, so a missing or extra final newline fails.
    EXPECT_EQ(out, c.out);
  }
  // Standard error is always compared whole, so every warning a run gives must be listed in the
  // case, even on success.
  EXPECT_EQ(err, c.err);
}

}  // namespace zirel

#endif  // ZIREL_TESTS_ZIRELTBL_CASES_H_
