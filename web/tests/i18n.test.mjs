// The page in Japanese and in English: the language from the browser's,
// the switch and its memory across a reload (and without storage), every
// state kept across a switch, a refused table and a cell's problem in
// Japanese, an image the tool refuses explained from the core's kind in
// either language, axe-core in both languages, and a screenshot of each.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open, browser } = s.browserForTests();
const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const JAPANESE = /[\u3040-\u30ff\u4e00-\u9fff]/;

const { DEMO_CODES } = s;

const text = (page, id) => page.textContent('#' + id);
const language = (page) =>
  page.evaluate(() => ({
    html: document.documentElement.lang,
    chosen: document.getElementById('lang').value,
  }));

async function switchTo(page, lang) {
  await page.selectOption('#lang', lang);
  await page.waitForFunction((l) => document.documentElement.lang === l, lang);
}

async function axe(page) {
  await page.evaluate(AXE);
  return page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    if (r.passes.length < 10) throw new Error('axe-core checked too little: ' + r.passes.length);
    return r.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      nodes: v.nodes.map((n) => n.target.join(' ')),
    }));
  });
}

// The texts of page.html that are the same in both languages: the rest
// differ, so none was left out of the catalogue.
async function staticTexts(page) {
  return page.evaluate(() => {
    const out = {};
    for (const el of document.querySelectorAll('[data-i18n]'))
      out['text ' + el.dataset.i18n] = el.textContent;
    for (const name of ['title', 'aria-label', 'placeholder']) {
      for (const el of document.querySelectorAll(`[data-i18n-${name}]`)) {
        out[name + ' ' + el.getAttribute('data-i18n-' + name)] = el.getAttribute(name);
      }
    }
    return out;
  });
}

for (const [locale, lang, headline] of [
  ['ja-JP', 'ja', /ROMイメージと文字テーブルを選んでください/],
  ['en-US', 'en', /Choose a ROM image and a character table/],
  ['en-GB', 'en', /Choose a ROM image/],
]) {
  test(`a ${locale} browser: the page in ${lang === 'ja' ? 'Japanese' : 'English'}, a run worded so, axe-core clean`, async () => {
    const { page, context } = await open({
      locale,
      bypassCSP: true,
      viewport: { width: 1280, height: 800 },
    });
    assert.deepEqual(await language(page), { html: lang, chosen: lang });
    assert.match(await text(page, 'status'), headline);
    await s.pick(page, 'table-file', s.data('demo.tbl'));
    await s.pick(page, 'rom-file', s.data('demo.z64'));
    const status = await text(page, 'status');
    if (lang === 'ja') {
      assert.match(status, /すべて取り出しました/);
      assert.match(status, /終了ステータスは 0 です/);
      assert.match(
        await text(page, 'table-info'),
        /^demo\.tbl、テーブルファイル、512バイト。選んだファイル。/,
      );
      assert.match(await page.title(), /Zirel のメッセージのテキスト/);
    } else {
      assert.match(status, /extracted in full/);
      assert.match(await text(page, 'table-info'), /^demo\.tbl, table file, 512 bytes; chosen\./);
    }
    const violations = await axe(page);
    const grave = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(grave, [], JSON.stringify(violations));
    if (locale !== 'en-GB') {
      await page.screenshot({ path: path.join(path.dirname(s.PAGE), `page-${lang}.png`) });
    }
    await context.close();
  });
}

test('the workbench in Japanese: axe-core clean, a screenshot', async () => {
  const { page, context } = await open({
    locale: 'ja-JP',
    bypassCSP: true,
    viewport: { width: 1280, height: 800 },
  });
  await s.startOnImage({ page });
  assert.match(await text(page, 'coverage'), /^カバー率：\d+文字のうち0\.00%$/);
  assert.match(
    await text(page, 'table-info'),
    /^このページのテーブル、256セルのうち0セルを入力済み。このページで作成中。$/,
  );
  const violations = await axe(page);
  const grave = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
  assert.deepEqual(grave, [], JSON.stringify(violations));
  await page.screenshot({ path: path.join(path.dirname(s.PAGE), 'page-ja-workbench.png') });
  await context.close();
});

