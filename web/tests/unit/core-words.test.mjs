// The page's words for the core's kinds, in node without a browser: every
// kind the core's header has is worded, with its values filled in, in the
// words the page has always shown (zireltbl's, with the page's own names for
// the choices of its Order list where zireltbl names options).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  HEADER_REFUSAL,
  SEARCH_ORDER,
  SEARCH_REFUSAL,
  TABLE_BLANK,
  TABLE_LINE_GROUP,
  TABLE_TEXT_KIND,
} from '../../js/core-constants.mjs';
import {
  CORE_WORDS_EN,
  CORE_WORDS_JA,
  cellProblemWords,
  headerRefusalValue,
  headerRefusalWords,
  searchRefusalWords,
  tableProblemWords,
} from '../../js/core-words.mjs';
import { PROBLEM_RECORD_BYTES, problemRecord } from '../../js/problem-record.mjs';

test('every refusal kind of the core has words', () => {
  for (const [name, kind] of Object.entries(SEARCH_REFUSAL)) {
    if (name === 'NONE') continue;
    assert.ok(CORE_WORDS_EN.searchRefusal[kind] !== undefined, name);
    const words = searchRefusalWords({
      kind,
      letter: 0x3042,
      count: 1,
      order: SEARCH_ORDER.GOJUON,
    });
    assert.doesNotMatch(words, /\{[a-z]+\}/, `${name}: a placeholder left: ${words}`);
    assert.doesNotMatch(words, /--/, `${name}: the page names no command-line option: ${words}`);
  }
});

test('a refusal is worded from its kind and values', () => {
  const R = SEARCH_REFUSAL;
  const O = SEARCH_ORDER;
  const tooFew =
    ', and a relative search needs two or more: the others match by pattern only. ' +
    'Search a longer word, or with the Pattern order';
  const cases = [
    [{ kind: R.WORD_EMPTY }, 'the word is empty; give a word of two or more letters'],
    [{ kind: R.WORD_ONE_LETTER }, 'the word has one letter; a relative search needs two or more'],
    [
      { kind: R.WORD_HOLDS_HOLE },
      'the word holds a ?, which marks a hole in My alphabet only; ' +
        'write the letters themselves (a letter outside the order matches by pattern)',
    ],
    [{ kind: R.IMPLIED_WITHOUT_ORDER }, 'Fill the row needs an order; the Pattern order has none'],
    [
      { kind: R.ALPHABET_LETTER_TWICE, letter: 0x305d },
      'the alphabet holds "そ" (U+305D) twice; each letter may stand in it once',
    ],
    [
      { kind: R.ALPHABET_LETTER_TWICE, letter: 0x1f600 },
      'the alphabet holds "😀" (U+1F600) twice; each letter may stand in it once',
    ],
    [
      { kind: R.ALPHABET_LETTER_TWICE, letter: 0x0a },
      'the alphabet holds U+000A twice; each letter may stand in it once',
    ],
    [
      { kind: R.ALPHABET_TOO_SHORT },
      'the alphabet needs two or more letters (a ? in it is a hole, no letter)',
    ],
    [
      { kind: R.TOO_FEW_ORDERED, count: 0, order: O.GOJUON },
      'the word has none of the letters of the gojuon order (the 46 letters あ to ん, or their katakana)' +
        tooFew,
    ],
    [
      { kind: R.TOO_FEW_ORDERED, count: 1, order: O.UNICODE },
      'the word has only one of the kana of the unicode order (ぁ to ゖ or ァ to ヶ, but ゔ and ヴ)' +
        tooFew,
    ],
    [
      { kind: R.TOO_FEW_ORDERED, count: 1, order: O.ALPHABET },
      'the word has only one of the letters of your alphabet' + tooFew,
    ],
    [
      { kind: R.MIXED_SCRIPTS },
      'the word mixes hiragana and katakana; in the gojuon order a word is all hiragana or all katakana',
    ],
    [
      { kind: R.ROW_MIXED_SCRIPTS },
      "Fill the row with the Unicode order needs the word's kana all " +
        'in hiragana (U+3041 to U+3096) or all in katakana (U+30A1 to U+30F6)',
    ],
  ];
  for (const [refusal, expected] of cases) {
    assert.equal(searchRefusalWords({ letter: 0, count: 0, order: 0, ...refusal }), expected);
  }
});

