// zireltbl's catalogue: every key in both languages with the same values,
// the placeholders filled in, the language taken from the locale variables.
#include "zireltbl/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/table_text.h"
#include "core/utf8.h"

namespace zirel {
namespace {

// The placeholders {N} a text holds.
std::multiset<char> placeholders(const std::string& text) {
  // A multiset, so a placeholder used twice counts twice; only single digits 1 to 9 count, and a
  // placeholder needs three characters, so "a {1} b {1}" gives {'1', '1'} while "{0}" and "{10}"
  // give nothing.
  std::multiset<char> found;
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
      found.insert(text[i + 1]);
    }
  }
  return found;
}

// Walks the text one sequence at a time; a length of 0 from utf8_sequence marks bytes that are not
// UTF-8, and the walk stops there.
bool valid_utf8(const std::string& text) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    const size_t len = utf8_sequence(p + i, text.size() - i, &cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

TEST(MessagesTest, EveryKeyHasBothLanguagesWithTheSameValues) {
  // MESSAGES is read by the key's number, as the help test does with Msg::HELP, so row k must
  // carry key k.
  for (size_t k = 0; k < static_cast<size_t>(Msg::COUNT); ++k) {
    const MessageText& row = MESSAGES[k];
    SCOPED_TRACE("key " + std::to_string(k) + ": " + (row.en != nullptr ? row.en : "(none)"));
    EXPECT_EQ(static_cast<size_t>(row.key), k) << "the rows are in the order of the keys";
    // ASSERT rather than EXPECT: the next lines build strings from these pointers and must not run
    // on a null.
    ASSERT_NE(row.en, nullptr);
    ASSERT_NE(row.ja, nullptr);
    EXPECT_NE(std::string(row.en), "");
    EXPECT_NE(std::string(row.ja), "");
    // Every key is worded in Japanese, not left in English.
    EXPECT_NE(std::string(row.en), std::string(row.ja));
    // The same placeholders, each as many times, so a value given to say() shows in either
    // language.
    EXPECT_EQ(placeholders(row.en), placeholders(row.ja));
    EXPECT_TRUE(valid_utf8(row.en));
    EXPECT_TRUE(valid_utf8(row.ja));
  }
}

// The problems of a whole text are worded here from their kinds and values:
// in English as the reader words them, in Japanese otherwise.
TEST(MessagesTest, TableTextProblemsOfTheWholeTextInBothLanguages) {
  // 512 zero bytes, into which the "a table file" case writes two letters at offset 0x82.
  const std::string table(512, '\0');
  // The texts are built with explicit lengths so their NUL bytes stay in: the UTF-16 case with a
  // BOM is the 6 bytes FF FE '4' 00 '1' 00.
  const struct {
    const char* what;
    std::string text;
    TextEncoding encoding;
    TableTextKind kind;
    const char* japanese;  // a part of the Japanese words
  } cases[] = {
      {"UTF-16 with a BOM",
       std::string("\xFF\xFE"
                   "4\0"
                   "1\0",
                   6),
       TextEncoding::AUTO, TableTextKind::UTF16_WITH_BOM, "UTF-16 の BOM"},
      {"UTF-16 without a BOM",
       std::string("4\0"
                   "1\0=\0A\0\n\0",
                   10),
       TextEncoding::AUTO, TableTextKind::UTF16, "1バイトおき"},
      {"a table file", std::string(table).replace(0x82, 2, "AB"), TextEncoding::AUTO,
       TableTextKind::TABLE_FILE, "zireltbl dump my.tbl を実行"},
      {"a binary file", std::string("41=A\n\0\0\x01", 8), TextEncoding::AUTO,
       TableTextKind::BINARY_FILE, "zireltbl dump my.tbl を実行"},
      {"a UTF-8 BOM where Shift_JIS is asked for",
       "\xEF\xBB\xBF"
       "41=A\n",
       TextEncoding::SHIFT_JIS, TableTextKind::UTF8_BOM_NOT_SHIFT_JIS, "UTF-8 の BOM"},
      {"Shift_JIS read as such", "41=A\n\n42=\x82\xA0\n", TextEncoding::AUTO,
       TableTextKind::NOT_UTF8, "最初は3行目"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file name "my.tbl" is what the Japanese for a table or binary file quotes in its advice
    // "zireltbl dump my.tbl".
    const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(c.text.data()),
                                                    c.text.size(), c.encoding, "my.tbl");
    // ASSERT, since problems[0] is read next.
    ASSERT_FALSE(result.problems.empty());
    const TableTextProblem& p = result.problems[0];
    EXPECT_EQ(p.kind, c.kind);
    // The English is only checked to be there; the Japanese must hold its fragment and be valid
    // UTF-8.
    EXPECT_NE(say_table_problem(UiLanguage::ENGLISH, p), "");
    const std::string ja = say_table_problem(UiLanguage::JAPANESE, p);
    EXPECT_NE(ja.find(c.japanese), std::string::npos) << ja;
    EXPECT_TRUE(valid_utf8(ja));
  }
}

// The problems of one line, worded from their kinds and values in both
// languages: a text table with one line of each, the Japanese with the
// values in it.
TEST(MessagesTest, TableLineProblemsInBothLanguages) {
  const struct {
    const char* line;
    TableTextKind kind;
    const char* japanese;  // a part of the Japanese words
  } cases[] = {
      {"hello", TableTextKind::NOT_AN_ENTRY, "エントリーではありません"},
      {"; note", TableTextKind::NOT_AN_ENTRY_COMMENT, "コメント行は # で始めます"},
      {" 41=A", TableTextKind::BLANK_BEFORE_CODE, "行の先頭から"},
      {"41 :0102", TableTextKind::BLANK_BEFORE_SIGN, "コードと : の間"},
      {"4a = x ", TableTextKind::BLANK_BEFORE_SIGN_MEANT, "この行なら 4a=x です"},
      {"$7F=ctl", TableTextKind::CONTROL_CODE_ENTRY, "制御コードの行（$XX=...）"},
      {"*0A=\\n", TableTextKind::OTHER_LINE_BREAK, "コード 0A を改行に"},
      {"1234=AB", TableTextKind::KEY_BYTES, "キー 1234 は2バイトのコード"},
      {"1=A", TableTextKind::KEY_DIGITS, "キー 1 は16進1桁"},
      {"123=A", TableTextKind::KEY_DIGITS, "キー 123 は16進3桁"},
      {"41=ABC", TableTextKind::TEXT_TOO_LONG, "コード 41 の文字は Shift_JIS で3バイト"},
      {"41= \xE3\x81\x82", TableTextKind::TEXT_TOO_LONG_BLANKS,
       "= の後が半角スペース（U+0020）で始まって"},
      {"41=\xE3\x80\x80\xE3\x81\x82\t", TableTextKind::TEXT_TOO_LONG_BLANKS,
       "= の後が全角スペース（U+3000）で始まり、タブ（U+0009）で終わって"},
      {"41=<end>", TableTextKind::DUMPER_TOKEN, "コード 41 の <end> は"},
      {"41=\xE2\x82\xAC", TableTextKind::NO_FORM, "文字 U+20AC（\xE2\x82\xAC）"},
      {"41=\xC2\xA5", TableTextKind::NO_FORM_YEN, "バイト 5C は \\ と書きます"},
      {"41=\xE3\x82\x99", TableTextKind::NO_FORM_COMBINING_MARK, "文字 U+3099 は"},
      {"41=a\rb", TableTextKind::CARRIAGE_RETURN, "行の中に CR"},
      {"41:00", TableTextKind::BAD_ESCAPED_CELL, "コード 41 のエスケープ形式"},
      {"7F=a", TableTextKind::NEVER_LOOKED_UP_7F, "コード 7F は引かれません"},
      {"41=\xFF", TableTextKind::TEXT_NOT_UTF8, "4桁目のバイト FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The newline makes each case one whole line of a text table.
    const std::string text = std::string(c.line) + "\n";
    // UTF-8 is asked for and no file name given, so only the line's own problem is found, not one
    // of the whole text.
    const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(text.data()),
                                                    text.size(), TextEncoding::UTF8);
    // Exactly one problem: each line shows its kind alone.
    ASSERT_EQ(result.problems.size(), 1u);
    const TableTextProblem& p = result.problems[0];
    EXPECT_EQ(p.kind, c.kind);
    const std::string en = say_table_problem(UiLanguage::ENGLISH, p);
    const std::string ja = say_table_problem(UiLanguage::JAPANESE, p);
    EXPECT_NE(ja.find(c.japanese), std::string::npos) << ja;
    EXPECT_NE(ja, en);
    EXPECT_TRUE(valid_utf8(ja));
    // No brace left in the Japanese means each of its placeholders was filled from the problem's
    // values, as "41=ABC" must give code 41 and 3 bytes.
    EXPECT_EQ(ja.find('{'), std::string::npos) << "a placeholder left: " << ja;
  }
}

// The notes and counts that stand for many lines: the lines and codes they
// name listed in each language's way.
TEST(MessagesTest, TableNotesOnManyLinesInBothLanguages) {
  const struct {
    std::string text;
    size_t at;             // the problem worded
    const char* english;   // its whole English words
    const char* japanese;  // a part of its Japanese words
  } cases[] = {
      {"/00=a\n/01=b\n/02=c\n", 0,
       "end-token entries (/XX=...) of the table-file format, on lines 1, 2 and 3, skipped: "
       "this game's messages end without one",
       "（/XX=...）、1、2、3行目を飛ばしました"},
      {"@a\n", 0, "a table-name line (@...), line 1, skipped: this game has one table",
       "テーブル名の行（@...）、1行目を飛ばしました"},
      {"!00=a\n!00=a\n!00=a\n!00=a\n!00=a\n!00=a\n"
       "!00=a\n!00=a\n!00=a\n!00=a\n!00=a\n!00=a\n",
       0,
       "table-switch entries (!XX=...), on lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more, "
       "skipped: this game has one table of one-byte codes",
       "1、2、3、4、5、6、7、8、9、10行目ほか2行を飛ばしました"},
      {"41=A\n42=B\n41=A\n42=B\n42=B\n", 0,
       "codes listed again with the same text, each kept once: 41 (lines 1 and 3), 42 (lines 2, "
       "4 and 5)",
       "41（1、3行目）、42（2、4、5行目）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(c.text.data()),
                                                    c.text.size(), TextEncoding::UTF8);
    // ASSERT_GT makes sure problems[c.at] exists before it is read.
    ASSERT_GT(result.problems.size(), c.at);
    const TableTextProblem& p = result.problems[c.at];
    // The English is matched whole: lines are listed as "1, 2 and 3", and past ten as "10 and 2
    // more", as the twelve table-switch lines show.
    EXPECT_EQ(say_table_problem(UiLanguage::ENGLISH, p), c.english);
    const std::string ja = say_table_problem(UiLanguage::JAPANESE, p);
    EXPECT_NE(ja.find(c.japanese), std::string::npos) << ja;
  }
  // Twelve lines that are no entry: ten listed, then one counts the rest.
  std::string many;
  for (int i = 0; i < 12; ++i) many += "hello\n";
  const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(many.data()),
                                                  many.size(), TextEncoding::UTF8);
  ASSERT_EQ(result.problems.size(), 11u);
  const TableTextProblem& more = result.problems[10];
  EXPECT_EQ(more.kind, TableTextKind::MORE_LINES);
  EXPECT_EQ(say_table_problem(UiLanguage::ENGLISH, more),
            "2 more lines have this problem (a line that is no entry), from this line to line "
            "12; they are not listed. Many of its lines are not XX=text entries: is this a text "
            "table for this game? Comment lines begin with #.");
  // The Japanese gives the same count, kind and last line in its own order.
  EXPECT_NE(say_table_problem(UiLanguage::JAPANESE, more)
                .find("ほかに2行、同じ問題（エントリーでない行）がこの行から12行目まであります"),
            std::string::npos);
}

