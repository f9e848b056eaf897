// A long search in the workbench as a user meets it: a pattern search on a
// dense full-size image (hundreds of thousands of hits) never holds the
// page's input, shows that it runs, can be stopped, and a newer search
// replaces it; its hits are exactly the script interface's.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open } = s.browserForTests();
// The longest the page may keep input waiting while a search runs.
const INPUT_LIMIT_MS = 100;

// Opens the page with the demo table in the workbench on the dense image.
async function startOnDense() {
  const session = await open({ viewport: { width: 1280, height: 800 } });
  const { page } = session;
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('full.z64'));
  await page.click('#edit-table');
  await page.waitForSelector('#workbench:not([hidden])');
  await page.waitForFunction(() =>
    /Coverage: [0-9]/.test(document.getElementById('coverage').textContent),
  );
  return session;
}

const { watchGaps, stopWatching } = s;

const searchStatus = (page) => page.textContent('#search-status');

// The image's bytes in the page, for the script interface.
async function imageInPage(page) {
  await page.evaluate(() => {
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'image-input';
    input.hidden = true;
    document.body.append(input);
  });
  await page.setInputFiles('#image-input', s.data('full.z64'));
}

// The script interface's hits of a pattern search on the dense image:
// { total, offsets of the first 50 }.
function scriptHits(page, word) {
  return page.evaluate(async (word) => {
    const image = new Uint8Array(
      await document.getElementById('image-input').files[0].arrayBuffer(),
    );
    const hits = await window.n64zirelcnv.search(image, word, { order: 'pattern' });
    return { total: hits.length, offsets: hits.slice(0, 50).map((h) => h.offset) };
  }, word);
}

// A slow machine: every answer of the page's workers arrives 1.5 s late, so
// that a search is still running when the user acts again.
function slowWorkers(page) {
  return page.evaluate(() => {
    const set = Object.getOwnPropertyDescriptor(Worker.prototype, 'onmessage').set;
    Object.defineProperty(Worker.prototype, 'onmessage', {
      configurable: true,
      set(fn) {
        set.call(this, (event) => setTimeout(() => fn(event), 1500));
      },
    });
  });
}

const hitsListed = () =>
  /hits, the first/.test(document.getElementById('search-status').textContent);

test('a long pattern search never holds input, shows that it runs, and lists the hits the script interface finds', async () => {
  const { page } = await startOnDense();
  await page.fill('#word', 'あいうえ');
  await page.selectOption('#search-order', 'pattern');
  // The first search on the image, as a user runs it: all it starts counts.
  await watchGaps(page);
  // While it runs, the sign that it does (noted as it shows: the search
  // may end before a check from here would see it).
  await page.evaluate(() => {
    window.signs = [];
    const sign = document.getElementById('search-running');
    new MutationObserver(() => {
      if (!sign.hidden) {
        window.signs.push({
          sign: sign.textContent.replace(/\s+/g, ' ').trim(),
          status: document.getElementById('search-status').textContent,
        });
      }
    }).observe(sign, { attributes: true, attributeFilter: ['hidden'] });
  });
  await page.click('#search');
  await page.waitForFunction(hitsListed, null, { timeout: 60000 });
  const gap = await stopWatching(page);
  console.log(`the page's longest pause during a long pattern search: ${gap.toFixed(0)} ms`);
  assert.ok(gap < INPUT_LIMIT_MS, `input was held for ${gap.toFixed(0)} ms by the search`);
  assert.deepEqual(await page.evaluate(() => window.signs), [
    { sign: 'Searching… Stop', status: '' },
  ]);
  assert.equal(await page.isHidden('#search-running'), true);

  // The hits: the script interface's on the same image, the first 50
  // listed with their offsets, all counted.
  await imageInPage(page);
  const expected = await scriptHits(page, 'あいうえ');
  assert.ok(expected.total > 500000, `${expected.total} hits`);
  assert.equal(
    await searchStatus(page),
    `${expected.total.toLocaleString('en')} hits, the first 50 listed.`,
  );
  const listed = await page.$$eval('#hits li .offset', (spans) =>
    spans.map((e) => parseInt(e.textContent, 16)),
  );
  assert.deepEqual(listed, expected.offsets);
  // Each hit with its preview, its cells and its button, as before.
  const first = await page.$eval('#hits li', (li) => ({
    preview: li.querySelector('.preview').textContent,
    cells: li.querySelector('.cells').textContent,
    button: li.querySelector('button').getAttribute('aria-label'),
  }));
  assert.notEqual(first.preview, '');
  assert.match(first.cells, /^([0-9A-F]{2}=[あいうえ] ){4}$/);
  assert.match(first.button, /^Fill the word あいうえ at [0-9A-F]+$/);
  // The same search again lists the same hits, previews and all.
  const firstList = await page.$$eval('#hits li', (lis) => lis.map((li) => li.textContent));
  await page.evaluate(() => {
    document.getElementById('search-status').textContent = '';
  });
  await page.click('#search');
  await page.waitForFunction(hitsListed, null, { timeout: 60000 });
  assert.deepEqual(
    await page.$$eval('#hits li', (lis) => lis.map((li) => li.textContent)),
    firstList,
  );
});