test('every static text differs between the languages and is filled in', async () => {
  const { page, context } = await open({ locale: 'en-US' });
  const en = await staticTexts(page);
  await switchTo(page, 'ja');
  const ja = await staticTexts(page);
  assert.deepEqual(Object.keys(ja), Object.keys(en));
  const alike = Object.keys(en).filter((k) => en[k] === ja[k]);
  assert.deepEqual(alike, []);
  for (const [k, v] of Object.entries(ja)) assert.ok(v !== '' && !/\{[a-z]+\}/i.test(v), k);
  await context.close();
});

test("the switch: at once, remembered across a reload, the browser's language again when storage is blocked", async () => {
  const { page, context } = await open({ locale: 'en-US' });
  await switchTo(page, 'ja');
  assert.match(await text(page, 'status'), /ROMイメージと文字テーブルを選んでください/);
  assert.equal(await page.getAttribute('#find', 'placeholder'), '探すテキスト');
  await page.reload();
  await page.waitForFunction(() => window.n64zirelcnv !== undefined);
  assert.deepEqual(await language(page), { html: 'ja', chosen: 'ja' });
  assert.match(await text(page, 'status'), /ROMイメージ/);
  await switchTo(page, 'en');
  await page.reload();
  await page.waitForFunction(() => window.n64zirelcnv !== undefined);
  assert.deepEqual(await language(page), { html: 'en', chosen: 'en' });
  await context.close();

  // No storage for the page: it starts in the browser's language and
  // switches all the same, for this visit.
  const noStorage = await browser().newContext({ locale: 'ja-JP' });
  await noStorage.addInitScript(() =>
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('The page has no storage.', 'SecurityError');
      },
    }),
  );
  const { page: bare } = await open(noStorage);
  assert.deepEqual(await language(bare), { html: 'ja', chosen: 'ja' });
  await switchTo(bare, 'en');
  assert.match(await text(bare, 'status'), /Choose a ROM image and a character table/);
  await bare.reload();
  await bare.waitForFunction(() => window.n64zirelcnv !== undefined);
  assert.deepEqual(await language(bare), { html: 'ja', chosen: 'ja' });
  await noStorage.close();
});

test("a switch keeps every state: the table, undo, the hits, the uses, the text's place, Find", async () => {
  const { page, context } = await open({ locale: 'en-US', viewport: { width: 1280, height: 800 } });
  await s.startOnImage({ page });
  await s.fill(page, DEMO_CODES['よ'], 'よ');
  await page.fill('#word', 'ようこそ');
  await page.selectOption('#search-order', 'unicode');
  await page.click('#search');
  await page.waitForFunction(() => document.getElementById('search-status').textContent !== '');
  assert.match(await text(page, 'search-status'), /^1 hit\./);
  await page.focus('#cell-' + DEMO_CODES['よ']);
  await page.click('#list-uses');
  assert.match(await text(page, 'uses-status'), /^Code [0-9A-F]{2} is used \d+ times?\./);
  await page.fill('#find', 'よ');
  await page.press('#find', 'Enter');
  await page.waitForFunction(() => document.getElementById('find-count').textContent !== '');
  const before = await page.evaluate(() => ({
    cells: [...document.querySelectorAll('#table-grid td .t')].map((t) => t.textContent),
    undo: document.getElementById('undo').disabled,
    hits: document.getElementById('hits').children.length,
    uses: document.getElementById('uses').children.length,
    scroll: document.getElementById('text-view').scrollTop,
    text: document.getElementById('text').textContent,
    find: document.getElementById('find').value,
    word: document.getElementById('word').value,
    order: document.getElementById('search-order').value,
    edits: document.body.dataset.edits,
  }));
  const findBefore = await text(page, 'find-count');
  await switchTo(page, 'ja');
  const after = await page.evaluate(() => ({
    cells: [...document.querySelectorAll('#table-grid td .t')].map((t) => t.textContent),
    undo: document.getElementById('undo').disabled,
    hits: document.getElementById('hits').children.length,
    uses: document.getElementById('uses').children.length,
    scroll: document.getElementById('text-view').scrollTop,
    text: document.getElementById('text').textContent,
    find: document.getElementById('find').value,
    word: document.getElementById('word').value,
    order: document.getElementById('search-order').value,
    edits: document.body.dataset.edits,
  }));
  assert.deepEqual(after, before);
  assert.equal(before.undo, false);
  // The texts already shown, worded again in Japanese.
  assert.match(await text(page, 'search-status'), /^1件ヒットしました。/);
  assert.match(await text(page, 'uses-status'), /^コード [0-9A-F]{2} は\d+回使われています。/);
  assert.match(await text(page, 'coverage'), /^カバー率：/);
  assert.match(await text(page, 'status'), JAPANESE);
  assert.notEqual(await text(page, 'find-count'), findBefore);
  assert.match(await text(page, 'find-count'), /件/);
  assert.match(await page.textContent('#hits button'), /語を埋める/);
  assert.match(await text(page, 'table-info'), /256セルのうち1セルを入力済み/);
  // Undo still undoes the cell.
  await page.click('#undo');
  await page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === '',
    DEMO_CODES['よ'],
  );
  await context.close();
});