// Every kind a problem can have is worded in both languages, whatever its
// values.
TEST(MessagesTest, EveryTableProblemKindIsWorded) {
  // Every kind numbered from 1 up to LISTED_AGAIN_SAME; kind 0 is not tried.
  for (unsigned k = 1; k <= static_cast<unsigned>(TableTextKind::LISTED_AGAIN_SAME); ++k) {
    TableTextProblem p(1, true, static_cast<TableTextKind>(k), 2);
    // Every value a wording may use is set, so any kind's placeholders have something to be filled
    // with.
    p.code = 0x41;
    p.value2 = 3;
    p.text = "x";
    p.lines = {1, 2};
    SCOPED_TRACE(k);
    const std::string en = say_table_problem(UiLanguage::ENGLISH, p);
    const std::string ja = say_table_problem(UiLanguage::JAPANESE, p);
    EXPECT_NE(en, "");
    EXPECT_NE(ja, "");
    // The two languages must differ, so no kind falls back to English in Japanese.
    EXPECT_NE(en, ja);
  }
}

// Columns a line takes on a terminal: two for the wide characters of
// Japanese (from U+2E80 on, but the half-width forms), one for the rest.
size_t columns(const std::string& line) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(line.data());
  size_t width = 0;
  uint32_t cp;
  for (size_t i = 0; i < line.size();) {
    const size_t len = utf8_sequence(p + i, line.size() - i, &cp);
    // Malformed UTF-8 counts as 1000 columns, so the 80-column check fails on it.
    if (len == 0) return 1000;
    // "ア" (U+30A2) takes 2 columns, a half-width "ｱ" (U+FF71, within FF61 to FFDC) and "a" take 1.
    width += cp >= 0x2E80 && !(cp >= 0xFF61 && cp <= 0xFFDC) ? 2 : 1;
    i += len;
  }
  return width;
}