test('a kind the words do not know still says that the word was refused', () => {
  assert.equal(
    searchRefusalWords({ kind: 250, letter: 0, count: 0, order: 0 }),
    'the word cannot be searched',
  );
});

test('every kind of a text table problem has words in both languages', () => {
  for (const [name, kind] of Object.entries(TABLE_TEXT_KIND)) {
    if (name === 'NONE') continue;
    const problem = {
      kind,
      code: 0x41,
      value: 3,
      value2: 2,
      group: 0,
      blankFirst: 1,
      blankLast: 0,
      text: 'x',
      text2: 'y',
      lines: [4, 5],
    };
    for (const words of [CORE_WORDS_EN, CORE_WORDS_JA]) {
      const text = tableProblemWords(problem, words);
      assert.ok(typeof text === 'string' && text !== '' && text !== words.unknownProblem, name);
      assert.doesNotMatch(text, /\{[a-z1-9]+\}|undefined/, `${name}: ${text}`);
    }
    assert.notEqual(
      tableProblemWords(problem, CORE_WORDS_JA),
      tableProblemWords(problem, CORE_WORDS_EN),
      name,
    );
  }
  // Both languages have the same keys.
  assert.deepEqual(
    Object.keys(CORE_WORDS_JA.tableLine).sort(),
    Object.keys(CORE_WORDS_EN.tableLine).sort(),
  );
  assert.deepEqual(
    Object.keys(CORE_WORDS_JA.cellProblem).sort(),
    Object.keys(CORE_WORDS_EN.cellProblem).sort(),
  );
  assert.equal(CORE_WORDS_EN.tableLine.groupWhat.length, Object.keys(TABLE_LINE_GROUP).length);
  assert.equal(CORE_WORDS_JA.tableLine.groupFile.length, Object.keys(TABLE_LINE_GROUP).length);
});

