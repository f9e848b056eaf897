/*
 * Holds the English and Japanese wording of every message zireltbl shows, one row per Msg key, and
 * turns a key with its values into finished text in the user's language. say is the core: it picks
 * the row's language and fills its {1} to {9} placeholders, and every other function here builds
 * on it, often passing one say result as a value of another. say_list and its helpers word lists
 * of names and numbers, the table-problem functions pick a row and its values from a
 * TableTextProblem, and say_reason maps a Status back to its row. The rows must stand in Msg
 * order, since say indexes the table by key.
 */
#include "zireltbl/messages.h"

#include <cstdio>
#include <vector>

#include "core/hex.h"
#include "core/utf8.h"

namespace zirel {

// The Japanese follows doc/glossary.md: messages in the polite style, the
// commands, options, file names and hex values as they are typed.
const MessageText MESSAGES[static_cast<size_t>(Msg::COUNT)] = {
    {Msg::HELP,
     "zireltbl: makes the character table zirel.tbl of n64zirelcnv from a text\n"
     "table, writes a table as text, and helps to work a table out from the image.\n"
     "\n"
     "  zireltbl build TEXT_TABLE OUT.tbl   the 512-byte table from a text table\n"
     "  zireltbl dump TABLE.tbl             the text table of a table, on standard output\n"
     "  zireltbl stats IMAGE [TABLE]        how often the text uses each code, and how\n"
     "                                      much of it TABLE covers\n"
     "  zireltbl search IMAGE WORD [TABLE]  where a word you know stands in the text,\n"
     "                                      and the cells it gives (relative search)\n"
     "  zireltbl text IMAGE [TABLE]         the message text in UTF-8, a code whose cell\n"
     "                                      has no text as <$XX>\n"
     "  zireltbl uses IMAGE XX [TABLE]      every use of code XX, with the text around it\n"
     "  zireltbl propose IMAGE [TABLE]      a table proposed from the text itself, as a\n"
     "                                      text table for build (kanji are left to you)\n"
     "\n"
     "A text table has a line XX=text for each code: XX the code in two hex\n"
     "digits, text one full-width character or one or two half-width ones.\n"
     "Codes not listed, and XX=, give empty cells. A cell that is no Shift_JIS\n"
     "text is written XX:HH or XX:HHHH, its bytes in hex.\n"
     "\n"
     "In search, a letter the order does not hold (a voiced or small kana in the\n"
     "gojuon order, \xE3\x83\xBC, punctuation) matches by pattern: the same letter on\n"
     "the same code, another letter on another code. A ? in --alphabet is a code\n"
     "the row leaves free.\n"
     "\n"
     "build does not replace a file that is not a table (a text table, a file\n"
     "that is not 512 bytes) unless --force is given, and never writes the\n"
     "table over the text table it reads. The name - is standard input as the\n"
     "file read, standard output as the table written; ./- names a file \"-\".\n"
     "\n"
     "Options:\n"
     "  --encoding=auto       the text table is UTF-8, or Shift_JIS if it is not\n"
     "                        valid UTF-8 (the default)\n"
     "  --encoding=utf-8      the text table is UTF-8; invalid bytes are errors\n"
     "  --encoding=shift_jis  the text table is Shift_JIS (code page 932)\n"
     "  --force               build: replace OUT.tbl even when it is not a table\n"
     "  --tsv                 stats, search, propose: tab-separated lines for other\n"
     "                        programs\n"
     "  --min-confidence=P    propose: only cells with a confidence of at least P, a\n"
     "                        number from 0 to 1 (default 0.80)\n"
     "  --order=gojuon        search: the kana in the order あいうえお...をん (the default)\n"
     "  --order=unicode       search: the kana in their Unicode order (small and voiced\n"
     "                        letters between)\n"
     "  --order=pattern       search: no order; equal letters on equal codes\n"
     "  --alphabet=LETTERS    search: the letters in an order of your own\n"
     "  --implied=alphabet    search: also the cells of the order's other letters\n"
     "                        (--implied=word: the word's cells only, the default)\n"
     "  --agree               search: only the hits whose cells agree with TABLE\n"
     "  --offsets             text: each line after the file offset of its first item\n"
     "  --width=N             uses: N characters on either side (1 to 200, default 10)\n"
     "  --help                this text\n"
     "  --version             the version\n"
     "\n"
     "Exit status: 0 done, 1 an input missing or refused, 2 a wrong command line.\n"
     "See zireltbl(1).\n",
     "zireltbl: n64zirelcnv の文字テーブル zirel.tbl をテキストテーブルから作り、\n"
     "文字テーブルをテキストに書き出し、ROMイメージから文字テーブルを割り出す\n"
     "手助けをします。\n"
     "\n"
     "  zireltbl build TEXT_TABLE OUT.tbl   テキストテーブルから512バイトの\n"
     "                                      文字テーブルを作る\n"
     "  zireltbl dump TABLE.tbl             文字テーブルをテキストテーブルとして\n"
     "                                      標準出力に書き出す\n"
     "  zireltbl stats IMAGE [TABLE]        テキストが各コードを使う数と、\n"
     "                                      TABLE のカバー率\n"
     "  zireltbl search IMAGE WORD [TABLE]  分かっている語がテキストのどこにあるかと、\n"
     "                                      そこから決まるセル（相対サーチ）\n"
     "  zireltbl text IMAGE [TABLE]         メッセージのテキスト（UTF-8）。テキストの\n"
     "                                      ないセルのコードは <$XX>\n"
     "  zireltbl uses IMAGE XX [TABLE]      コード XX のすべての用例と、その前後の\n"
     "                                      テキスト\n"
     "  zireltbl propose IMAGE [TABLE]      テキストそのものから提案したテーブルを、\n"
     "                                      build できるテキストテーブルとして書く\n"
     "                                      （漢字は自分で埋める）\n"
     "\n"
     "テキストテーブルは、コードごとに XX=文字 の行を持ちます。XX はコード\n"
     "（16進2桁）、文字は全角1文字、または半角1〜2文字です。書かれていない\n"
     "コードと XX= は空のセルになります。Shift_JIS のテキストでないセルは、\n"
     "バイトを16進で XX:HH または XX:HHHH と書きます。\n"
     "\n"
     "search では、並びにない文字（五十音順での濁音・半濁音や小書きのかな、\n"
     "ー、記号）はパターンで照合します。同じ文字は同じコードに、違う文字は\n"
     "違うコードに当たります。--alphabet の中の ? は、並びの空きのコードです。\n"
     "\n"
     "build は、--force を付けない限り、文字テーブルでないファイル（テキスト\n"
     "テーブル、512バイトでないファイル）を置き換えません。読んでいるテキスト\n"
     "テーブルの上に文字テーブルを書くことはありません。名前 - は、読む\n"
     "ファイルとしては標準入力、書く文字テーブルとしては標準出力です。\n"
     "\"-\" という名前のファイルは ./- と書きます。\n"
     "\n"
     "オプション:\n"
     "  --encoding=auto       テキストテーブルは UTF-8、UTF-8 として正しくなければ\n"
     "                        Shift_JIS（既定）\n"
     "  --encoding=utf-8      テキストテーブルは UTF-8。正しくないバイトはエラー\n"
     "  --encoding=shift_jis  テキストテーブルは Shift_JIS（コードページ932）\n"
     "  --force               build: OUT.tbl が文字テーブルでなくても置き換える\n"
     "  --tsv                 stats、search、propose: 他のプログラム向けのタブ\n"
     "                        区切りの行\n"
     "  --min-confidence=P    propose: 信頼度が P 以上のセルだけ（0〜1の数、\n"
     "                        既定は0.80）\n"
     "  --order=gojuon        search: かなの並びは あいうえお...をん（既定）\n"
     "  --order=unicode       search: かなの並びは Unicode順（小書きのかなや濁音の\n"
     "                        かなを間に含む）\n"
     "  --order=pattern       search: 並びなし。同じ文字は同じコード\n"
     "  --alphabet=LETTERS    search: 独自の並びの文字\n"
     "  --implied=alphabet    search: 並びのほかの文字のセルも示す\n"
     "                        （--implied=word: 語のセルだけ。既定）\n"
     "  --agree               search: セルが TABLE と一致するヒットだけ\n"
     "  --offsets             text: 各行の前に、最初の項目のファイルオフセット\n"
     "  --width=N             uses: 前後それぞれ N 文字（1〜200、既定は10）\n"
     "  --help                この説明\n"
     "  --version             バージョン\n"
     "\n"
     "終了ステータス: 0 完了、1 入力がない、または受け付けない、\n"
     "2 コマンドラインの誤り。\n"
     "詳しくは zireltbl(1) を参照してください。\n"},
    {Msg::USAGE_FIRST, "usage: zireltbl ", "使い方: zireltbl "},
    {Msg::USAGE_NEXT, "       zireltbl ", "        zireltbl "},
    {Msg::NO_COMMAND, "no command given", "コマンドが指定されていません"},
    {Msg::UNKNOWN_COMMAND, "unknown command '{1}': use {2}",
     "'{1}' というコマンドはありません。{2} のどれかを指定してください"},
    {Msg::LIST_SEPARATOR, ", ", "、"},
    {Msg::LIST_LAST_OR, " or ", "、"},
    {Msg::LIST_LAST_AND, " and ", "、"},
    {Msg::UNKNOWN_OPTION, "unknown option '{1}'", "'{1}' というオプションはありません"},
    {Msg::TAKES_NO_VALUE, "--{1} takes no value", "--{1} には値を付けません"},
    {Msg::NEEDS_VALUE, "--{1} needs a value: {2}", "--{1} には値が必要です: {2}"},
    {Msg::OPTION_FOR_ONLY, "--{1} is for {2} only", "--{1} は {2} だけのオプションです"},
    {Msg::HINT_ENCODING, "utf-8 or shift_jis", "utf-8 または shift_jis"},
    {Msg::HINT_ORDER, "gojuon, unicode or pattern", "gojuon、unicode、pattern のどれか"},
    {Msg::HINT_ALPHABET, "the letters of your order", "独自の並びの文字"},
    {Msg::HINT_IMPLIED, "word or alphabet", "word または alphabet"},
    {Msg::HINT_WIDTH, "a number from 1 to 200", "1〜200の数"},
    {Msg::HINT_CONFIDENCE, "a number from 0 to 1", "0〜1の数"},
    {Msg::BAD_ENCODING, "unknown encoding '{1}': use utf-8, shift_jis or auto",
     "'{1}' という文字コードはありません。utf-8、shift_jis、auto のどれかを指定してください"},
    {Msg::BAD_ORDER,
     "unknown order '{1}': use gojuon, unicode or pattern, or give your own with "
     "--alphabet=LETTERS",
     "'{1}' という並びはありません。gojuon、unicode、pattern のどれかを指定するか、"
     "--alphabet=LETTERS で独自の並びを指定してください"},
    {Msg::BAD_IMPLIED, "unknown value '{1}' of --implied: use word or alphabet",
     "--implied に '{1}' は指定できません。word または alphabet を指定してください"},
    {Msg::BAD_WIDTH, "--width takes a number of characters from 1 to {1}, not '{2}'",
     "--width には1〜{1}の文字数を指定してください（'{2}' は指定できません）"},
    {Msg::NO_ALPHABET,
     "--alphabet needs the letters of your order, for example --alphabet=アイウエオ",
     "--alphabet には独自の並びの文字を指定してください（例: --alphabet=アイウエオ）"},
    {Msg::BAD_CONFIDENCE, "--min-confidence takes a number from 0 to 1, for example 0.9, not '{1}'",
     "--min-confidence には0〜1の数を指定してください（例: 0.9。'{1}' は指定できません）"},
    {Msg::OPERANDS_BUILD, "build takes two files: the text table and the table to write",
     "build にはファイルを2つ指定します: テキストテーブルと、書き出す文字テーブルです"},
    {Msg::OPERANDS_DUMP, "dump takes one file: the table to read",
     "dump にはファイルを1つ指定します: 読む文字テーブルです"},
    {Msg::OPERANDS_STATS, "stats takes the image and, if you have one, a table",
     "stats には、イメージと、あればテーブルを指定します"},
    {Msg::OPERANDS_SEARCH, "search takes the image, the word and, if you have one, a table",
     "search には、イメージ、探す語、あればテーブルを指定します"},
    {Msg::OPERANDS_TEXT, "text takes the image and, if you have one, a table",
     "text には、イメージと、あればテーブルを指定します"},
    {Msg::OPERANDS_USES,
     "uses takes the image, a code (two hex digits) and, if you have one, a table",
     "uses には、イメージ、コード（16進2桁）、あればテーブルを指定します"},
    {Msg::OPERANDS_PROPOSE,
     "propose takes the image and, if you have one, a table whose cells are known",
     "propose には、イメージと、あれば分かっているセルのテーブルを指定します"},
    {Msg::STANDARD_INPUT, "standard input", "標準入力"},
    {Msg::STANDARD_OUTPUT, "standard output", "標準出力"},
    {Msg::CANNOT_READ, "cannot read {1}: {2}", "{1} を読めません: {2}"},
    {Msg::CANNOT_WRITE, "cannot write {1}: {2}", "{1} に書き込めません: {2}"},
    {Msg::CANNOT_WRITE_STANDARD_OUTPUT, "cannot write standard output", "標準出力に書き込めません"},
    {Msg::SAME_NAME,
     "{1} is the text table being read; writing the table there would destroy it. "
     "Nothing written: name another file for the table, for example zirel.tbl",
     "{1} は読んでいるテキストテーブルです。そこに文字テーブルを書くとテキストテーブルが"
     "失われます。何も書いていません。文字テーブルには別のファイル（例: zirel.tbl）を"
     "指定してください"},
    {Msg::SAME_FILE_AS,
     "{1} is the same file as {2}, the text table being read; writing the table there "
     "would destroy it. Nothing written: name another file for the table, for example "
     "zirel.tbl",
     "{1} は、読んでいるテキストテーブル {2} と同じファイルです。そこに文字テーブルを"
     "書くとテキストテーブルが失われます。何も書いていません。文字テーブルには別の"
     "ファイル（例: zirel.tbl）を指定してください"},
    {Msg::EXISTS_SIZE_ONE,
     "{1} exists and is not a table: it holds {2} byte, and a table holds 512",
     "{1} はすでにあり、文字テーブルではありません（{2}バイト。文字テーブルは512バイトです）"},
    {Msg::EXISTS_SIZE, "{1} exists and is not a table: it holds {2} bytes, and a table holds 512",
     "{1} はすでにあり、文字テーブルではありません（{2}バイト。文字テーブルは512バイトです）"},
    {Msg::EXISTS_UNREADABLE, "{1} exists and cannot be read ({2}), so it may not be a table",
     "{1} はすでにありますが、読めないため（{2}）、文字テーブルかどうか分かりません"},
    {Msg::EXISTS_TEXT_TABLE, "{1} exists and is a text table, not a table",
     "{1} はすでにあり、文字テーブルではなくテキストテーブルです"},
    {Msg::ADVICE_FORCE,
     ". Nothing written: name another file for the table, or add --force to replace {1}",
     "。何も書いていません。文字テーブルには別のファイルを指定するか、{1} を置き換える"
     "なら --force を付けてください"},
    {Msg::PROBLEM_ERROR, ": error: ", ": エラー: "},
    {Msg::PROBLEM_WARNING, ": warning: ", ": 警告: "},
    {Msg::ERRORS_NOT_WRITTEN_ONE, "{1} error in {2}; {3} not written",
     "{2} にエラーが{1}個あります。{3} は書いていません"},
    {Msg::ERRORS_NOT_WRITTEN, "{1} errors in {2}; {3} not written",
     "{2} にエラーが{1}個あります。{3} は書いていません"},
    {Msg::DUMP_SHORT,
     "{1}: warning: {2} bytes, not 512: the cells it does not reach are read as n64zirelcnv "
     "reads them (empty, or one byte)",
     "{1}: 警告: 512バイトではなく{2}バイトです。ファイルが届かないセルは n64zirelcnv と"
     "同じく読みます（空、または1バイト）"},
    {Msg::DUMP_LONG,
     "{1}: warning: {2} bytes, not 512: the bytes after the 512th are not part of the table",
     "{1}: 警告: 512バイトではなく{2}バイトです。513バイト目からはテーブルに含めません"},
    {Msg::DUMP_TEXT_TABLE,
     "{1} is a text table, not a table file, and reads as text as it is; to make the table "
     "from it, run zireltbl build {2} OUT.tbl",
     "{1} は文字テーブルではなくテキストテーブルで、そのままテキストとして読めます。これから"
     "文字テーブルを作るには zireltbl build {2} OUT.tbl を実行してください"},
    {Msg::DUMP_NOT_A_TABLE,
     "{1} is no table file ({2} bytes, where a table has 512): dump reads a table such as "
     "zirel.tbl",
     "{1} は文字テーブルではありません（{2}バイト。文字テーブルは512バイトです）。dump が読むのは "
     "zirel.tbl のような文字テーブルです"},
    {Msg::LINE_AT, "line {1}: ", "{1}行目: "},
    {Msg::NEITHER_TABLE_ONE,
     "{1} is neither a table (512 bytes, this file {2}) nor a text table ({3} error, the "
     "first {4}); zireltbl build {1} OUT.tbl lists them all",
     "{1} は文字テーブル（512バイト。このファイルは{2}バイト）でもテキストテーブル"
     "（エラー{3}個。最初は {4}）でもありません。エラーはすべて zireltbl build {1} OUT.tbl "
     "で表示できます"},
    {Msg::NEITHER_TABLE,
     "{1} is neither a table (512 bytes, this file {2}) nor a text table ({3} errors, the "
     "first {4}); zireltbl build {1} OUT.tbl lists them all",
     "{1} は文字テーブル（512バイト。このファイルは{2}バイト）でもテキストテーブル"
     "（エラー{3}個。最初は {4}）でもありません。エラーはすべて zireltbl build {1} OUT.tbl "
     "で表示できます"},
    {Msg::NEITHER_TABLE_WHOLE,
     "{1} is neither a table (512 bytes, this file {2}) nor a text table: {3}",
     "{1} は文字テーブル（512バイト。このファイルは{2}バイト）でもテキストテーブルでも"
     "ありません。{3}"},
    {Msg::BOTH_STANDARD_INPUT, "the image and the table cannot both be standard input",
     "イメージとテーブルの両方を標準入力にすることはできません"},
    {Msg::ALPHABET_AND_ORDER, "--alphabet gives the order itself; leave out --order",
     "--alphabet が並びそのものを指定します。--order は付けないでください"},
    {Msg::IMPLIED_PATTERN, "--implied=alphabet needs an order, and --order=pattern has none",
     "--implied=alphabet には並びが必要ですが、--order=pattern には並びがありません"},
    {Msg::AGREE_NEEDS_TABLE,
     "--agree keeps the hits that agree with a table: give the table after the word",
     "--agree はテーブルと一致するヒットだけを残します。探す語の後にテーブルを指定して"
     "ください"},
    {Msg::BAD_CODE, "the code '{1}' is not two hex digits (00 to FF, as in zireltbl uses IMAGE 4E)",
     "コード '{1}' は16進2桁ではありません（00〜FF。例: zireltbl uses IMAGE 4E）"},
    {Msg::NEVER_GLYPH_ESCAPE,
     "code {1} is never a glyph: in the messages it opens a control item, so it has no uses "
     "to list",
     "コード {1} は文字になりません。メッセージの中では制御コードの始まりなので、"
     "用例はありません"},
    {Msg::NEVER_GLYPH_BREAK,
     "code {1} is never a glyph: in the messages it ends a line, so it has no uses to list",
     "コード {1} は文字になりません。メッセージの中では改行なので、用例はありません"},
    {Msg::REASON_NO_SUCH_FILE, reason::NO_SUCH_FILE, "ファイルがありません"},
    {Msg::REASON_PERMISSION_DENIED, reason::PERMISSION_DENIED, "アクセスが許可されていません"},
    {Msg::REASON_A_DIRECTORY, reason::A_DIRECTORY, "フォルダーです"},
    {Msg::REASON_NOT_A_REGULAR_FILE, reason::NOT_A_REGULAR_FILE, "通常のファイルではありません"},
    {Msg::REASON_NOT_A_DIRECTORY_IN_PATH, reason::NOT_A_DIRECTORY_IN_PATH,
     "パスの途中にフォルダーでない名前があります"},
    {Msg::REASON_NO_SPACE, reason::NO_SPACE, "デバイスに空き容量がありません"},
    {Msg::REASON_READ_ONLY, reason::READ_ONLY, "ファイルシステムが読み取り専用です"},
    {Msg::REASON_IO_ERROR, reason::IO_ERROR, "入出力エラーです"},
    {Msg::REASON_NOT_AVAILABLE, reason::NOT_AVAILABLE, "この環境では使えません"},
    {Msg::REASON_OUTPUT_CLOSED, reason::OUTPUT_CLOSED, "出力の読み手が出力を閉じました"},
    {Msg::SEARCH_WORD_NOT_UTF8, "the word is not valid UTF-8",
     "探す語が正しい UTF-8 ではありません"},
    {Msg::SEARCH_WORD_EMPTY, "the word is empty; give a word of two or more letters",
     "探す語が空です。2文字以上の語を指定してください"},
    {Msg::SEARCH_WORD_ONE_LETTER, "the word has one letter; a relative search needs two or more",
     "探す語が1文字です。相対サーチには2文字以上が必要です"},
    {Msg::SEARCH_WORD_HOLDS_HOLE,
     "the word holds a ?, which marks a hole in --alphabet=LETTERS only; write the letters "
     "themselves (a letter outside the order matches by pattern)",
     "探す語に ? があります。? は --alphabet=LETTERS の中で空きを表すときだけ使います。"
     "文字そのものを書いてください（並びにない文字はパターンで照合します）"},
    {Msg::SEARCH_IMPLIED_WITHOUT_ORDER,
     "--implied=alphabet needs an order; --order=pattern has none",
     "--implied=alphabet には並びが必要ですが、--order=pattern には並びがありません"},
    {Msg::SEARCH_ALPHABET_NOT_UTF8, "the alphabet is not valid UTF-8",
     "独自の並びが正しい UTF-8 ではありません"},
    {Msg::SEARCH_ALPHABET_LETTER_TWICE,
     "the alphabet holds {1} twice; each letter may stand in it once",
     "独自の並びに {1} が2回あります。並びの中の文字はそれぞれ1回だけにしてください"},
    {Msg::SEARCH_ALPHABET_TOO_SHORT,
     "the alphabet needs two or more letters (a ? in it is a hole, no letter)",
     "独自の並びには2文字以上が必要です（? は空きで、文字には数えません）"},
    {Msg::SEARCH_NONE_ORDERED,
     "the word has none of the {1}, and a relative search needs two or more: the others match "
     "by pattern only. Search a longer word, or with --order=pattern",
     "探す語に{1}が1文字もありません。相対サーチにはそれが2文字以上必要です（ほかの文字は"
     "パターンでしか照合しません）。もっと長い語で探すか、--order=pattern で探してください"},
    {Msg::SEARCH_ONE_ORDERED,
     "the word has only one of the {1}, and a relative search needs two or more: the others "
     "match by pattern only. Search a longer word, or with --order=pattern",
     "探す語に{1}が1文字しかありません。相対サーチにはそれが2文字以上必要です（ほかの文字は"
     "パターンでしか照合しません）。もっと長い語で探すか、--order=pattern で探してください"},
    {Msg::SEARCH_MIXED_SCRIPTS,
     "the word mixes hiragana and katakana; in the gojuon order a word is all hiragana or all "
     "katakana",
     "探す語にひらがなとカタカナが混ざっています。五十音順では、語はすべてひらがなか、"
     "すべてカタカナで書きます"},
    {Msg::SEARCH_ROW_MIXED_SCRIPTS,
     "--implied=alphabet with --order=unicode needs the word's kana all in hiragana (U+3041 to "
     "U+3096) or all in katakana (U+30A1 to U+30F6)",
     "--order=unicode で --implied=alphabet を使うには、語のかながすべてひらがな"
     "（U+3041〜U+3096）か、すべてカタカナ（U+30A1〜U+30F6）でなければなりません"},
    {Msg::ORDER_LETTERS_GOJUON,
     "letters of the gojuon order (the 46 letters \xE3\x81\x82 to \xE3\x82\x93, or their "
     "katakana)",
     "五十音順の並びの文字（あ〜ん の46文字、またはそのカタカナ）"},
    {Msg::ORDER_LETTERS_UNICODE,
     "kana of the unicode order (\xE3\x81\x81 to \xE3\x82\x96 or \xE3\x82\xA1 to "
     "\xE3\x83\xB6, but \xE3\x82\x94 and \xE3\x83\xB4)",
     "Unicode順の並びのかな（ぁ〜ゖ または ァ〜ヶ。ゔ と ヴ を除く）"},
    {Msg::ORDER_LETTERS_ALPHABET, "letters of your alphabet", "独自の並びの文字"},
    {Msg::LETTER_QUOTED, "\"{1}\" ({2})", "「{1}」（{2}）"},
    {Msg::PROPOSING, "proposing a table... {1}%", "テーブルを提案しています... {1}%"},
    {Msg::MODEL_BROKEN,
     "the built-in language model cannot be read: {1}; this build is broken, build zireltbl "
     "again",
     "組み込みの言語モデルを読めません: {1}。このビルドは壊れています。zireltbl を"
     "ビルドし直してください"},
    {Msg::TABLE_UTF16_WITH_BOM,
     "the text is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8",
     "テキストが UTF-16 です（UTF-16 の BOM で始まっています）。UTF-8 で保存してください"},
    {Msg::TABLE_UTF16,
     "the text is UTF-16 (it has a zero byte at every other offset); save it as UTF-8",
     "テキストが UTF-16 です（1バイトおきに0のバイトがあります）。UTF-8 で保存してください"},
    {Msg::TABLE_FILE_GIVEN,
     "this is a table file (the 512 bytes n64zirelcnv reads), not a text table: to see it as "
     "text, run {1}; to make a table, name the text table first (zireltbl build TEXT_TABLE "
     "OUT.tbl)",
     "これはテキストテーブルではなく文字テーブル（n64zirelcnv が読む512バイト）です。"
     "テキストで見るには {1} を実行してください。文字テーブルを作るには、テキストテーブルを"
     "先に指定してください（zireltbl build TEXT_TABLE OUT.tbl）"},
    {Msg::TABLE_BINARY_FILE,
     "this is a binary file (it holds zero bytes), not a text table of XX=text lines: if it is "
     "a table file, run {1} to see it as text",
     "これは XX=文字 の行のテキストテーブルではなく、バイナリファイル（0のバイトがあります）"
     "です。文字テーブルなら、{1} を実行するとテキストで見られます"},
    {Msg::TABLE_UTF8_BOM_NOT_SHIFT_JIS,
     "the text starts with a UTF-8 byte-order mark, so it is UTF-8, not Shift_JIS as asked for",
     "テキストが UTF-8 の BOM で始まっています。指定された Shift_JIS ではなく UTF-8 です"},
    {Msg::TABLE_NOT_UTF8,
     "not valid UTF-8 (first on line {1}), so read as Shift_JIS (code page 932)",
     "正しい UTF-8 ではない（最初は{1}行目）ので、Shift_JIS（コードページ932）として"
     "読みました"},
    // The reports of stats, search, text, uses and propose for a person,
    // and why an image is refused.
    {Msg::HEADER_BYTE_SWAPPED,
     "the image is in byte-swapped order (.v64); convert it to big-endian (.z64) first, see "
     "n64zirelcnv(1)",
     "イメージのバイト順がバイトスワップ（.v64）です。先にビッグエンディアン（.z64）に変換して"
     "ください（n64zirelcnv のマニュアルを参照）"},
    {Msg::HEADER_LITTLE_ENDIAN,
     "the image is in little-endian order (.n64); convert it to big-endian (.z64) first, see "
     "n64zirelcnv(1)",
     "イメージのバイト順がリトルエンディアン（.n64）です。先にビッグエンディアン（.z64）に"
     "変換してください（n64zirelcnv のマニュアルを参照）"},
    {Msg::HEADER_TOO_SHORT, "the file is too short for an N64 image ({1} bytes)",
     "ファイルが短すぎて、N64 のROMイメージではありません（{1}バイト）"},
    {Msg::HEADER_NOT_BIG_ENDIAN, "not a big-endian N64 image (byte 0x08 is 0x{1}, not 0x80)",
     "ビッグエンディアンの N64 のROMイメージではありません（0x08 のバイトが 0x80 ではなく "
     "0x{1} です）"},
    {Msg::HEADER_NOT_ZIREL, "not an image of Zirel (bytes 0x20 to 0x23 are not \"ZIRE\")",
     "ZirelのROMデータではありません（0x20〜0x23 のバイトが「ZIRE」ではありません）"},
    {Msg::HEADER_NO_VERSION_BYTE, "the file ends before the version byte at 0x3F",
     "ファイルが版のバイト（0x3F）より前で終わっています"},
    {Msg::HEADER_LATER_RELEASE,
     "a later release of Zirel (version byte 0x{1} at 0x3F); only the first release, version "
     "byte 0, is supported",
     "Zirel の後の版です（0x3F の版のバイトが 0x{1}）。対応しているのは初版（版のバイトが0）"
     "だけです"},
    {Msg::CUT_BEFORE_REGION,
     "warning: {1} ends before the message region (0x{2} to 0x{3}), so it holds no text; is it "
     "the whole image?",
     "警告: {1} はメッセージ領域（0x{2}〜0x{3}）より前で終わっているため、テキストがありません。"
     "イメージ全体かどうか確かめてください"},
    {Msg::CUT_INSIDE_REGION,
     "warning: {1} ends at offset 0x{2}, inside the message region (0x{3} to 0x{4}); {5}",
     "警告: {1} はメッセージ領域（0x{3}〜0x{4}）の途中、オフセット 0x{2} で終わっています。{5}"},
    {Msg::CUT_COUNTS, "the counts are those of the items before it",
     "集計はそこまでの項目のものです"},
    {Msg::CUT_HITS, "the hits are those among the items before it",
     "ヒットはそこまでの項目の中のものです"},
    {Msg::CUT_TEXT, "the text is that of the items before it",
     "テキストはそこまでの項目のものです"},
    {Msg::CUT_USES, "the uses are those among the items before it",
     "用例はそこまでの項目の中のものです"},
    {Msg::CUT_PROPOSAL, "the proposal is made from the items before it",
     "提案はそこまでの項目から作っています"},
    {Msg::CELL_EMPTY, "(empty)", "（空）"},
    {Msg::STATS_HEAD_ONE, "{1}: {2} glyph items of {3} code in the message region",
     "{1}: メッセージ領域の文字は{2}個、コードは{3}種類です"},
    {Msg::STATS_HEAD, "{1}: {2} glyph items of {3} codes in the message region",
     "{1}: メッセージ領域の文字は{2}個、コードは{3}種類です"},
    {Msg::STATS_MOST_FREQUENT, "The {1} most frequent codes:", "出現数の多いコード{1}個:"},
    {Msg::STATS_COLUMN_COUNT, "COUNT", "出現数"},
    {Msg::STATS_COLUMN_SHARE, "SHARE", "割合"},
    {Msg::STATS_COLUMN_TEXT, "TEXT", "テキスト"},
    {Msg::STATS_GIVE_TABLE,
     "Give a table (zireltbl stats IMAGE TABLE) to see how much of the text it covers.",
     "テーブルを指定すると（zireltbl stats IMAGE TABLE）、テキストのどれだけをカバーするかが"
     "分かります。"},
    {Msg::STATS_NOTHING_TO_COVER, "Coverage of {1}: no glyph items to cover.",
     "{1} のカバー率: カバーする文字がありません。"},
    {Msg::STATS_COVERAGE,
     "Coverage of {1}: {2} of the glyph items ({3} of {4}) have text in their cell.",
     "{1} のカバー率: 文字の{2}（{4}個のうち{3}個）のセルにテキストがあります。"},
    {Msg::STATS_EVERY_CODE_COVERED, "Every code used has text in {1}.",
     "使われているコードは、すべて {1} にテキストがあります。"},
    {Msg::STATS_EMPTY_USED, "Codes used that {1} leaves empty, most frequent first ({2}):",
     "使われているのに {1} で空のセルのコード（出現数の多い順、{2}個）:"},
    {Msg::SEARCH_IN_GOJUON, "the gojuon order", "五十音順"},
    {Msg::SEARCH_IN_UNICODE, "the unicode order", "Unicode順"},
    {Msg::SEARCH_IN_ALPHABET, "your alphabet", "独自の並び"},
    {Msg::SEARCH_IN_PATTERN, "the pattern order", "パターン"},
    {Msg::SEARCH_HEAD, "{1} in {2}: {3}{4}{5} in {6}", "{6} の「{1}」（{2}）: {3}{4}{5}"},
    {Msg::SEARCH_NO_HITS, "no hits", "ヒットなし"},
    {Msg::SEARCH_HITS_ONE, "{1} hit", "{1}件ヒット"},
    {Msg::SEARCH_HITS, "{1} hits", "{1}件ヒット"},
    {Msg::SEARCH_AGREEING_ONE, " that agrees with {1} (of {2})",
     "（{1} と一致するもの。全{2}件中）"},
    {Msg::SEARCH_AGREEING, " that agree with {1} (of {2})", "（{1} と一致するもの。全{2}件中）"},
    {Msg::SEARCH_GROUPS_ONE, " in {1} group", "、{1}グループ"},
    {Msg::SEARCH_GROUPS, " in {1} groups", "、{1}グループ"},
    {Msg::SEARCH_ALL_DISAGREE,
     "Every hit implies a cell that {1} gives another text; leave out --agree to see them.",
     "どのヒットにも、{1} では別のテキストのセルが導かれます。それらを見るには --agree を"
     "外してください。"},
    {Msg::SEARCH_TRY_ANOTHER,
     "Try another word the messages hold, or another order (--order=unicode, --order=pattern, "
     "--alphabet=LETTERS).",
     "メッセージにある別の語か、別の並び（--order=unicode、--order=pattern、"
     "--alphabet=LETTERS）で試してください。"},
    {Msg::SEARCH_CELL_HOLDS, "({1}: {2})", "（{1}: {2}）"},
    {Msg::SEARCH_GROUP_HITS_ONE, "{1} hit: ", "{1}件: "},
    {Msg::SEARCH_GROUP_HITS, "{1} hits: ", "{1}件: "},
    {Msg::SEARCH_MORE_GROUPS, "... and {1} more groups (--tsv lists every hit)",
     "ほかに{1}グループあります（すべてのヒットは --tsv で出ます）"},
    {Msg::SEARCH_MARKED,
     "Cells marked ({1}: ...) hold another text in {1}; --agree leaves out the hits that have "
     "such cells.",
     "（{1}: …）の付いたセルは、{1} では別のテキストです。--agree を付けると、そのような"
     "セルのあるヒットを除きます。"},
    {Msg::SEARCH_MARKED_AGREE, "Cells marked ({1}: ...) hold another text in {1};",
     "（{1}: …）の付いたセルは、{1} では別のテキストです。"},
    {Msg::ROW_LETTER_SPAN, "{1} to {2} ({3} letters)", "{1}〜{2}（{3}文字）"},
    {Msg::ROW_BELOW, "{1} below 00", "{1} を00より前"},
    {Msg::ROW_ON, "{1} on {2}", "{1} を{2}"},
    {Msg::ROW_ABOVE, "{1} above FF", "{1} をFFより後"},
    {Msg::ROW_LEAVES_OUT,
     "note: the row of the hit at {1} puts {2}, where no glyph can stand; those letters are not "
     "implied",
     "注記: オフセット {1} のヒットの行は {2} に置きますが、そこには文字が入りません。"
     "それらの文字のセルは導きません"},
    {Msg::ROW_MORE_ONE, "note: {1} more row leaves letters out likewise",
     "注記: ほかに{1}行が、同じように文字を外します"},
    {Msg::ROW_MORE, "note: {1} more rows leave letters out likewise",
     "注記: ほかに{1}行が、同じように文字を外します"},
    {Msg::USES_COUNT_ONE, "{1} use of code {2} ({3}) in {4}",
     "{4} のコード {2}（{3}）の用例は{1}個です"},
    {Msg::USES_COUNT, "{1} uses of code {2} ({3}) in {4}",
     "{4} のコード {2}（{3}）の用例は{1}個です"},
    {Msg::USES_NO_TEXT, "no text in the table", "テーブルにテキストなし"},
    {Msg::PROPOSAL_STOPPED, "the proposal was stopped; nothing written",
     "提案を中止しました。何も書いていません"},
    {Msg::PROPOSAL_TOO_LITTLE_ONE,
     "{1} has {2} glyph item, too little text to propose cells from (a proposal needs some {3}); "
     "find the cells of words you know with zireltbl search {1} WORD",
     "{1} の文字は{2}個で、セルを提案するにはテキストが少なすぎます（提案には{3}個ほど必要です）。"
     "知っている語のセルは zireltbl search {1} WORD で探してください"},
    {Msg::PROPOSAL_TOO_LITTLE,
     "{1} has {2} glyph items, too little text to propose cells from (a proposal needs some {3}); "
     "find the cells of words you know with zireltbl search {1} WORD",
     "{1} の文字は{2}個で、セルを提案するにはテキストが少なすぎます（提案には{3}個ほど必要です）。"
     "知っている語のセルは zireltbl search {1} WORD で探してください"},
    // The problems of one line of a text table.
    {Msg::TABLE_NOT_AN_ENTRY,
     "not an entry: write XX=text (the code as two hex digits, then =, then the text)",
     "エントリーではありません。XX=文字 の形で書いてください（コードを16進2桁、次に =、次に文字）"},
    {Msg::TABLE_NOT_AN_ENTRY_COMMENT,
     "not an entry: write XX=text (the code as two hex digits, then =, then the text); a comment "
     "line begins with #",
     "エントリーではありません。XX=文字 の形で書いてください（コードを16進2桁、次に "
     "=、次に文字）。コメント行は # で始めます"},
    {Msg::TABLE_BLANK_BEFORE_CODE,
     "not an entry: write XX=text from the start of the line (this line begins with a blank, "
     "before the code)",
     "エントリーではありません。XX=文字 "
     "を行の先頭から書いてください（この行はコードの前が空白で始まっています）"},
    {Msg::TABLE_BLANK_BEFORE_SIGN,
     "not an entry: write XX=text with nothing between the code and {1} (this line has a blank "
     "before {1})",
     "エントリーではありません。XX=文字 の形で、コードと {1} "
     "の間に何も置かずに書いてください（この行は {1} の前に空白があります）"},
    {Msg::TABLE_BLANK_BEFORE_SIGN_MEANT,
     "not an entry: write XX=text with nothing between the code and =, here {1} (this line has a "
     "blank before =)",
     "エントリーではありません。XX=文字 の形で、コードと = "
     "の間に何も置かずに書いてください。この行なら {1} です（この行は = の前に空白があります）"},
    {Msg::TABLE_CONTROL_CODE_ENTRY,
     "this is a control-code entry ($XX=...) of the table-file format; this table holds one-byte "
     "character codes only, each as XX=text",
     "これはテーブルファイル形式の制御コードの行（$XX=..."
     "）です。このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます"},
    {Msg::TABLE_END_TOKEN_ENTRY,
     "this is an end-token entry (/XX=...) of the table-file format; this table holds one-byte "
     "character codes only, each as XX=text",
     "これはテーブルファイル形式の終わりの印の行（/"
     "XX=...）です。このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます"},
    {Msg::TABLE_SWITCH_ENTRY,
     "this is a table-switch entry (!XX=...) of the table-file format; this table holds one-byte "
     "character codes only, each as XX=text",
     "これはテーブルファイル形式のテーブルの切り替えの行（!XX=..."
     "）です。このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます"},
    {Msg::TABLE_LINE_BREAK_ENTRY,
     "this is a line-break entry (*XX=...) of the table-file format; this table holds one-byte "
     "character codes only, each as XX=text (a cell that writes a line break is XX=\\n)",
     "これはテーブルファイル形式の改行の行（*XX=..."
     "）です。このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 "
     "の形で持ちます（改行を書くセルは XX=\\n です）"},
    {Msg::TABLE_OTHER_LINE_BREAK,
     "this line makes code {1} the line break ({2}); in this game's messages the line break is CD, "
     "which needs no entry: write *CD or leave the line out",
     "この行はコード {1} を改行にしています（{2}）。このゲームのメッセージでは改行は CD "
     "で、エントリーは要りません。*CD と書くか、この行を除いてください"},
    {Msg::TABLE_KEY_BYTES,
     "the key {1} is a code of {2} bytes; this table holds one-byte codes only, two hex digits 00 "
     "to FF",
     "キー {1} "
     "は{2}バイトのコードです。このテーブルは1バイトのコード（16進2桁、00〜FF）だけを持ちます"},
    {Msg::TABLE_KEY_DIGIT,
     "the key {1} has 1 hex digit; write the code as two hex digits, 00 to FF",
     "キー {1} は16進1桁です。コードは16進2桁（00〜FF）で書いてください"},
    {Msg::TABLE_KEY_DIGITS,
     "the key {1} has {2} hex digits; write the code as two hex digits, 00 to FF",
     "キー {1} は16進{2}桁です。コードは16進2桁（00〜FF）で書いてください"},
    {Msg::TABLE_LISTED_TWICE,
     "code {1} is listed twice (first on line {2}); keep one of the two lines",
     "コード {1} が2回書かれています（最初は{2}行目）。2つの行のどちらかを残してください"},
    {Msg::TABLE_LISTED_TWICE_DIFFERENT,
     "code {1} is listed twice (first on line {2}) with different texts, {3} there and {4} here; "
     "keep one of the two lines",
     "コード {1} が違う文字で2回書かれています（最初は{2}行目で {3}、ここでは "
     "{4}）。2つの行のどちらかを残してください"},
    {Msg::TABLE_TEXT_TOO_LONG,
     "the text of code {1} takes {2} bytes in Shift_JIS, and a cell holds two at most: {3}",
     "コード {1} の文字は Shift_JIS で{2}バイトですが、セルには2バイトまでしか入りません。{3}"},
    {Msg::TABLE_TOO_LONG_PLAIN, "one full-width character, or one or two half-width ones",
     "全角1文字か、半角1〜2文字にしてください"},
    {Msg::TABLE_TOO_LONG_BEGINS_ONE,
     "it begins with {1}, a blank after =; leave the blank out, unless the cell is to hold it",
     "= の後が{1}で始まっています。セルにその空白を入れるのでなければ、除いてください"},
    {Msg::TABLE_TOO_LONG_BEGINS,
     "it begins with {1}, a blank after =; leave the blanks out, unless the cell is to hold them",
     "= の後が{1}で始まっています。セルにその空白を入れるのでなければ、除いてください"},
    {Msg::TABLE_TOO_LONG_ENDS_ONE,
     "it ends with {1}; leave the blank out, unless the cell is to hold it",
     "{1}で終わっています。セルにその空白を入れるのでなければ、除いてください"},
    {Msg::TABLE_TOO_LONG_ENDS,
     "it ends with {1}; leave the blanks out, unless the cell is to hold them",
     "{1}で終わっています。セルにその空白を入れるのでなければ、除いてください"},
    {Msg::TABLE_TOO_LONG_BOTH,
     "it begins with {1}, a blank after =, and ends with {2}; leave the blanks out, unless the "
     "cell is to hold them",
     "= "
     "の後が{1}で始まり、{2}で終わっています。セルにその空白を入れるのでなければ、除いてください"},
    {Msg::TABLE_BLANK_SPACE, "a blank (U+0020)", "半角スペース（U+0020）"},
    {Msg::TABLE_BLANK_TAB, "a tab (U+0009)", "タブ（U+0009）"},
    {Msg::TABLE_BLANK_FULL_WIDTH, "a full-width blank (U+3000)", "全角スペース（U+3000）"},
    {Msg::TABLE_DUMPER_TOKEN,
     "the text of code {1}, {2}, looks like a dumper's token for a control code, not a character: "
     "leave the line out (this table holds the characters of one-byte codes only, and control "
     "codes are read without it)",
     "コード {1} の {2} "
     "は、文字ではなく、ダンプツールが制御コードに書く印のようです。この行を除いてください（このテ"
     "ーブルは1バイトのコードの文字だけを持ち、制御コードはテーブルなしで読まれます）"},
    {Msg::TABLE_NO_FORM,
     "the character {1} ({2}) has no Shift_JIS form (code page 932); use another character, or "
     "write the cell's bytes escaped (XX:HH or XX:HHHH)",
     "文字 {1}（{2}）は "
     "Shift_JIS（コードページ932）にありません。別の文字を使うか、セルのバイトをエスケープ形式（XX:"
     "HH または XX:HHHH）で書いてください"},
    {Msg::TABLE_NO_FORM_YEN,
     "the character {1} ({2}) has no Shift_JIS form (code page 932): the byte 5C, which Japanese "
     "fonts show as \xC2\xA5, is written \\ (as in 5C=\\); a full-width yen sign is \xEF\xBF\xA5 "
     "(U+FFE5)",
     "文字 {1}（{2}）は Shift_JIS（コードページ932）にありません。日本語のフォントで ¥ "
     "と表示されるバイト 5C は \\ と書きます（5C=\\ のように）。全角の円記号は ￥（U+FFE5）です"},
    {Msg::TABLE_NO_FORM_OVERLINE,
     "the character {1} ({2}) has no Shift_JIS form (code page 932): the byte 7E, which Japanese "
     "fonts may show as \xE2\x80\xBE, is written ~ (as in 7E=~); a full-width overline is "
     "\xEF\xBF\xA3 (U+FFE3)",
     "文字 {1}（{2}）は Shift_JIS（コードページ932）にありません。日本語のフォントで ‾ "
     "と表示されることのあるバイト 7E は ~ と書きます（7E=~ のように）。全角のオーバーラインは "
     "￣（U+FFE3）です"},
    {Msg::TABLE_NO_FORM_INVISIBLE,
     "the character {1} has no Shift_JIS form (code page 932), and it cannot be seen: leave it out",
     "文字 {1} は Shift_JIS（コードページ932）になく、目に見えない文字です。除いてください"},
    {Msg::TABLE_NO_FORM_BYTE_ORDER_MARK,
     "the character {1} has no Shift_JIS form (code page 932), and it cannot be seen: a byte-order "
     "mark inside the text; leave it out",
     "文字 {1} は Shift_JIS（コードページ932）になく、目に見えない文字です。文字の中の BOM "
     "です。除いてください"},
    {Msg::TABLE_NO_FORM_COMBINING_MARK,
     "the character {1} has no Shift_JIS form (code page 932), and it cannot be seen: a combining "
     "sound mark; write the kana with its mark as one character (as \xE3\x81\x8C, not \xE3\x81\x8B "
     "and the mark)",
     "文字 {1} は "
     "Shift_"
     "JIS（コードページ932）になく、目に見えない文字です。結合用の濁点・半濁点です。濁点の付いたか"
     "なを1文字で書いてください（か と濁点ではなく が）"},
    {Msg::TABLE_SHIFT_JIS_HALF_MISSING,
     "byte {1} at the end of the text is the first half of a two-byte Shift_JIS character whose "
     "second half is missing",
     "文字の最後のバイト {1} は Shift_JIS の2バイト文字の前半で、後半がありません"},
    {Msg::TABLE_SHIFT_JIS_NO_CHARACTER,
     "byte {1} of the text is no Shift_JIS character (code page 932)",
     "文字のバイト {1} は Shift_JIS（コードページ932）の文字ではありません"},
    {Msg::TABLE_SHIFT_JIS_PAIR_NO_CHARACTER,
     "bytes {1} {2} of the text are no Shift_JIS character (code page 932)",
     "文字のバイト {1} {2} は Shift_JIS（コードページ932）の文字ではありません"},
    {Msg::TABLE_TEXT_NOT_UTF8,
     "the text is not valid UTF-8 (byte {1} at column {2}); save the file as UTF-8",
     "文字が正しい UTF-8 ではありません（{2}桁目のバイト {1}）。ファイルを UTF-8 "
     "で保存してください"},
    {Msg::TABLE_ZERO_BYTE,
     "a zero byte (NUL) in the text: it would end the cell's text; write the cell escaped instead "
     "(XX:HH or XX:HHHH)",
     "文字の中に0のバイト（NUL）があります。セルの文字がそこで終わってしまうので、セルをエスケープ"
     "形式（XX:HH または XX:HHHH）で書いてください"},
    {Msg::TABLE_CARRIAGE_RETURN,
     "a carriage return (CR) inside the line: lines end with LF or CR LF (a file with CR alone as "
     "line end must be converted first)",
     "行の中に CR があります。行末は LF か CR LF です（CR "
     "だけを行末にしたファイルは、先に変換してください）"},
    {Msg::TABLE_BAD_ESCAPED_CELL,
     "the escaped cell of code {1} is not XX:HH or XX:HHHH (its one or two bytes in hex, none of "
     "them 00)",
     "コード {1} のエスケープ形式が XX:HH や XX:HHHH "
     "になっていません（セルの1〜2バイトを16進で書き、00は使えません）"},
    {Msg::TABLE_NEVER_LOOKED_UP_7F,
     "code 7F is never looked up: in the messages it opens a control item, so this text is never "
     "written",
     "コード 7F "
     "は引かれません。メッセージでは制御コードの始まりなので、この文字が書かれることはありません"},
    {Msg::TABLE_NEVER_LOOKED_UP_CD,
     "code CD is never looked up: in the messages it ends a line, so this text is never written",
     "コード CD は引かれません。メッセージでは改行なので、この文字が書かれることはありません"},
    {Msg::TABLE_MORE_LINE, "1 more line has this problem ({1}); they are not listed. {2}",
     "ほかに1行、同じ問題（{1}）があります。一覧にはしていません。{2}"},
    {Msg::TABLE_MORE_LINES,
     "{1} more lines have this problem ({2}), from this line to line {3}; they are not listed. {4}",
     "ほかに{1}行、同じ問題（{2}）がこの行から{3}行目まであります。一覧にはしていません。{4}"},
    {Msg::TABLE_GROUP_NOT_AN_ENTRY, "a line that is no entry", "エントリーでない行"},
    {Msg::TABLE_GROUP_BLANK_OUTSIDE, "a blank before = or before the code", "= やコードの前の空白"},
    {Msg::TABLE_GROUP_FORMAT_ENTRY, "an entry of the table-file format this table cannot hold",
     "このテーブルが持てないテーブルファイル形式のエントリー"},
    {Msg::TABLE_GROUP_KEY_LENGTH, "a key that is not two hex digits", "16進2桁でないキー"},
    {Msg::TABLE_GROUP_LISTED_TWICE, "a code listed again", "もう一度書かれたコード"},
    {Msg::TABLE_GROUP_TEXT_TOO_LONG, "a text over two bytes", "2バイトを超える文字"},
    {Msg::TABLE_GROUP_DUMPER_TOKEN, "a dumper's token", "ダンプツールの印"},
    {Msg::TABLE_GROUP_NO_SHIFT_JIS_FORM, "a character without a Shift_JIS form",
     "Shift_JIS にない文字"},
    {Msg::TABLE_GROUP_NOT_SHIFT_JIS, "bytes that are no Shift_JIS character",
     "Shift_JIS の文字でないバイト"},
    {Msg::TABLE_GROUP_NOT_UTF8, "bytes that are not UTF-8", "UTF-8 でないバイト"},
    {Msg::TABLE_GROUP_BAD_ESCAPED_CELL, "an escaped cell that is not XX:HH or XX:HHHH",
     "XX:HH や XX:HHHH でないエスケープ形式"},
    {Msg::TABLE_GROUP_ZERO_BYTE, "a zero byte", "0のバイト"},
    {Msg::TABLE_GROUP_CARRIAGE_RETURN, "a carriage return inside a line", "行の中の CR"},
    {Msg::TABLE_GROUP_NEVER_LOOKED_UP, "a code that is never looked up", "引かれないコード"},
    {Msg::TABLE_FILE_NOT_AN_ENTRY,
     "Many of its lines are not XX=text entries: is this a text table for this game? Comment lines "
     "begin with #.",
     "多くの行が XX=文字 "
     "のエントリーではありません。このゲームのテキストテーブルでしょうか。コメント行は # "
     "で始めます。"},
    {Msg::TABLE_FILE_BLANK_OUTSIDE,
     "This file puts blanks around = or before the codes: write each line as XX=text.",
     "このファイルは = の前後やコードの前に空白を置いています。各行を XX=文字 "
     "の形で書いてください。"},
    {Msg::TABLE_FILE_FORMAT_ENTRY,
     "This is a script dumper's or inserter's table: this game's table holds only the characters "
     "of one-byte codes, so leave the other entries out.",
     "これはダンプツールか挿入ツールのテーブルです。このゲームのテーブルは1バイトのコードの文字だけ"
     "を持つので、ほかのエントリーは除いてください。"},
    {Msg::TABLE_FILE_KEY_LENGTH,
     "Its keys are not one-byte codes: this game's table holds one-byte codes 00 to FF.",
     "キーが1バイトのコードではありません。このゲームのテーブルは1バイトのコード 00〜FF "
     "を持ちます。"},
    {Msg::TABLE_FILE_LISTED_TWICE,
     "This file lists its codes more than once: two tables joined, or one pasted twice?",
     "このファイルはコードを2回以上書いています。2つのテーブルをつないだか、1つを2回貼り付けたので"
     "はありませんか。"},
    {Msg::TABLE_FILE_TEXT_TOO_LONG,
     "Its texts are longer than a cell: this looks like a table of words or syllables, as "
     "inserters use, not of the characters of one-byte codes.",
     "文字がセルより長くなっています。1バイトのコードの文字ではなく、挿入ツールが使う語や音節のテー"
     "ブルのようです。"},
    {Msg::TABLE_FILE_DUMPER_TOKEN,
     "This is a dumper's table with tokens for control codes: leave those lines out.",
     "これは制御コードの印を持つダンプツールのテーブルです。その行は除いてください。"},
    {Msg::TABLE_FILE_NO_SHIFT_JIS_FORM,
     "Its characters are not ones code page 932 has: this looks like a table for another language.",
     "文字がコードページ932にないものです。別の言語のテーブルのようです。"},
    {Msg::TABLE_FILE_NOT_SHIFT_JIS, "This file is neither UTF-8 nor Shift_JIS: save it as UTF-8.",
     "このファイルは UTF-8 でも Shift_JIS でもありません。UTF-8 で保存してください。"},
    {Msg::TABLE_FILE_NOT_UTF8, "This file is not UTF-8: save it as UTF-8.",
     "このファイルは UTF-8 ではありません。UTF-8 で保存してください。"},
    {Msg::TABLE_FILE_BAD_ESCAPED_CELL,
     "Its XX:... lines are not the escaped cells of this table (XX:HH or XX:HHHH).",
     "XX:... の行が、このテーブルのエスケープ形式（XX:HH または XX:HHHH）ではありません。"},
    {Msg::TABLE_FILE_ZERO_BYTE, "This file holds zero bytes: it is not a text file.",
     "このファイルには0のバイトがあります。テキストファイルではありません。"},
    {Msg::TABLE_FILE_CARRIAGE_RETURN,
     "This file ends its lines with CR alone: convert it to LF or CR LF line ends.",
     "このファイルは行末が CR だけです。行末を LF か CR LF に変換してください。"},
    {Msg::TABLE_FILE_NEVER_LOOKED_UP, "This file lists the codes 7F and CD many times.",
     "このファイルはコード 7F と CD を何度も書いています。"},
    {Msg::TABLE_FILE_TWO_BYTE_CODES,
     "This is a table of two-byte codes: this game's table holds one-byte codes 00 to FF.",
     "これは2バイトのコードのテーブルです。このゲームのテーブルは1バイトのコード 00〜FF "
     "を持ちます。"},
    {Msg::TABLE_SKIPPED_END_TOKEN,
     "an end-token entry (/XX=...) of the table-file format, on line {1}, skipped: this game's "
     "messages end without one",
     "テーブルファイル形式の終わりの印の行（/"
     "XX=...）、{1}を飛ばしました。このゲームのメッセージは終わりの印なしで終わります"},
    {Msg::TABLE_SKIPPED_END_TOKENS,
     "end-token entries (/XX=...) of the table-file format, on lines {1}, skipped: this game's "
     "messages end without one",
     "テーブルファイル形式の終わりの印の行（/"
     "XX=...）、{1}を飛ばしました。このゲームのメッセージは終わりの印なしで終わります"},
    {Msg::TABLE_SKIPPED_TABLE_NAME,
     "a table-name line (@...), line {1}, skipped: this game has one table",
     "テーブル名の行（@...）、{1}を飛ばしました。このゲームのテーブルは1つです"},
    {Msg::TABLE_SKIPPED_TABLE_NAMES,
     "table-name lines (@...), lines {1}, skipped: this game has one table",
     "テーブル名の行（@...）、{1}を飛ばしました。このゲームのテーブルは1つです"},
    {Msg::TABLE_SKIPPED_TABLE_SWITCH,
     "a table-switch entry (!XX=...), on line {1}, skipped: this game has one table of one-byte "
     "codes",
     "テーブルの切り替えの行（!XX=...）、{1}"
     "を飛ばしました。このゲームのテーブルは1バイトのコードのテーブル1つです"},
    {Msg::TABLE_SKIPPED_TABLE_SWITCHES,
     "table-switch entries (!XX=...), on lines {1}, skipped: this game has one table of one-byte "
     "codes",
     "テーブルの切り替えの行（!XX=...）、{1}"
     "を飛ばしました。このゲームのテーブルは1バイトのコードのテーブル1つです"},
    {Msg::TABLE_LISTED_AGAIN_SAME_ONE, "a code listed again with the same text, kept once: {1}",
     "同じ文字でもう一度書かれたコードを、1つとして読みました: {1}"},
    {Msg::TABLE_LISTED_AGAIN_SAME, "codes listed again with the same text, each kept once: {1}",
     "同じ文字でもう一度書かれたコードを、それぞれ1つとして読みました: {1}"},
    {Msg::TABLE_LINES, "{1}", "{1}行目"},
    {Msg::TABLE_LINES_MORE, "{1} and {2} more", "{1}行目ほか{2}行"},
    {Msg::TABLE_CODE_LINES, "{1} (lines {2})", "{1}（{2}）"},
    {Msg::TABLE_CODES_MORE, "{1} and {2} more codes", "{1}ほか{2}コード"},
};

// Finds the row for key, takes its Japanese text for JAPANESE and its English text for any other
// language, and copies it character by character, putting the Nth value in place of each
// placeholder {N}. For example, CANNOT_READ with the values "a.tbl" and "R" gives "cannot read
// a.tbl: R" in English and the Japanese row's sentence with the same two values in their places.
std::string say(UiLanguage language, Msg key, std::initializer_list<std::string> values) {
  // The key's number is used as the row's index and nothing compares it with the key the row
  // itself holds, so a row out of Msg order gives another message's text without any error.
  const MessageText& row = MESSAGES[static_cast<size_t>(key)];
  // Any language other than JAPANESE falls back to the English text.
  const std::string text = language == UiLanguage::JAPANESE ? row.ja : row.en;
  // Built up from empty; text that holds no placeholder comes out unchanged.
  std::string said;
  for (size_t i = 0; i < text.size(); ++i) {
    // A placeholder is exactly three characters: an opening brace, one character and a closing
    // brace. Two characters must still follow the brace, so a brace within the last two characters
    // is copied as it is. "{10}" is no placeholder, because its third character is the digit 0,
    // not a brace.
    const char digit =
        i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}' ? text[i + 1] : 0;
    // Only the digits 1 to 9 count; {0} or {x} gives n of 0 and is copied as text, so at most nine
    // values can ever be placed.
    const size_t n = digit >= '1' && digit <= '9' ? static_cast<size_t>(digit - '0') : 0;
    // A placeholder with no value to fill it stays in the output as written: "{3}" when two values
    // are given, or every placeholder when say is called with none.
    if (n != 0 && n <= values.size()) {
      // The value goes in as it is and is never scanned again, so a file name that itself holds
      // "{1}" is shown literally rather than expanded into another value.
      said += values.begin()[n - 1];
      // Together with the loop's own ++i this steps past the digit and the closing brace, to the
      // character after the placeholder.
      i += 2;
    } else {
      // Any other character, including a brace that opens no placeholder, is copied unchanged.
      said += text[i];
    }
  }
  // The text with every fillable placeholder replaced.
  return said;
}

