// The page's words for what the core hands over as kinds with values (a
// search's refusal, a problem of a text table or of a cell's text, why an
// image is refused): a catalogue keyed by the kind's number, each text with
// {name} placeholders that the refusal's values fill in; the problems of one
// line in a catalogue by name whose texts take the values as {1} to {9}, as
// zireltbl's do. English; another language is another catalogue of the same
// keys.
import {
  HEADER_REFUSAL,
  SEARCH_ORDER,
  SEARCH_REFUSAL,
  TABLE_BLANK,
  TABLE_LINE_GROUP,
  TABLE_TEXT_KIND,
} from './core-constants.mjs';
import { hex2 } from './hex.mjs';

// The letters an order holds, for a word with too few of them.
const ORDER_LETTER_WORDS_EN = Object.freeze({
  [SEARCH_ORDER.GOJUON]: 'letters of the gojuon order (the 46 letters あ to ん, or their katakana)',
  [SEARCH_ORDER.UNICODE]: 'kana of the unicode order (ぁ to ゖ or ァ to ヶ, but ゔ and ヴ)',
  [SEARCH_ORDER.ALPHABET]: 'letters of your alphabet',
});

const TOO_FEW_END =
  ', and a relative search needs two or more: the others match by pattern ' +
  'only. Search a longer word, or with the Pattern order';

// The command a table file's problem names: the page passes the reader no
// file name, so the words name the table as zireltbl's usage does.
const DUMP_COMMAND = 'zireltbl dump TABLE.tbl';

