#include "zireltbl/messages.h"

#include <cstdio>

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
};

std::string say(UiLanguage language, Msg key, std::initializer_list<std::string> values) {
  const MessageText& row = MESSAGES[static_cast<size_t>(key)];
  const std::string text = language == UiLanguage::JAPANESE ? row.ja : row.en;
  std::string said;
  for (size_t i = 0; i < text.size(); ++i) {
    const char digit =
        i + 2 < text.size() && text[i] == '{' && text[i + 2] == '}' ? text[i + 1] : 0;
    const size_t n = digit >= '1' && digit <= '9' ? static_cast<size_t>(digit - '0') : 0;
    if (n != 0 && n <= values.size()) {
      said += values.begin()[n - 1];
      i += 2;
    } else {
      said += text[i];
    }
  }
  return said;
}

std::string say_search_refusal(UiLanguage language, const SearchRefusal& refusal) {
  switch (refusal.kind) {
    case SearchRefusalKind::NONE:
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
      char number[16];
      std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
      std::string letter;
      if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
        letter = number;
      } else {
        std::string shown;
        append_utf8(shown, cp);
        letter = say(language, Msg::LETTER_QUOTED, {shown, number});
      }
      return say(language, Msg::SEARCH_ALPHABET_LETTER_TWICE, {letter});
    }
    case SearchRefusalKind::ALPHABET_TOO_SHORT:
      return say(language, Msg::SEARCH_ALPHABET_TOO_SHORT);
    case SearchRefusalKind::TOO_FEW_ORDERED: {
      const Msg letters = refusal.order == SearchOrder::GOJUON    ? Msg::ORDER_LETTERS_GOJUON
                          : refusal.order == SearchOrder::UNICODE ? Msg::ORDER_LETTERS_UNICODE
                                                                  : Msg::ORDER_LETTERS_ALPHABET;
      return say(language, refusal.count == 0 ? Msg::SEARCH_NONE_ORDERED : Msg::SEARCH_ONE_ORDERED,
                 {say(language, letters)});
    }
    case SearchRefusalKind::MIXED_SCRIPTS:
      return say(language, Msg::SEARCH_MIXED_SCRIPTS);
    case SearchRefusalKind::ROW_MIXED_SCRIPTS:
      return say(language, Msg::SEARCH_ROW_MIXED_SCRIPTS);
  }
  return "";
}

std::string say_table_problem(UiLanguage language, const TableTextProblem& problem) {
  switch (problem.kind) {
    case TableTextKind::IN_ENGLISH:
      break;
    case TableTextKind::UTF16_WITH_BOM:
      return say(language, Msg::TABLE_UTF16_WITH_BOM);
    case TableTextKind::UTF16:
      return say(language, Msg::TABLE_UTF16);
    case TableTextKind::TABLE_FILE:
      return say(language, Msg::TABLE_FILE_GIVEN, {problem.command});
    case TableTextKind::BINARY_FILE:
      return say(language, Msg::TABLE_BINARY_FILE, {problem.command});
    case TableTextKind::UTF8_BOM_NOT_SHIFT_JIS:
      return say(language, Msg::TABLE_UTF8_BOM_NOT_SHIFT_JIS);
    case TableTextKind::NOT_UTF8:
      return say(language, Msg::TABLE_NOT_UTF8, {std::to_string(problem.value)});
  }
  return problem.message;
}

std::string say_reason(UiLanguage language, const Status& status) {
  for (size_t k = static_cast<size_t>(Msg::REASON_NO_SUCH_FILE);
       k <= static_cast<size_t>(Msg::REASON_OUTPUT_CLOSED); ++k) {
    if (status.is(MESSAGES[k].en)) return say(language, static_cast<Msg>(k));
  }
  return status.reason();
}

}  // namespace zirel
