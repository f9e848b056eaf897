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
  std::multiset<char> found;
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
      found.insert(text[i + 1]);
    }
  }
  return found;
}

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
  for (size_t k = 0; k < static_cast<size_t>(Msg::COUNT); ++k) {
    const MessageText& row = MESSAGES[k];
    SCOPED_TRACE("key " + std::to_string(k) + ": " + (row.en != nullptr ? row.en : "(none)"));
    EXPECT_EQ(static_cast<size_t>(row.key), k) << "the rows are in the order of the keys";
    ASSERT_NE(row.en, nullptr);
    ASSERT_NE(row.ja, nullptr);
    EXPECT_NE(std::string(row.en), "");
    EXPECT_NE(std::string(row.ja), "");
    // Every key is worded in Japanese, not left in English.
    EXPECT_NE(std::string(row.en), std::string(row.ja));
    EXPECT_EQ(placeholders(row.en), placeholders(row.ja));
    EXPECT_TRUE(valid_utf8(row.en));
    EXPECT_TRUE(valid_utf8(row.ja));
  }
}

// The problems of a whole text are worded here from their kinds and values:
// in English as the reader words them, in Japanese otherwise.
TEST(MessagesTest, TableTextProblemsOfTheWholeTextInBothLanguages) {
  const std::string table(512, '\0');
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
    const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(c.text.data()),
                                                    c.text.size(), c.encoding, "my.tbl");
    ASSERT_FALSE(result.problems.empty());
    const TableTextProblem& p = result.problems[0];
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(say_table_problem(UiLanguage::ENGLISH, p), p.message);
    const std::string ja = say_table_problem(UiLanguage::JAPANESE, p);
    EXPECT_NE(ja.find(c.japanese), std::string::npos) << ja;
    EXPECT_TRUE(valid_utf8(ja));
  }
  // A problem of one line stays in the reader's words in either language.
  const std::string line = "41=ABC\n";
  const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(line.data()),
                                                  line.size(), TextEncoding::AUTO);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].kind, TableTextKind::IN_ENGLISH);
  EXPECT_EQ(say_table_problem(UiLanguage::JAPANESE, result.problems[0]),
            result.problems[0].message);
}

// Columns a line takes on a terminal: two for the wide characters of
// Japanese (from U+2E80 on, but the half-width forms), one for the rest.
size_t columns(const std::string& line) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(line.data());
  size_t width = 0;
  uint32_t cp;
  for (size_t i = 0; i < line.size();) {
    const size_t len = utf8_sequence(p + i, line.size() - i, &cp);
    if (len == 0) return 1000;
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
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      EXPECT_LE(columns(line), 80u) << line;
      at = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_EQ(text.back(), '\n');
  }
}

TEST(MessagesTest, PlaceholdersAreFilledInEitherLanguage) {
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
    const Status status = Status::failure(why);
    EXPECT_EQ(say_reason(UiLanguage::ENGLISH, status), why);
    const std::string ja = say_reason(UiLanguage::JAPANESE, status);
    EXPECT_NE(ja, why);
    japanese.insert(ja);
  }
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
    EXPECT_EQ(language_of_locale(c.lc_all, c.lc_messages, c.lang), c.expected)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace zirel