test("a table problem in the reader's English words, with its values, or in Japanese", () => {
  const K = TABLE_TEXT_KIND;
  const cases = [
    [
      { kind: K.NOT_UTF8, value: 12 },
      CORE_WORDS_EN,
      'not valid UTF-8 (first on line 12), so read as Shift_JIS (code page 932)',
    ],
    [
      { kind: K.NOT_UTF8, value: 12 },
      CORE_WORDS_JA,
      '正しい UTF-8 ではない（最初は12行目）ので、Shift_JIS（コードページ932）として読みました',
    ],
    [
      { kind: K.UTF16_WITH_BOM, value: 0 },
      CORE_WORDS_EN,
      'the text is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8',
    ],
    [
      { kind: K.BINARY_FILE, value: 0 },
      CORE_WORDS_EN,
      'this is a binary file (it holds zero bytes), not a text table of XX=text lines: if it is a ' +
        'table file, run zireltbl dump TABLE.tbl to see it as text',
    ],
    [
      { kind: K.LISTED_TWICE_DIFFERENT, code: 0x42, value: 2, text: '"A"', text2: '"B"' },
      CORE_WORDS_EN,
      'code 42 is listed twice (first on line 2) with different texts, "A" there and "B" here; keep one of the two lines',
    ],
    [
      { kind: K.LISTED_TWICE_DIFFERENT, code: 0x42, value: 2, text: '"A"', text2: '"B"' },
      CORE_WORDS_JA,
      'コード 42 が違う文字で2回書かれています（最初は2行目で "A"、ここでは "B"）。2つの行のどちらかを残してください',
    ],
    [
      { kind: K.TEXT_TOO_LONG, code: 0x41, value: 3 },
      CORE_WORDS_EN,
      'the text of code 41 takes 3 bytes in Shift_JIS, and a cell holds two at most: one full-width ' +
        'character, or one or two half-width ones',
    ],
    [
      {
        kind: K.TEXT_TOO_LONG_BLANKS,
        code: 0x41,
        value: 5,
        value2: 2,
        blankFirst: TABLE_BLANK.FULL_WIDTH,
        blankLast: TABLE_BLANK.TAB,
      },
      CORE_WORDS_EN,
      'the text of code 41 takes 5 bytes in Shift_JIS, and a cell holds two at most: it begins with a ' +
        'full-width blank (U+3000), a blank after =, and ends with a tab (U+0009); leave the blanks out, ' +
        'unless the cell is to hold them',
    ],
    [
      {
        kind: K.TEXT_TOO_LONG_BLANKS,
        code: 0x41,
        value: 3,
        value2: 1,
        blankFirst: TABLE_BLANK.NONE,
        blankLast: TABLE_BLANK.SPACE,
      },
      CORE_WORDS_EN,
      'the text of code 41 takes 3 bytes in Shift_JIS, and a cell holds two at most: it ends with a blank ' +
        '(U+0020); leave the blank out, unless the cell is to hold it',
    ],
    [
      { kind: K.NO_FORM_YEN, value: 0xa5 },
      CORE_WORDS_EN,
      'the character U+00A5 (¥) has no Shift_JIS form (code page 932): the byte 5C, which Japanese fonts ' +
        'show as ¥, is written \\ (as in 5C=\\); a full-width yen sign is ￥ (U+FFE5)',
    ],
    [
      { kind: K.SHIFT_JIS_PAIR_NO_CHARACTER, value: 0x8540 },
      CORE_WORDS_EN,
      'bytes 85 40 of the text are no Shift_JIS character (code page 932)',
    ],
    [
      { kind: K.KEY_DIGITS, text: '1', value: 1 },
      CORE_WORDS_EN,
      'the key 1 has 1 hex digit; write the code as two hex digits, 00 to FF',
    ],
    [
      { kind: K.KEY_DIGITS, text: '123', value: 3 },
      CORE_WORDS_JA,
      'キー 123 は16進3桁です。コードは16進2桁（00〜FF）で書いてください',
    ],
    [
      { kind: K.SKIPPED_TABLE_SWITCHES, value: 12, lines: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10] },
      CORE_WORDS_EN,
      'table-switch entries (!XX=...), on lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more, skipped: this ' +
        'game has one table of one-byte codes',
    ],
    [
      { kind: K.SKIPPED_END_TOKENS, value: 3, lines: [1, 2, 3] },
      CORE_WORDS_JA,
      'テーブルファイル形式の終わりの印の行（/XX=...）、1、2、3行目を飛ばしました。このゲームのメッセージは' +
        '終わりの印なしで終わります',
    ],
    [
      { kind: K.SKIPPED_TABLE_NAMES, value: 1, lines: [7] },
      CORE_WORDS_EN,
      'a table-name line (@...), line 7, skipped: this game has one table',
    ],
    // Codes listed again: each code, the count of its lines, its lines.
    [
      { kind: K.LISTED_AGAIN_SAME, value: 2, lines: [0x41, 2, 1, 3, 0x42, 3, 2, 4, 5] },
      CORE_WORDS_EN,
      'codes listed again with the same text, each kept once: 41 (lines 1 and 3), 42 (lines 2, 4 and 5)',
    ],
    [
      { kind: K.LISTED_AGAIN_SAME, value: 12, lines: [0x41, 2, 1, 3] },
      CORE_WORDS_JA,
      '同じ文字でもう一度書かれたコードを、それぞれ1つとして読みました: 41（1、3行目）ほか11コード',
    ],
    [
      { kind: K.MORE_LINES, value: 3, value2: 13, group: TABLE_LINE_GROUP.NOT_AN_ENTRY },
      CORE_WORDS_EN,
      '3 more lines have this problem (a line that is no entry), from this line to line 13; they are not ' +
        'listed. Many of its lines are not XX=text entries: is this a text table for this game? Comment lines ' +
        'begin with #.',
    ],
    [
      {
        kind: K.MORE_LINES_TWO_BYTE_CODES,
        value: 1,
        value2: 12,
        group: TABLE_LINE_GROUP.KEY_LENGTH,
      },
      CORE_WORDS_EN,
      '1 more line has this problem (a key that is not two hex digits); they are not listed. ' +
        "This is a table of two-byte codes: this game's table holds one-byte codes 00 to FF.",
    ],
    // A kind from a newer module than the page's words.
    [{ kind: 250, value: 0 }, CORE_WORDS_EN, CORE_WORDS_EN.unknownProblem],
  ];
  for (const [problem, words, expected] of cases) {
    assert.equal(tableProblemWords(problem, words), expected);
  }
});

