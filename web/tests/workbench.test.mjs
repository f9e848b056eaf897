// The table workbench as a user drives it: start with an empty table on the
// demo image, fill cells and see the text change, refused edits, undo and
// redo, search for a word and fill its cells or its row, conflicts, the
// saves against zireltbl and the native tool, marks and line info,
// keyboard, a table kept across visits; and the screenshot of the workbench
// half filled.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open } = s.browserForTests();
const ZIRELTBL = path.join(path.dirname(s.TOOL), 'zireltbl');
const sjis = (bytes) => new TextDecoder('shift_jis').decode(bytes);
const utf8 = (bytes) => new TextDecoder().decode(bytes);

const { DEMO_CODES, edits, settled } = s;

// The text after the banner and the symbol legend.
const messages = (text) => text.split('\r\n').slice(8).join('\r\n');

// Opens the page, starts an empty table and chooses the demo image.
const startOnDemo = async (options = {}) => s.startOnImage(await open(options));

// Types a cell's text in its editor, as a user does; resolves at once too
// when the edit was refused.
const fill = (page, code, text) => s.fill(page, code, text, { mayRefuse: true });

async function shownText(page) {
  return utf8((await s.save(page, 'save-utf8')).bytes);
}

async function clickAndWait(page, selector) {
  const before = await edits(page);
  await page.click(selector);
  await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  await settled(page);
}

test('start empty on the demo image, fill a cell: the text changes, in place', async () => {
  const { page } = await startOnDemo();
  // Every glyph has no text yet: the text has the legend and no kana, and
  // the view marks each glyph with its code.
  const empty = await shownText(page);
  assert.ok(!messages(empty).includes('よ'));
  assert.match(await page.textContent('#coverage'), /Coverage: 0\.00% of 104 glyph items/);
  const marks = await page.$$eval('#text .unknown', (m) => m.map((e) => e.dataset.code));
  assert.ok(marks.includes(DEMO_CODES['よ']), marks.join(' '));
  assert.ok(!empty.includes('\uE000') && !/[\uE000-\uE0FF]/.test(empty), 'no mark in the save');
  // A used code's cell shows its count.
  assert.match(await page.textContent(`#cell-${DEMO_CODES['よ']} .n`), /^, uses: [1-9]/);

  await page.evaluate(() => {
    document.getElementById('text-view').scrollTop = 44;
  });
  await fill(page, DEMO_CODES['よ'], 'よ');
  const after = await shownText(page);
  assert.ok(messages(after).includes('よ'), 'the text gains the letter');
  assert.equal(messages(after).replaceAll('よ', ''), messages(empty), 'nothing else changes');
  assert.match(await page.textContent('#coverage'), /Coverage: [1-9]/);
  assert.equal(
    await page.evaluate(() => document.getElementById('text-view').scrollTop),
    44,
    'the view stays where it was',
  );
  const remaining = await page.$$eval('#text .unknown', (m) => m.map((e) => e.dataset.code));
  assert.ok(!remaining.includes(DEMO_CODES['よ']));
  // The Shift_JIS save is what the native tool writes with the same table.
  const tbl = (await s.save(page, 'save-table-bin')).bytes;
  const native = s.runNative(s.readBytes(s.data('demo.z64')), tbl, 'demo.z64');
  assert.deepEqual((await s.save(page, 'save-sjis')).bytes, Buffer.from(native.stdout));
});

