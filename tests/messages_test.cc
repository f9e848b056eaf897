// zireltbl's catalogue: every key in both languages with the same values,
// the placeholders filled in, the language taken from the locale variables.
#include "zireltbl/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
      reason::NO_SUCH_FILE, reason::PERMISSION_DENIED, reason::A_DIRECTORY,
      reason::NOT_A_REGULAR_FILE, reason::NOT_A_DIRECTORY_IN_PATH, reason::NO_SPACE,
      reason::READ_ONLY, reason::IO_ERROR, reason::NOT_AVAILABLE, reason::OUTPUT_CLOSED,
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
