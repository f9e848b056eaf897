// The workbench's answers right, in sight and current: the lines with
// offsets read back by a spreadsheet's parser, the status's coverage and
// line count after edits, a cell's problem and a line's info in view at
// every size, the chosen line marked, the hits current after edits, the
// refused table's problems gone with Edit this table, messages in the
// grid's words, Find of an empty cell's mark, no link off the page, the
// largest image converted, the phone's layout, UTF-16 text tables refused
// and zireltbl's error count.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open } = s.browserForTests();
const ZIRELTBL = path.join(path.dirname(s.TOOL), 'zireltbl');

const { DEMO_CODES, edits, settled } = s;
const utf8 = (bytes) => new TextDecoder().decode(bytes);

const startOnDemo = async (options = {}) => s.startOnImage(await open(options));

async function fill(page, code, text) {
  await s.fill(page, code, text, { mayRefuse: true });
  await settled(page);
}

async function searchWord(page, word, order) {
  await page.fill('#word', word);
  await page.selectOption('#search-order', order);
  await page.click('#search');
  await page.waitForFunction(() => document.getElementById('search-status').textContent !== '');
}

// Rows of tab-separated fields as a spreadsheet reads them (RFC 4180's
// quoting, a tab between fields).
function readTsv(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        ++i;
      } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"' && field === '') {
      quoted = true;
    } else if (c === '\t') {
      row.push(field);
      field = '';
    } else if (c === '\n') {
      row.push(field);
      rows.push(row);
      row = [];
      field = '';
    } else {
      field += c;
    }
  }
  if (field !== '' || row.length) {
    row.push(field);
    rows.push(row);
  }
  return rows;
}

test('lines with offsets: a cell holding a tab or a double quote keeps every row at two fields', async () => {
  const { page } = await startOnDemo();
  await searchWord(page, 'ようこそ', 'unicode');
  await page.click('#hits li button:text("Fill the row")');
  await page.waitForFunction(() => !document.getElementById('undo').disabled);
  await fill(page, DEMO_CODES['よ'], ':09');
  await fill(page, DEMO_CODES['う'], '"');
  const tsv = utf8((await s.save(page, 'save-tsv')).bytes);
  const rows = readTsv(tsv);
  assert.ok(rows.length > 5);
  for (const row of rows) assert.equal(row.length, 2, JSON.stringify(row));
  assert.deepEqual(rows[0], ['9C11C0', '\t"こそ主人公さん']);
  assert.match(tsv, /^9C11C0\t"\t""こそ主人公さん"$/m);
});

test('the status says the share of glyphs with text while it is under 100 %, and follows every edit', async () => {
  const { page } = await startOnDemo();
  const status = () => page.textContent('#status');
  const kind = () => page.getAttribute('#status', 'class');
  assert.match(
    await status(),
    /only 0% of its 104 glyphs have text in this table: a save lacks the rest/,
  );
  assert.doesNotMatch(await kind(), /good/);
  await fill(page, DEMO_CODES['よ'], 'よ');
  await page.waitForFunction(() => !/only 0%/.test(document.getElementById('status').textContent));
  assert.match(await status(), /only [1-9][0-9.]*% of its 104 glyphs/);
  // The line count follows an edit that adds lines.
  const lines = async () => Number(/([0-9,]+) lines/.exec(await status())[1].replace(/,/g, ''));
  const before = await lines();
  await fill(page, DEMO_CODES['よ'], '\\n');
  await page.waitForFunction(
    (n) => !document.getElementById('status').textContent.includes(n + ' lines'),
    before,
  );
  const after = await lines();
  assert.ok(after > before, `${before} → ${after}`);
  assert.match(await page.textContent('#text-position'), new RegExp(`of ${after}$`));
  // A whole table: done.
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await page.waitForFunction(() =>
    /extracted in full/.test(document.getElementById('status').textContent),
  );
  assert.match(await kind(), /good/);
});