export const CORE_WORDS_EN = Object.freeze({
  letter: '"{letter}" ({number})',
  unknownProblem: 'a problem this page cannot word (the page is older than its module)',
  tableProblem: Object.freeze({
    [TABLE_TEXT_KIND.UTF16_WITH_BOM]:
      'the text is UTF-16 (it starts with a UTF-16 byte-order mark); ' + 'save it as UTF-8',
    [TABLE_TEXT_KIND.UTF16]:
      'the text is UTF-16 (it has a zero byte at every other offset); save it as UTF-8',
    [TABLE_TEXT_KIND.TABLE_FILE]:
      'this is a table file (the 512 bytes n64zirelcnv reads), not a text ' +
      'table: to see it as text, run {command}; to make a table, name the text table first (zireltbl ' +
      'build TEXT_TABLE OUT.tbl)',
    [TABLE_TEXT_KIND.BINARY_FILE]:
      'this is a binary file (it holds zero bytes), not a text table of ' +
      'XX=text lines: if it is a table file, run {command} to see it as text',
    [TABLE_TEXT_KIND.UTF8_BOM_NOT_SHIFT_JIS]:
      'the text starts with a UTF-8 byte-order mark, so it is ' +
      'UTF-8, not Shift_JIS as asked for',
    [TABLE_TEXT_KIND.NOT_UTF8]:
      'not valid UTF-8 (first on line {line}), so read as Shift_JIS (code page 932)',
  }),
  // The problems of one line, and the notes and counts that stand for many
  // lines; groupWhat and groupFile in the order of TABLE_LINE_GROUP.
  tableLine: Object.freeze({
    notAnEntry: 'not an entry: write XX=text (the code as two hex digits, then =, then the text)',
    notAnEntryComment:
      'not an entry: write XX=text (the code as two hex digits, then =, then the ' +
      'text); a comment line begins with #',
    blankBeforeCode:
      'not an entry: write XX=text from the start of the line (this line begins with ' +
      'a blank, before the code)',
    blankBeforeSign:
      'not an entry: write XX=text with nothing between the code and {1} (this line ' +
      'has a blank before {1})',
    blankBeforeSignMeant:
      'not an entry: write XX=text with nothing between the code and =, here {1} ' +
      '(this line has a blank before =)',
    controlCodeEntry:
      'this is a control-code entry ($XX=...) of the table-file format; this table ' +
      'holds one-byte character codes only, each as XX=text',
    endTokenEntry:
      'this is an end-token entry (/XX=...) of the table-file format; this table holds ' +
      'one-byte character codes only, each as XX=text',
    switchEntry:
      'this is a table-switch entry (!XX=...) of the table-file format; this table holds ' +
      'one-byte character codes only, each as XX=text',
    lineBreakEntry:
      'this is a line-break entry (*XX=...) of the table-file format; this table holds ' +
      'one-byte character codes only, each as XX=text (a cell that writes a line break is XX=\\n)',
    otherLineBreak:
      "this line makes code {1} the line break ({2}); in this game's messages the " +
      'line break is CD, which needs no entry: write *CD or leave the line out',
    keyBytes:
      'the key {1} is a code of {2} bytes; this table holds one-byte codes only, two hex ' +
      'digits 00 to FF',
    keyDigit: 'the key {1} has 1 hex digit; write the code as two hex digits, 00 to FF',
    keyDigits: 'the key {1} has {2} hex digits; write the code as two hex digits, 00 to FF',
    listedTwice: 'code {1} is listed twice (first on line {2}); keep one of the two lines',
    listedTwiceDifferent:
      'code {1} is listed twice (first on line {2}) with different texts, {3} ' +
      'there and {4} here; keep one of the two lines',
    textTooLong:
      'the text of code {1} takes {2} bytes in Shift_JIS, and a cell holds two at most: ' + '{3}',
    tooLongPlain: 'one full-width character, or one or two half-width ones',
    tooLongBeginsOne:
      'it begins with {1}, a blank after =; leave the blank out, unless the cell is ' +
      'to hold it',
    tooLongBegins:
      'it begins with {1}, a blank after =; leave the blanks out, unless the cell is to ' +
      'hold them',
    tooLongEndsOne: 'it ends with {1}; leave the blank out, unless the cell is to hold it',
    tooLongEnds: 'it ends with {1}; leave the blanks out, unless the cell is to hold them',
    tooLongBoth:
      'it begins with {1}, a blank after =, and ends with {2}; leave the blanks out, ' +
      'unless the cell is to hold them',
    blankSpace: 'a blank (U+0020)',
    blankTab: 'a tab (U+0009)',
    blankFullWidth: 'a full-width blank (U+3000)',
    dumperToken:
      "the text of code {1}, {2}, looks like a dumper's token for a control code, not a " +
      'character: leave the line out (this table holds the characters of one-byte codes only, and ' +
      'control codes are read without it)',
    noForm:
      'the character {1} ({2}) has no Shift_JIS form (code page 932); use another character, ' +
      "or write the cell's bytes escaped (XX:HH or XX:HHHH)",
    noFormYen:
      'the character {1} ({2}) has no Shift_JIS form (code page 932): the byte 5C, which ' +
      'Japanese fonts show as ¥, is written \\ (as in 5C=\\); a full-width yen sign is ￥ (U+FFE5)',
    noFormOverline:
      'the character {1} ({2}) has no Shift_JIS form (code page 932): the byte 7E, ' +
      'which Japanese fonts may show as ‾, is written ~ (as in 7E=~); a full-width overline is ￣ ' +
      '(U+FFE3)',
    noFormInvisible:
      'the character {1} has no Shift_JIS form (code page 932), and it cannot be ' +
      'seen: leave it out',
    noFormByteOrderMark:
      'the character {1} has no Shift_JIS form (code page 932), and it cannot be ' +
      'seen: a byte-order mark inside the text; leave it out',
    noFormCombiningMark:
      'the character {1} has no Shift_JIS form (code page 932), and it cannot be ' +
      'seen: a combining sound mark; write the kana with its mark as one character (as が, not か ' +
      'and the mark)',
    shiftJisHalfMissing:
      'byte {1} at the end of the text is the first half of a two-byte Shift_JIS ' +
      'character whose second half is missing',
    shiftJisNoCharacter: 'byte {1} of the text is no Shift_JIS character (code page 932)',
    shiftJisPairNoCharacter: 'bytes {1} {2} of the text are no Shift_JIS character (code page 932)',
    textNotUtf8: 'the text is not valid UTF-8 (byte {1} at column {2}); save the file as UTF-8',
    zeroByte:
      "a zero byte (NUL) in the text: it would end the cell's text; write the cell escaped " +
      'instead (XX:HH or XX:HHHH)',
    carriageReturn:
      'a carriage return (CR) inside the line: lines end with LF or CR LF (a file with ' +
      'CR alone as line end must be converted first)',
    badEscapedCell:
      'the escaped cell of code {1} is not XX:HH or XX:HHHH (its one or two bytes in ' +
      'hex, none of them 00)',
    neverLookedUp7f:
      'code 7F is never looked up: in the messages it opens a control item, so this ' +
      'text is never written',
    neverLookedUpCd:
      'code CD is never looked up: in the messages it ends a line, so this text is ' +
      'never written',
    moreLine: '1 more line has this problem ({1}); they are not listed. {2}',
    moreLines:
      '{1} more lines have this problem ({2}), from this line to line {3}; they are not ' +
      'listed. {4}',
    fileTwoByteCodes:
      "This is a table of two-byte codes: this game's table holds one-byte codes 00 " + 'to FF.',
    skippedEndToken:
      'an end-token entry (/XX=...) of the table-file format, on line {1}, skipped: ' +
      "this game's messages end without one",
    skippedEndTokens:
      'end-token entries (/XX=...) of the table-file format, on lines {1}, skipped: ' +
      "this game's messages end without one",
    skippedTableName: 'a table-name line (@...), line {1}, skipped: this game has one table',
    skippedTableNames: 'table-name lines (@...), lines {1}, skipped: this game has one table',
    skippedTableSwitch:
      'a table-switch entry (!XX=...), on line {1}, skipped: this game has one ' +
      'table of one-byte codes',
    skippedTableSwitches:
      'table-switch entries (!XX=...), on lines {1}, skipped: this game has one ' +
      'table of one-byte codes',
    listedAgainSameOne: 'a code listed again with the same text, kept once: {1}',
    listedAgainSame: 'codes listed again with the same text, each kept once: {1}',
    lines: '{1}',
    linesMore: '{1} and {2} more',
    codeLines: '{1} (lines {2})',
    codesMore: '{1} and {2} more codes',
    groupWhat: Object.freeze([
      'a line that is no entry',
      'a blank before = or before the code',
      'an entry of the table-file format this table cannot hold',
      'a key that is not two hex digits',
      'a code listed again',
      'a text over two bytes',
      "a dumper's token",
      'a character without a Shift_JIS form',
      'bytes that are no Shift_JIS character',
      'bytes that are not UTF-8',
      'an escaped cell that is not XX:HH or XX:HHHH',
      'a zero byte',
      'a carriage return inside a line',
      'a code that is never looked up',
    ]),
    groupFile: Object.freeze([
      'Many of its lines are not XX=text entries: is this a text table for this game? Comment lines ' +
        'begin with #.',
      'This file puts blanks around = or before the codes: write each line as XX=text.',
      "This is a script dumper's or inserter's table: this game's table holds only the characters " +
        'of one-byte codes, so leave the other entries out.',
      "Its keys are not one-byte codes: this game's table holds one-byte codes 00 to FF.",
      'This file lists its codes more than once: two tables joined, or one pasted twice?',
      'Its texts are longer than a cell: this looks like a table of words or syllables, as inserters ' +
        'use, not of the characters of one-byte codes.',
      "This is a dumper's table with tokens for control codes: leave those lines out.",
      'Its characters are not ones code page 932 has: this looks like a table for another language.',
      'This file is neither UTF-8 nor Shift_JIS: save it as UTF-8.',
      'This file is not UTF-8: save it as UTF-8.',
      'Its XX:... lines are not the escaped cells of this table (XX:HH or XX:HHHH).',
      'This file holds zero bytes: it is not a text file.',
      'This file ends its lines with CR alone: convert it to LF or CR LF line ends.',
      'This file lists the codes 7F and CD many times.',
    ]),
  }),
  // A cell's problem where the grid words it otherwise: a cell has no line
  // to leave out, and its bytes are typed as :HH or :HHHH.
  cellProblem: Object.freeze({
    dumperToken:
      "the text of code {1}, {2}, looks like a dumper's token for a control code, not a " +
      'character: leave the cell empty (this table holds the characters of one-byte codes only, and ' +
      'control codes are read without it)',
    badEscapedCell:
      'the bytes of cell {1} are not :HH or :HHHH (its one or two bytes in hex, none of them 00)',
    typedAsBytes:
      "type a cell's bytes as :HH or :HHHH, in hex digits 0 to 9 and A to F (such as :8140); " +
      'read as text, {1} takes {2} bytes in Shift_JIS, and a cell holds two at most: {3}',
  }),
  listSeparator: ', ',
  listLastAnd: ' and ',
  orderLetters: ORDER_LETTER_WORDS_EN,
  searchRefusal: Object.freeze({
    [SEARCH_REFUSAL.WORD_NOT_UTF8]: 'the word is not valid UTF-8',
    [SEARCH_REFUSAL.WORD_EMPTY]: 'the word is empty; give a word of two or more letters',
    [SEARCH_REFUSAL.WORD_ONE_LETTER]:
      'the word has one letter; a relative search needs two or more',
    [SEARCH_REFUSAL.WORD_HOLDS_HOLE]:
      'the word holds a ?, which marks a hole in My alphabet only; ' +
      'write the letters themselves (a letter outside the order matches by pattern)',
    [SEARCH_REFUSAL.IMPLIED_WITHOUT_ORDER]:
      'Fill the row needs an order; the Pattern order has none',
    [SEARCH_REFUSAL.ALPHABET_NOT_UTF8]: 'the alphabet is not valid UTF-8',
    [SEARCH_REFUSAL.ALPHABET_LETTER_TWICE]:
      'the alphabet holds {letter} twice; each letter may stand in it once',
    [SEARCH_REFUSAL.ALPHABET_TOO_SHORT]:
      'the alphabet needs two or more letters (a ? in it is a hole, no letter)',
    [SEARCH_REFUSAL.TOO_FEW_ORDERED]: [
      'the word has none of the {letters}' + TOO_FEW_END,
      'the word has only one of the {letters}' + TOO_FEW_END,
    ],
    [SEARCH_REFUSAL.MIXED_SCRIPTS]:
      'the word mixes hiragana and katakana; in the gojuon order a ' +
      'word is all hiragana or all katakana',
    [SEARCH_REFUSAL.ROW_MIXED_SCRIPTS]:
      "Fill the row with the Unicode order needs the word's kana " +
      'all in hiragana (U+3041 to U+3096) or all in katakana (U+30A1 to U+30F6)',
  }),
  // Why the tool refuses an image, as zireltbl says it ({value}: a size in
  // bytes, or a byte in two hex digits).
  headerRefusal: Object.freeze({
    [HEADER_REFUSAL.BYTE_SWAPPED]:
      'the image is in byte-swapped order (.v64); convert it to ' +
      'big-endian (.z64) first, see n64zirelcnv(1)',
    [HEADER_REFUSAL.LITTLE_ENDIAN_N64]:
      'the image is in little-endian order (.n64); convert it to ' +
      'big-endian (.z64) first, see n64zirelcnv(1)',
    [HEADER_REFUSAL.TOO_SHORT]: 'the file is too short for an N64 image ({value} bytes)',
    [HEADER_REFUSAL.NOT_BIG_ENDIAN]:
      'not a big-endian N64 image (byte 0x08 is 0x{value}, not 0x80)',
    [HEADER_REFUSAL.NOT_ZIREL]: 'not an image of Zirel (bytes 0x20 to 0x23 are not "ZIRE")',
    [HEADER_REFUSAL.NO_VERSION_BYTE]: 'the file ends before the version byte at 0x3F',
    [HEADER_REFUSAL.LATER_RELEASE]:
      'a later release of Zirel (version byte 0x{value} at 0x3F); ' +
      'only the first release, version byte 0, is supported',
  }),
  unknownHeader: 'the tool does not read this image',
});