test('a newer search replaces the one running; Stop ends it and lists nothing', async () => {
  const { page } = await startOnDense();
  await imageInPage(page);
  await slowWorkers(page);
  await page.selectOption('#search-order', 'pattern');
  await page.fill('#word', 'あいうえ');
  await page.click('#search');
  await page.waitForSelector('#search-running:not([hidden])');
  assert.equal(
    (await page.textContent('#search-running')).replace(/\s+/g, ' ').trim(),
    'Searching… Stop',
  );
  assert.equal(await searchStatus(page), '');
  // A second word while the first search runs: only its hits are shown.
  await page.fill('#word', 'ここにい');
  await page.press('#word', 'Enter');
  await page.waitForFunction(
    () => document.getElementById('search-status').textContent !== '',
    null,
    { timeout: 60000 },
  );
  const second = await searchStatus(page);
  const expected = await scriptHits(page, 'ここにい');
  assert.equal(second, `${expected.total.toLocaleString('en')} hits, the first 50 listed.`);
  // Nothing of the first search arrives later.
  await page.waitForTimeout(2000);
  assert.equal(await searchStatus(page), second);
  assert.deepEqual(
    await page.$$eval('#hits li .offset', (spans) => spans.map((e) => parseInt(e.textContent, 16))),
    expected.offsets,
  );
  assert.equal(await page.isHidden('#search-running'), true);

  // Stop: the search ends, nothing is listed, focus goes back to Search.
  await page.fill('#word', 'あいうえ');
  await page.click('#search');
  await page.waitForSelector('#search-running:not([hidden])');
  assert.equal(await page.$$eval('#hits li', (lis) => lis.length), 0);
  await page.click('#search-stop');
  assert.equal(await searchStatus(page), 'The search was stopped; nothing is listed.');
  assert.equal(await page.isHidden('#search-running'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'search');
  await page.waitForTimeout(2000);
  assert.equal(await searchStatus(page), 'The search was stopped; nothing is listed.');
  assert.equal(await page.$$eval('#hits li', (lis) => lis.length), 0);
  // A search after a stop runs as ever.
  await page.click('#search');
  await page.waitForFunction(hitsListed, null, { timeout: 60000 });
});

test('hits listed from a long search follow an edit, listed again beside the page', async () => {
  const { page } = await startOnDense();
  await page.selectOption('#search-order', 'pattern');
  await page.fill('#word', 'あいうえ');
  await page.click('#search');
  await page.waitForFunction(hitsListed, null, { timeout: 60000 });
  assert.ok(!(await page.textContent('#hits li')).includes('★'));
  const listedBefore = Number(await page.evaluate(() => document.body.dataset.hitsListed || 0));
  // An edit: the hits are listed again with the table as it is now. What
  // is watched is the time from the edit's text shown to the hits listed
  // again (the edit's own decode is the benchmark's).
  await s.defineGapWatch(page);
  await page.evaluate(() => {
    const n = Number(document.body.dataset.edits || 0);
    new MutationObserver((records, observer) => {
      if (Number(document.body.dataset.edits || 0) === n) return;
      observer.disconnect();
      // After the tasks that show the edit (the grid, the coverage).
      setTimeout(() => window.watchGaps(), 0);
    }).observe(document.body, { attributes: true, attributeFilter: ['data-edits'] });
  });
  // The first hit's first cell: its glyph is in that hit's line.
  const code = (await page.textContent('#hits li .cells span')).slice(0, 2);
  await page.focus('#cell-' + code);
  await page.keyboard.press('Enter');
  await page.fill('#cell-editor', '★');
  await page.press('#cell-editor', 'Enter');
  await page.waitForFunction(
    (n) => Number(document.body.dataset.hitsListed || 0) > n,
    listedBefore,
    { timeout: 60000 },
  );
  const gap = await stopWatching(page);
  console.log(`the page's longest pause while the hits follow an edit: ${gap.toFixed(0)} ms`);
  // The search itself is not on the page's thread; what is left (the
  // edit readied, 50 hits listed) is short, though a timer on a busy
  // machine is late by a tenth of a second at times.
  assert.ok(gap < 250, `input was held for ${gap.toFixed(0)} ms`);
  assert.match(await searchStatus(page), /^541,734 hits, the first 50 listed\.$/);
  // The first hit's line as the table reads it now has the new text.
  assert.ok((await page.textContent('#hits li .now')).includes('★'), "the hit's line as it is now");
});