// Joins words with LIST_SEPARATOR in every gap but the last, where the row `last` goes instead:
// build, dump and stats with LIST_LAST_OR give "build, dump or stats" in English. The Japanese
// rows of LIST_LAST_OR and LIST_LAST_AND are the separator itself, so in Japanese every gap looks
// alike. No words give "", one word gives just itself.
std::string say_list(UiLanguage language, const std::vector<std::string>& words, Msg last) {
  std::string list;
  for (size_t i = 0; i < words.size(); ++i) {
    // For two words the gap at i = 1 is already the last, so a pair gets only `last`: "a or b",
    // with no separator at all.
    if (i != 0) list += say(language, i + 1 == words.size() ? last : Msg::LIST_SEPARATOR);
    list += words[i];
  }
  // The separators come from say, so they follow the language passed in.
  return list;
}

// Words the reason a search was refused, one row per SearchRefusalKind. The refusal's letter,
// order and count fields are read only by the kinds that need them; the other kinds are fixed
// sentences.
std::string say_search_refusal(UiLanguage language, const SearchRefusal& refusal) {
  switch (refusal.kind) {
    case SearchRefusalKind::NONE:
      // NONE is no refusal at all and leaves the switch, to the empty string at the end.
      break;
    case SearchRefusalKind::WORD_NOT_UTF8:
      return say(language, Msg::SEARCH_WORD_NOT_UTF8);
    case SearchRefusalKind::WORD_EMPTY:
      return say(language, Msg::SEARCH_WORD_EMPTY);
    case SearchRefusalKind::WORD_ONE_LETTER:
      return say(language, Msg::SEARCH_WORD_ONE_LETTER);
    case SearchRefusalKind::WORD_HOLDS_HOLE:
      return say(language, Msg::SEARCH_WORD_HOLDS_HOLE);
    case SearchRefusalKind::IMPLIED_WITHOUT_ORDER:
      return say(language, Msg::SEARCH_IMPLIED_WITHOUT_ORDER);
    case SearchRefusalKind::ALPHABET_NOT_UTF8:
      return say(language, Msg::SEARCH_ALPHABET_NOT_UTF8);
    case SearchRefusalKind::ALPHABET_LETTER_TWICE: {
      // A letter as a message shows it: "あ" (U+3042); a control character
      // by its number alone.
      const uint32_t cp = refusal.letter;
      // Room for "U+", up to eight hex digits of a 32-bit value and the terminating zero.
      char number[16];
      // At least four digits, zero-padded and upper case: 0x3042 gives "U+3042", 0x9 gives
      // "U+0009", and a code point above FFFF gets five or six digits.
      std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
      // Either the bare number or the quoted letter with its number; it becomes the single value
      // of the outer message.
      std::string letter;
      // The C0 controls below 0x20, DEL at 0x7F and the C1 controls from 0x80 to 0x9F are shown by
      // number only, never written out as characters.
      if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
        // For example a tab given twice is worded as "U+0009" alone.
        letter = number;
      } else {
        std::string shown;
        // The letter itself, encoded as UTF-8 into the empty string.
        append_utf8(shown, cp);
        // The letter goes in as {1} and its number as {2}: in English 0x41 comes out as "A" in
        // double quotes followed by (U+0041); the Japanese row puts the same two values in its own
        // brackets.
        letter = say(language, Msg::LETTER_QUOTED, {shown, number});
      }
      // The outer message says the alphabet holds this letter twice.
      return say(language, Msg::SEARCH_ALPHABET_LETTER_TWICE, {letter});
    }
    case SearchRefusalKind::ALPHABET_TOO_SHORT:
      return say(language, Msg::SEARCH_ALPHABET_TOO_SHORT);
    case SearchRefusalKind::TOO_FEW_ORDERED: {
      // GOJUON and UNICODE each name their own set of letters; any other order, the user's own
      // alphabet among them, is worded as the letters of your alphabet.
      const Msg letters = refusal.order == SearchOrder::GOJUON    ? Msg::ORDER_LETTERS_GOJUON
                          : refusal.order == SearchOrder::UNICODE ? Msg::ORDER_LETTERS_UNICODE
                                                                  : Msg::ORDER_LETTERS_ALPHABET;
      // A count of 0 says the word has none of those letters, and any other count takes the
      // only-one wording. The set of letters is said first, in the same language, and passed as
      // the only value of the outer message.
      return say(language, refusal.count == 0 ? Msg::SEARCH_NONE_ORDERED : Msg::SEARCH_ONE_ORDERED,
                 {say(language, letters)});
    }
    case SearchRefusalKind::MIXED_SCRIPTS:
      return say(language, Msg::SEARCH_MIXED_SCRIPTS);
    case SearchRefusalKind::ROW_MIXED_SCRIPTS:
      return say(language, Msg::SEARCH_ROW_MIXED_SCRIPTS);
  }
  // Reached for NONE and for any kind the switch does not name: no text.
  return "";
}