// The same words in Japanese (doc/glossary.md): the same keys and values.
const ORDER_LETTER_WORDS_JA = Object.freeze({
  [SEARCH_ORDER.GOJUON]: '五十音順の文字（あ〜んの46文字、またはそのカタカナ）',
  [SEARCH_ORDER.UNICODE]: 'Unicode順のかな（ぁ〜ゖ、ァ〜ヶ。ただし ゔ と ヴ を除く）',
  [SEARCH_ORDER.ALPHABET]: '独自の並びの文字',
});

const TOO_FEW_END_JA =
  '。相対サーチには2文字以上が必要で、ほかの文字はパターンだけで照合されます。' +
  'もっと長い語でサーチするか、並びを「パターン」にしてください';

export const CORE_WORDS_JA = Object.freeze({
  letter: '「{letter}」（{number}）',
  unknownProblem: 'このページでは説明できない問題です（モジュールよりページが古いため）',
  tableProblem: Object.freeze({
    [TABLE_TEXT_KIND.UTF16_WITH_BOM]:
      'テキストが UTF-16 です（UTF-16 の BOM で始まっています）。' + 'UTF-8 で保存してください',
    [TABLE_TEXT_KIND.UTF16]:
      'テキストが UTF-16 です（1バイトおきに0のバイトがあります）。UTF-8 で保存してください',
    [TABLE_TEXT_KIND.TABLE_FILE]:
      'これはテキストテーブルではなく文字テーブル（n64zirelcnv が読む512バイト）です。' +
      'テキストで見るには {command} を実行してください。文字テーブルを作るには、テキストテーブルを先に' +
      '指定してください（zireltbl build TEXT_TABLE OUT.tbl）',
    [TABLE_TEXT_KIND.BINARY_FILE]:
      'これは XX=文字 の行のテキストテーブルではなく、バイナリファイル' +
      '（0のバイトがあります）です。文字テーブルなら、{command} を実行するとテキストで見られます',
    [TABLE_TEXT_KIND.UTF8_BOM_NOT_SHIFT_JIS]:
      'テキストが UTF-8 の BOM で始まっています。指定された ' + 'Shift_JIS ではなく UTF-8 です',
    [TABLE_TEXT_KIND.NOT_UTF8]:
      '正しい UTF-8 ではない（最初は{line}行目）ので、Shift_JIS' +
      '（コードページ932）として読みました',
  }),
  tableLine: Object.freeze({
    notAnEntry:
      'エントリーではありません。XX=文字 の形で書いてください（コードを16進2桁、次に =、' +
      '次に文字）',
    notAnEntryComment:
      'エントリーではありません。XX=文字 の形で書いてください（コードを16進2桁、' +
      '次に =、次に文字）。コメント行は # で始めます',
    blankBeforeCode:
      'エントリーではありません。XX=文字 ' +
      'を行の先頭から書いてください（この行はコードの前が空白で始まっています）',
    blankBeforeSign:
      'エントリーではありません。XX=文字 の形で、コードと {1} ' +
      'の間に何も置かずに書いてください（この行は {1} の前に空白があります）',
    blankBeforeSignMeant:
      'エントリーではありません。XX=文字 の形で、コードと = ' +
      'の間に何も置かずに書いてください。この行なら {1} です（この行は = の前に空白があります）',
    controlCodeEntry:
      'これはテーブルファイル形式の制御コードの行（$XX=...）です。' +
      'このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます',
    endTokenEntry:
      'これはテーブルファイル形式の終わりの印の行（/XX=...）です。' +
      'このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます',
    switchEntry:
      'これはテーブルファイル形式のテーブルの切り替えの行（!XX=...）です。' +
      'このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます',
    lineBreakEntry:
      'これはテーブルファイル形式の改行の行（*XX=...）です。' +
      'このテーブルは1バイトの文字のコードだけを、それぞれ XX=文字 の形で持ちます（改行を書くセルは ' +
      'XX=\\n です）',
    otherLineBreak:
      'この行はコード {1} を改行にしています（{2}）。このゲームのメッセージでは改行は ' +
      'CD で、エントリーは要りません。*CD と書くか、この行を除いてください',
    keyBytes:
      'キー {1} は{2}バイトのコードです。このテーブルは1バイトのコード（16進2桁、' +
      '00〜FF）だけを持ちます',
    keyDigit: 'キー {1} は16進1桁です。コードは16進2桁（00〜FF）で書いてください',
    keyDigits: 'キー {1} は16進{2}桁です。コードは16進2桁（00〜FF）で書いてください',
    listedTwice:
      'コード {1} が2回書かれています（最初は{2}行目）。2つの行のどちらかを残してください',
    listedTwiceDifferent:
      'コード {1} が違う文字で2回書かれています（最初は{2}行目で {3}、ここでは ' +
      '{4}）。2つの行のどちらかを残してください',
    textTooLong:
      'コード {1} の文字は Shift_JIS で{2}バイトですが、' +
      'セルには2バイトまでしか入りません。{3}',
    tooLongPlain: '全角1文字か、半角1〜2文字にしてください',
    tooLongBeginsOne:
      '= の後が{1}で始まっています。セルにその空白を入れるのでなければ、' + '除いてください',
    tooLongBegins:
      '= の後が{1}で始まっています。セルにその空白を入れるのでなければ、除いてください',
    tooLongEndsOne: '{1}で終わっています。セルにその空白を入れるのでなければ、除いてください',
    tooLongEnds: '{1}で終わっています。セルにその空白を入れるのでなければ、除いてください',
    tooLongBoth:
      '= の後が{1}で始まり、{2}で終わっています。セルにその空白を入れるのでなければ、' +
      '除いてください',
    blankSpace: '半角スペース（U+0020）',
    blankTab: 'タブ（U+0009）',
    blankFullWidth: '全角スペース（U+3000）',
    dumperToken:
      'コード {1} の {2} は、文字ではなく、ダンプツールが制御コードに書く印のようです。' +
      'この行を除いてください（このテーブルは1バイトのコードの文字だけを持ち、' +
      '制御コードはテーブルなしで読まれます）',
    noForm:
      '文字 {1}（{2}）は Shift_JIS（コードページ932）にありません。別の文字を使うか、' +
      'セルのバイトをエスケープ形式（XX:HH または XX:HHHH）で書いてください',
    noFormYen:
      '文字 {1}（{2}）は Shift_JIS（コードページ932）にありません。日本語のフォントで ¥ ' +
      'と表示されるバイト 5C は \\ と書きます（5C=\\ のように）。全角の円記号は ￥（U+FFE5）です',
    noFormOverline:
      '文字 {1}（{2}）は Shift_JIS（コードページ932）にありません。日本語のフォントで ' +
      '‾ と表示されることのあるバイト 7E は ~ と書きます（7E=~ のように）。全角のオーバーラインは ' +
      '￣（U+FFE3）です',
    noFormInvisible:
      '文字 {1} は Shift_JIS（コードページ932）になく、目に見えない文字です。' + '除いてください',
    noFormByteOrderMark:
      '文字 {1} は Shift_JIS（コードページ932）になく、目に見えない文字です。' +
      '文字の中の BOM です。除いてください',
    noFormCombiningMark:
      '文字 {1} は Shift_JIS（コードページ932）になく、目に見えない文字です。' +
      '結合用の濁点・半濁点です。濁点の付いたかなを1文字で書いてください（か と濁点ではなく が）',
    shiftJisHalfMissing:
      '文字の最後のバイト {1} は Shift_JIS の2バイト文字の前半で、後半がありません',
    shiftJisNoCharacter: '文字のバイト {1} は Shift_JIS（コードページ932）の文字ではありません',
    shiftJisPairNoCharacter:
      '文字のバイト {1} {2} は ' + 'Shift_JIS（コードページ932）の文字ではありません',
    textNotUtf8:
      '文字が正しい UTF-8 ではありません（{2}桁目のバイト {1}）。ファイルを UTF-8 ' +
      'で保存してください',
    zeroByte:
      '文字の中に0のバイト（NUL）があります。セルの文字がそこで終わってしまうので、' +
      'セルをエスケープ形式（XX:HH または XX:HHHH）で書いてください',
    carriageReturn:
      '行の中に CR があります。行末は LF か CR LF です（CR だけを行末にしたファイルは、' +
      '先に変換してください）',
    badEscapedCell:
      'コード {1} のエスケープ形式が XX:HH や XX:HHHH ' +
      'になっていません（セルの1〜2バイトを16進で書き、00は使えません）',
    neverLookedUp7f:
      'コード 7F は引かれません。メッセージでは制御コードの始まりなので、' +
      'この文字が書かれることはありません',
    neverLookedUpCd:
      'コード CD は引かれません。メッセージでは改行なので、' + 'この文字が書かれることはありません',
    moreLine: 'ほかに1行、同じ問題（{1}）があります。一覧にはしていません。{2}',
    moreLines:
      'ほかに{1}行、同じ問題（{2}）がこの行から{3}行目まであります。一覧にはしていません。' + '{4}',
    fileTwoByteCodes:
      'これは2バイトのコードのテーブルです。このゲームのテーブルは1バイトのコード ' +
      '00〜FF を持ちます。',
    skippedEndToken:
      'テーブルファイル形式の終わりの印の行（/XX=...）、{1}を飛ばしました。' +
      'このゲームのメッセージは終わりの印なしで終わります',
    skippedEndTokens:
      'テーブルファイル形式の終わりの印の行（/XX=...）、{1}を飛ばしました。' +
      'このゲームのメッセージは終わりの印なしで終わります',
    skippedTableName: 'テーブル名の行（@...）、{1}を飛ばしました。このゲームのテーブルは1つです',
    skippedTableNames: 'テーブル名の行（@...）、{1}を飛ばしました。このゲームのテーブルは1つです',
    skippedTableSwitch:
      'テーブルの切り替えの行（!XX=...）、{1}を飛ばしました。' +
      'このゲームのテーブルは1バイトのコードのテーブル1つです',
    skippedTableSwitches:
      'テーブルの切り替えの行（!XX=...）、{1}を飛ばしました。' +
      'このゲームのテーブルは1バイトのコードのテーブル1つです',
    listedAgainSameOne: '同じ文字でもう一度書かれたコードを、1つとして読みました: {1}',
    listedAgainSame: '同じ文字でもう一度書かれたコードを、それぞれ1つとして読みました: {1}',
    lines: '{1}行目',
    linesMore: '{1}行目ほか{2}行',
    codeLines: '{1}（{2}）',
    codesMore: '{1}ほか{2}コード',
    groupWhat: Object.freeze([
      'エントリーでない行',
      '= やコードの前の空白',
      'このテーブルが持てないテーブルファイル形式のエントリー',
      '16進2桁でないキー',
      'もう一度書かれたコード',
      '2バイトを超える文字',
      'ダンプツールの印',
      'Shift_JIS にない文字',
      'Shift_JIS の文字でないバイト',
      'UTF-8 でないバイト',
      'XX:HH や XX:HHHH でないエスケープ形式',
      '0のバイト',
      '行の中の CR',
      '引かれないコード',
    ]),
    groupFile: Object.freeze([
      '多くの行が XX=文字 のエントリーではありません。このゲームのテキストテーブルでしょうか。' +
        'コメント行は # で始めます。',
      'このファイルは = の前後やコードの前に空白を置いています。各行を XX=文字 の形で書いてください。',
      'これはダンプツールか挿入ツールのテーブルです。' +
        'このゲームのテーブルは1バイトのコードの文字だけを持つので、' +
        'ほかのエントリーは除いてください。',
      'キーが1バイトのコードではありません。このゲームのテーブルは1バイトのコード 00〜FF を持ちます。',
      'このファイルはコードを2回以上書いています。2つのテーブルをつないだか、' +
        '1つを2回貼り付けたのではありませんか。',
      '文字がセルより長くなっています。1バイトのコードの文字ではなく、' +
        '挿入ツールが使う語や音節のテーブルのようです。',
      'これは制御コードの印を持つダンプツールのテーブルです。その行は除いてください。',
      '文字がコードページ932にないものです。別の言語のテーブルのようです。',
      'このファイルは UTF-8 でも Shift_JIS でもありません。UTF-8 で保存してください。',
      'このファイルは UTF-8 ではありません。UTF-8 で保存してください。',
      'XX:... の行が、このテーブルのエスケープ形式（XX:HH または XX:HHHH）ではありません。',
      'このファイルには0のバイトがあります。テキストファイルではありません。',
      'このファイルは行末が CR だけです。行末を LF か CR LF に変換してください。',
      'このファイルはコード 7F と CD を何度も書いています。',
    ]),
  }),
  cellProblem: Object.freeze({
    dumperToken:
      'コード {1} の {2} は、文字ではなく、ダンプツールが制御コードに書く印のようです。セルを空にしてください' +
      '（このテーブルは1バイトのコードの文字だけを持ち、制御コードはテーブルなしで読まれます）',
    badEscapedCell:
      'セル {1} のバイトが :HH や :HHHH になっていません（セルの1〜2バイトを16進で書き、00は使えません）',
    typedAsBytes:
      'セルのバイトは :HH または :HHHH の形で、16進の数字 0〜9 と A〜F で入力してください（:8140 など）。' +
      '文字として読むと、{1} は Shift_JIS で{2}バイトですが、セルには2バイトまでしか入りません。{3}',
  }),
  listSeparator: '、',
  listLastAnd: '、',
  orderLetters: ORDER_LETTER_WORDS_JA,
  unknown: 'この語はサーチできません',
  searchRefusal: Object.freeze({
    [SEARCH_REFUSAL.WORD_NOT_UTF8]: '語が正しい UTF-8 ではありません',
    [SEARCH_REFUSAL.WORD_EMPTY]: '語が空です。2文字以上の語を入力してください',
    [SEARCH_REFUSAL.WORD_ONE_LETTER]: '語が1文字です。相対サーチには2文字以上が必要です',
    [SEARCH_REFUSAL.WORD_HOLDS_HOLE]:
      '語に ? が含まれています。? は独自の並びの中の空きを表すだけです。' +
      '文字そのものを書いてください（並びにない文字はパターンで照合されます）',
    [SEARCH_REFUSAL.IMPLIED_WITHOUT_ORDER]:
      '「かなの行を埋める」には並びが必要ですが、パターンには並びがありません',
    [SEARCH_REFUSAL.ALPHABET_NOT_UTF8]: '並びが正しい UTF-8 ではありません',
    [SEARCH_REFUSAL.ALPHABET_LETTER_TWICE]:
      '並びに{letter}が2回あります。並びの中の文字は1回ずつにしてください',
    [SEARCH_REFUSAL.ALPHABET_TOO_SHORT]:
      '並びには2文字以上が必要です（? は空きで、文字には数えません）',
    [SEARCH_REFUSAL.TOO_FEW_ORDERED]: [
      '語に{letters}が1つもありません' + TOO_FEW_END_JA,
      '語に{letters}が1つしかありません' + TOO_FEW_END_JA,
    ],
    [SEARCH_REFUSAL.MIXED_SCRIPTS]:
      '語にひらがなとカタカナが混ざっています。五十音順では、語はすべて' +
      'ひらがなか、すべてカタカナです',
    [SEARCH_REFUSAL.ROW_MIXED_SCRIPTS]:
      'Unicode順で「かなの行を埋める」には、語のかながすべてひらがな' +
      '（U+3041〜U+3096）か、すべてカタカナ（U+30A1〜U+30F6）である必要があります',
  }),
  headerRefusal: Object.freeze({
    [HEADER_REFUSAL.BYTE_SWAPPED]:
      'イメージのバイト順がバイトスワップ（.v64）です。先にビッグエンディアン' +
      '（.z64）に変換してください（n64zirelcnv のマニュアルを参照）',
    [HEADER_REFUSAL.LITTLE_ENDIAN_N64]:
      'イメージのバイト順がリトルエンディアン（.n64）です。先にビッグ' +
      'エンディアン（.z64）に変換してください（n64zirelcnv のマニュアルを参照）',
    [HEADER_REFUSAL.TOO_SHORT]:
      'ファイルが短すぎて、N64 のROMイメージではありません（{value}バイト）',
    [HEADER_REFUSAL.NOT_BIG_ENDIAN]:
      'ビッグエンディアンの N64 のROMイメージではありません（0x08 のバイトが ' +
      '0x80 ではなく 0x{value} です）',
    [HEADER_REFUSAL.NOT_ZIREL]:
      'ZirelのROMデータではありません（0x20〜0x23 のバイトが「ZIRE」ではありません）',
    [HEADER_REFUSAL.NO_VERSION_BYTE]: 'ファイルが版のバイト（0x3F）より前で終わっています',
    [HEADER_REFUSAL.LATER_RELEASE]:
      'Zirel の後の版です（0x3F の版のバイトが 0x{value}）。対応しているのは' +
      '初版（版のバイトが0）だけです',
  }),
  unknownHeader: 'ツールはこのイメージを読みません',
});

