// The workbench's Propose as a user drives it, on a full-size image of
// real-looking game text (the proposal benchmark's held-out text, made by
// make-propose-image.py): the progress shown and said, Cancel, input that
// never freezes, the proposed cells apart from the table in the grid and in
// the text but not in the saves, Accept all and one cell, Undo of each, a
// cell the user fills before or during the proposal kept; axe-core on the
// proposal; window.n64zirelcnv.propose against `zireltbl propose --tsv`,
// and its time against the command's; the screenshot after Propose.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open } = s.browserForTests();
const ZIRELTBL = path.join(path.dirname(s.TOOL), 'zireltbl');
const utf8 = (bytes) => new TextDecoder().decode(bytes);

// The image (made once; the held-out text takes a minute to make) and the
// command line's proposal for it.
const dir = s.tempDir('zirel-web-propose-');
process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
const IMAGE = path.join(dir, 'held-out.z64');
execFileSync('python3', [
  path.join(s.ROOT, 'web', 'tests', 'make-propose-image.py'),
  s.MKIMAGE,
  IMAGE,
]);

// `zireltbl propose --tsv IMAGE [TABLE]`: { lines, seconds }.
function proposeNative(table = null) {
  const started = process.hrtime.bigint();
  const r = spawnSync(ZIRELTBL, ['propose', '--tsv', IMAGE, ...(table ? [table] : [])]);
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  assert.equal(r.status, 0, String(r.stderr));
  return {
    lines: String(r.stdout)
      .split('\n')
      .filter((l) => l !== ''),
    seconds,
  };
}
const NATIVE = proposeNative();
// The proposal's cells by code: { code → [text, confidence] }.
const NATIVE_CELLS = new Map(
  NATIVE.lines.map((l) => {
    const [code, text, confidence] = l.split('\t');
    return [code, [text, confidence]];
  }),
);

// A table of two cells the user knows, as a table file.
const KNOWN_TEXT = path.join(dir, 'known.txt');
const KNOWN = path.join(dir, 'known.tbl');
fs.writeFileSync(KNOWN_TEXT, '00=あ\n01=い\n');
execFileSync(ZIRELTBL, ['build', KNOWN_TEXT, KNOWN]);

// The table of the cell the user fills before proposing in the workbench,
// and the command's proposal with it.
const USER_TEXT = path.join(dir, 'user.txt');
const USER = path.join(dir, 'user.tbl');
fs.writeFileSync(USER_TEXT, '02=ん\n');
execFileSync(ZIRELTBL, ['build', USER_TEXT, USER]);
const USER_CELLS = new Map(
  proposeNative(USER).lines.map((l) => {
    const [code, text, confidence] = l.split('\t');
    return [code, [text, confidence]];
  }),
);

// The page's API on the image as bytes: { lines (as --tsv writes them,
// without the counts), ms }.
async function proposeInPage(page, table = null) {
  await page.evaluate(() => {
    if (document.getElementById('test-input')) return;
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'test-input';
    input.hidden = true;
    document.body.append(input);
  });
  await page.setInputFiles('#test-input', IMAGE);
  return page.evaluate(
    async (tableBytes) => {
      const image = new Uint8Array(
        await document.getElementById('test-input').files[0].arrayBuffer(),
      );
      const started = performance.now();
      const cells = await window.n64zirelcnv.propose(
        image,
        tableBytes === null ? null : Uint8Array.from(tableBytes),
      );
      const ms = performance.now() - started;
      return {
        ms,
        lines: cells.map((c) => c.code + '\t' + c.text + '\t' + c.confidence.toFixed(2)),
        exact: cells.every((c) => Number(c.confidence.toFixed(2)) === c.confidence),
      };
    },
    table === null ? null : Array.from(fs.readFileSync(table)),
  );
}
const withoutCounts = (lines) => lines.map((l) => l.split('\t').slice(0, 3).join('\t'));

