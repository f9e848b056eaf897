// The page's catalogues: every message in both languages with the same
// named values, and the wording of values (numbers, shares, plurals,
// messages within messages) for each language.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  CATALOGUES,
  LANGUAGES,
  fixed,
  format,
  languageFor,
  message,
  percent,
  placeholders,
} from '../../js/i18n.mjs';

test('every message has English and Japanese, with the same named values', () => {
  const en = CATALOGUES.en;
  const ja = CATALOGUES.ja;
  assert.deepEqual(Object.keys(ja).sort(), Object.keys(en).sort());
  for (const key of Object.keys(en)) {
    assert.deepEqual(placeholders(ja[key]), placeholders(en[key]), key);
    for (const lang of LANGUAGES) {
      const entry = CATALOGUES[lang][key];
      const forms = typeof entry === 'string' ? [entry] : Object.values(entry);
      assert.ok(
        forms.length > 0 && forms.every((f) => typeof f === 'string' && f !== ''),
        `${lang} ${key}`,
      );
      // Plural forms are English's; each names the same values and has "other".
      if (typeof entry !== 'string') {
        assert.ok('other' in entry, `${lang} ${key}: other`);
        for (const f of forms)
          assert.deepEqual(placeholders(f), placeholders(entry), `${lang} ${key}`);
      }
    }
  }
});

test('the Japanese texts are Japanese where English has words', () => {
  // A message left in English in the Japanese catalogue: no kana or kanji.
  const japanese = /[\u3040-\u30ff\u4e00-\u9fff]/;
  const same = ['size.kib', 'size.mib', 'table.problemError', 'table.problemWarning'];
  for (const [key, entry] of Object.entries(CATALOGUES.ja)) {
    if (same.includes(key)) continue;
    const text = typeof entry === 'string' ? entry : entry.other;
    const bare = text.replace(/\{[A-Za-z0-9_]+\}/g, '');
    if (/[A-Za-z]{3,}/.test(bare) || japanese.test(CATALOGUES.en[key])) {
      assert.match(text, japanese, key);
    }
  }
});

test("the language: Japanese when the first of the browser's languages is", () => {
  for (const [languages, lang] of [
    [['ja'], 'ja'],
    [['ja-JP', 'en'], 'ja'],
    [['JA-jp'], 'ja'],
    [['en-US', 'ja'], 'en'],
    [['jav'], 'en'],
    [[], 'en'],
    [undefined, 'en'],
    [['fr'], 'en'],
  ]) {
    assert.equal(languageFor(languages), lang, String(languages));
  }
});

test('values: numbers, shares and fixed digits for the language; plural forms; nested messages', () => {
  const cases = [
    ['en', message('copy.done', { n: 1 }), 'Copied 1 line.'],
    ['en', message('copy.done', { n: 12345 }), 'Copied 12,345 lines.'],
    ['ja', message('copy.done', { n: 12345 }), '12,345行をコピーしました。'],
    ['en', message('size.bytes', { n: 1 }), '1 byte'],
    ['en', message('size.kib', { n: fixed(1.5, 1) }), '1.5 KiB'],
    ['ja', message('size.bytes', { n: 512 }), '512バイト'],
    [
      'en',
      message('status.partialFile', { share: percent(0.5, 2), n: 2000 }),
      'Extracted, but only 50.00% of its 2,000 glyphs have text in this table: a save lacks the ' +
        'rest (Edit this table to fill it).',
    ],
    [
      'ja',
      message('table.isImage', { name: 'a.v64', order: message('order.v64') }),
      'a.v64 は文字テーブルではなく N64 のROMイメージ（バイトスワップ（.v64））です。ROMイメージとして選んでください。',
    ],
    ['en', 'a plain string', 'a plain string'],
    ['en', message('no.such.key'), 'no.such.key'],
    // A value not given stays as its name, where it shows.
    ['en', message('find.cell'), 'Select cell {code}'],
  ];
  for (const [lang, m, text] of cases) assert.equal(format(lang, m), text, JSON.stringify(m));
});

test("the core's kinds: Japanese words for every kind English has, with the same values", async () => {
  const { CORE_WORDS_EN, CORE_WORDS_JA, searchRefusalWords } =
    await import('../../js/core-words.mjs');
  const { SEARCH_REFUSAL, SEARCH_ORDER } = await import('../../js/core-constants.mjs');
  const forms = (t) => (Array.isArray(t) ? t : [t]);
  assert.deepEqual(
    Object.keys(CORE_WORDS_JA.searchRefusal).sort(),
    Object.keys(CORE_WORDS_EN.searchRefusal).sort(),
  );
  assert.deepEqual(
    Object.keys(CORE_WORDS_JA.orderLetters).sort(),
    Object.keys(CORE_WORDS_EN.orderLetters).sort(),
  );
  for (const [kind, en] of Object.entries(CORE_WORDS_EN.searchRefusal)) {
    const ja = CORE_WORDS_JA.searchRefusal[kind];
    assert.equal(forms(ja).length, forms(en).length, kind);
    forms(en).forEach((f, i) =>
      assert.deepEqual(placeholders(forms(ja)[i]), placeholders(f), kind),
    );
  }
  assert.deepEqual(placeholders(CORE_WORDS_JA.letter), placeholders(CORE_WORDS_EN.letter));
  // Worded through the catalogue, in the language asked for.
  const twice = { kind: SEARCH_REFUSAL.ALPHABET_LETTER_TWICE, letter: 0x3042, count: 0, order: 0 };
  const words = (lang) =>
    format(
      lang,
      message('core.words', {
        words: {
          inLanguage: (l) => searchRefusalWords(twice, l === 'ja' ? CORE_WORDS_JA : CORE_WORDS_EN),
        },
      }),
    );
  assert.equal(
    words('ja'),
    '並びに「あ」（U+3042）が2回あります。並びの中の文字は1回ずつにしてください',
  );
  assert.match(words('en'), /^the alphabet holds "あ" \(U\+3042\) twice/);
  const few = {
    kind: SEARCH_REFUSAL.TOO_FEW_ORDERED,
    letter: 0,
    count: 1,
    order: SEARCH_ORDER.GOJUON,
  };
  assert.match(
    searchRefusalWords(few, CORE_WORDS_JA),
    /^語に五十音順の文字（.*）が1つしかありません。/,
  );
  assert.equal(searchRefusalWords({ kind: 999 }, CORE_WORDS_JA), 'この語はサーチできません');
});