// A text with its {name} placeholders filled in from `values`.
function coreWordsFilled(text, values) {
  return text.replace(/\{([a-z]+)\}/g, (whole, name) => (name in values ? values[name] : whole));
}

// A code point's number as the words show it: U+3042.
const uPlus = (cp) => 'U+' + cp.toString(16).toUpperCase().padStart(4, '0');

// A letter (a code point) as the words show it: "あ" (U+3042); a control
// character by its number alone.
function coreWordsLetter(cp, words) {
  const number = uPlus(cp);
  if (cp < 0x20 || cp === 0x7f || (cp >= 0x80 && cp < 0xa0)) return number;
  return coreWordsFilled(words.letter, { letter: String.fromCodePoint(cp), number });
}

// A search's refusal ({ kind, letter, count, order }, numbers) in `words`.
export function searchRefusalWords(refusal, words = CORE_WORDS_EN) {
  const text = words.searchRefusal[refusal.kind];
  if (text === undefined) return words.unknown ?? 'the word cannot be searched';
  if (refusal.kind === SEARCH_REFUSAL.TOO_FEW_ORDERED) {
    return coreWordsFilled(text[refusal.count === 0 ? 0 : 1], {
      letters: words.orderLetters[refusal.order] ?? words.orderLetters[SEARCH_ORDER.ALPHABET],
    });
  }
  return coreWordsFilled(text, { letter: coreWordsLetter(refusal.letter, words) });
}