namespace {

// The words of each TableLineGroup: what one such problem is, and what a
// file with many of them is.
const Msg GROUP_WORDS[TABLE_LINE_GROUPS][2] = {
    {Msg::TABLE_GROUP_NOT_AN_ENTRY, Msg::TABLE_FILE_NOT_AN_ENTRY},
    {Msg::TABLE_GROUP_BLANK_OUTSIDE, Msg::TABLE_FILE_BLANK_OUTSIDE},
    {Msg::TABLE_GROUP_FORMAT_ENTRY, Msg::TABLE_FILE_FORMAT_ENTRY},
    {Msg::TABLE_GROUP_KEY_LENGTH, Msg::TABLE_FILE_KEY_LENGTH},
    {Msg::TABLE_GROUP_LISTED_TWICE, Msg::TABLE_FILE_LISTED_TWICE},
    {Msg::TABLE_GROUP_TEXT_TOO_LONG, Msg::TABLE_FILE_TEXT_TOO_LONG},
    {Msg::TABLE_GROUP_DUMPER_TOKEN, Msg::TABLE_FILE_DUMPER_TOKEN},
    {Msg::TABLE_GROUP_NO_SHIFT_JIS_FORM, Msg::TABLE_FILE_NO_SHIFT_JIS_FORM},
    {Msg::TABLE_GROUP_NOT_SHIFT_JIS, Msg::TABLE_FILE_NOT_SHIFT_JIS},
    {Msg::TABLE_GROUP_NOT_UTF8, Msg::TABLE_FILE_NOT_UTF8},
    {Msg::TABLE_GROUP_BAD_ESCAPED_CELL, Msg::TABLE_FILE_BAD_ESCAPED_CELL},
    {Msg::TABLE_GROUP_ZERO_BYTE, Msg::TABLE_FILE_ZERO_BYTE},
    {Msg::TABLE_GROUP_CARRIAGE_RETURN, Msg::TABLE_FILE_CARRIAGE_RETURN},
    {Msg::TABLE_GROUP_NEVER_LOOKED_UP, Msg::TABLE_FILE_NEVER_LOOKED_UP},
};

// The kinds of one line worded from the same values: the code as XX, the
// first value.
struct LineWords {
  // The problem kind this row answers.
  TableTextKind kind;
  // The message for that kind, given the code and the value as {1} and {2}.
  Msg words;
};
// Kinds worded from just the problem's code, as hex ({1}), and its value in decimal ({2}); a
// message may use either, both or neither. For the Shift_JIS byte kinds the code field carries the
// offending byte, so {1} is that byte; for LISTED_TWICE the value is the line where the code first
// stood. Each kind appears in this table once and in no other table or switch case, since
// say_line_problem takes the first match.
const LineWords LINE_WORDS[] = {
    {TableTextKind::NOT_AN_ENTRY, Msg::TABLE_NOT_AN_ENTRY},
    {TableTextKind::NOT_AN_ENTRY_COMMENT, Msg::TABLE_NOT_AN_ENTRY_COMMENT},
    {TableTextKind::BLANK_BEFORE_CODE, Msg::TABLE_BLANK_BEFORE_CODE},
    {TableTextKind::CONTROL_CODE_ENTRY, Msg::TABLE_CONTROL_CODE_ENTRY},
    {TableTextKind::END_TOKEN_ENTRY, Msg::TABLE_END_TOKEN_ENTRY},
    {TableTextKind::TABLE_SWITCH_ENTRY, Msg::TABLE_SWITCH_ENTRY},
    {TableTextKind::LINE_BREAK_ENTRY, Msg::TABLE_LINE_BREAK_ENTRY},
    {TableTextKind::LISTED_TWICE, Msg::TABLE_LISTED_TWICE},
    {TableTextKind::SHIFT_JIS_HALF_MISSING, Msg::TABLE_SHIFT_JIS_HALF_MISSING},
    {TableTextKind::SHIFT_JIS_NO_CHARACTER, Msg::TABLE_SHIFT_JIS_NO_CHARACTER},
    {TableTextKind::ZERO_BYTE, Msg::TABLE_ZERO_BYTE},
    {TableTextKind::CARRIAGE_RETURN, Msg::TABLE_CARRIAGE_RETURN},
    {TableTextKind::BAD_ESCAPED_CELL, Msg::TABLE_BAD_ESCAPED_CELL},
    {TableTextKind::NEVER_LOOKED_UP_7F, Msg::TABLE_NEVER_LOOKED_UP_7F},
    {TableTextKind::NEVER_LOOKED_UP_CD, Msg::TABLE_NEVER_LOOKED_UP_CD},
};

// A character without a Shift_JIS form, worded from its code point.
const LineWords NO_FORM_WORDS[] = {
    {TableTextKind::NO_FORM, Msg::TABLE_NO_FORM},
    {TableTextKind::NO_FORM_YEN, Msg::TABLE_NO_FORM_YEN},
    {TableTextKind::NO_FORM_OVERLINE, Msg::TABLE_NO_FORM_OVERLINE},
    {TableTextKind::NO_FORM_INVISIBLE, Msg::TABLE_NO_FORM_INVISIBLE},
    {TableTextKind::NO_FORM_BYTE_ORDER_MARK, Msg::TABLE_NO_FORM_BYTE_ORDER_MARK},
    {TableTextKind::NO_FORM_COMBINING_MARK, Msg::TABLE_NO_FORM_COMBINING_MARK},
};

// A note on skipped lines: its words for one line and for more.
struct SkippedWords {
  // The kind of note this row answers.
  TableTextKind kind;
  // The row chosen when the problem's value is exactly 1: one line skipped, or one code kept once.
  Msg one;
  // The row for any other count.
  Msg more;
};
// Notes on lines that were skipped or merged rather than refused. The value counts the lines, or
// for LISTED_AGAIN_SAME the codes, and the names of those lines or codes come from the problem's
// lines vector.
const SkippedWords SKIPPED_WORDS[] = {
    {TableTextKind::SKIPPED_END_TOKENS, Msg::TABLE_SKIPPED_END_TOKEN,
     Msg::TABLE_SKIPPED_END_TOKENS},
    {TableTextKind::SKIPPED_TABLE_NAMES, Msg::TABLE_SKIPPED_TABLE_NAME,
     Msg::TABLE_SKIPPED_TABLE_NAMES},
    {TableTextKind::SKIPPED_TABLE_SWITCHES, Msg::TABLE_SKIPPED_TABLE_SWITCH,
     Msg::TABLE_SKIPPED_TABLE_SWITCHES},
    {TableTextKind::LISTED_AGAIN_SAME, Msg::TABLE_LISTED_AGAIN_SAME_ONE,
     Msg::TABLE_LISTED_AGAIN_SAME},
};

// A code point in the U+ notation the messages use: 0x41 gives "U+0041" and 0x1F600 gives
// "U+1F600".
std::string u_plus(size_t cp) {
  char s[16];
  // Sixteen bytes hold "U+", the hex digits of any 32-bit value and the terminating zero.
  std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(cp));
  return s;
}