// Japanese characters take two columns each: the Japanese help is folded
// to fit a terminal of 80.
TEST(MessagesTest, TheJapaneseHelpFitsATerminalOf80Columns) {
  for (const char* help : {MESSAGES[static_cast<size_t>(Msg::HELP)].ja}) {
    const std::string text = help;
    for (size_t at = 0; at < text.size();) {
      // For the last line find() gives npos, and substr(at, npos - at) takes the rest of the text.
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      EXPECT_LE(columns(line), 80u) << line;
      // Steps past the newline, or to the end when there is none.
      at = end == std::string::npos ? text.size() : end + 1;
    }
    // The help ends in a newline, so the last piece the loop measures is a whole line.
    EXPECT_EQ(text.back(), '\n');
  }
}

TEST(MessagesTest, PlaceholdersAreFilledInEitherLanguage) {
  // say() puts the N-th value where {N} stands.
  EXPECT_EQ(say(UiLanguage::ENGLISH, Msg::CANNOT_READ, {"a.txt", "no such file"}),
            "cannot read a.txt: no such file");
  EXPECT_EQ(say(UiLanguage::JAPANESE, Msg::CANNOT_READ, {"a.txt", "ファイルがありません"}),
            "a.txt を読めません: ファイルがありません");
  // A value is taken as it is: braces in a file's name are no placeholder.
  EXPECT_EQ(say(UiLanguage::ENGLISH, Msg::CANNOT_READ, {"{2}.txt", "x"}), "cannot read {2}.txt: x");
  // Values in another order than given.
  EXPECT_EQ(say(UiLanguage::JAPANESE, Msg::ERRORS_NOT_WRITTEN, {"3", "t.txt", "o.tbl"}),
            "t.txt にエラーが3個あります。o.tbl は書いていません");
  // A missing value leaves its placeholder to be seen.
  EXPECT_EQ(say(UiLanguage::ENGLISH, Msg::UNKNOWN_OPTION), "unknown option '{1}'");
}