// The words of the kinds of one line worded from the code (XX) and the
// first value, by name in `tableLine`.
const KIND = TABLE_TEXT_KIND;
const LINE_WORDS = Object.freeze({
  [KIND.NOT_AN_ENTRY]: 'notAnEntry',
  [KIND.NOT_AN_ENTRY_COMMENT]: 'notAnEntryComment',
  [KIND.BLANK_BEFORE_CODE]: 'blankBeforeCode',
  [KIND.CONTROL_CODE_ENTRY]: 'controlCodeEntry',
  [KIND.END_TOKEN_ENTRY]: 'endTokenEntry',
  [KIND.TABLE_SWITCH_ENTRY]: 'switchEntry',
  [KIND.LINE_BREAK_ENTRY]: 'lineBreakEntry',
  [KIND.LISTED_TWICE]: 'listedTwice',
  [KIND.SHIFT_JIS_HALF_MISSING]: 'shiftJisHalfMissing',
  [KIND.SHIFT_JIS_NO_CHARACTER]: 'shiftJisNoCharacter',
  [KIND.ZERO_BYTE]: 'zeroByte',
  [KIND.CARRIAGE_RETURN]: 'carriageReturn',
  [KIND.BAD_ESCAPED_CELL]: 'badEscapedCell',
  [KIND.NEVER_LOOKED_UP_7F]: 'neverLookedUp7f',
  [KIND.NEVER_LOOKED_UP_CD]: 'neverLookedUpCd',
});