test("a refused edit shows zireltbl's words on the cell and changes nothing", async () => {
  const { page } = await startOnDemo();
  const code = DEMO_CODES['こ'];
  const before = await shownText(page);
  const expected = await page.evaluate(async (line) => {
    const r = await window.n64zirelcnv.parseTextTable(new TextEncoder().encode(line));
    return r.problems.filter((p) => p.isError).map((p) => p.message);
  }, code + '=こんにちは\n');
  assert.equal(expected.length, 1);
  // The problem shows as it is typed, and goes when the text fits.
  await page.focus('#cell-' + code);
  await page.keyboard.press('Enter');
  await page.keyboard.type('こん');
  assert.match(
    await page.textContent('#cell-problem'),
    new RegExp(`^Cell ${code}: the text of code ${code} takes 4 bytes`),
  );
  await page.keyboard.press('Backspace');
  assert.equal(await page.textContent('#cell-problem'), '');
  await page.press('#cell-editor', 'Escape');
  await fill(page, code, 'こんにちは');
  assert.equal(await page.textContent('#cell-problem'), 'Cell ' + code + ': ' + expected[0]);
  assert.ok(await page.$eval('#cell-' + code, (e) => e.classList.contains('invalid')));
  assert.equal(await page.getAttribute('#cell-editor', 'aria-invalid'), 'true');
  // Escape leaves the edit; the table and the text are as they were.
  await page.press('#cell-editor', 'Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-' + code);
  assert.equal(await page.textContent('#cell-problem'), '');
  assert.equal(await shownText(page), before);
  assert.ok(await page.isDisabled('#undo'));
  // The never-glyph cells cannot be edited.
  await page.focus('#cell-7F');
  await page.keyboard.press('Enter');
  assert.match(await page.textContent('#cell-problem'), /never a glyph/);
});

test('undo and redo: each step back and forth, the text with it', async () => {
  const { page } = await startOnDemo();
  const t0 = await shownText(page);
  await fill(page, DEMO_CODES['よ'], 'よ');
  const t1 = await shownText(page);
  await fill(page, DEMO_CODES['う'], 'ウ');
  const t2 = await shownText(page);
  assert.ok(t2.includes('ウ') && !t1.includes('ウ') && t1 !== t0);
  await clickAndWait(page, '#undo');
  assert.equal(await shownText(page), t1);
  await clickAndWait(page, '#undo');
  assert.equal(await shownText(page), t0);
  assert.ok(await page.isDisabled('#undo'));
  await clickAndWait(page, '#redo');
  assert.equal(await shownText(page), t1);
  await page.focus('#cell-00');
  await page.keyboard.press('Control+z');
  await page.waitForFunction(
    () =>
      document.getElementById('redo').disabled === false &&
      document.getElementById('undo').disabled === true,
  );
  assert.equal(await shownText(page), t0);
  await page.keyboard.press('Control+y');
  await page.waitForFunction(() => !document.getElementById('undo').disabled);
  assert.equal(await shownText(page), t1);
  // A new step after an undo drops what could be redone.
  await clickAndWait(page, '#undo');
  await fill(page, DEMO_CODES['こ'], 'こ');
  assert.ok(await page.isDisabled('#redo'));
  // Starting an empty table over the one being built is a step too: the
  // cells come back with Undo.
  const built = await shownText(page);
  await clickAndWait(page, '#start-empty');
  assert.equal(await page.textContent('#cell-' + DEMO_CODES['こ'] + ' .t'), '');
  assert.equal(await shownText(page), t0);
  await clickAndWait(page, '#undo');
  assert.equal(await page.textContent('#cell-' + DEMO_CODES['こ'] + ' .t'), 'こ');
  assert.equal(await shownText(page), built);
});

async function search(page, word, order) {
  await page.fill('#word', word);
  await page.selectOption('#search-order', order);
  await page.click('#search');
  await page.waitForFunction(() => document.getElementById('search-status').textContent !== '');
}

test('search for a word of the demo: fill its cells, then the whole row', async () => {
  const { page } = await startOnDemo();
  await search(page, 'ようこそ', 'gojuon');
  assert.match(
    await page.textContent('#search-status'),
    /No hit/,
    "the demo table is in the kana blocks' order",
  );
  await search(page, 'ようこそ', 'unicode');
  assert.match(await page.textContent('#search-status'), /^1 hit\./);
  const hit = await page.textContent('#hits li');
  // The hit's offset in hex, as zireltbl search writes it, and its preview.
  assert.match(hit, /^9C11C0 /);
  assert.match(hit, /ようこそ/);
  await clickAndWait(page, '#hits li button:text("Fill the word")');
  const text = await shownText(page);
  assert.ok(text.includes('ようこそ'), 'the text gains the word');
  assert.equal(await page.textContent('#cell-' + DEMO_CODES['そ'] + ' .t'), 'そ');
  const coverageWord = await page.textContent('#coverage');
  await clickAndWait(page, '#hits li button:text("Fill the row")');
  const row = await shownText(page);
  assert.ok(row.includes('いろはにほへとちりぬるをわかよたれ'), 'the row fills the other kana too');
  assert.notEqual(await page.textContent('#coverage'), coverageWord);
  // Both were single steps of undo.
  await clickAndWait(page, '#undo');
  assert.equal(await shownText(page), text);
});

