// The table is hard to lose: Forget asks while the workbench holds work
// saved nowhere, leaving asks while the table is neither saved nor
// remembered, storage blocked or full is said beside the workbench, two
// tabs of the page keep one table between them, a text typed in a cell is
// taken on Tab or a click elsewhere, and a conflict question asked before a
// later edit cannot undo that edit.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open, browser } = s.browserForTests();

const { DEMO_CODES, edits, settled } = s;
const cellText = (page, code) => page.textContent('#cell-' + code + ' .t');

// Fills a cell as a user does: the cell selected, its text typed, Enter.
const fill = (page, code, text) => s.fill(page, code, text, { click: true });

// Whether closing the page asks first (a beforeunload question).
async function leaveAsks(page) {
  let asked = false;
  const onDialog = async (d) => {
    if (d.type() === 'beforeunload') asked = true;
    await d.dismiss();
  };
  page.on('dialog', onDialog);
  await page.close({ runBeforeUnload: true });
  // The question comes while the page is being closed; a moment is enough.
  await new Promise((resolve) => setTimeout(resolve, 300));
  page.off('dialog', onDialog);
  return { asked, closed: page.isClosed() };
}

test('Forget asks while the workbench holds cells saved nowhere; Keep it keeps them and their undo', async () => {
  const { page } = await s.startOnImage(await open());
  const yo = DEMO_CODES['よ'];
  await fill(page, yo, 'よ');
  await page.click('#forget-table');
  await page.waitForSelector('#ask[open]');
  assert.match(await page.textContent('#ask-text'), /1 of 256 cells filled and steps to undo/);
  await page.click('#ask-no');
  assert.ok(await page.isVisible('#workbench'));
  assert.equal(await cellText(page, yo), 'よ');
  assert.equal(await page.isDisabled('#undo'), false, 'the steps stay');
  assert.equal(await page.evaluate(() => localStorage.length), 1, 'still remembered');
  // Escape is a No too.
  await page.click('#forget-table');
  await page.waitForSelector('#ask[open]');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#ask:not([open])', { state: 'attached' });
  assert.ok(await page.isVisible('#workbench'));
  await page.click('#forget-table');
  await page.click('#ask-yes');
  await page.waitForSelector('#workbench', { state: 'hidden' });
  assert.equal(await page.evaluate(() => localStorage.length), 0);
});

test('Forget of a chosen table, or of a workbench table just opened, asks nothing', async () => {
  const { page } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await page.waitForSelector('#forget-table:not([hidden])');
  await page.click('#forget-table');
  await page.waitForSelector('#forget-table[hidden]', { state: 'attached' });
  assert.equal(await page.evaluate(() => document.getElementById('ask').open), false);
  await page.click('#start-empty');
  await page.waitForSelector('#forget-table:not([hidden])');
  await page.click('#forget-table');
  await page.waitForSelector('#workbench', { state: 'hidden' });
});

test('leaving asks only while the table is neither remembered nor saved', async () => {
  // Remembered after every edit: leaving loses nothing.
  const kept = await s.startOnImage(await open());
  await fill(kept.page, DEMO_CODES['よ'], 'よ');
  assert.deepEqual(await leaveAsks(kept.page), { asked: false, closed: true });
});

// A browser whose storage refuses this page: every use (blocked) or every
// write (full) fails as the browser's own does.
const STORAGE_FAILS = {
  blocked: () =>
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('The page has no storage.', 'SecurityError');
      },
    }),
  full: () => {
    Storage.prototype.setItem = function setItem() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  },
};