// A character without a Shift_JIS form, worded from its code point.
const NO_FORM_WORDS = Object.freeze({
  [KIND.NO_FORM]: 'noForm',
  [KIND.NO_FORM_YEN]: 'noFormYen',
  [KIND.NO_FORM_OVERLINE]: 'noFormOverline',
  [KIND.NO_FORM_INVISIBLE]: 'noFormInvisible',
  [KIND.NO_FORM_BYTE_ORDER_MARK]: 'noFormByteOrderMark',
  [KIND.NO_FORM_COMBINING_MARK]: 'noFormCombiningMark',
});

// The notes on skipped lines: the words for one and for more.
const SKIPPED_WORDS = Object.freeze({
  [KIND.SKIPPED_END_TOKENS]: ['skippedEndToken', 'skippedEndTokens'],
  [KIND.SKIPPED_TABLE_NAMES]: ['skippedTableName', 'skippedTableNames'],
  [KIND.SKIPPED_TABLE_SWITCHES]: ['skippedTableSwitch', 'skippedTableSwitches'],
  [KIND.LISTED_AGAIN_SAME]: ['listedAgainSameOne', 'listedAgainSame'],
});

const BLANK_WORDS = Object.freeze({
  [TABLE_BLANK.SPACE]: 'blankSpace',
  [TABLE_BLANK.TAB]: 'blankTab',
  [TABLE_BLANK.FULL_WIDTH]: 'blankFullWidth',
});

