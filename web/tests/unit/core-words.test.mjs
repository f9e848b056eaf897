// The page's words for the core's kinds, in node without a browser: every
// kind the core's header has is worded, with its values filled in, in the
// words the page has always shown (zireltbl's, with the page's own names for
// the choices of its Order list where zireltbl names options).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SEARCH_ORDER, SEARCH_REFUSAL } from '../../js/core-constants.mjs';
import { CORE_WORDS_EN, searchRefusalWords } from '../../js/core-words.mjs';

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