for (const [how, words] of [
  ['blocked', /keeps no data for this page/],
  ['full', /storage for this page is full/],
]) {
  test(`storage ${how}: a warning beside the workbench, leaving asks until the table is saved`, async () => {
    const context = await browser().newContext({ acceptDownloads: true });
    await context.addInitScript(STORAGE_FAILS[how]);
    const session = await s.startOnImage(await open(context));
    const { page } = session;
    assert.ok(await page.isHidden('#keep-warning'), 'nothing to lose yet');
    await fill(page, DEMO_CODES['よ'], 'よ');
    await page.waitForSelector('#keep-warning:not([hidden])');
    const warning = await page.textContent('#keep-warning');
    assert.match(warning, words);
    assert.match(warning, /Save it/);
    assert.match(await page.textContent('#table-info'), /Not remembered: /);
    // The warning is in sight beside the grid.
    const box = await page.$eval('#keep-warning', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(box.top >= 0 && box.bottom <= page.viewportSize().height, JSON.stringify(box));
    // Saved: nothing to lose, no warning, no question.
    await s.save(page, 'save-table-bin');
    await page.waitForSelector('#keep-warning', { state: 'hidden' });
    await fill(page, DEMO_CODES['う'], 'う');
    await page.waitForSelector('#keep-warning:not([hidden])');
    const left = await leaveAsks(page);
    assert.equal(left.asked, true, 'closing asks first');
    assert.equal(left.closed, false, 'and the page stays when the answer is no');
    await context.close();
  });
}

test("two tabs of the page: each takes the other's cells; the same cell set in both, the later wins and the other says so", async () => {
  const a = await s.startOnImage(await open());
  const b = await open(a.context);
  await b.page.waitForSelector('#workbench:not([hidden])');
  await s.pick(b.page, 'rom-file', s.data('demo.z64'));
  const [yo, u, ko, so] = ['よ', 'う', 'こ', 'そ'].map((c) => DEMO_CODES[c]);
  await fill(a.page, yo, 'よ');
  await b.page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === 'よ',
    yo,
  );
  await fill(b.page, u, 'う');
  await a.page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === 'う',
    u,
  );
  assert.match(
    await a.page.textContent('#table-notice'),
    new RegExp('Took 1 cell set in another tab of this page: ' + u),
  );
  // The text in each tab follows the cells taken.
  const demoLine = (page) => page.evaluate(() => document.getElementById('text').textContent);
  assert.ok((await demoLine(a.page)).includes('よう'), "the text of a has b's cell");
  // The same cell in both: b's is the later.
  await fill(a.page, ko, 'X');
  await b.page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === 'X',
    ko,
  );
  await fill(b.page, ko, 'Y');
  await a.page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === 'Y',
    ko,
  );
  assert.match(
    await a.page.textContent('#table-notice'),
    new RegExp('Another tab of this page set 1 cell that held another text here, later: ' + ko),
  );
  // Undo in a brings its own cell back, and b takes that in turn.
  await a.page.click('#undo');
  await a.page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === 'X',
    ko,
  );
  await b.page.waitForFunction(
    (code) => document.querySelector('#cell-' + code + ' .t').textContent === 'X',
    ko,
  );
  await fill(b.page, so, 'そ');
  // The next visit has every cell of both.
  const c = await open(a.context);
  await c.page.waitForSelector('#workbench:not([hidden])');
  for (const [code, text] of [
    [yo, 'よ'],
    [u, 'う'],
    [ko, 'X'],
    [so, 'そ'],
  ]) {
    assert.equal(await cellText(c.page, code), text, code);
  }
});

test('a text typed in a cell is taken on Tab, Enter and a click elsewhere; a wrong one stays with its problem', async () => {
  const { page } = await s.startOnImage(await open());
  const [yo, u] = [DEMO_CODES['よ'], DEMO_CODES['う']];
  // Typing on a selected cell starts its edit; Tab takes it and moves right.
  await page.click('#cell-' + yo);
  let before = await edits(page);
  // (A key of the keyboard: a kana comes from an input method, which
  // starts with a key too.)
  await page.keyboard.press('Shift+A');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-editor');
  assert.equal(await page.inputValue('#cell-editor'), 'A', 'the key typed is the text');
  await page.keyboard.press('Tab');
  await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  await settled(page);
  assert.equal(await cellText(page, yo), 'A');
  const right = (parseInt(yo, 16) + 1).toString(16).toUpperCase().padStart(2, '0');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'cell-' + right);
  // A click elsewhere takes the text.
  await page.click('#cell-' + u);
  await page.keyboard.press('Enter');
  await page.keyboard.type('う');
  before = await edits(page);
  await page.click('#word');
  await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  await settled(page);
  assert.equal(await cellText(page, u), 'う');
  assert.equal(
    await page.evaluate(() => document.activeElement.id),
    'word',
    'the focus stays where the user went',
  );
  // A text that does not fit: not taken, the editor stays with its problem.
  await page.click('#cell-41');
  await page.keyboard.press('Enter');
  await page.keyboard.type('あいう');
  await page.click('#word');
  await page.waitForTimeout(50);
  assert.equal(await cellText(page, '41'), '');
  assert.ok(await page.isVisible('#cell-editor'));
  assert.equal(await page.inputValue('#cell-editor'), 'あいう');
  assert.match(await page.textContent('#cell-problem'), /^Cell 41: /);
  await page.focus('#cell-editor');
  await page.keyboard.press('Escape');
  assert.ok(await page.isHidden('#cell-editor'));
});

test('a conflict question asked before a later edit is closed by it: no answer writes over that edit', async () => {
  const { page } = await s.startOnImage(await open());
  const [ko, yo] = [DEMO_CODES['こ'], DEMO_CODES['よ']];
  await fill(page, ko, 'X');
  await page.fill('#word', 'ようこそ');
  await page.selectOption('#search-order', 'unicode');
  await page.click('#search');
  await page.waitForSelector('#hits li');
  await page.click('#hits li button:text("Fill the row")');
  await page.waitForSelector('#conflicts:not([hidden])');
  // While the question is open, a cell of the row is set.
  await fill(page, yo, 'Z');
  assert.ok(await page.isHidden('#conflicts'), 'the question is closed');
  assert.match(
    await page.textContent('#search-status'),
    /table changed while the question was open/,
  );
  assert.equal(await cellText(page, yo), 'Z');
  // Asked again, the question lists the new cell too.
  await page.waitForFunction(
    (code) =>
      [...document.querySelectorAll('#hits .conflict')].some((e) => e.textContent.startsWith(code)),
    yo,
  );
  await page.click('#hits li button:text("Fill the row")');
  await page.waitForSelector('#conflicts:not([hidden])');
  assert.match(await page.textContent('#conflicts-list'), new RegExp(yo + ': Z → よ'));
  const before = await edits(page);
  await page.click('#apply-keep');
  await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  assert.equal(await cellText(page, yo), 'Z');
  assert.equal(await cellText(page, ko), 'X');
});