TEST(MessagesTest, EveryReasonOfTheOsLayerIsWorded) {
  const char* const reasons[] = {
      reason::NO_SUCH_FILE,
      reason::PERMISSION_DENIED,
      reason::A_DIRECTORY,
      reason::NOT_A_REGULAR_FILE,
      reason::NOT_A_DIRECTORY_IN_PATH,
      reason::NO_SPACE,
      reason::READ_ONLY,
      reason::IO_ERROR,
      reason::NOT_AVAILABLE,
      reason::OUTPUT_CLOSED,
  };
  std::set<std::string> japanese;
  for (const char* why : reasons) {
    // A failure built from the reason's text alone.
    const Status status = Status::failure(why);
    // The English is the reason's own text, unchanged.
    EXPECT_EQ(say_reason(UiLanguage::ENGLISH, status), why);
    const std::string ja = say_reason(UiLanguage::JAPANESE, status);
    EXPECT_NE(ja, why);
    japanese.insert(ja);
  }
  // As many Japanese texts as reasons: no two reasons share words.
  EXPECT_EQ(japanese.size(), sizeof reasons / sizeof reasons[0]) << "each in words of its own";
}

// The words for each refusal of a search, from the refusal's kind and
// values; the English is what zireltbl has always written.
TEST(MessagesTest, EverySearchRefusalIsWordedFromItsKindAndValues) {
  using K = SearchRefusalKind;
  struct Case {
    SearchRefusal refusal;
    const char* en;
    const char* ja;
  };
  // Each refusal is its kind, then values, as 0x30A2 for the letter seen twice; where ja is null
  // the Japanese is only checked to be there and differ from the English.
  const Case cases[] = {
      {{K::WORD_NOT_UTF8}, "the word is not valid UTF-8", "探す語が正しい UTF-8 ではありません"},
      {{K::WORD_EMPTY}, "the word is empty; give a word of two or more letters", nullptr},
      {{K::WORD_ONE_LETTER},
       "the word has one letter; a relative search needs two or more",
       "探す語が1文字です。相対サーチには2文字以上が必要です"},
      {{K::WORD_HOLDS_HOLE},
       "the word holds a ?, which marks a hole in --alphabet=LETTERS only; write the letters "
       "themselves (a letter outside the order matches by pattern)",
       nullptr},
      {{K::IMPLIED_WITHOUT_ORDER},
       "--implied=alphabet needs an order; --order=pattern has none",
       nullptr},
      {{K::ALPHABET_NOT_UTF8}, "the alphabet is not valid UTF-8", nullptr},
      {{K::ALPHABET_LETTER_TWICE, 0x30A2},
       "the alphabet holds \"ア\" (U+30A2) twice; each letter may stand in it once",
       "独自の並びに 「ア」（U+30A2） "
       "が2回あります。並びの中の文字はそれぞれ1回だけにしてください"},
      {{K::ALPHABET_LETTER_TWICE, 0x09},
       "the alphabet holds U+0009 twice; each letter may stand in it once",
       nullptr},
      {{K::ALPHABET_TOO_SHORT},
       "the alphabet needs two or more letters (a ? in it is a hole, no letter)",
       nullptr},
      {{K::TOO_FEW_ORDERED, 0, 0, SearchOrder::GOJUON},
       "the word has none of the letters of the gojuon order (the 46 letters あ to ん, or their "
       "katakana), and a relative search needs two or more: the others match by pattern only. "
       "Search a longer word, or with --order=pattern",
       "探す語に五十音順の並びの文字（あ〜ん の46文字、またはそのカタカナ）が1文字もありません。"
       "相対サーチにはそれが2文字以上必要です（ほかの文字はパターンでしか照合しません）。"
       "もっと長い語で探すか、--order=pattern で探してください"},
      {{K::TOO_FEW_ORDERED, 0, 1, SearchOrder::UNICODE},
       "the word has only one of the kana of the unicode order (ぁ to ゖ or ァ to ヶ, but ゔ and "
       "ヴ), and a relative search needs two or more: the others match by pattern only. Search "
       "a longer word, or with --order=pattern",
       nullptr},
      {{K::TOO_FEW_ORDERED, 0, 1, SearchOrder::ALPHABET},
       "the word has only one of the letters of your alphabet, and a relative search needs two "
       "or more: the others match by pattern only. Search a longer word, or with "
       "--order=pattern",
       nullptr},
      {{K::MIXED_SCRIPTS},
       "the word mixes hiragana and katakana; in the gojuon order a word is all hiragana or all "
       "katakana",
       nullptr},
      {{K::ROW_MIXED_SCRIPTS},
       "--implied=alphabet with --order=unicode needs the word's kana all in hiragana (U+3041 "
       "to U+3096) or all in katakana (U+30A1 to U+30F6)",
       nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(say_search_refusal(UiLanguage::ENGLISH, c.refusal), c.en);
    const std::string ja = say_search_refusal(UiLanguage::JAPANESE, c.refusal);
    if (c.ja != nullptr) {
      EXPECT_EQ(ja, c.ja);
    } else {
      EXPECT_NE(ja, c.en);
      EXPECT_NE(ja, "");
    }
  }
}

TEST(MessagesTest, TheLanguageComesFromTheFirstLocaleVariableSet) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    UiLanguage expected;
  };
  const UiLanguage EN = UiLanguage::ENGLISH, JA = UiLanguage::JAPANESE;
  // LC_ALL, then LC_MESSAGES, then LANG: the first one set decides, and a value beginning "ja"
  // means Japanese whatever follows, while "j", "C" or an empty LANG mean English.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, EN},
      {nullptr, nullptr, "ja_JP.UTF-8", JA},
      {nullptr, nullptr, "ja", JA},
      {nullptr, nullptr, "ja_JP.eucJP", JA},
      {nullptr, nullptr, "C", EN},
      {nullptr, nullptr, "en_US.UTF-8", EN},
      {nullptr, nullptr, "j", EN},
      {nullptr, nullptr, "", EN},
      {nullptr, "ja_JP.UTF-8", "C", JA},
      {nullptr, "C", "ja_JP.UTF-8", EN},
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", EN},
      {"ja_JP.UTF-8", "C", "C", JA},
      // An empty variable counts as not set, as the C library takes it.
      {"", "", "ja_JP.UTF-8", JA},
      {"", "C", "ja_JP.UTF-8", EN},
  };
  for (const Case& c : cases) {
    // An unset variable prints as "-" in the failure message.
    EXPECT_EQ(language_of_locale(c.lc_all, c.lc_messages, c.lang), c.expected)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace zirel