test('propose(): the cells and confidences of zireltbl propose --tsv, in at most 3x its time', async () => {
  const { page } = await open();
  assert.ok(NATIVE.lines.length > 100, 'the command proposes most cells: ' + NATIVE.lines.length);
  const inPage = await proposeInPage(page);
  assert.deepEqual(inPage.lines, withoutCounts(NATIVE.lines));
  assert.ok(inPage.exact, 'each confidence is the number its two decimals read as');
  const ratio = inPage.ms / 1000 / NATIVE.seconds;
  console.log(
    `propose on a full-size image: command line ${NATIVE.seconds.toFixed(2)} s, ` +
      `page ${(inPage.ms / 1000).toFixed(2)} s (${ratio.toFixed(2)}x)`,
  );
  assert.ok(ratio <= 3, `the page takes ${ratio.toFixed(2)}x the command line`);

  // With a table: its cells are known, and the rest as the command has it.
  const known = await proposeInPage(page, KNOWN);
  assert.deepEqual(known.lines, withoutCounts(proposeNative(KNOWN).lines));
  assert.ok(!known.lines.some((l) => l.startsWith('00\t') || l.startsWith('01\t')));

  // Wrong arguments and a refused image.
  const errors = await page.evaluate(async () => {
    const said = async (f) => {
      try {
        await f();
        return 'resolved';
      } catch (e) {
        return e.name + ': ' + e.message;
      }
    };
    return [
      await said(() => window.n64zirelcnv.propose('x', null)),
      await said(() => window.n64zirelcnv.propose(new Uint8Array(64), 'table')),
      await said(() => window.n64zirelcnv.propose(new Uint8Array(64), null)),
    ];
  });
  assert.match(errors[0], /^TypeError: image must be/);
  assert.match(errors[1], /^TypeError: table must be/);
  assert.match(errors[2], /^Error: ./);
});

// The page with an empty table on the image.
async function startOnImage(options = {}) {
  return s.startOnImage(await open(options), IMAGE);
}

const { edits, fill } = s;

