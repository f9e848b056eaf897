// The whole text in reach: the text view against the window at common
// sizes, no sideways overflow on phones, line numbers and position, copy of
// the whole text, select-all in the view, find keeping its place, focus
// after controls hide, and axe-core in the page's states, light and dark.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open } = s.browserForTests();

const fullLines = () => {
  const native = s.runNative(
    s.readBytes(s.data('full.z64')),
    s.readBytes(s.data('demo.tbl')),
    'full.z64',
  );
  return new TextDecoder('shift_jis').decode(native.stdout);
};

for (const [width, height] of [
  [1280, 800],
  [1920, 1080],
]) {
  for (const image of ['demo.z64', 'full.z64']) {
    test(`the text view fills the window at ${width}x${height} (${image})`, async () => {
      const { page, context } = await open({ viewport: { width, height } });
      await s.pick(page, 'table-file', s.data('demo.tbl'));
      await s.pick(page, 'rom-file', s.data(image));
      const box = await page.evaluate(() => {
        window.scrollTo(0, 0);
        const r = document.getElementById('text-view').getBoundingClientRect();
        const root = document.documentElement;
        return {
          top: r.top,
          bottom: r.bottom,
          left: r.left,
          right: r.right,
          scroll: root.scrollHeight - root.clientHeight,
          wide: root.scrollWidth - root.clientWidth,
        };
      });
      assert.ok(box.top >= 0 && box.bottom <= height, `view from ${box.top} to ${box.bottom}`);
      assert.ok(box.left >= 0 && box.right <= width);
      assert.ok(box.bottom - box.top >= height / 2, `view ${box.bottom - box.top} px high`);
      assert.ok(box.scroll <= 40, `the page scrolls ${box.scroll} px`);
      assert.equal(box.wide, 0);
      if (width === 1280 && image === 'full.z64') {
        await page.screenshot({ path: path.join(path.dirname(s.PAGE), 'screenshot-1280x800.png') });
      }
      await context.close();
    });
  }
}

for (const width of [360, 390]) {
  test(`nothing overflows sideways at ${width} px wide`, async () => {
    const { page, context } = await open({ viewport: { width, height: 844 } });
    const wide = () => page.evaluate(() => document.documentElement.scrollWidth);
    assert.equal(await wide(), width, 'empty page');
    await s.pick(
      page,
      'table-file',
      s.writeData(
        'a-table-with-a-rather-long-file-name-of-many-words.tbl',
        s.readBytes(s.data('demo.tbl')),
      ),
    );
    await s.pick(page, 'rom-file', s.data('full.z64'));
    await page.fill('#find', 'あ');
    await page.press('#find', 'Enter');
    await page.waitForFunction(() =>
      /match/.test(document.getElementById('find-count').textContent),
    );
    assert.equal(await wide(), width, 'with a text, a long table name and a search');
    if (width === 390) {
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({ path: path.join(path.dirname(s.PAGE), 'screenshot-390x844.png') });
    }
    await context.close();
  });
}

test('line numbers and the position follow the view', async () => {
  const { page, context } = await open({ viewport: { width: 1280, height: 800 } });
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('full.z64'));
  const lines = fullLines().split('\r\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const total = lines.length;
  assert.equal(await page.textContent('#text-position'), `Line 1 of ${total.toLocaleString('en')}`);
  assert.match(await page.textContent('#text-gutter'), /^1\n2\n3\n/);
  await page.evaluate(() => {
    document.getElementById('text-view').scrollTop = 22 * 50000;
  });
  await page.waitForFunction(() =>
    /^Line 50,001 of/.test(document.getElementById('text-position').textContent),
  );
  const gutter = (await page.textContent('#text-gutter')).split('\n').map(Number);
  assert.ok(gutter.includes(50001) && gutter.every((n, i) => i === 0 || n === gutter[i - 1] + 1));
  await context.close();
});