// A text with its {1} to {9} filled in from `values`.
function lineWordsFilled(text, values) {
  return text.replace(/\{([1-9])\}/g, (whole, n) =>
    n <= values.length ? String(values[n - 1]) : whole,
  );
}

const hexByte = (n) => hex2(n & 0xff);

// Numbers as a list: "1, 2 and 3".
function listedNumbers(numbers, words) {
  return numbers
    .map(
      (n, i) =>
        (i === 0 ? '' : i + 1 === numbers.length ? words.listLastAnd : words.listSeparator) + n,
    )
    .join('');
}

// The lines a note names, `all` of them: the first ones listed, then how many more.
function namedLines(lines, all, words) {
  const t = words.tableLine;
  if (all > lines.length)
    return lineWordsFilled(t.linesMore, [lines.join(words.listSeparator), all - lines.length]);
  return lineWordsFilled(t.lines, [listedNumbers(lines, words)]);
}

// The codes listed again: "41 (lines 1 and 4), 42 (lines 2, 5 and 9)"; `lines`
// holds each code, the count of its lines and its lines.
function codesListedAgain(problem, words) {
  const t = words.tableLine;
  const said = [];
  const lines = problem.lines;
  for (
    let i = 0;
    i + 1 < lines.length && i + 2 + lines[i + 1] <= lines.length;
    i += 2 + lines[i + 1]
  ) {
    const own = lineWordsFilled(t.lines, [
      listedNumbers(lines.slice(i + 2, i + 2 + lines[i + 1]), words),
    ]);
    said.push(lineWordsFilled(t.codeLines, [hexByte(lines[i]), own]));
  }
  const list = said.join(words.listSeparator);
  return problem.value > said.length
    ? lineWordsFilled(t.codesMore, [list, problem.value - said.length])
    : list;
}

// What to write instead of a too long text: one character, or the text
// without the blanks at its start, its end or both that made it so.
function tooLongAdvice(p, words) {
  const t = words.tableLine;
  if (p.kind !== KIND.TEXT_TOO_LONG_BLANKS) return t.tooLongPlain;
  const first = t[BLANK_WORDS[p.blankFirst] ?? 'blankSpace'];
  const last = t[BLANK_WORDS[p.blankLast] ?? 'blankSpace'];
  if (p.blankFirst !== TABLE_BLANK.NONE && p.blankLast !== TABLE_BLANK.NONE) {
    return lineWordsFilled(t.tooLongBoth, [first, last]);
  }
  const one = p.value2 === 1;
  if (p.blankFirst !== TABLE_BLANK.NONE)
    return lineWordsFilled(one ? t.tooLongBeginsOne : t.tooLongBegins, [first]);
  return lineWordsFilled(one ? t.tooLongEndsOne : t.tooLongEnds, [last]);
}

// The count of a group's problems not listed.
function moreLines(p, words) {
  const t = words.tableLine;
  const group = p.group < t.groupWhat.length ? p.group : TABLE_LINE_GROUP.NOT_AN_ENTRY;
  const file = p.kind === KIND.MORE_LINES_TWO_BYTE_CODES ? t.fileTwoByteCodes : t.groupFile[group];
  if (p.value === 1) return lineWordsFilled(t.moreLine, [t.groupWhat[group], file]);
  return lineWordsFilled(t.moreLines, [p.value, t.groupWhat[group], p.value2, file]);
}