for (const [width, height] of [
  [390, 844],
  [1280, 800],
  [1920, 1080],
]) {
  test(`${width}x${height}: a cell's problem and a line's info show in sight, the problem over the selection`, async () => {
    const { page } = await startOnDemo({ viewport: { width, height } });
    const inView = (id) =>
      page.$eval('#' + id, (e) => {
        const r = e.getBoundingClientRect();
        return r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight;
      });
    await page.focus('#cell-F1');
    await page.keyboard.press('Enter');
    await page.keyboard.type('あいう');
    await page.waitForFunction(() => document.getElementById('cell-problem').textContent !== '');
    assert.ok(await inView('cell-problem'), 'the problem is in sight');
    const outline = await page.$eval('#cell-F1', (e) => getComputedStyle(e).outlineColor);
    const bad = await page.evaluate(() => {
      const probe = document.createElement('span');
      probe.style.color = 'var(--bad)';
      document.body.append(probe);
      const c = getComputedStyle(probe).color;
      probe.remove();
      return c;
    });
    assert.equal(outline, bad, 'the red mark wins over the selection');
    // The editor is wide enough for its text.
    const editorWidth = await page.$eval('#cell-editor', (e) => e.getBoundingClientRect().width);
    assert.ok(editorWidth >= 60, `editor ${editorWidth} px wide`);
    await page.keyboard.press('Escape');
    // A line clicked: its info in sight, the line marked.
    if (await page.isVisible('#show-text')) await page.click('#show-text');
    const text = await page.$eval('#text-view', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(text.top >= 0 && text.top < height - 200, `the text is in sight at ${text.top} px`);
    const box = await page.$eval('#text-view', (v) => {
      const r = v.getBoundingClientRect();
      return { x: r.right - 40, y: r.top + v.clientTop + 8 * 22 + 11 };
    });
    await page.mouse.click(box.x, box.y);
    await page.waitForFunction(() => document.getElementById('line-info').textContent !== '');
    assert.match(await page.textContent('#line-info'), /^Line 9 at offset 9C11C0/);
    assert.ok(await inView('line-info'), 'the line info is in sight');
    const mark = await page.$eval('#text-view .line-mark', (e) => ({
      hidden: e.hidden,
      top: e.style.top,
    }));
    assert.deepEqual(mark, { hidden: false, top: 8 * 22 + 'px' });
  });
}

test('the hits follow the table: previews and conflict marks as the cells are now', async () => {
  const { page } = await startOnDemo();
  await searchWord(page, 'ようこそ', 'unicode');
  assert.equal(await page.$$eval('#hits .conflict', (e) => e.length), 0);
  const ko = DEMO_CODES['こ'];
  const listed = () => page.evaluate(() => Number(document.body.dataset.hitsListed || 0));
  const before = await listed();
  await fill(page, ko, 'X');
  await page.waitForFunction((n) => Number(document.body.dataset.hitsListed || 0) > n, before);
  assert.ok(await page.$eval('#hits .conflict', (e, ko) => e.textContent.startsWith(ko), ko));
  const marks = ['よ', 'う'].map((c) => '<\\$' + DEMO_CODES[c] + '>').join('');
  assert.match(
    await page.textContent('#hits li .now'),
    new RegExp('^Now: ' + marks + 'X'),
    'the line as the table reads it now, its empty cells as zireltbl text writes them',
  );
  assert.equal(
    await page.getAttribute('#hits li button:text("Fill the word")', 'aria-label'),
    'Fill the word ようこそ at 9C11C0',
  );
});

test('Edit this table after a refused text table: its problems go', async () => {
  const { page } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await s.pick(page, 'table-file', s.writeData('bad.txt', '41=A\n42=ABC\n'));
  assert.ok(await page.isVisible('#table-problems'));
  await page.click('#edit-table');
  await page.waitForSelector('#workbench:not([hidden])');
  assert.ok(await page.isHidden('#table-problems'));
});

test("words that fit: a cell's bytes mistyped, one cell filled, the lines copied", async () => {
  const { page, context } = await startOnDemo();
  await fill(page, '41', ':ZZ');
  const problem = await page.textContent('#cell-problem');
  assert.match(problem, /^Cell 41: type a cell's bytes as :HH or :HHHH/);
  await page.press('#cell-editor', 'Escape');
  await fill(page, '42', '<end>');
  assert.match(await page.textContent('#cell-problem'), /leave the cell empty/);
  assert.doesNotMatch(await page.textContent('#cell-problem'), /line/);
  await page.press('#cell-editor', 'Escape');
  await fill(page, DEMO_CODES['そ'], 'X');
  await searchWord(page, 'ようこそ', 'unicode');
  await page.click('#hits li button:text("Fill the word")');
  await page.waitForSelector('#conflicts:not([hidden])');
  await page.click('#apply-keep');
  assert.match(
    await page.textContent('#search-status'),
    /^Filled 3 cells; kept the one that holds another text\.$/,
  );
  await fill(page, DEMO_CODES['そ'], '');
  await page.click('#hits li button:text("Fill the word")');
  await page.waitForFunction(() =>
    /^Filled 1 cell:/.test(document.getElementById('search-status').textContent),
  );
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.click('#copy-all');
  await page.waitForFunction(() => /Copied/.test(document.getElementById('copy-done').textContent));
  const count = /of ([0-9]+)$/.exec(await page.textContent('#text-position'))[1];
  assert.equal(await page.textContent('#copy-done'), `Copied ${count} lines.`);
});

test("Find of an empty cell's mark, by <$XX> or XX, and the cell selected from it", async () => {
  const { page } = await startOnDemo();
  const code = DEMO_CODES['こ'];
  const marks = await page.$$eval(`#text .unknown[data-code="${code}"]`, (m) => m.length);
  assert.ok(marks > 0);
  for (const query of [`<$${code}>`, code.toLowerCase()]) {
    await page.fill('#find', query);
    await page.press('#find', 'Enter');
    await page.waitForFunction(() =>
      /match/.test(document.getElementById('find-count').textContent),
    );
    assert.match(await page.textContent('#find-count'), /^1 of [0-9]+ match/);
    assert.ok(await page.$eval('#text mark.current', (m) => m.querySelector('.unknown') !== null));
  }
  await page.fill('#find', `<$${code}>`);
  await page.press('#find', 'Enter');
  await page.waitForSelector('#find-cell:not([hidden])');
  await page.click('#find-cell');
  assert.equal(await page.getAttribute('#cell-' + code, 'aria-selected'), 'true');
  // Filled, the cell's mark is gone and so are its matches.
  await fill(page, code, 'こ');
  await page.fill('#find', `<$${code}>`);
  await page.press('#find', 'Enter');
  await page.waitForFunction(
    () => document.getElementById('find-count').textContent === 'no match',
  );
});

test('no link leads off the page', async () => {
  const { page } = await open();
  const links = await page.$$eval('a[href]', (a) => a.map((e) => e.getAttribute('href')));
  assert.deepEqual(
    links.filter((href) => !href.startsWith('#')),
    [],
  );
});

test('a byte-swapped file larger than any N64 image is not converted, at once', async () => {
  const { page } = await open();
  const large = Buffer.alloc(64 * 1024 * 1024 + 2);
  large.set([0x37, 0x80, 0x40, 0x12], 0);
  await s.pick(page, 'rom-file', s.writeData('large.v64', large));
  await page.waitForSelector('#convert:not([hidden])');
  const before = await s.stepsShown(page);
  const started = Date.now();
  await page.click('#convert');
  await s.waitSteps(page, before);
  assert.ok(Date.now() - started < 2000);
  assert.match(await page.textContent('#status'), /larger than any N64 image \(64 MiB at most\)/);
  fs.rmSync(path.join(path.dirname(s.data('demo.z64')), 'large.v64'));
});

test('on a phone the text is one tap away from the grid; on a wide screen the workbench grows', async () => {
  const phone = await startOnDemo({ viewport: { width: 390, height: 844 } });
  await phone.page.click('#show-text');
  const top = await phone.page.$eval('#text-view', (e) => e.getBoundingClientRect().top);
  assert.ok(top < 844 / 2, `the text starts at ${top} px`);
  assert.ok(await phone.page.isHidden('#table-grid'));
  // A mark tapped in the text: its cell in the grid.
  const code = DEMO_CODES['こ'];
  await phone.page.click(`#text .unknown[data-code="${code}"]`);
  assert.ok(await phone.page.isVisible('#table-grid'));
  assert.equal(await phone.page.getAttribute('#cell-' + code, 'aria-selected'), 'true');
  const wide = await startOnDemo({ viewport: { width: 1920, height: 1080 } });
  const width = await wide.page.$eval('#workbench', (e) => e.getBoundingClientRect().width);
  assert.ok(width > 40 * 16 + 40, `the workbench is ${width} px wide`);
  assert.ok(await wide.page.isHidden('#work-tabs'));
});

test("UTF-16 text tables are refused in zireltbl's words, with or without a byte-order mark; the table in use stays", async () => {
  const { page } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  const text = fs.readFileSync(path.join(s.ROOT, 'demo', 'zirel.txt'), 'utf8');
  const le = Buffer.from(text, 'utf16le');
  const be = Buffer.from(le).swap16();
  // 512 bytes of UTF-16 named as a table file are a text all the same.
  const short = Buffer.from('41=A\n42=B\n'.repeat(26).slice(0, 256), 'utf16le');
  assert.equal(short.length, 512);
  for (const [name, bytes] of [
    ['le-bom.txt', Buffer.concat([Buffer.from([0xff, 0xfe]), le])],
    ['be-bom.txt', Buffer.concat([Buffer.from([0xfe, 0xff]), be])],
    ['le.txt', le],
    ['be.txt', be],
    ['zirel16.tbl', short],
  ]) {
    const file = s.writeData(name, bytes);
    await s.pick(page, 'table-file', file);
    const status = await page.textContent('#status');
    assert.match(
      status,
      new RegExp(`${name.replace('.', '\\.')} has errors, so it is not used: the text is UTF-16`),
      status,
    );
    let native = '';
    try {
      execFileSync(ZIRELTBL, ['build', file, file + '.out'], { stdio: 'pipe' });
    } catch (error) {
      native = String(error.stderr);
    }
    const said = /error: (the text is UTF-16[^\n]*)/.exec(native);
    assert.ok(said, native);
    assert.ok(status.includes(said[1]), `zireltbl says: ${said[1]}`);
    assert.match(await page.textContent('#table-info'), /^demo\.tbl/);
    assert.match(status, /The table in use is still demo\.tbl/);
  }
});

test("the error count of a text table is zireltbl's, not the number listed", async () => {
  const { page } = await open();
  const lines = [];
  for (let i = 0; i < 19744; ++i) lines.push(i % 2 ? '41=ABC' : 'no entry');
  const file = s.writeData('many.txt', lines.join('\n') + '\n');
  await s.pick(page, 'table-file', file);
  let native = '';
  try {
    execFileSync(ZIRELTBL, ['build', file, file + '.tbl'], { stdio: 'pipe' });
  } catch (error) {
    native = String(error.stderr);
  }
  const count = /zireltbl: ([0-9]+) errors/.exec(native)[1];
  assert.match(
    await page.textContent('#status'),
    new RegExp(`It has ${Number(count).toLocaleString('en')} errors, as zireltbl counts them`),
  );
});

test('List uses: the uses zireltbl uses lists, in file order, each in its line as read now, one click from the line', async () => {
  const { page } = await startOnDemo();
  const code = DEMO_CODES['こ'];
  await page.click('#cell-' + code);
  await page.click('#list-uses');
  await page.waitForFunction(() => document.getElementById('uses-status').textContent !== '');
  const count = Number(/uses: ([0-9]+)/.exec(await page.textContent('#cell-' + code + ' .n'))[1]);
  assert.match(
    await page.textContent('#uses-status'),
    new RegExp(`^Code ${code} is used ${count} times?\\.$`),
  );
  const uses = await page.$$eval('#uses li', (li) =>
    li.map((e) => ({
      offset: parseInt(e.querySelector('.offset').textContent, 16),
      text: e.querySelector('.preview').textContent,
    })),
  );
  assert.equal(uses.length, count);
  // As zireltbl uses writes them with no table (the workbench's table is
  // empty): the same offsets in the same order, each use's text around it
  // within its line.
  const native = execFileSync(ZIRELTBL, ['uses', s.data('demo.z64'), code], { encoding: 'utf8' })
    .split('\n')
    .filter((row) => row !== '')
    .map((row) => row.split('\t'));
  assert.deepEqual(
    uses.map((u) => u.offset.toString(16).toUpperCase()),
    native.map((row) => row[0]),
  );
  for (let i = 0; i < uses.length; ++i) {
    const [, before, use, after] = native[i];
    assert.ok(
      uses[i].text.includes(before + use + after),
      `${uses[i].text} holds ${before}|${use}|${after}`,
    );
  }
  await page.click('#uses li button');
  await page.waitForFunction(() => document.getElementById('line-info').textContent !== '');
  const at = parseInt(/at offset ([0-9A-F]+)/.exec(await page.textContent('#line-info'))[1], 16);
  assert.ok(at <= uses[0].offset);
  assert.equal(await page.$eval('#text-view .line-mark', (e) => e.hidden), false);
});

test('a chosen table file that lacks cells the image uses: the status says so, not Done', async () => {
  const { page } = await open();
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  const partial = s.readBytes(s.data('demo.tbl'));
  for (const c of ['よ', 'う', 'こ'])
    partial.fill(0, 2 * parseInt(DEMO_CODES[c], 16), 2 * parseInt(DEMO_CODES[c], 16) + 2);
  await s.pick(page, 'table-file', s.writeData('partial.tbl', partial));
  await page.waitForFunction(() =>
    /only [0-9.]+% of its 104 glyphs/.test(document.getElementById('status').textContent),
  );
  assert.match(
    await page.textContent('#status'),
    /a save lacks the rest \(Edit this table to fill it\)/,
  );
  assert.doesNotMatch(await page.getAttribute('#status', 'class'), /good/);
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  assert.match(await page.textContent('#status'), /extracted in full/);
});