test("in Japanese: a text table saved as UTF-16 and one read as Shift_JIS, in the core's kinds, English after a switch", async () => {
  const { page, context } = await open({ locale: 'ja-JP' });
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('41=あ\n', 'utf16le')]);
  await s.pick(page, 'table-file', s.writeData('wide.txt', utf16));
  assert.match(
    await text(page, 'status'),
    /テキストが UTF-16 です（UTF-16 の BOM で始まっています）。UTF-8 で保存してください/,
  );
  assert.match(await text(page, 'table-problems'), /^wide\.txt:1: エラー：テキストが UTF-16 です/);
  await switchTo(page, 'en');
  assert.match(
    await text(page, 'status'),
    /the text is UTF-16 \(it starts with a UTF-16 byte-order mark\); save it as UTF-8/,
  );
  assert.match(
    await text(page, 'table-problems'),
    /the text is UTF-16 \(it starts with a UTF-16 byte-order mark\)/,
  );
  await switchTo(page, 'ja');
  // A Shift_JIS text table is used, with its note worded from the line.
  await s.pick(
    page,
    'table-file',
    s.writeData('sjis.txt', Buffer.from([0x34, 0x31, 0x3d, 0x82, 0xa0, 0x0a])),
  );
  assert.match(
    await text(page, 'table-problems'),
    /正しい UTF-8 ではない（最初は1行目）ので、Shift_JIS（コードページ932）として読みました/,
  );
  await context.close();
});

test("in Japanese: a text table's line problems and a cell's problem, worded from the core's kinds, English after a switch", async () => {
  const { page, context } = await open({ locale: 'ja-JP' });
  const problems = () =>
    page.$$eval('#table-problems li', (lis) => lis.map((li) => li.textContent));
  await s.pick(page, 'table-file', s.writeData('lines.txt', '41=ABC\n42=A\n42=B\n7F=x\n'));
  assert.deepEqual(await problems(), [
    'lines.txt:1: エラー：コード 41 の文字は Shift_JIS で3バイトですが、セルには2バイトまでしか入りません。' +
      '全角1文字か、半角1〜2文字にしてください',
    'lines.txt:3: エラー：コード 42 が違う文字で2回書かれています（最初は2行目で "A"、ここでは "B"）。' +
      '2つの行のどちらかを残してください',
    'lines.txt:4: 警告：コード 7F は引かれません。メッセージでは制御コードの始まりなので、この文字が書かれることは' +
      'ありません',
  ]);
  await switchTo(page, 'en');
  const english = await problems();
  assert.match(
    english[0],
    /^lines\.txt:1: error: the text of code 41 takes 3 bytes in Shift_JIS, and a cell holds two at most: one full-width character, or one or two half-width ones$/,
  );
  assert.match(
    english[1],
    /code 42 is listed twice \(first on line 2\) with different texts, "A" there and "B" here; keep one of the two lines$/,
  );
  await switchTo(page, 'ja');
  // A cell's text too long, as it is typed: the core's kind in the grid's words.
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await page.click('#start-empty');
  await page.waitForSelector('#workbench:not([hidden])');
  await page.focus('#cell-41');
  await page.keyboard.press('Enter');
  await page.keyboard.type('こんにちは');
  await page.waitForFunction(() => document.getElementById('cell-problem').textContent !== '');
  assert.equal(
    await text(page, 'cell-problem'),
    'セル 41：コード 41 の文字は Shift_JIS で10バイトですが、セルには2バイトまでしか入りません。全角1文字か、' +
      '半角1〜2文字にしてください',
  );
  await switchTo(page, 'en');
  assert.equal(
    await text(page, 'cell-problem'),
    'Cell 41: the text of code 41 takes 10 bytes in Shift_JIS, and a ' +
      'cell holds two at most: one full-width character, or one or two half-width ones',
  );
  await context.close();
});

