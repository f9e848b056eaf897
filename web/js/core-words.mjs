// The page's words for what the core hands over as kinds with values (a
// search's refusal, a problem of a whole text table, why an image is
// refused): a catalogue keyed by the kind's number, each text with
// {name} placeholders that the refusal's values fill in. English; another
// language is another catalogue of the same keys.
import { HEADER_REFUSAL, SEARCH_ORDER, SEARCH_REFUSAL, TABLE_TEXT_KIND } from './core-constants.mjs';

// The letters an order holds, for a word with too few of them.
const ORDER_LETTER_WORDS_EN = Object.freeze({
  [SEARCH_ORDER.GOJUON]: 'letters of the gojuon order (the 46 letters あ to ん, or their katakana)',
  [SEARCH_ORDER.UNICODE]: 'kana of the unicode order (ぁ to ゖ or ァ to ヶ, but ゔ and ヴ)',
  [SEARCH_ORDER.ALPHABET]: 'letters of your alphabet',
});

const TOO_FEW_END = ', and a relative search needs two or more: the others match by pattern ' +
  'only. Search a longer word, or with the Pattern order';

// The command a table file's problem names: the page passes the reader no
// file name, so the words name the table as zireltbl's usage does.
const DUMP_COMMAND = 'zireltbl dump TABLE.tbl';