// Numbers as a list: "1, 2 and 3", or with `last` LIST_SEPARATOR "1, 2, 3".
std::string listed_numbers(UiLanguage language, const size_t* numbers, size_t n,
                           Msg last = Msg::LIST_LAST_AND) {
  // Each number is written in decimal, then the strings are joined by say_list: 3, 7 and 9 give
  // "3, 7 and 9" in English, or "3, 7, 9" when `last` is LIST_SEPARATOR.
  std::vector<std::string> words;
  for (size_t i = 0; i < n; ++i) words.push_back(std::to_string(numbers[i]));
  // With n of 0 the list is empty and so is the result.
  return say_list(language, words, last);
}

// The lines a note names, `all` of them: the first ones listed, then how
// many more.
std::string named_lines(UiLanguage language, const std::vector<size_t>& lines, size_t all) {
  if (all > lines.size()) {
    const std::string list =
        listed_numbers(language, lines.data(), lines.size(), Msg::LIST_SEPARATOR);
    // all minus the listed count is how many lines go unnamed; the Japanese row adds its own words
    // for line.
    return say(language, Msg::TABLE_LINES_MORE, {list, std::to_string(all - lines.size())});
  }
  return say(language, Msg::TABLE_LINES, {listed_numbers(language, lines.data(), lines.size())});
}

