// zireltbl's words: every message, the usage and --help, in English and in
// Japanese, as one table of {key, English, Japanese}. A text may hold the
// placeholders {1} to {9}, filled in by `say` with the values the message
// needs (a file's name, a count, a code); both languages take the same
// values. The data the commands write (dump, --tsv, text, uses, the table
// that propose writes) is no message and never comes from here.
#ifndef ZIREL_ZIRELTBL_MESSAGES_H_
#define ZIREL_ZIRELTBL_MESSAGES_H_

#include <cstddef>
#include <initializer_list>
#include <string>

#include "core/env.h"
#include "core/relative_search.h"
#include "core/table_text.h"

namespace zirel {

enum class Msg {
  HELP,
  USAGE_FIRST,
  USAGE_NEXT,
  NO_COMMAND,
  UNKNOWN_COMMAND,
  LIST_SEPARATOR,
  LIST_LAST_OR,
  LIST_LAST_AND,
  UNKNOWN_OPTION,
  TAKES_NO_VALUE,
  NEEDS_VALUE,
  OPTION_FOR_ONLY,
  HINT_ENCODING,
  HINT_ORDER,
  HINT_ALPHABET,
  HINT_IMPLIED,
  HINT_WIDTH,
  HINT_CONFIDENCE,
  BAD_ENCODING,
  BAD_ORDER,
  BAD_IMPLIED,
  BAD_WIDTH,
  NO_ALPHABET,
  BAD_CONFIDENCE,
  OPERANDS_BUILD,
  OPERANDS_DUMP,
  OPERANDS_STATS,
  OPERANDS_SEARCH,
  OPERANDS_TEXT,
  OPERANDS_USES,
  OPERANDS_PROPOSE,
  STANDARD_INPUT,
  STANDARD_OUTPUT,
  CANNOT_READ,
  CANNOT_WRITE,
  CANNOT_WRITE_STANDARD_OUTPUT,
  SAME_NAME,
  SAME_FILE_AS,
  EXISTS_SIZE_ONE,
  EXISTS_SIZE,
  EXISTS_UNREADABLE,
  EXISTS_TEXT_TABLE,
  ADVICE_FORCE,
  PROBLEM_ERROR,
  PROBLEM_WARNING,
  ERRORS_NOT_WRITTEN_ONE,
  ERRORS_NOT_WRITTEN,
  DUMP_SHORT,
  DUMP_LONG,
  LINE_AT,
  NEITHER_TABLE_ONE,
  NEITHER_TABLE,
  BOTH_STANDARD_INPUT,
  ALPHABET_AND_ORDER,
  IMPLIED_PATTERN,
  AGREE_NEEDS_TABLE,
  BAD_CODE,
  NEVER_GLYPH_ESCAPE,
  NEVER_GLYPH_BREAK,
  REASON_NO_SUCH_FILE,
  REASON_PERMISSION_DENIED,
  REASON_A_DIRECTORY,
  REASON_NOT_A_REGULAR_FILE,
  REASON_NOT_A_DIRECTORY_IN_PATH,
  REASON_NO_SPACE,
  REASON_READ_ONLY,
  REASON_IO_ERROR,
  REASON_NOT_AVAILABLE,
  REASON_OUTPUT_CLOSED,
  SEARCH_WORD_NOT_UTF8,
  SEARCH_WORD_EMPTY,
  SEARCH_WORD_ONE_LETTER,
  SEARCH_WORD_HOLDS_HOLE,
  SEARCH_IMPLIED_WITHOUT_ORDER,
  SEARCH_ALPHABET_NOT_UTF8,
  SEARCH_ALPHABET_LETTER_TWICE,
  SEARCH_ALPHABET_TOO_SHORT,
  SEARCH_NONE_ORDERED,
  SEARCH_ONE_ORDERED,
  SEARCH_MIXED_SCRIPTS,
  SEARCH_ROW_MIXED_SCRIPTS,
  ORDER_LETTERS_GOJUON,
  ORDER_LETTERS_UNICODE,
  ORDER_LETTERS_ALPHABET,
  LETTER_QUOTED,
  PROPOSING,
  MODEL_BROKEN,
  TABLE_UTF16_WITH_BOM,
  TABLE_UTF16,
  TABLE_FILE_GIVEN,
  TABLE_BINARY_FILE,
  TABLE_UTF8_BOM_NOT_SHIFT_JIS,
  TABLE_NOT_UTF8,
  HEADER_BYTE_SWAPPED,
  HEADER_LITTLE_ENDIAN,
  HEADER_TOO_SHORT,
  HEADER_NOT_BIG_ENDIAN,
  HEADER_NOT_ZIREL,
  HEADER_NO_VERSION_BYTE,
  HEADER_LATER_RELEASE,
  CUT_BEFORE_REGION,
  CUT_INSIDE_REGION,
  CUT_COUNTS,
  CUT_HITS,
  CUT_TEXT,
  CUT_USES,
  CUT_PROPOSAL,
  CELL_EMPTY,
  STATS_HEAD_ONE,
  STATS_HEAD,
  STATS_MOST_FREQUENT,
  STATS_COLUMN_COUNT,
  STATS_COLUMN_SHARE,
  STATS_COLUMN_TEXT,
  STATS_GIVE_TABLE,
  STATS_NOTHING_TO_COVER,
  STATS_COVERAGE,
  STATS_EVERY_CODE_COVERED,
  STATS_EMPTY_USED,
  SEARCH_IN_GOJUON,
  SEARCH_IN_UNICODE,
  SEARCH_IN_ALPHABET,
  SEARCH_IN_PATTERN,
  SEARCH_HEAD,
  SEARCH_NO_HITS,
  SEARCH_HITS_ONE,
  SEARCH_HITS,
  SEARCH_AGREEING_ONE,
  SEARCH_AGREEING,
  SEARCH_GROUPS_ONE,
  SEARCH_GROUPS,
  SEARCH_ALL_DISAGREE,
  SEARCH_TRY_ANOTHER,
  SEARCH_CELL_HOLDS,
  SEARCH_GROUP_HITS_ONE,
  SEARCH_GROUP_HITS,
  SEARCH_MORE_GROUPS,
  SEARCH_MARKED,
  SEARCH_MARKED_AGREE,
  ROW_LETTER_SPAN,
  ROW_BELOW,
  ROW_ON,
  ROW_ABOVE,
  ROW_LEAVES_OUT,
  ROW_MORE_ONE,
  ROW_MORE,
  USES_COUNT_ONE,
  USES_COUNT,
  USES_NO_TEXT,
  PROPOSAL_STOPPED,
  PROPOSAL_TOO_LITTLE_ONE,
  PROPOSAL_TOO_LITTLE,
  COUNT
};

struct MessageText {
  Msg key;
  const char* en;
  const char* ja;
};

// The catalogue, one row per key, in the order of `Msg`.
extern const MessageText MESSAGES[static_cast<size_t>(Msg::COUNT)];

// The text of `key` in `language`, its placeholders {N} replaced by the Nth
// of `values` (a placeholder without a value stays as it is).
std::string say(UiLanguage language, Msg key, std::initializer_list<std::string> values = {});

// A failed system operation's reason (one of core/env.h's) in `language`.
std::string say_reason(UiLanguage language, const Status& status);

// Why a word cannot be searched, in `language`.
std::string say_search_refusal(UiLanguage language, const SearchRefusal& refusal);

// A text table's problem in `language`: a problem of the whole text from
// its kind and values; a problem of one line as the reader words it (English).
std::string say_table_problem(UiLanguage language, const TableTextProblem& problem);

}  // namespace zirel

#endif  // ZIREL_ZIRELTBL_MESSAGES_H_
