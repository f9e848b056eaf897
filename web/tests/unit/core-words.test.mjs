// The page's words for the core's kinds, in node without a browser: every
// kind the core's header has is worded, with its values filled in, in the
// words the page has always shown (zireltbl's, with the page's own names for
// the choices of its Order list where zireltbl names options).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { HEADER_REFUSAL, SEARCH_ORDER, SEARCH_REFUSAL, TABLE_TEXT_KIND } from '../../js/core-constants.mjs';
import {
  CORE_WORDS_EN, CORE_WORDS_JA, headerRefusalValue, headerRefusalWords, searchRefusalWords, tableProblemWords,
} from '../../js/core-words.mjs';

test('every refusal kind of the core has words', () => {
  for (const [name, kind] of Object.entries(SEARCH_REFUSAL)) {
    if (name === 'NONE') continue;
    assert.ok(CORE_WORDS_EN.searchRefusal[kind] !== undefined, name);
    const words = searchRefusalWords({ kind, letter: 0x3042, count: 1, order: SEARCH_ORDER.GOJUON });
    assert.doesNotMatch(words, /\{[a-z]+\}/, `${name}: a placeholder left: ${words}`);
    assert.doesNotMatch(words, /--/, `${name}: the page names no command-line option: ${words}`);
  }
});

test('a refusal is worded from its kind and values', () => {
  const R = SEARCH_REFUSAL;
  const O = SEARCH_ORDER;
  const tooFew = ', and a relative search needs two or more: the others match by pattern only. ' +
    'Search a longer word, or with the Pattern order';
  const cases = [
    [{ kind: R.WORD_EMPTY }, 'the word is empty; give a word of two or more letters'],
    [{ kind: R.WORD_ONE_LETTER }, 'the word has one letter; a relative search needs two or more'],
    [{ kind: R.WORD_HOLDS_HOLE }, 'the word holds a ?, which marks a hole in My alphabet only; ' +
      'write the letters themselves (a letter outside the order matches by pattern)'],
    [{ kind: R.IMPLIED_WITHOUT_ORDER }, 'Fill the row needs an order; the Pattern order has none'],
    [{ kind: R.ALPHABET_LETTER_TWICE, letter: 0x305d },
      'the alphabet holds "そ" (U+305D) twice; each letter may stand in it once'],
    [{ kind: R.ALPHABET_LETTER_TWICE, letter: 0x1f600 },
      'the alphabet holds "😀" (U+1F600) twice; each letter may stand in it once'],
    [{ kind: R.ALPHABET_LETTER_TWICE, letter: 0x0a },
      'the alphabet holds U+000A twice; each letter may stand in it once'],
    [{ kind: R.ALPHABET_TOO_SHORT }, 'the alphabet needs two or more letters (a ? in it is a hole, no letter)'],
    [{ kind: R.TOO_FEW_ORDERED, count: 0, order: O.GOJUON },
      'the word has none of the letters of the gojuon order (the 46 letters あ to ん, or their katakana)' + tooFew],
    [{ kind: R.TOO_FEW_ORDERED, count: 1, order: O.UNICODE },
      'the word has only one of the kana of the unicode order (ぁ to ゖ or ァ to ヶ, but ゔ and ヴ)' + tooFew],
    [{ kind: R.TOO_FEW_ORDERED, count: 1, order: O.ALPHABET },
      'the word has only one of the letters of your alphabet' + tooFew],
    [{ kind: R.MIXED_SCRIPTS },
      'the word mixes hiragana and katakana; in the gojuon order a word is all hiragana or all katakana'],
    [{ kind: R.ROW_MIXED_SCRIPTS }, 'Fill the row with the Unicode order needs the word\'s kana all ' +
      'in hiragana (U+3041 to U+3096) or all in katakana (U+30A1 to U+30F6)'],
  ];
  for (const [refusal, expected] of cases) {
    assert.equal(searchRefusalWords({ letter: 0, count: 0, order: 0, ...refusal }), expected);
  }
});

test('a kind the words do not know still says that the word was refused', () => {
  assert.equal(searchRefusalWords({ kind: 250, letter: 0, count: 0, order: 0 }), 'the word cannot be searched');
});

test('every kind of a whole text table problem has words in both languages', () => {
  for (const [name, kind] of Object.entries(TABLE_TEXT_KIND)) {
    if (name === 'IN_ENGLISH') continue;
    for (const words of [CORE_WORDS_EN, CORE_WORDS_JA]) {
      const text = tableProblemWords({ kind, value: 3, message: 'x' }, words);
      assert.ok(words.tableProblem[kind] !== undefined, name);
      assert.doesNotMatch(text, /\{[a-z]+\}/, name);
    }
    assert.notEqual(tableProblemWords({ kind, value: 3 }, CORE_WORDS_JA),
      tableProblemWords({ kind, value: 3 }, CORE_WORDS_EN), name);
  }
});