// The codes listed again: "41 (lines 1 and 4), 42 (lines 2, 5 and 9)".
std::string codes_listed_again(UiLanguage language, const TableTextProblem& problem) {
  std::string list;
  // How many records have been worded so far; at the end it is compared with problem.value, the
  // number of codes in all.
  size_t named = 0;
  // The loop goes on while a code and a count are both left; named grows after each record worded,
  // and not after the break below.
  for (size_t i = 0; i + 1 < problem.lines.size(); ++named) {
    // The number of line numbers that follow this record's code and count.
    const size_t count = problem.lines[i + 1];
    // A record whose lines would run past the end of the vector ends the list at the records
    // before it, instead of reading beyond the vector.
    if (i + 2 + count > problem.lines.size()) break;
    // Records after the first are set off by the separator; the last record gets no "and".
    if (named != 0) list += say(language, Msg::LIST_SEPARATOR);
    // The record's lines start two places after its code.
    const std::string lines = listed_numbers(language, problem.lines.data() + i + 2, count);
    // The code is worded by hex_byte, as codes are everywhere in these messages; its lines pass
    // through TABLE_LINES, which is just the list in English and adds the word for line in
    // Japanese.
    list += say(language, Msg::TABLE_CODE_LINES,
                {hex_byte(static_cast<unsigned>(problem.lines[i])),
                 say(language, Msg::TABLE_LINES, {lines})});
    // On to the next record: past the code, the count and count lines.
    i += 2 + count;
  }
  // Codes the records do not cover are given as a count: with value 5 and two records worded, the
  // list is followed by "and 3 more codes".
  if (problem.value > named) {
    return say(language, Msg::TABLE_CODES_MORE, {list, std::to_string(problem.value - named)});
  }
  // Every code was named, so the list stands alone.
  return list;
}

