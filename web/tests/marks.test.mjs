// The marks of empty cells in the text by keyboard, as a user without a
// mouse reaches them on a dense image: one stop for all of them in the tab
// order, arrow keys from mark to mark through the whole text, a visible
// focus ring, a name that says the code, Enter to select the cell.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open } = s.browserForTests();

// Opens the page with an empty table on the dense image: its text is full
// of marks.
async function startOnDense(options = {}) {
  const session = await s.startOnImage(
    await open({ viewport: { width: 1280, height: 800 }, ...options }),
    s.data('full.z64'),
  );
  await session.page.waitForSelector('#text .unknown');
  return session;
}

// The focused element: its id, whether it is a mark, its code, name and
// role, and whether it is in sight in the text view.
const focused = (page) =>
  page.evaluate(() => {
    const e = document.activeElement;
    const view = document.getElementById('text-view').getBoundingClientRect();
    const box = e.getBoundingClientRect();
    return {
      id: e.id,
      mark: e.classList.contains('unknown'),
      code: e.dataset.code || null,
      name: e.getAttribute('aria-label'),
      role: e.getAttribute('role'),
      inSight:
        box.top >= view.top &&
        box.bottom <= view.bottom &&
        box.left >= view.left &&
        box.right <= view.right,
      ring: getComputedStyle(e).outlineStyle,
    };
  });
// The codes of the marks drawn, in text order.
const drawnCodes = (page) =>
  page.$$eval('#text .unknown', (marks) => marks.map((m) => m.dataset.code));

test('Tab reaches the marks through one stop; arrows, Home and End move through the whole text', async () => {
  const { page } = await startOnDense();
  // Thousands of marks in the text, a few hundred drawn, one in the tab order.
  const drawn = await drawnCodes(page);
  assert.ok(drawn.length > 100, `${drawn.length} marks drawn`);
  assert.equal(await page.$$eval('#text .unknown[tabindex="0"]', (m) => m.length), 1);
  assert.equal(await page.$$eval('#text [tabindex]:not([tabindex="-1"])', (m) => m.length), 1);

  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  let at = await focused(page);
  assert.ok(at.mark, 'Tab from the text goes to a mark');
  assert.equal(at.code, drawn[0], 'the first in sight at the top of the text');
  assert.equal(at.role, 'button');
  assert.equal(at.name, `Code ${at.code}, empty cell`);
  assert.ok(at.inSight);
  assert.equal(at.ring, 'solid', 'a visible focus ring');

  // Arrows from mark to mark, in text order.
  await page.keyboard.press('ArrowRight');
  assert.equal((await focused(page)).code, drawn[1]);
  await page.keyboard.press('ArrowDown');
  assert.equal((await focused(page)).code, drawn[2]);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowUp');
  assert.equal((await focused(page)).code, drawn[0]);
  // Before the first: the focus stays.
  await page.keyboard.press('ArrowLeft');
  assert.equal((await focused(page)).code, drawn[0]);
  for (let i = 0; i < 60; ++i) await page.keyboard.press('ArrowDown');
  at = await focused(page);
  assert.ok(at.mark && at.inSight, 'the mark moved to is in sight');
  assert.equal(await page.$$eval('#text .unknown[tabindex="0"]', (m) => m.length), 1);

  // End: the text's last mark; Home: its first.
  await page.keyboard.press('End');
  at = await focused(page);
  assert.ok(at.mark && at.inSight);
  const last = await page.evaluate(() => {
    const v = document.getElementById('text-view');
    const marks = document.querySelectorAll('#text .unknown');
    return {
      isLast: marks[marks.length - 1] === document.activeElement,
      atEnd: v.scrollTop + v.clientHeight >= v.scrollHeight - 22 * 2,
    };
  });
  assert.deepEqual(last, { isLast: true, atEnd: true });
  await page.keyboard.press('Home');
  at = await focused(page);
  assert.ok(at.inSight);
  assert.deepEqual((await drawnCodes(page)).slice(0, 3), drawn.slice(0, 3), "the text's top again");
  assert.equal(at.code, drawn[0]);

  // The text's one stop: Tab leaves the text, Shift+Tab goes back to it.
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Tab');
  at = await focused(page);
  assert.ok(!at.mark, 'Tab from a mark leaves the text');
  await page.keyboard.press('Shift+Tab');
  at = await focused(page);
  assert.equal(at.code, drawn[1], 'Shift+Tab comes back to the mark last moved to');
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focused(page)).id, 'text-view');
  // Escape on a mark goes back to the text too.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Escape');
  assert.equal((await focused(page)).id, 'text-view');
});