test('a conflict is listed, and a cell holding another text changes only when confirmed', async () => {
  const { page } = await startOnDemo();
  const ko = DEMO_CODES['こ'];
  const i = DEMO_CODES['い'];
  await fill(page, ko, 'X');
  await fill(page, i, 'Y');
  await search(page, 'ようこそ', 'unicode');
  assert.match(await page.textContent('#hits li .cells'), /12=こ/);
  assert.ok(await page.$eval('#hits li .conflict', (e, ko) => e.textContent.startsWith(ko), ko));
  // Declined: Cancel fills nothing; Keep fills the rest and keeps X.
  await page.click('#hits li button:text("Fill the word")');
  await page.waitForSelector('#conflicts:not([hidden])');
  assert.match(await page.textContent('#conflicts-list'), new RegExp(ko + ': X → こ'));
  const before = await shownText(page);
  await page.click('#apply-cancel');
  assert.ok(await page.isHidden('#conflicts'));
  assert.equal(await shownText(page), before);
  await page.click('#hits li button:text("Fill the row")');
  await page.waitForSelector('#conflicts:not([hidden])');
  assert.match(await page.textContent('#conflicts-list'), new RegExp(i + ': Y → い'));
  await clickAndWait(page, '#apply-keep');
  assert.equal(await page.textContent('#cell-' + ko + ' .t'), 'X');
  assert.equal(await page.textContent('#cell-' + i + ' .t'), 'Y');
  assert.equal(await page.textContent('#cell-' + DEMO_CODES['よ'] + ' .t'), 'よ');
  // Confirmed: the cells change, in one step.
  await page.click('#hits li button:text("Fill the row")');
  await page.waitForSelector('#conflicts:not([hidden])');
  await clickAndWait(page, '#apply-confirm');
  assert.equal(await page.textContent('#cell-' + ko + ' .t'), 'こ');
  assert.equal(await page.textContent('#cell-' + i + ' .t'), 'い');
  await clickAndWait(page, '#undo');
  assert.equal(await page.textContent('#cell-' + ko + ' .t'), 'X');
});