// The words for one kind of blank; TableBlank::NONE and a plain space both give the words for a
// space.
Msg blank_words(TableBlank blank) {
  return blank == TableBlank::TAB          ? Msg::TABLE_BLANK_TAB
         : blank == TableBlank::FULL_WIDTH ? Msg::TABLE_BLANK_FULL_WIDTH
                                           : Msg::TABLE_BLANK_SPACE;
}

// What to write instead of a too long text: one character, or the text
// without the blanks at its start, its end or both that made it so.
std::string too_long_advice(UiLanguage language, const TableTextProblem& p) {
  // Only TEXT_TOO_LONG_BLANKS tells which blanks made the text too long; a TEXT_TOO_LONG problem
  // gets the plain advice, the row with no values.
  if (p.kind != TableTextKind::TEXT_TOO_LONG_BLANKS)
    return say(language, Msg::TABLE_TOO_LONG_PLAIN);
  // Both sides are worded before it is known which is set; a NONE side yields the words for a
  // space, which then go unused.
  const std::string first = say(language, blank_words(p.blank_first));
  const std::string last = say(language, blank_words(p.blank_last));
  // Blanks at both ends get one row that names both kinds; that row has no singular form.
  if (p.blank_first != TableBlank::NONE && p.blank_last != TableBlank::NONE) {
    return say(language, Msg::TABLE_TOO_LONG_BOTH, {first, last});
  }
  // value2 of 1 picks the wording for a single blank, any other number the plural one.
  const bool one = p.value2 == 1;
  // Blanks at the start only: the row names the kind at the start.
  if (p.blank_first != TableBlank::NONE) {
    return say(language, one ? Msg::TABLE_TOO_LONG_BEGINS_ONE : Msg::TABLE_TOO_LONG_BEGINS,
               {first});
  }
  // Blanks at the end only: the row names the kind at the end.
  return say(language, one ? Msg::TABLE_TOO_LONG_ENDS_ONE : Msg::TABLE_TOO_LONG_ENDS, {last});
}

