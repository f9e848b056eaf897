// The page's catalogues: every message in both languages with the same
// named values, and the wording of values (numbers, shares, plurals,
// messages within messages) for each language.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { CATALOGUES, LANGUAGES, fixed, format, languageFor, message, percent, placeholders }
  from '../../js/i18n.mjs';

test('every message has English and Japanese, with the same named values', () => {
  const en = CATALOGUES.en;
  const ja = CATALOGUES.ja;
  assert.deepEqual(Object.keys(ja).sort(), Object.keys(en).sort());
  for (const key of Object.keys(en)) {
    assert.deepEqual(placeholders(ja[key]), placeholders(en[key]), key);
    for (const lang of LANGUAGES) {
      const entry = CATALOGUES[lang][key];
      const forms = typeof entry === 'string' ? [entry] : Object.values(entry);
      assert.ok(forms.length > 0 && forms.every((f) => typeof f === 'string' && f !== ''), `${lang} ${key}`);
      // Plural forms are English's; each names the same values and has "other".
      if (typeof entry !== 'string') {
        assert.ok('other' in entry, `${lang} ${key}: other`);
        for (const f of forms) assert.deepEqual(placeholders(f), placeholders(entry), `${lang} ${key}`);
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

test('the language: Japanese when the first of the browser\'s languages is', () => {
  for (const [languages, lang] of [[['ja'], 'ja'], [['ja-JP', 'en'], 'ja'], [['JA-jp'], 'ja'],
    [['en-US', 'ja'], 'en'], [['jav'], 'en'], [[], 'en'], [undefined, 'en'], [['fr'], 'en']]) {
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
    ['en', message('status.partialFile', { share: percent(0.5, 2), n: 2000 }),
      'Extracted, but only 50.00% of its 2,000 glyphs have text in this table: a save lacks the ' +
      'rest (Edit this table to fill it).'],
    ['ja', message('table.isImage', { name: 'a.v64', order: message('order.v64') }),
      'a.v64 は文字テーブルではなく N64 のROMイメージ（バイトスワップ（.v64））です。ROMイメージとして選んでください。'],
    ['en', 'a plain string', 'a plain string'],
    ['en', message('no.such.key'), 'no.such.key'],
    // A value not given stays as its name, where it shows.
    ['en', message('find.cell'), 'Select cell {code}'],
  ];
  for (const [lang, m, text] of cases) assert.equal(format(lang, m), text, JSON.stringify(m));
});