export const CORE_WORDS_EN = Object.freeze({
  letter: '"{letter}" ({number})',
  tableProblem: Object.freeze({
    [TABLE_TEXT_KIND.UTF16_WITH_BOM]: 'the text is UTF-16 (it starts with a UTF-16 byte-order mark); ' +
      'save it as UTF-8',
    [TABLE_TEXT_KIND.UTF16]: 'the text is UTF-16 (it has a zero byte at every other offset); save it as UTF-8',
    [TABLE_TEXT_KIND.TABLE_FILE]: 'this is a table file (the 512 bytes n64zirelcnv reads), not a text ' +
      'table: to see it as text, run {command}; to make a table, name the text table first (zireltbl ' +
      'build TEXT_TABLE OUT.tbl)',
    [TABLE_TEXT_KIND.BINARY_FILE]: 'this is a binary file (it holds zero bytes), not a text table of ' +
      'XX=text lines: if it is a table file, run {command} to see it as text',
    [TABLE_TEXT_KIND.UTF8_BOM_NOT_SHIFT_JIS]: 'the text starts with a UTF-8 byte-order mark, so it is ' +
      'UTF-8, not Shift_JIS as asked for',
    [TABLE_TEXT_KIND.NOT_UTF8]: 'not valid UTF-8 (first on line {line}), so read as Shift_JIS (code page 932)',
  }),
  orderLetters: ORDER_LETTER_WORDS_EN,
  searchRefusal: Object.freeze({
    [SEARCH_REFUSAL.WORD_NOT_UTF8]: 'the word is not valid UTF-8',
    [SEARCH_REFUSAL.WORD_EMPTY]: 'the word is empty; give a word of two or more letters',
    [SEARCH_REFUSAL.WORD_ONE_LETTER]: 'the word has one letter; a relative search needs two or more',
    [SEARCH_REFUSAL.WORD_HOLDS_HOLE]: 'the word holds a ?, which marks a hole in My alphabet only; ' +
      'write the letters themselves (a letter outside the order matches by pattern)',
    [SEARCH_REFUSAL.IMPLIED_WITHOUT_ORDER]: 'Fill the row needs an order; the Pattern order has none',
    [SEARCH_REFUSAL.ALPHABET_NOT_UTF8]: 'the alphabet is not valid UTF-8',
    [SEARCH_REFUSAL.ALPHABET_LETTER_TWICE]: 'the alphabet holds {letter} twice; each letter may stand in it once',
    [SEARCH_REFUSAL.ALPHABET_TOO_SHORT]: 'the alphabet needs two or more letters (a ? in it is a hole, no letter)',
    [SEARCH_REFUSAL.TOO_FEW_ORDERED]: ['the word has none of the {letters}' + TOO_FEW_END,
      'the word has only one of the {letters}' + TOO_FEW_END],
    [SEARCH_REFUSAL.MIXED_SCRIPTS]: 'the word mixes hiragana and katakana; in the gojuon order a ' +
      'word is all hiragana or all katakana',
    [SEARCH_REFUSAL.ROW_MIXED_SCRIPTS]: 'Fill the row with the Unicode order needs the word\'s kana ' +
      'all in hiragana (U+3041 to U+3096) or all in katakana (U+30A1 to U+30F6)',
  }),
  // Why the tool refuses an image, as zireltbl says it ({value}: a size in
  // bytes, or a byte in two hex digits).
  headerRefusal: Object.freeze({
    [HEADER_REFUSAL.BYTE_SWAPPED]: 'the image is in byte-swapped order (.v64); convert it to ' +
      'big-endian (.z64) first, see n64zirelcnv(1)',
    [HEADER_REFUSAL.LITTLE_ENDIAN_N64]: 'the image is in little-endian order (.n64); convert it to ' +
      'big-endian (.z64) first, see n64zirelcnv(1)',
    [HEADER_REFUSAL.TOO_SHORT]: 'the file is too short for an N64 image ({value} bytes)',
    [HEADER_REFUSAL.NOT_BIG_ENDIAN]: 'not a big-endian N64 image (byte 0x08 is 0x{value}, not 0x80)',
    [HEADER_REFUSAL.NOT_ZIREL]: 'not an image of Zirel (bytes 0x20 to 0x23 are not "ZIRE")',
    [HEADER_REFUSAL.NO_VERSION_BYTE]: 'the file ends before the version byte at 0x3F',
    [HEADER_REFUSAL.LATER_RELEASE]: 'a later release of Zirel (version byte 0x{value} at 0x3F); ' +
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

const TOO_FEW_END_JA = '。相対サーチには2文字以上が必要で、ほかの文字はパターンだけで照合されます。' +
  'もっと長い語でサーチするか、並びを「パターン」にしてください';

export const CORE_WORDS_JA = Object.freeze({
  letter: '「{letter}」（{number}）',
  tableProblem: Object.freeze({
    [TABLE_TEXT_KIND.UTF16_WITH_BOM]: 'テキストが UTF-16 です（UTF-16 の BOM で始まっています）。' +
      'UTF-8 で保存してください',
    [TABLE_TEXT_KIND.UTF16]: 'テキストが UTF-16 です（1バイトおきに0のバイトがあります）。UTF-8 で保存してください',
    [TABLE_TEXT_KIND.TABLE_FILE]: 'これはテキストテーブルではなく文字テーブル（n64zirelcnv が読む512バイト）です。' +
      'テキストで見るには {command} を実行してください。文字テーブルを作るには、テキストテーブルを先に' +
      '指定してください（zireltbl build TEXT_TABLE OUT.tbl）',
    [TABLE_TEXT_KIND.BINARY_FILE]: 'これは XX=文字 の行のテキストテーブルではなく、バイナリファイル' +
      '（0のバイトがあります）です。文字テーブルなら、{command} を実行するとテキストで見られます',
    [TABLE_TEXT_KIND.UTF8_BOM_NOT_SHIFT_JIS]: 'テキストが UTF-8 の BOM で始まっています。指定された ' +
      'Shift_JIS ではなく UTF-8 です',
    [TABLE_TEXT_KIND.NOT_UTF8]: '正しい UTF-8 ではない（最初は{line}行目）ので、Shift_JIS' +
      '（コードページ932）として読みました',
  }),
  orderLetters: ORDER_LETTER_WORDS_JA,
  unknown: 'この語はサーチできません',
  searchRefusal: Object.freeze({
    [SEARCH_REFUSAL.WORD_NOT_UTF8]: '語が正しい UTF-8 ではありません',
    [SEARCH_REFUSAL.WORD_EMPTY]: '語が空です。2文字以上の語を入力してください',
    [SEARCH_REFUSAL.WORD_ONE_LETTER]: '語が1文字です。相対サーチには2文字以上が必要です',
    [SEARCH_REFUSAL.WORD_HOLDS_HOLE]: '語に ? が含まれています。? は独自の並びの中の空きを表すだけです。' +
      '文字そのものを書いてください（並びにない文字はパターンで照合されます）',
    [SEARCH_REFUSAL.IMPLIED_WITHOUT_ORDER]: '「かなの行を埋める」には並びが必要ですが、パターンには並びがありません',
    [SEARCH_REFUSAL.ALPHABET_NOT_UTF8]: '並びが正しい UTF-8 ではありません',
    [SEARCH_REFUSAL.ALPHABET_LETTER_TWICE]: '並びに{letter}が2回あります。並びの中の文字は1回ずつにしてください',
    [SEARCH_REFUSAL.ALPHABET_TOO_SHORT]: '並びには2文字以上が必要です（? は空きで、文字には数えません）',
    [SEARCH_REFUSAL.TOO_FEW_ORDERED]: ['語に{letters}が1つもありません' + TOO_FEW_END_JA,
      '語に{letters}が1つしかありません' + TOO_FEW_END_JA],
    [SEARCH_REFUSAL.MIXED_SCRIPTS]: '語にひらがなとカタカナが混ざっています。五十音順では、語はすべて' +
      'ひらがなか、すべてカタカナです',
    [SEARCH_REFUSAL.ROW_MIXED_SCRIPTS]: 'Unicode順で「かなの行を埋める」には、語のかながすべてひらがな' +
      '（U+3041〜U+3096）か、すべてカタカナ（U+30A1〜U+30F6）である必要があります',
  }),
  headerRefusal: Object.freeze({
    [HEADER_REFUSAL.BYTE_SWAPPED]: 'イメージのバイト順がバイトスワップ（.v64）です。先にビッグエンディアン' +
      '（.z64）に変換してください（n64zirelcnv のマニュアルを参照）',
    [HEADER_REFUSAL.LITTLE_ENDIAN_N64]: 'イメージのバイト順がリトルエンディアン（.n64）です。先にビッグ' +
      'エンディアン（.z64）に変換してください（n64zirelcnv のマニュアルを参照）',
    [HEADER_REFUSAL.TOO_SHORT]: 'ファイルが短すぎて、N64 のROMイメージではありません（{value}バイト）',
    [HEADER_REFUSAL.NOT_BIG_ENDIAN]: 'ビッグエンディアンの N64 のROMイメージではありません（0x08 のバイトが ' +
      '0x80 ではなく 0x{value} です）',
    [HEADER_REFUSAL.NOT_ZIREL]: 'ZirelのROMデータではありません（0x20〜0x23 のバイトが「ZIRE」ではありません）',
    [HEADER_REFUSAL.NO_VERSION_BYTE]: 'ファイルが版のバイト（0x3F）より前で終わっています',
    [HEADER_REFUSAL.LATER_RELEASE]: 'Zirel の後の版です（0x3F の版のバイトが 0x{value}）。対応しているのは' +
      '初版（版のバイトが0）だけです',
  }),
  unknownHeader: 'ツールはこのイメージを読みません',
});

// A text with its {name} placeholders filled in from `values`.
function coreWordsFilled(text, values) {
  return text.replace(/\{([a-z]+)\}/g, (whole, name) => (name in values ? values[name] : whole));
}

// A letter (a code point) as the words show it: "あ" (U+3042); a control
// character by its number alone.
function coreWordsLetter(cp, words) {
  const number = 'U+' + cp.toString(16).toUpperCase().padStart(4, '0');
  if (cp < 0x20 || cp === 0x7f || (cp >= 0x80 && cp < 0xa0)) return number;
  return coreWordsFilled(words.letter, { letter: String.fromCodePoint(cp), number });
}

// A search's refusal ({ kind, letter, count, order }, numbers) in `words`.
export function searchRefusalWords(refusal, words = CORE_WORDS_EN) {
  const text = words.searchRefusal[refusal.kind];
  if (text === undefined) return words.unknown ?? 'the word cannot be searched';
  if (refusal.kind === SEARCH_REFUSAL.TOO_FEW_ORDERED) {
    return coreWordsFilled(text[refusal.count === 0 ? 0 : 1],
      { letters: words.orderLetters[refusal.order] ?? words.orderLetters[SEARCH_ORDER.ALPHABET] });
  }
  return coreWordsFilled(text, { letter: coreWordsLetter(refusal.letter, words) });
}

// A text table's problem ({ kind, value, message }: kind a TABLE_TEXT_KIND
// number) in `words`: a problem of the whole text from its kind and value,
// a problem of one line in the reader's own words (`message`, English).
export function tableProblemWords(problem, words = CORE_WORDS_EN) {
  const text = words.tableProblem[problem.kind];
  if (text === undefined) return problem.message;
  return coreWordsFilled(text, { command: DUMP_COMMAND, line: String(problem.value) });
}

// Why the tool refuses an image ({ kind, value }: kind a HEADER_REFUSAL
// number, value the size or the byte it names) in `words`.
export function headerRefusalWords(refusal, words = CORE_WORDS_EN) {
  const text = words.headerRefusal[refusal.kind];
  if (text === undefined) return words.unknownHeader;
  const byte = refusal.kind === HEADER_REFUSAL.TOO_SHORT ? String(refusal.value)
    : refusal.value.toString(16).toUpperCase().padStart(2, '0');
  return coreWordsFilled(text, { value: byte });
}

// The same as a value of a page message ({ inLanguage }), worded in the
// language the page shows.
export function headerRefusalValue(refusal) {
  return { refusal, inLanguage: (lang) => headerRefusalWords(refusal, lang === 'ja' ? CORE_WORDS_JA : CORE_WORDS_EN) };
}