test('the table saves: exactly zireltbl dump and build of the same cells', async () => {
  const { page } = await startOnDemo();
  await search(page, 'ようこそ', 'unicode');
  await clickAndWait(page, '#hits li button:text("Fill the row")');
  await fill(page, '41', 'AB');
  await fill(page, '42', '\\n');
  await fill(page, '43', ':8140');
  await fill(page, '44', ':FF');
  await fill(page, '45', '漢');
  const text = await s.save(page, 'save-table-text');
  const bin = await s.save(page, 'save-table-bin');
  assert.equal(text.name, 'zirel.txt');
  assert.equal(bin.name, 'zirel.tbl');
  assert.equal(bin.bytes.length, 512);
  const dir = s.tempDir();
  try {
    fs.writeFileSync(path.join(dir, 'saved.tbl'), bin.bytes);
    fs.writeFileSync(path.join(dir, 'saved.txt'), text.bytes);
    const dumped = execFileSync(ZIRELTBL, ['dump', path.join(dir, 'saved.tbl')]);
    assert.deepEqual(text.bytes, dumped, 'the text save is zireltbl dump of the binary one');
    execFileSync(ZIRELTBL, ['build', path.join(dir, 'saved.txt'), path.join(dir, 'built.tbl')]);
    assert.deepEqual(
      fs.readFileSync(path.join(dir, 'built.tbl')),
      bin.bytes,
      'zireltbl build of the text save gives the binary one',
    );
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  assert.match(utf8(text.bytes), /^42=\\n$/m);
  assert.match(utf8(text.bytes), /^44:FF$/m);
  assert.match(utf8(text.bytes), /^45=漢$/m);
});

test('lines with offsets: the TSV against lineOffsets and run()', async () => {
  const { page } = await startOnDemo();
  await search(page, 'ようこそ', 'unicode');
  await clickAndWait(page, '#hits li button:text("Fill the row")');
  const tsv = await s.save(page, 'save-tsv');
  assert.equal(tsv.name, 'demo.lines.tsv');
  const table = (await s.save(page, 'save-table-bin')).bytes;
  const image = s.readBytes(s.data('demo.z64'));
  const expected = await page.evaluate(
    async ([image, table]) => {
      const bytes = (b) => Uint8Array.from(atob(b), (c) => c.charCodeAt(0));
      const offsets = await window.n64zirelcnv.lineOffsets(bytes(image), bytes(table));
      const run = await window.n64zirelcnv.run(bytes(image), bytes(table), 'demo.z64');
      const lines = new TextDecoder('shift_jis').decode(run.stdout).split('\r\n');
      return offsets
        .map((o, i) => (o < 0 ? '' : o.toString(16).toUpperCase() + '\t' + lines[i] + '\n'))
        .join('');
    },
    [Buffer.from(image).toString('base64'), Buffer.from(table).toString('base64')],
  );
  assert.equal(utf8(tsv.bytes), expected);
  const rows = utf8(tsv.bytes).split('\n');
  assert.match(rows[0], /^9C11C0\tようこそ主人公さん$/);
  assert.ok(
    rows.some((r) => /^[0-9A-F]+\t$/.test(r)),
    'an empty line has its row',
  );
});

test('marks and lines: a mark selects its cell, a line shows its offset and items', async () => {
  const { page } = await startOnDemo();
  const code = DEMO_CODES['こ'];
  await page.click(`#text .unknown[data-code="${code}"]`);
  assert.equal(await page.getAttribute('#cell-' + code, 'aria-selected'), 'true');
  // Line 9 is the first message line: 9C11C0 (the legend's lines are the tool's).
  const box = await page.$eval('#text-view', (v) => {
    const r = v.getBoundingClientRect();
    return { x: r.right - 40, y: r.top + v.clientTop };
  });
  await page.mouse.click(box.x, box.y + 8 * 22 + 11);
  assert.match(await page.textContent('#line-info'), /^Line 9 at offset 9C11C0: /);
  assert.match(await page.textContent('#line-info .control'), /^\[7F 1A\]$/);
  await page.mouse.click(box.x, box.y + 1 * 22 + 11);
  assert.match(await page.textContent('#line-info'), /Line 2 is the tool's own/);
});

test('keyboard: arrows move in the grid, Enter edits, Escape leaves', async () => {
  const { page } = await startOnDemo();
  await page.focus('#cell-00');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-11');
  await page.keyboard.press('End');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-1F');
  await page.keyboard.press('ArrowLeft');
  const before = await edits(page);
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-editor');
  await page.keyboard.type('ぞ');
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  await settled(page);
  // Enter takes the text and moves down, as in a spreadsheet.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-2E');
  assert.equal(await page.textContent('#cell-1E .t'), 'ぞ');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Delete');
  await page.waitForFunction(() => document.querySelector('#cell-1E .t').textContent === '');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-view');
});

test('the table built is remembered, comes back in the workbench, and is forgotten', async () => {
  const { page, context } = await startOnDemo();
  await fill(page, DEMO_CODES['よ'], 'よ');
  assert.match(
    await page.textContent('#table-info'),
    /table built in the page, 1 of 256 cells filled/,
  );
  const again = await context.newPage();
  await again.goto(s.PAGE_URL);
  await again.waitForSelector('#workbench:not([hidden])');
  assert.equal(await again.textContent('#cell-' + DEMO_CODES['よ'] + ' .t'), 'よ');
  assert.ok(await again.isVisible('#forget-table'));
  // The cells are in this browser only: Forget asks first.
  await again.click('#forget-table');
  await again.waitForSelector('#ask[open]');
  await again.click('#ask-yes');
  assert.ok(await again.isHidden('#workbench'));
  assert.equal(await again.evaluate(() => localStorage.length), 0);
  await again.close();
});

test('a table chosen in the workbench is the one worked on; the workbench on a chosen table', async () => {
  const { page } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  assert.ok(await page.isVisible('#edit-table'));
  await page.click('#edit-table');
  await page.waitForSelector('#workbench:not([hidden])');
  await page.waitForFunction(() =>
    /100\.00%/.test(document.getElementById('coverage').textContent),
  );
  assert.equal(await page.$$eval('#text .unknown', (m) => m.length), 0);
  // The view, decoded a line at a time, shows the text the saves hold.
  await fill(page, DEMO_CODES['よ'], 'ヨ');
  const lines = (await shownText(page)).split('\r\n');
  if (lines[lines.length - 1] === '') lines.pop();
  assert.equal(await page.textContent('#text'), lines.join('\n'));
  await fill(page, DEMO_CODES['よ'], '');
  assert.ok(!messages(await shownText(page)).includes('よ'));
  assert.ok((await page.$$eval('#text .unknown', (m) => m.length)) > 0);
});

test('edits on a full-size image: the lines in view are the text the saves hold', async () => {
  const { page } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('full.z64'));
  await page.click('#edit-table');
  await page.waitForFunction(() =>
    /Coverage: [0-9]/.test(document.getElementById('coverage').textContent),
  );
  await page.evaluate(() => {
    document.getElementById('text-view').scrollTop = 40000 * 22;
  });
  // Texts as long as the cell's (written in place) and of other lengths
  // (decoded again), a cell emptied and filled again.
  for (const text of ['ア', '', 'あ', 'A', 'い', '\\n', 'う']) {
    await fill(page, '01', text);
    await page.waitForTimeout(80); // the lines around the view are drawn too
    const real = (await shownText(page)).split('\r\n');
    const drawn = await page.evaluate(() => ({
      first: Number(document.getElementById('text-gutter').textContent.split('\n')[0]),
      text: document.getElementById('text').textContent,
    }));
    // A mark shows a code and holds no text: the drawn text is the real one.
    const count = drawn.text.split('\n').length;
    assert.ok(drawn.first > 39000 && count > 20, `${drawn.first}, ${count} lines`);
    assert.equal(
      drawn.text,
      real.slice(drawn.first - 1, drawn.first - 1 + count).join('\n'),
      `after ${text}`,
    );
  }
});

test('a refused image and a cut one in the workbench', async () => {
  const { page } = await open();
  await page.click('#start-empty');
  const title = s.readBytes(s.data('demo.z64'));
  title[0x21] = 0x58;
  await s.pick(page, 'rom-file', s.writeData('wb-title.z64', title));
  assert.match(await page.textContent('#status'), /not|refus/i);
  assert.ok(await page.isDisabled('#save-tsv'));
  await search(page, 'ようこそ', 'unicode');
  assert.match(
    await page.textContent('#search-status'),
    /refuses this image \(not an image of Zirel/,
  );
  // A cut image: the text up to the cut, the tool's note after it, and no
  // row for the note in the lines with offsets.
  const cut = s.readBytes(s.data('demo.z64')).slice(0, s.CORE.REGION_FIRST + 40);
  await s.pick(page, 'rom-file', s.writeData('wb-cut.z64', cut));
  await fill(page, DEMO_CODES['よ'], 'よ');
  const tbl = (await s.save(page, 'save-table-bin')).bytes;
  const native = s.runNative(cut, tbl, 'wb-cut.z64');
  assert.equal(native.status, 1);
  assert.deepEqual((await s.save(page, 'save-sjis')).bytes, Buffer.from(native.stdout));
  const rows = utf8((await s.save(page, 'save-tsv')).bytes)
    .split('\n')
    .filter((r) => r !== '');
  assert.ok(rows.length > 0 && rows.every((r) => /^9C[0-9A-F]{4}\t/.test(r)), rows.join('|'));
  assert.ok(!rows.some((r) => r.includes('ROM')), 'the note is no message line');
});

for (const [width, height] of [
  [1400, 900],
  [390, 844],
  [1280, 800],
  [1920, 1080],
]) {
  test(`screenshot of the workbench on the demo image, half filled, ${width}x${height}`, async () => {
    const { page } = await startOnDemo({ viewport: { width, height } });
    await search(page, 'ようこそ', 'unicode');
    await clickAndWait(page, '#hits li button:text("Fill the word")');
    await clickAndWait(page, '#hits li button:text("Fill the row")');
    await page.focus('#cell-' + DEMO_CODES['ん']);
    await page.evaluate(() => {
      document.getElementById('workbench').scrollTop = 0;
    });
    const name =
      width === 1400 ? 'screenshot-workbench.png' : `screenshot-workbench-${width}x${height}.png`;
    await page.screenshot({ path: path.join(path.dirname(s.PAGE), name) });
  });
}