test('a table problem in the reader\'s English words, with its values, or in Japanese', () => {
  const K = TABLE_TEXT_KIND;
  const cases = [
    [{ kind: K.NOT_UTF8, value: 12 }, CORE_WORDS_EN,
      'not valid UTF-8 (first on line 12), so read as Shift_JIS (code page 932)'],
    [{ kind: K.NOT_UTF8, value: 12 }, CORE_WORDS_JA,
      '正しい UTF-8 ではない（最初は12行目）ので、Shift_JIS（コードページ932）として読みました'],
    [{ kind: K.UTF16_WITH_BOM, value: 0 }, CORE_WORDS_EN,
      'the text is UTF-16 (it starts with a UTF-16 byte-order mark); save it as UTF-8'],
    [{ kind: K.BINARY_FILE, value: 0 }, CORE_WORDS_EN,
      'this is a binary file (it holds zero bytes), not a text table of XX=text lines: if it is a ' +
      'table file, run zireltbl dump TABLE.tbl to see it as text'],
    // A problem of one line stays in the reader's words, in either language.
    [{ kind: K.IN_ENGLISH, value: 0, message: 'not an entry' }, CORE_WORDS_JA, 'not an entry'],
    [{ kind: 250, value: 0, message: 'from a newer core' }, CORE_WORDS_EN, 'from a newer core'],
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
    assert.notEqual(headerRefusalWords({ kind, value: 5 }, CORE_WORDS_JA),
      headerRefusalWords({ kind, value: 5 }, CORE_WORDS_EN), name);
  }
});

test('a refused header in zireltbl\'s words: English as the command line has it, and Japanese', () => {
  const H = HEADER_REFUSAL;
  const cases = [
    [{ kind: H.BYTE_SWAPPED, value: 0 }, CORE_WORDS_EN,
      'the image is in byte-swapped order (.v64); convert it to big-endian (.z64) first, see n64zirelcnv(1)'],
    [{ kind: H.LITTLE_ENDIAN_N64, value: 0 }, CORE_WORDS_EN,
      'the image is in little-endian order (.n64); convert it to big-endian (.z64) first, see n64zirelcnv(1)'],
    // A size in decimal, a byte in two hex digits.
    [{ kind: H.TOO_SHORT, value: 5 }, CORE_WORDS_EN, 'the file is too short for an N64 image (5 bytes)'],
    [{ kind: H.NOT_BIG_ENDIAN, value: 0x12 }, CORE_WORDS_EN,
      'not a big-endian N64 image (byte 0x08 is 0x12, not 0x80)'],
    [{ kind: H.NOT_BIG_ENDIAN, value: 0x0a }, CORE_WORDS_JA,
      'ビッグエンディアンの N64 のROMイメージではありません（0x08 のバイトが 0x80 ではなく 0x0A です）'],
    [{ kind: H.NOT_ZIREL, value: 0 }, CORE_WORDS_EN, 'not an image of Zirel (bytes 0x20 to 0x23 are not "ZIRE")'],
    [{ kind: H.NOT_ZIREL, value: 0 }, CORE_WORDS_JA,
      'ZirelのROMデータではありません（0x20〜0x23 のバイトが「ZIRE」ではありません）'],
    [{ kind: H.NO_VERSION_BYTE, value: 0 }, CORE_WORDS_EN, 'the file ends before the version byte at 0x3F'],
    [{ kind: H.LATER_RELEASE, value: 1 }, CORE_WORDS_EN,
      'a later release of Zirel (version byte 0x01 at 0x3F); only the first release, version byte 0, is supported'],
    [{ kind: H.TOO_SHORT, value: 0 }, CORE_WORDS_JA, 'ファイルが短すぎて、N64 のROMイメージではありません（0バイト）'],
    // A kind from a newer core still says that the image is refused.
    [{ kind: 250, value: 0 }, CORE_WORDS_EN, 'the tool does not read this image'],
    [{ kind: 250, value: 0 }, CORE_WORDS_JA, 'ツールはこのイメージを読みません'],
  ];
  for (const [refusal, words, expected] of cases) {
    assert.equal(headerRefusalWords(refusal, words), expected);
  }
});

test('a refused header as a page message\'s value is worded in the language shown', () => {
  const value = headerRefusalValue({ kind: HEADER_REFUSAL.BYTE_SWAPPED, value: 0 });
  assert.match(value.inLanguage('en'), /^the image is in byte-swapped order/);
  assert.match(value.inLanguage('ja'), /^イメージのバイト順がバイトスワップ（\.v64）です/);
  // A language without words of its own has the English.
  assert.equal(value.inLanguage('fr'), value.inLanguage('en'));
});