// The proposal shown: waits for its status.
async function proposalShown(page) {
  await page.waitForFunction(
    () => /^Proposed /.test(document.getElementById('propose-status').textContent),
    null,
    { timeout: 120000 },
  );
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

const proposedCodes = (page) =>
  page.$$eval('#table-grid td.proposed', (tds) => tds.map((td) => td.id.slice(5)));
const cellText = (page, code) => page.$eval('#cell-' + code + ' .t', (e) => e.textContent);

test('Propose: progress said, input never frozen, proposals apart from the table; a cell the user fills is kept', async () => {
  const { page } = await startOnImage();
  // A cell the user filled before: wrong on purpose, and kept.
  await fill(page, '02', 'ん');
  const marksBefore = await page.$$eval('#text .unknown', (m) => m.map((e) => e.dataset.code));
  // The longest the page's main thread is held while the proposal starts
  // and runs (a timer every 10 ms, stopped before the edit below).
  await s.watchGaps(page);
  await page.click('#propose');
  await page.waitForSelector('#propose-running:not([hidden])');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'propose-cancel');
  assert.ok(await page.$eval('#propose', (b) => b.disabled));
  // The progress grows and is said in the status region.
  await page.waitForFunction(() => document.getElementById('propose-progress').value >= 20, null, {
    timeout: 120000,
  });
  assert.match(await page.textContent('#propose-status'), /Proposing a table… \d+% done\./);
  assert.equal(await page.getAttribute('#propose-status', 'role'), 'status');
  assert.equal(await page.$eval('#propose-progress', (p) => p.labels[0].textContent), 'Proposing');
  const gap = await s.stopWatching(page);
  console.log(`the page's longest pause while proposing: ${gap.toFixed(0)} ms`);
  // A proposal on the page's own thread would hold it for seconds; a
  // timer on a busy machine is late by a tenth of one at times.
  assert.ok(gap < 250, `the page was held for ${gap.toFixed(0)} ms while proposing`);
  // A cell filled while the proposal runs: the user's, whatever is proposed.
  await fill(page, '03', 'ゑ');
  await proposalShown(page);

  // The grid: every cell the command proposes with the table as it was
  // when Propose was pressed, except the cell the user filled since.
  const shown = await proposedCodes(page);
  const expected = [...USER_CELLS.keys()].filter((c) => c !== '03');
  assert.deepEqual(shown, expected);
  assert.equal(await cellText(page, '02'), 'ん');
  assert.equal(await cellText(page, '03'), 'ゑ');
  assert.equal(await page.$eval('#cell-02', (td) => td.classList.contains('proposed')), false);
  // A proposed cell looks and reads as a proposal, with its confidence.
  const [text, confidence] = USER_CELLS.get('00');
  const cell = await page.$eval('#cell-00', (td) => ({
    said: td.textContent,
    shownText: td.querySelector('.pt').textContent,
    shownConfidence: td.querySelector('.pc').textContent,
  }));
  assert.match(
    cell.said,
    new RegExp(
      `Code 00, .*no text, proposed: ${text}, confidence ${confidence.replace('.', '\\.')}`,
    ),
  );
  assert.equal(cell.shownText, text);
  assert.match(cell.shownConfidence, new RegExp(confidence.replace('.', '\\.') + '$'));
  // The table holds none of them: the coverage, the text table saved.
  assert.match(await page.textContent('#coverage'), /Coverage: \d+\.\d\d% of/);
  const dump = utf8((await s.save(page, 'save-table-text')).bytes);
  assert.deepEqual(dump.trim().split('\n'), ['02=ん', '03=ゑ']);
  // The text shows them (no mark of a proposed cell is left in sight, the
  // marks of the rest are); the save does not.
  const marks = await page.$$eval('#text .unknown', (m) => m.map((e) => e.dataset.code));
  assert.ok(
    marks.length < marksBefore.length,
    `${marks.length} marks in sight, ${marksBefore.length} before`,
  );
  assert.deepEqual(
    marks.filter((c) => shown.includes(c)),
    [],
  );
  const saved = utf8((await s.save(page, 'save-utf8')).bytes);
  assert.ok(!saved.split('\r\n').slice(8).join('').includes(text), 'the save has no proposed text');

  // One cell accepted: one step; Undo takes it back to a proposal.
  await page.click('#cell-00');
  await page.waitForSelector('#cell-proposal:not([hidden])');
  assert.match(
    await page.textContent('#cell-proposal-text'),
    new RegExp(
      `Cell 00 is empty; proposed: ${text}, confidence ${confidence.replace('.', '\\.')}\\.`,
    ),
  );
  let n = await edits(page);
  await page.click('#accept-cell');
  await page.waitForFunction((k) => Number(document.body.dataset.edits) > k, n);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  assert.equal(await cellText(page, '00'), text);
  assert.ok(!(await proposedCodes(page)).includes('00'));
  assert.ok(await page.isHidden('#cell-proposal'));
  n = await edits(page);
  await page.click('#undo');
  await page.waitForFunction((k) => Number(document.body.dataset.edits) > k, n);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  assert.equal(await cellText(page, '00'), '');
  assert.ok((await proposedCodes(page)).includes('00'));

  // One rejected: gone from the grid and the text, the table unchanged.
  await page.click('#cell-04');
  await page.click('#reject-cell');
  assert.ok(!(await proposedCodes(page)).includes('04'));
  assert.ok(await page.isHidden('#cell-proposal'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-04');

  // Accept all: one step, every standing proposal, the user's cells kept.
  const standing = await proposedCodes(page);
  n = await edits(page);
  await page.click('#accept-proposal');
  await page.waitForFunction((k) => Number(document.body.dataset.edits) > k, n);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  assert.deepEqual(await proposedCodes(page), []);
  assert.ok(await page.isHidden('#accept-proposal'));
  const all = utf8((await s.save(page, 'save-table-text')).bytes)
    .trim()
    .split('\n');
  const wanted = ['02=ん', '03=ゑ', ...standing.map((c) => c + '=' + USER_CELLS.get(c)[0])].sort();
  assert.deepEqual(all.sort(), wanted);
  n = await edits(page);
  await page.click('#undo');
  await page.waitForFunction((k) => Number(document.body.dataset.edits) > k, n);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  assert.deepEqual(await proposedCodes(page), standing);
  assert.deepEqual(
    utf8((await s.save(page, 'save-table-text')).bytes)
      .trim()
      .split('\n'),
    ['02=ん', '03=ゑ'],
  );
});

test('Propose, then Cancel: the proposal ends, the table and the grid as they were', async () => {
  const { page } = await startOnImage();
  await page.click('#propose');
  await page.waitForSelector('#propose-running:not([hidden])');
  await page.keyboard.press('Enter'); // the focus is on Cancel
  assert.ok(await page.isHidden('#propose-running'));
  assert.equal(
    await page.textContent('#propose-status'),
    'The proposal was cancelled; the table is as it was.',
  );
  assert.equal(await page.evaluate(() => document.activeElement.id), 'propose');
  assert.equal(await page.$eval('#propose', (b) => b.disabled), false);
  // Nothing comes later from the ended worker.
  await page.waitForTimeout(1000);
  assert.deepEqual(await proposedCodes(page), []);
  assert.ok(await page.isHidden('#accept-proposal'));
  assert.equal(await page.$eval('#undo', (b) => b.disabled), true);
});

test('Propose on the demo image: too little text, said with what to do instead', async () => {
  const { page } = await open();
  await page.click('#start-empty');
  const before = await s.stepsShown(page);
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await s.waitSteps(page, before);
  await page.click('#propose');
  await page.waitForFunction(
    () =>
      document.getElementById('propose-running').hidden &&
      document.getElementById('propose-status').textContent.startsWith('This image'),
  );
  assert.equal(
    await page.textContent('#propose-status'),
    'This image has 104 glyph items, too ' +
      'little text to propose cells from (a proposal needs some 2,000). Find the cells of words you ' +
      'know with the search below.',
  );
  assert.deepEqual(await proposedCodes(page), []);
  assert.ok(await page.isHidden('#accept-proposal'));
});

// axe-core, from the pinned package, on the proposal shown.
const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Serious and critical violations, one entry per rule and element.
async function axe(page) {
  return page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    if (r.passes.length < 10) throw new Error('axe-core checked too little: ' + r.passes.length);
    return r.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .flatMap((v) => v.nodes.map((x) => v.id + ': ' + x.target.join(' ')));
  });
}