test("in Japanese: a refused table with its problems, a refused image, a cell's problem", async () => {
  const { page, context } = await open({ locale: 'ja-JP' });
  await s.pick(page, 'table-file', s.writeData('bad-table.txt', '41=あ\nno entry\n42=\n'));
  const status = await text(page, 'status');
  assert.match(status, /テキストテーブル bad-table\.txt にはエラーがあるため、使いません/);
  assert.match(status, /テーブルはまだ使っていません。/);
  const problems = await page.$$eval('#table-problems li', (lis) =>
    lis.map((li) => li.textContent),
  );
  assert.ok(problems.length >= 1);
  assert.match(problems[0], /^bad-table\.txt:2: エラー：/);
  // A table chosen as the image.
  await s.pick(page, 'rom-file', s.data('demo.tbl'));
  assert.match(
    await text(page, 'status'),
    /demo\.tbl はROMイメージではなく、文字テーブルのようです/,
  );
  // A cell that never holds a glyph, and a text too long for a cell.
  await page.click('#start-empty');
  await page.waitForSelector('#workbench:not([hidden])');
  await page.focus('#cell-7F');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('cell-problem').textContent !== '');
  assert.equal(
    await text(page, 'cell-problem'),
    'セル 7F：コード 7F は文字になりません（制御コードの始まりか改行です）。そのため、このセルが引かれることはありません。',
  );
  // Shown in English after a switch, from the same problem.
  await switchTo(page, 'en');
  assert.match(await text(page, 'cell-problem'), /^Cell 7F: the code 7F is never a glyph/);
  await switchTo(page, 'ja');
  // A word the search refuses: the core's kind, worded in Japanese, and in
  // English after a switch.
  await page.keyboard.press('Escape');
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await page.fill('#word', 'あ');
  await page.click('#search');
  await page.waitForFunction(() => document.getElementById('search-status').textContent !== '');
  assert.equal(
    await text(page, 'search-status'),
    '語が1文字です。相対サーチには2文字以上が必要です',
  );
  await switchTo(page, 'en');
  assert.equal(
    await text(page, 'search-status'),
    'the word has one letter; a relative search needs two or more',
  );
  await context.close();
});

test("in Japanese: an image the tool refuses is explained from the core's kind, and in English after a switch", async () => {
  const { page, context } = await open({ locale: 'ja-JP' });
  // The demo image with another game's title.
  const other = s.readBytes(s.data('demo.z64'));
  other[0x21] = 0x58;
  await page.click('#start-empty');
  await page.waitForSelector('#workbench:not([hidden])');
  await s.pick(page, 'rom-file', s.writeData('other-game.z64', other));
  await page.fill('#word', 'ようこそ');
  await page.click('#search');
  await page.waitForFunction(() => document.getElementById('search-status').textContent !== '');
  assert.equal(
    await text(page, 'search-status'),
    'ツールがこのイメージを受け付けない（ZirelのROMデータではありません' +
      '（0x20〜0x23 のバイトが「ZIRE」ではありません））ため、探すテキストがありません。',
  );
  await page.click('#propose');
  await page.waitForFunction(() => document.getElementById('propose-status').textContent !== '');
  assert.match(
    await text(page, 'propose-status'),
    /^ツールがこのイメージを受け付けない（ZirelのROMデータではありません/,
  );
  await switchTo(page, 'en');
  assert.equal(
    await text(page, 'search-status'),
    'The tool refuses this image (not an image of Zirel ' +
      '(bytes 0x20 to 0x23 are not "ZIRE")), so it has no text to search.',
  );
  assert.match(
    await text(page, 'propose-status'),
    /^The tool refuses this image \(not an image of Zirel/,
  );
  // A byte-swapped image in English, then in Japanese after a switch back:
  // the byte order named from the core's kind.
  const bigEndian = s.readBytes(s.data('demo.z64'));
  bigEndian.set([0x80, 0x37, 0x12, 0x40], 0);
  const swapped = s.reordered(bigEndian, 'v64');
  await s.pick(page, 'rom-file', s.writeData('swapped-other.v64', swapped));
  await page.fill('#word', 'ようこそ');
  await page.click('#search');
  await page.waitForFunction(() =>
    /byte-swapped/.test(document.getElementById('search-status').textContent),
  );
  await switchTo(page, 'ja');
  assert.match(
    await text(page, 'search-status'),
    /イメージのバイト順がバイトスワップ（\.v64）です/,
  );
  await context.close();
});