test('every kind of a refused header has words in both languages, its value filled in', () => {
  for (const [name, kind] of Object.entries(HEADER_REFUSAL)) {
    if (name === 'NONE') continue;
    for (const words of [CORE_WORDS_EN, CORE_WORDS_JA]) {
      assert.ok(words.headerRefusal[kind] !== undefined, name);
      assert.doesNotMatch(headerRefusalWords({ kind, value: 5 }, words), /\{[a-z]+\}/, name);
    }
    assert.notEqual(
      headerRefusalWords({ kind, value: 5 }, CORE_WORDS_JA),
      headerRefusalWords({ kind, value: 5 }, CORE_WORDS_EN),
      name,
    );
  }
});

test("a refused header in zireltbl's words: English as the command line has it, and Japanese", () => {
  const H = HEADER_REFUSAL;
  const cases = [
    [
      { kind: H.BYTE_SWAPPED, value: 0 },
      CORE_WORDS_EN,
      'the image is in byte-swapped order (.v64); convert it to big-endian (.z64) first, see n64zirelcnv(1)',
    ],
    [
      { kind: H.LITTLE_ENDIAN_N64, value: 0 },
      CORE_WORDS_EN,
      'the image is in little-endian order (.n64); convert it to big-endian (.z64) first, see n64zirelcnv(1)',
    ],
    // A size in decimal, a byte in two hex digits.
    [
      { kind: H.TOO_SHORT, value: 5 },
      CORE_WORDS_EN,
      'the file is too short for an N64 image (5 bytes)',
    ],
    [
      { kind: H.NOT_BIG_ENDIAN, value: 0x12 },
      CORE_WORDS_EN,
      'not a big-endian N64 image (byte 0x08 is 0x12, not 0x80)',
    ],
    [
      { kind: H.NOT_BIG_ENDIAN, value: 0x0a },
      CORE_WORDS_JA,
      'ビッグエンディアンの N64 のROMイメージではありません（0x08 のバイトが 0x80 ではなく 0x0A です）',
    ],
    [
      { kind: H.NOT_ZIREL, value: 0 },
      CORE_WORDS_EN,
      'not an image of Zirel (bytes 0x20 to 0x23 are not "ZIRE")',
    ],
    [
      { kind: H.NOT_ZIREL, value: 0 },
      CORE_WORDS_JA,
      'ZirelのROMデータではありません（0x20〜0x23 のバイトが「ZIRE」ではありません）',
    ],
    [
      { kind: H.NO_VERSION_BYTE, value: 0 },
      CORE_WORDS_EN,
      'the file ends before the version byte at 0x3F',
    ],
    [
      { kind: H.LATER_RELEASE, value: 1 },
      CORE_WORDS_EN,
      'a later release of Zirel (version byte 0x01 at 0x3F); only the first release, version byte 0, is supported',
    ],
    [
      { kind: H.TOO_SHORT, value: 0 },
      CORE_WORDS_JA,
      'ファイルが短すぎて、N64 のROMイメージではありません（0バイト）',
    ],
    // A kind from a newer core still says that the image is refused.
    [{ kind: 250, value: 0 }, CORE_WORDS_EN, 'the tool does not read this image'],
    [{ kind: 250, value: 0 }, CORE_WORDS_JA, 'ツールはこのイメージを読みません'],
  ];
  for (const [refusal, words, expected] of cases) {
    assert.equal(headerRefusalWords(refusal, words), expected);
  }
});