for (const scheme of ['light', 'dark']) {
  test(`axe-core on the proposal shown, ${scheme}; the screenshot`, async () => {
    const { page } = await startOnImage({
      bypassCSP: true,
      colorScheme: scheme,
      viewport: { width: 1280, height: 800 },
    });
    await page.evaluate(AXE);
    // What the workbench on this image has before Propose; the proposal
    // adds nothing to it (and the proposal's own parts have nothing).
    const before = await axe(page);
    await page.click('#propose');
    await proposalShown(page);
    await page.click('#cell-01');
    await page.waitForSelector('#cell-proposal:not([hidden])');
    const after = await axe(page);
    const added = after.filter((v) => !before.includes(v));
    assert.deepEqual(added, []);
    assert.deepEqual(
      after.filter((v) => /\.p\b|\.pt|\.pc|propose|proposal|accept|reject/.test(v)),
      [],
    );
    const rules = [...new Set(after.map((v) => v.split(':')[0]))];
    console.log(
      `axe-core, proposal shown, ${scheme}: ` +
        (after.length === 0
          ? 'no violation'
          : rules
              .map((r) => `${r} on ${after.filter((v) => v.startsWith(r + ':')).length} elements`)
              .join(', ') + ', as before Propose'),
    );
    if (scheme === 'light') {
      await page.screenshot({ path: path.join(path.dirname(s.PAGE), 'workbench-propose.png') });
    }
  });
}