// The count of a group's problems not listed.
std::string more_lines(UiLanguage language, const TableTextProblem& p) {
  // The group indexes GROUP_WORDS, whose rows must follow the order of TableLineGroup; a group
  // number out of range is worded as NOT_AN_ENTRY rather than read from past the end of that
  // table.
  const size_t group = static_cast<size_t>(p.group) < TABLE_LINE_GROUPS
                           ? static_cast<size_t>(p.group)
                           : static_cast<size_t>(TableLineGroup::NOT_AN_ENTRY);
  // The short words for one problem of the group, shown in parentheses.
  const std::string what = say(language, GROUP_WORDS[group][0]);
  // The closing sentence about the file as a whole: the group's own, except that
  // MORE_LINES_TWO_BYTE_CODES gets the sentence about a table of two-byte codes.
  const std::string file = say(language, p.kind == TableTextKind::MORE_LINES_TWO_BYTE_CODES
                                             ? Msg::TABLE_FILE_TWO_BYTE_CODES
                                             : GROUP_WORDS[group][1]);
  // A single further line has no last line to name, so only the group's words and the file
  // sentence are given.
  if (p.value == 1) return say(language, Msg::TABLE_MORE_LINE, {what, file});
  return say(language, Msg::TABLE_MORE_LINES,
             {std::to_string(p.value), what, std::to_string(p.value2), file});
}