test("a refused header as a page message's value is worded in the language shown", () => {
  const value = headerRefusalValue({ kind: HEADER_REFUSAL.BYTE_SWAPPED, value: 0 });
  assert.match(value.inLanguage('en'), /^the image is in byte-swapped order/);
  assert.match(value.inLanguage('ja'), /^イメージのバイト順がバイトスワップ（\.v64）です/);
  // A language without words of its own has the English.
  assert.equal(value.inLanguage('fr'), value.inLanguage('en'));
});

test("a cell's problem in the grid's words: no line to leave out, bytes typed as :HH", () => {
  const K = TABLE_TEXT_KIND;
  const cases = [
    [
      { kind: K.TEXT_TOO_LONG, code: 0x41, value: 3 },
      ':ZZ',
      CORE_WORDS_EN,
      "type a cell's bytes as :HH or :HHHH, in hex digits 0 to 9 and A to F (such as :8140); read as " +
        'text, :ZZ takes 3 bytes in Shift_JIS, and a cell holds two at most: one full-width character, or ' +
        'one or two half-width ones',
    ],
    [
      { kind: K.DUMPER_TOKEN, code: 0x42, text: '<end>' },
      '<end>',
      CORE_WORDS_EN,
      "the text of code 42, <end>, looks like a dumper's token for a control code, not a character: " +
        'leave the cell empty (this table holds the characters of one-byte codes only, and control codes ' +
        'are read without it)',
    ],
    [
      { kind: K.BAD_ESCAPED_CELL, code: 0x43 },
      ':00',
      CORE_WORDS_EN,
      'the bytes of cell 43 are not :HH or :HHHH (its one or two bytes in hex, none of them 00)',
    ],
    [
      { kind: K.BAD_ESCAPED_CELL, code: 0x43 },
      ':00',
      CORE_WORDS_JA,
      'セル 43 のバイトが :HH や :HHHH になっていません（セルの1〜2バイトを16進で書き、00は使えません）',
    ],
    // Text too long that was not typed as bytes: the line's words.
    [
      { kind: K.TEXT_TOO_LONG, code: 0x43, value: 4 },
      'ああ',
      CORE_WORDS_EN,
      'the text of code 43 takes 4 bytes in Shift_JIS, and a cell holds two at most: one full-width ' +
        'character, or one or two half-width ones',
    ],
    [
      { kind: K.TEXT_TOO_LONG, code: 0x43, value: 4 },
      'ああ',
      CORE_WORDS_JA,
      'コード 43 の文字は Shift_JIS で4バイトですが、セルには2バイトまでしか入りません。全角1文字か、' +
        '半角1〜2文字にしてください',
    ],
  ];
  for (const [problem, typed, words, expected] of cases) {
    assert.equal(
      cellProblemWords(
        { value: 0, value2: 0, text: '', text2: '', lines: [], ...problem },
        typed,
        words,
      ),
      expected,
    );
  }
});

test('a problem record read from module memory: its numbers, its quoted pieces and its lines', () => {
  const memory = { buffer: new ArrayBuffer(256) };
  const view = new DataView(memory.buffer);
  const heap = new Uint8Array(memory.buffer);
  const text = new TextEncoder().encode('"あ"');
  heap.set(text, 100);
  heap.set(new TextEncoder().encode('B'), 120);
  [5, 6, 7].forEach((n, i) => view.setUint32(200 + 4 * i, n, true));
  const fields = [
    9,
    1,
    TABLE_TEXT_KIND.LISTED_TWICE_DIFFERENT,
    0x42,
    2,
    0,
    0,
    0,
    0,
    100,
    text.length,
    120,
    1,
    200,
    3,
  ];
  fields.forEach((n, i) => view.setUint32(8 + 4 * i, n, true));
  assert.equal(PROBLEM_RECORD_BYTES, fields.length * 4);
  assert.deepEqual(problemRecord(memory, 8), {
    line: 9,
    isError: true,
    kind: TABLE_TEXT_KIND.LISTED_TWICE_DIFFERENT,
    code: 0x42,
    value: 2,
    value2: 0,
    group: 0,
    blankFirst: 0,
    blankLast: 0,
    text: '"あ"',
    text2: 'B',
    lines: [5, 6, 7],
  });
});