test('marks far apart: the arrows go from one to the next through the whole text', async () => {
  const { page } = await open({ viewport: { width: 1280, height: 800 } });
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('full.z64'));
  await page.click('#edit-table');
  await page.waitForSelector('#workbench:not([hidden])');
  // All but one of the cells the demo table lacks filled: the marks left
  // are one code's, tens of lines apart.
  const code = 'CC';
  for (const other of ['C9', 'CA', 'CB']) {
    const before = await page.evaluate(() => Number(document.body.dataset.edits || 0));
    await page.focus('#cell-' + other);
    await page.keyboard.press('Enter');
    await page.fill('#cell-editor', 'ア');
    await page.press('#cell-editor', 'Enter');
    await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  }
  // How many marks the text has: Find counts them.
  await page.fill('#find', `<$${code}>`);
  await page.press('#find', 'Enter');
  await page.waitForFunction(() => /^1 of/.test(document.getElementById('find-count').textContent));
  const all = Number(
    (await page.textContent('#find-count')).match(/of ([0-9,]+)/)[1].replace(/,/g, ''),
  );
  assert.ok(all >= 3);
  // The first ones from the text's first, or all of them from the last.
  const total = Math.min(all, 25);
  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Home');
  let at = await focused(page);
  assert.equal(at.code, code);
  const lineOf = () =>
    page.evaluate(() => {
      const v = document.getElementById('text-view');
      const box = v.getBoundingClientRect();
      return Math.floor(
        (document.activeElement.getBoundingClientRect().top - box.top - v.clientTop + v.scrollTop) /
          22,
      );
    });
  const lines = [await lineOf()];
  for (let i = 1; i < total; ++i) {
    await page.keyboard.press('ArrowRight');
    at = await focused(page);
    assert.ok(at.mark && at.inSight && at.code === code, `mark ${i + 1} of ${total} in sight`);
    lines.push(await lineOf());
  }
  // Each further down than the one before (or in the same line).
  assert.ok(
    lines.every((line, i) => i === 0 || line >= lines[i - 1]),
    lines.join(', '),
  );
  assert.ok(lines[lines.length - 1] - lines[0] > 100, lines.join(', '));
  for (let i = 1; i < total; ++i) await page.keyboard.press('ArrowLeft');
  assert.equal(await lineOf(), lines[0]);
  // After the last: the focus stays.
  await page.keyboard.press('End');
  const last = await lineOf();
  await page.keyboard.press('ArrowRight');
  assert.equal(await lineOf(), last);
  assert.ok((await focused(page)).inSight);
});

test('Enter or Space on a mark selects its cell in the grid, as a click does', async () => {
  const { page } = await startOnDense();
  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowRight');
  const { code } = await focused(page);
  await page.keyboard.press('Enter');
  assert.equal(await page.getAttribute('#cell-' + code, 'aria-selected'), 'true');
  assert.equal((await focused(page)).id, 'cell-' + code);
  // Space on another mark.
  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  const other = (await focused(page)).code;
  await page.keyboard.press(' ');
  assert.equal(await page.getAttribute('#cell-' + other, 'aria-selected'), 'true');
});

test('the marks keep their stop while the text is scrolled and edited, and are named in Japanese after a switch', async () => {
  const { page } = await startOnDense();
  // Scrolled far down: Tab reaches a mark in sight there.
  await page.$eval('#text-view', (v) => {
    v.scrollTop = 22 * 30000;
  });
  await page.waitForFunction(() =>
    /^Line 30,001 of/.test(document.getElementById('text-position').textContent),
  );
  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  let at = await focused(page);
  assert.ok(at.mark && at.inSight, 'a mark in sight where the text is');
  // An edit while a mark has the focus: a mark keeps it.
  const code = at.code;
  const before = await page.evaluate(() => Number(document.body.dataset.edits || 0));
  await page.focus('#cell-' + (code === '02' ? '03' : '02'));
  await page.keyboard.press('Enter');
  await page.fill('#cell-editor', 'ゑ');
  await page.press('#cell-editor', 'Enter');
  await page.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before);
  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  at = await focused(page);
  assert.ok(at.mark && at.inSight);
  // The language switched: the mark's name in Japanese.
  await page.selectOption('#lang', 'ja');
  await page.focus('#text-view');
  await page.keyboard.press('Tab');
  at = await focused(page);
  assert.equal(at.name, `コード ${at.code}、空のセル`);
  assert.equal(await page.evaluate(() => document.activeElement.lang), 'ja');
});