// A problem of one line, or "" for a kind that is none.
std::string say_line_problem(UiLanguage language, const TableTextProblem& p) {
  // The code as hex_byte writes it, shared by the table lookups and most cases below. A kind is
  // looked for in LINE_WORDS, NO_FORM_WORDS and SKIPPED_WORDS in turn, then in the switch.
  const std::string code = hex_byte(p.code);
  for (const LineWords& w : LINE_WORDS) {
    // Every row of this table takes the same two values, code then value in decimal.
    if (w.kind == p.kind) return say(language, w.words, {code, std::to_string(p.value)});
  }
  // For these kinds value holds the code point of the character that has no Shift_JIS form.
  for (const LineWords& w : NO_FORM_WORDS) {
    if (w.kind != p.kind) continue;
    std::string shown;
    // The character itself, encoded as UTF-8.
    append_utf8(shown, static_cast<uint32_t>(p.value));
    // The U+ number goes in as {1} and the character as {2}; the rows of the invisible kinds use
    // {1} alone, so for them only the number is shown.
    return say(language, w.words, {u_plus(p.value), shown});
  }
  for (const SkippedWords& w : SKIPPED_WORDS) {
    // Notes that name lines; value 1 picks the singular row.
    if (w.kind != p.kind) continue;
    const bool one = p.value == 1;
    // A repeated code is named together with its lines, so its list is built by
    // codes_listed_again; the other skipped notes name line numbers only.
    if (p.kind == TableTextKind::LISTED_AGAIN_SAME) {
      return say(language, one ? w.one : w.more, {codes_listed_again(language, p)});
    }
    // value is the number of lines in all; named_lines lists those p.lines holds and gives the
    // rest as a count.
    return say(language, one ? w.one : w.more, {named_lines(language, p.lines, p.value)});
  }
  // Kinds whose values do not fit the tables' layout, mostly those that carry words of the line in
  // p.text.
  switch (p.kind) {
    case TableTextKind::BLANK_BEFORE_SIGN:
      // The row names the sign twice, and p.text fills both places.
      return say(language, Msg::TABLE_BLANK_BEFORE_SIGN, {p.text});
    case TableTextKind::BLANK_BEFORE_SIGN_MEANT:
      return say(language, Msg::TABLE_BLANK_BEFORE_SIGN_MEANT, {p.text});
    case TableTextKind::OTHER_LINE_BREAK:
      // The code and p.text fill the row's two places, p.text in the parentheses.
      return say(language, Msg::TABLE_OTHER_LINE_BREAK, {code, p.text});
    case TableTextKind::KEY_BYTES:
      // p.text is the key as written and value its length in bytes.
      return say(language, Msg::TABLE_KEY_BYTES, {p.text, std::to_string(p.value)});
    case TableTextKind::KEY_DIGITS:
      // A key of one hex digit takes the singular row; any other count of digits the plural.
      return say(language, p.value == 1 ? Msg::TABLE_KEY_DIGIT : Msg::TABLE_KEY_DIGITS,
                 {p.text, std::to_string(p.value)});
    case TableTextKind::LISTED_TWICE_DIFFERENT:
      // value is the line where the code first stood, p.text the text there and p.text2 the text
      // on this line.
      return say(language, Msg::TABLE_LISTED_TWICE_DIFFERENT,
                 {code, std::to_string(p.value), p.text, p.text2});
    case TableTextKind::TEXT_TOO_LONG:
    case TableTextKind::TEXT_TOO_LONG_BLANKS:
      // value is the length of the text in Shift_JIS bytes; the advice after it comes from
      // too_long_advice.
      return say(language, Msg::TABLE_TEXT_TOO_LONG,
                 {code, std::to_string(p.value), too_long_advice(language, p)});
    case TableTextKind::DUMPER_TOKEN:
      // p.text is the text of the cell that looks like a token.
      return say(language, Msg::TABLE_DUMPER_TOKEN, {code, p.text});
    case TableTextKind::SHIFT_JIS_PAIR_NO_CHARACTER:
      // value holds the pair of bytes, the first in the bits above the lowest eight: it is value
      // shifted down by eight, and the second is taken from value itself.
      return say(language, Msg::TABLE_SHIFT_JIS_PAIR_NO_CHARACTER,
                 {hex_byte(static_cast<unsigned>(p.value >> 8)),
                  hex_byte(static_cast<unsigned>(p.value))});
    case TableTextKind::TEXT_NOT_UTF8:
      // Here the code field is the byte that is not UTF-8 and value its column, matching the row's
      // places for byte and column.
      return say(language, Msg::TABLE_TEXT_NOT_UTF8, {code, std::to_string(p.value)});
    case TableTextKind::MORE_LINES:
    case TableTextKind::MORE_LINES_TWO_BYTE_CODES:
      // Both counts of unlisted lines go to more_lines, which tells the two kinds apart.
      return more_lines(language, p);
    default:
      // Any kind named nowhere above, the kinds about the whole file among them, gives no text
      // here.
      return "";
  }
}

}  // namespace

// Words any TableTextProblem: the six kinds about the file as a whole are handled here, and every
// other kind by say_line_problem, which gives "" for a kind it does not know.
std::string say_table_problem(UiLanguage language, const TableTextProblem& problem) {
  switch (problem.kind) {
    case TableTextKind::UTF16_WITH_BOM:
      // A fixed sentence with no values.
      return say(language, Msg::TABLE_UTF16_WITH_BOM);
    case TableTextKind::UTF16:
      return say(language, Msg::TABLE_UTF16);
    case TableTextKind::TABLE_FILE:
      // problem.command is the command line the message tells the user to run.
      return say(language, Msg::TABLE_FILE_GIVEN, {problem.command});
    case TableTextKind::BINARY_FILE:
      // The same command is offered for a binary file, in case it is a table.
      return say(language, Msg::TABLE_BINARY_FILE, {problem.command});
    case TableTextKind::UTF8_BOM_NOT_SHIFT_JIS:
      return say(language, Msg::TABLE_UTF8_BOM_NOT_SHIFT_JIS);
    case TableTextKind::NOT_UTF8:
      // value is the line where the first byte that is not UTF-8 stands.
      return say(language, Msg::TABLE_NOT_UTF8, {std::to_string(problem.value)});
    default:
      // Every per-line kind, and any kind not listed at all, goes on to the line wording.
      return say_line_problem(language, problem);
  }
}

// A Status's reason in the user's language. Each reason row's English text is the reason constant
// itself, so the row whose English text the status matches also gives its Japanese; in English the
// result is that same text.
std::string say_reason(UiLanguage language, const Status& status) {
  // The reason rows must stand together in Msg order from REASON_NO_SUCH_FILE to
  // REASON_OUTPUT_CLOSED, as they do in MESSAGES; a reason row outside that run is never found.
  for (size_t k = static_cast<size_t>(Msg::REASON_NO_SUCH_FILE);
       k <= static_cast<size_t>(Msg::REASON_OUTPUT_CLOSED); ++k) {
    // status.is is given the row's English text; the first row that matches is used.
    if (status.is(MESSAGES[k].en)) return say(language, static_cast<Msg>(k));
  }
  // A reason no row holds is shown as the status gives it, untranslated.
  return status.reason();
}

}  // namespace zirel