test('Copy all and select-all with copy give the whole text, as the UTF-8 save', async () => {
  const { page, context } = await open({ viewport: { width: 1280, height: 800 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('full.z64'));
  const utf8 = (await s.save(page, 'save-utf8')).bytes.toString('utf8');
  assert.equal(utf8, fullLines());
  assert.ok(utf8.split('\r\n').length > 20000);
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.click('#copy-all');
  await page.waitForFunction(() => /Copied/.test(document.getElementById('copy-done').textContent));
  assert.equal(await clipboard(), utf8, 'Copy all');
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.focus('#text-view');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+C');
  assert.equal(await clipboard(), utf8, 'Ctrl+A, Ctrl+C in the view');
  // A click in the view ends the select-all: a copy then is the browser's.
  await page.click('#text-view');
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.keyboard.press('Control+C');
  assert.notEqual(await clipboard(), utf8);
  await context.close();
});

test('find keeps its place when the count appears, and starts afresh after a new run', async () => {
  const { page, context } = await open({ viewport: { width: 1280, height: 800 } });
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('full.z64'));
  const place = () =>
    page.evaluate(() => {
      const r = document.getElementById('find').getBoundingClientRect();
      return [r.left, r.top];
    });
  const empty = await place();
  await page.fill('#find', 'あ');
  await page.press('#find', 'Enter');
  await page.waitForFunction(() =>
    /of .* match/.test(document.getElementById('find-count').textContent),
  );
  assert.deepEqual(await place(), empty);
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  assert.equal(await page.inputValue('#find'), '');
  assert.equal(await page.textContent('#find-count'), '');
  assert.equal(await page.evaluate(() => document.getElementById('text-view').scrollTop), 0);
  await context.close();
});

test('focus moves on when Forget or Convert hides the focused control', async () => {
  const { page, context } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  const z64 = s.readBytes(s.data('demo.z64'));
  z64.set([0x80, 0x37, 0x12, 0x40], 0);
  await s.pick(page, 'rom-file', s.writeData('focus.v64', s.reordered(z64, 'v64')));
  await page.focus('#convert');
  let before = await s.stepsShown(page);
  await page.keyboard.press('Enter');
  await s.waitSteps(page, before);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'save-z64');
  await page.focus('#forget-table');
  before = await s.stepsShown(page);
  await page.keyboard.press('Enter');
  await s.waitSteps(page, before);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'table-file');
  // A drop while the find box has the focus: the box is disabled while the
  // new run starts, and the focus goes to the text.
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await page.focus('#find');
  await s.drop(page, [s.data('demo.z64')]);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text-view');
  await context.close();
});

// axe-core, from the pinned package, run in the page in each state.
const require = createRequire(import.meta.url);
const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

async function axe(page) {
  // The page's policy runs no added script: axe runs in a context that
  // bypasses it (see the contexts below), as a test tool only.
  await page.evaluate(AXE);
  const result = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    if (r.passes.length < 10) throw new Error('axe-core checked too little: ' + r.passes.length);
    return r.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      nodes: v.nodes.map((n) => n.target.join(' ')),
    }));
  });
  return result;
}