// A problem of one line, or undefined for a kind the words do not know.
function lineProblemWords(p, words) {
  const t = words.tableLine;
  const code = hexByte(p.code);
  if (LINE_WORDS[p.kind] !== undefined)
    return lineWordsFilled(t[LINE_WORDS[p.kind]], [code, p.value]);
  if (NO_FORM_WORDS[p.kind] !== undefined) {
    return lineWordsFilled(t[NO_FORM_WORDS[p.kind]], [
      uPlus(p.value),
      String.fromCodePoint(p.value),
    ]);
  }
  if (SKIPPED_WORDS[p.kind] !== undefined) {
    const text = t[SKIPPED_WORDS[p.kind][p.value === 1 ? 0 : 1]];
    return lineWordsFilled(text, [
      p.kind === KIND.LISTED_AGAIN_SAME
        ? codesListedAgain(p, words)
        : namedLines(p.lines, p.value, words),
    ]);
  }
  switch (p.kind) {
    case KIND.BLANK_BEFORE_SIGN:
      return lineWordsFilled(t.blankBeforeSign, [p.text]);
    case KIND.BLANK_BEFORE_SIGN_MEANT:
      return lineWordsFilled(t.blankBeforeSignMeant, [p.text]);
    case KIND.OTHER_LINE_BREAK:
      return lineWordsFilled(t.otherLineBreak, [code, p.text]);
    case KIND.KEY_BYTES:
      return lineWordsFilled(t.keyBytes, [p.text, p.value]);
    case KIND.KEY_DIGITS:
      return lineWordsFilled(p.value === 1 ? t.keyDigit : t.keyDigits, [p.text, p.value]);
    case KIND.LISTED_TWICE_DIFFERENT:
      return lineWordsFilled(t.listedTwiceDifferent, [code, p.value, p.text, p.text2]);
    case KIND.TEXT_TOO_LONG:
    case KIND.TEXT_TOO_LONG_BLANKS:
      return lineWordsFilled(t.textTooLong, [code, p.value, tooLongAdvice(p, words)]);
    case KIND.DUMPER_TOKEN:
      return lineWordsFilled(t.dumperToken, [code, p.text]);
    case KIND.SHIFT_JIS_PAIR_NO_CHARACTER:
      return lineWordsFilled(t.shiftJisPairNoCharacter, [hexByte(p.value >> 8), hexByte(p.value)]);
    case KIND.TEXT_NOT_UTF8:
      return lineWordsFilled(t.textNotUtf8, [code, p.value]);
    case KIND.MORE_LINES:
    case KIND.MORE_LINES_TWO_BYTE_CODES:
      return moreLines(p, words);
    default:
      return undefined;
  }
}

// A text table's problem in `words`, from its kind and values: { kind, line,
// code, value, value2, group, blankFirst, blankLast, text, text2, lines }
// (kind a TABLE_TEXT_KIND number, the rest as the core's TableTextProblem).
export function tableProblemWords(problem, words = CORE_WORDS_EN) {
  const text = words.tableProblem[problem.kind];
  if (text !== undefined)
    return coreWordsFilled(text, { command: DUMP_COMMAND, line: String(problem.value) });
  return (
    lineProblemWords(
      { code: 0, value: 0, value2: 0, text: '', text2: '', lines: [], ...problem },
      words,
    ) ?? words.unknownProblem
  );
}

// A cell's problem (encode_cell's: a problem of the line XX=text) in the
// grid's words: the line's words, but where a cell is said otherwise.
// `typed`: the text as typed.
export function cellProblemWords(problem, typed, words = CORE_WORDS_EN) {
  const c = words.cellProblem;
  const code = hexByte(problem.code);
  if (problem.kind === KIND.DUMPER_TOKEN)
    return lineWordsFilled(c.dumperToken, [code, problem.text]);
  if (problem.kind === KIND.BAD_ESCAPED_CELL) return lineWordsFilled(c.badEscapedCell, [code]);
  // A colon before what are no hex digits is text, and too long as such.
  const tooLong = problem.kind === KIND.TEXT_TOO_LONG || problem.kind === KIND.TEXT_TOO_LONG_BLANKS;
  if (tooLong && /^:/.test(typed) && !/^:([0-9A-Fa-f]{2}){1,2}$/.test(typed)) {
    return lineWordsFilled(c.typedAsBytes, [typed, problem.value, tooLongAdvice(problem, words)]);
  }
  return tableProblemWords(problem, words);
}

// Why the tool refuses an image ({ kind, value }: kind a HEADER_REFUSAL
// number, value the size or the byte it names) in `words`.
export function headerRefusalWords(refusal, words = CORE_WORDS_EN) {
  const text = words.headerRefusal[refusal.kind];
  if (text === undefined) return words.unknownHeader;
  const byte =
    refusal.kind === HEADER_REFUSAL.TOO_SHORT
      ? String(refusal.value)
      : refusal.value.toString(16).toUpperCase().padStart(2, '0');
  return coreWordsFilled(text, { value: byte });
}

// Words made from a catalogue (wordsIn(CORE_WORDS_EN or CORE_WORDS_JA)) as
// a value of a page message ({ inLanguage }), worded in the language the
// page shows; a language without a catalogue of its own has the English.
export function inPageLanguage(wordsIn) {
  return { inLanguage: (lang) => wordsIn(lang === 'ja' ? CORE_WORDS_JA : CORE_WORDS_EN) };
}

// Why the tool refuses an image as a value of a page message.
export function headerRefusalValue(refusal) {
  return { refusal, ...inPageLanguage((words) => headerRefusalWords(refusal, words)) };
}