const STATES = {
  'empty page': async () => {},
  'demo done': async (page) => {
    await s.pick(page, 'table-file', s.data('demo.tbl'));
    await s.pick(page, 'rom-file', s.data('demo.z64'));
  },
  'refused image': async (page) => {
    const title = s.readBytes(s.data('demo.z64'));
    title[0x22] = 0x41;
    await s.pick(page, 'table-file', s.data('demo.tbl'));
    await s.pick(page, 'rom-file', s.writeData('title.z64', title));
  },
  'table with errors': async (page) => {
    await s.pick(page, 'table-file', s.writeData('errors.txt', '41=A\n42=ABC\nno entry\n'));
  },
  'conversion offered': async (page) => {
    const z64 = s.readBytes(s.data('demo.z64'));
    z64.set([0x80, 0x37, 0x12, 0x40], 0);
    await s.pick(page, 'table-file', s.data('demo.tbl'));
    await s.pick(page, 'rom-file', s.writeData('offered.v64', s.reordered(z64, 'v64')));
  },
  'full image with a search': async (page) => {
    await s.pick(page, 'table-file', s.data('demo.tbl'));
    await s.pick(page, 'rom-file', s.data('full.z64'));
    await page.fill('#find', 'あ');
    await page.press('#find', 'Enter');
    await page.waitForFunction(() =>
      /match/.test(document.getElementById('find-count').textContent),
    );
    await page.press('#find', 'Enter');
  },
  'workbench half filled, with hits and a conflict': async (page) => {
    await page.click('#start-empty');
    await s.pick(page, 'rom-file', s.data('demo.z64'));
    await page.fill('#word', 'ようこそ');
    await page.selectOption('#search-order', 'unicode');
    await page.click('#search');
    await page.click('#hits li button:text("Fill the word")');
    await page.waitForFunction(() => document.getElementById('undo').disabled === false);
    // A cell of the row that holds another text: the row's fill asks first.
    await page.focus('#cell-03');
    await page.keyboard.press('Enter');
    await page.fill('#cell-editor', 'Y');
    await page.press('#cell-editor', 'Enter');
    await page.waitForFunction(() => document.querySelector('#cell-03 .t').textContent === 'Y');
    await page.click('#hits li button:text("Fill the row")');
    await page.waitForSelector('#conflicts:not([hidden])');
    // A line chosen: its offset and items (on a phone, the text shown first).
    if (await page.isVisible('#show-text')) await page.click('#show-text');
    const box = await page.$eval('#text-view', (v) => {
      const r = v.getBoundingClientRect();
      return { x: r.right - 40, y: r.top + v.clientTop + 8 * 22 + 11 };
    });
    await page.mouse.click(box.x, box.y);
    await page.waitForFunction(() => document.getElementById('line-info').textContent !== '');
  },
  'table with many errors': async (page) => {
    const lines = [];
    for (let i = 0; i < 300; ++i) lines.push('no entry ' + i);
    await s.pick(page, 'table-file', s.writeData('many-errors.txt', lines.join('\n') + '\n'));
  },
  'workbench on a dense image, a mark found, a cell with a problem': async (page) => {
    await page.click('#start-empty');
    await s.pick(page, 'rom-file', s.data('full.z64'));
    await page.fill('#find', '<$01>');
    await page.press('#find', 'Enter');
    await page.waitForSelector('#find-cell:not([hidden])');
    await page.focus('#cell-F1');
    await page.keyboard.press('Enter');
    await page.fill('#cell-editor', 'あいう');
    await page.waitForFunction(() => document.getElementById('cell-problem').textContent !== '');
  },
  'workbench editing a cell with a problem': async (page) => {
    await page.click('#start-empty');
    await page.focus('#cell-21');
    await page.keyboard.press('Enter');
    await page.fill('#cell-editor', 'あいう');
    await page.press('#cell-editor', 'Enter');
    await page.waitForFunction(() => document.getElementById('cell-problem').textContent !== '');
  },
};

// The workbench's states at the sizes of a phone, a laptop and a desktop.
const SIZES = {
  workbench: [
    [390, 844],
    [1280, 800],
    [1920, 1080],
  ],
};
const axeReport = [];
for (const scheme of ['light', 'dark']) {
  for (const [state, reach] of Object.entries(STATES)) {
    const sizes = state.startsWith('workbench') ? SIZES.workbench : [[1280, 720]];
    for (const [width, height] of sizes) {
      const size = sizes.length > 1 ? `, ${width}x${height}` : '';
      test(`axe-core: ${state}, ${scheme}${size}: no serious or critical violation`, async () => {
        const { page, context } = await open({
          colorScheme: scheme,
          bypassCSP: true,
          viewport: { width, height },
        });
        await reach(page);
        const violations = await axe(page);
        axeReport.push(
          `${state}, ${scheme}${size}: ` +
            (violations.length === 0
              ? 'no violation'
              : violations.map((v) => `${v.id} (${v.impact}) ${v.nodes.join(', ')}`).join('; ')),
        );
        const grave = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
        assert.deepEqual(grave, []);
        await context.close();
      });
    }
  }
}

test('axe-core results per state', () => {
  console.log(
    'axe-core ' +
      JSON.parse(fs.readFileSync(require.resolve('axe-core/package.json'))).version +
      ':\n  ' +
      axeReport.join('\n  '),
  );
  const file = path.join(path.dirname(s.PAGE), 'axe-report.txt');
  fs.writeFileSync(file, axeReport.join('\n') + '\n');
});
