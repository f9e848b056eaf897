// window.n64zirelcnv.census, search and lineOffsets against the core built
// natively (zirel_core_probe) on made images: control items of every size,
// breaks, runs long enough to wrap, empty cells, words hidden in control
// items' arguments, a cut image and refused ones.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import * as s from './support.mjs';

const { REGION_FIRST, REGION_SIZE } = s.CORE;

// The page's words for the core's kinds, beside the constants the page's
// build made, as the page joins them.
const wordsDir = fs.mkdtempSync(path.join(os.tmpdir(), 'zirel-words-'));
fs.copyFileSync(
  path.join(path.dirname(s.PAGE), 'js', 'core-constants.mjs'),
  path.join(wordsDir, 'core-constants.mjs'),
);
for (const module of ['core-words.mjs', 'hex.mjs']) {
  fs.copyFileSync(path.join(s.ROOT, 'web', 'js', module), path.join(wordsDir, module));
}
const { headerRefusalWords, searchRefusalWords } = await import(
  pathToFileURL(path.join(wordsDir, 'core-words.mjs')).href
);
fs.rmSync(wordsDir, { recursive: true });
const PROBE = path.join(path.dirname(s.MKIMAGE), 'zirel_core_probe');
const GOJUON =
  'あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん';
const KANA_BASE = 0x80; // the made table's kana row starts here

const browser = s.browserForTests();

// A small seeded generator, so that a failure can be made again.
function random(seed) {
  let x = seed >>> 0 || 1;
  return (n) => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x % n;
  };
}

// Control items by code and argument count (2 + n bytes in all).
const CONTROLS = [
  [0x00, 0],
  [0x02, 0],
  [0x03, 1],
  [0x05, 3],
  [0x0e, 2],
  [0x13, 5],
  [0x14, 6],
  [0x15, 8],
  [0x16, 4],
  [0x1a, 0],
  [0x2f, 0],
  [0x04, 0],
];

const word = (letters) => [...letters].map((l) => KANA_BASE + GOJUON.indexOf(l));

// A region of made messages: runs of kana and other glyphs (some longer
// than a line, so that lines wrap), breaks, control items of every size,
// known words, and the same words inside control items' arguments.
function madeRegion(seed) {
  const r = random(seed);
  const bytes = new Uint8Array(REGION_SIZE + 1);
  let at = 0;
  const put = (...b) => {
    for (const x of b) if (at < bytes.length) bytes[at++] = x;
  };
  // A hit at the region's first item.
  put(...word('ようこそ'));
  while (at < bytes.length) {
    const what = r(10);
    if (what < 4) {
      const n = 1 + r(what === 0 ? 40 : 12);
      for (let i = 0; i < n; ++i) {
        const b = r(3) ? KANA_BASE + r(46) : r(256);
        put(b === 0x7f || b === 0xcd ? 0x41 : b);
      }
    } else if (what === 4) {
      put(0xcd);
    } else if (what === 5) {
      put(...word(['ようこそ', 'ありがと', 'さくら', 'ここ'][r(4)].replace('が', 'か')));
    } else if (what === 6) {
      // A word in a control item's arguments is no hit.
      put(0x7f, 0x15, ...word('ようこそ'), 0x20, 0x20, 0x20, 0x20);
    } else {
      const [code, n] = CONTROLS[r(CONTROLS.length)];
      put(0x7f, code);
      for (let i = 0; i < n; ++i) put(r(256));
    }
  }
  return bytes;
}

// An image: the demo image's header, then the region.
function madeImage(region, size = REGION_FIRST + region.length) {
  const image = new Uint8Array(size);
  image.set(s.readBytes(s.data('demo.z64')).subarray(0, 0x40));
  if (size > REGION_FIRST) image.set(region.subarray(0, size - REGION_FIRST), REGION_FIRST);
  return image;
}

// A table with the kana row at KANA_BASE, some of it left empty, and a few
// other cells.
function madeTable(emptyEvery) {
  const text = [];
  [...GOJUON].forEach((letter, i) => {
    if (emptyEvery && i % emptyEvery === 0) return;
    text.push((KANA_BASE + i).toString(16).toUpperCase() + '=' + letter);
  });
  text.push('41=A', '42=BC', '43=\\n', '10=漢');
  const file = s.writeData('made-' + emptyEvery + '.txt', text.join('\n') + '\n');
  const out = file.replace(/\.txt$/, '.tbl');
  execFileSync(path.join(path.dirname(s.TOOL), 'zireltbl'), ['build', file, out]);
  return out;
}

let images = null;
function madeFiles() {
  if (images === null) {
    const region = madeRegion(7);
    images = {
      made: s.writeData('made.z64', madeImage(region)),
      // Cut inside a control item's arguments, well inside the region.
      cut: s.writeData('cut.z64', madeImage(region, REGION_FIRST + 70001)),
      // Cut before the region.
      short: s.writeData('short.z64', madeImage(region, REGION_FIRST - 10)),
      refused: s.writeData(
        'refused.z64',
        (() => {
          const image = madeImage(region, REGION_FIRST + 100);
          image[0x21] = 0x58;
          return image;
        })(),
      ),
      swapped: s.writeData('swapped.v64', s.reordered(s.readBytes(s.data('demo.z64')), 'v64')),
      demo: s.data('demo.z64'),
      tableHalf: madeTable(2),
      tableFull: madeTable(0),
      demoTable: s.data('demo.tbl'),
    };
  }
  return images;
}

function probe(...args) {
  const r = spawnSync(PROBE, args, { maxBuffer: 1 << 28, encoding: 'utf8' });
  return { status: r.status, lines: r.stdout.split('\n').filter((l) => l !== '') };
}

function nativeCensus(image, table) {
  const r = probe('census', image, ...(table ? [table] : []));
  if (r.status !== 0) {
    // The core's refusal as numbers, in the English the page's script
    // interface rejects with.
    const [kind, value] = r.lines[0].split('\t')[1].split(' ').map(Number);
    return { refused: headerRefusalWords({ kind, value }) };
  }
  const counts = r.lines[0].split(' ').slice(1).map(Number);
  const coverage = r.lines[1].split(' ')[1];
  return { counts, coverage: coverage === 'null' ? null : Number(coverage) };
}

function nativeSearch(image, word, options) {
  const order = options.alphabet !== undefined ? 'alphabet' : options.order || 'gojuon';
  const r = probe('search', image, word, order, options.alphabet || '-', options.implied || 'word');
  if (r.status !== 0) {
    const [kind, letter, count, order] = r.lines[0].split('\t')[1].split(' ').map(Number);
    return { refusal: { kind, letter, count, order } };
  }
  return r.lines.map((line) => {
    const [offset, cells] = line.split('\t');
    const map = {};
    for (const pair of cells.split(' ')) map[pair.slice(0, 2)] = pair.slice(3);
    return { offset: Number(offset), cells: map };
  });
}

function nativeLines(image, table) {
  return probe('lines', image, ...(table ? [table] : [])).lines.map(Number);
}

// Calls window.n64zirelcnv[name] in the page on files from here: the image
// as a File (asBlob) or its bytes, the table's bytes or null.
async function inPage(page, name, imageFile, args, asBlob) {
  await page.evaluate(() => {
    if (document.getElementById('core-input')) return;
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'core-input';
    input.multiple = true;
    input.hidden = true;
    document.body.append(input);
  });
  await page.setInputFiles('#core-input', imageFile);
  return page.evaluate(
    async ([name, args, asBlob]) => {
      let image = document.getElementById('core-input').files[0];
      if (!asBlob) image = new Uint8Array(await image.arrayBuffer());
      const decoded = args.map((a) =>
        a && a.base64 !== undefined ? Uint8Array.from(atob(a.base64), (c) => c.charCodeAt(0)) : a,
      );
      try {
        return { value: await window.n64zirelcnv[name](image, ...decoded) };
      } catch (error) {
        return { error: error.message, type: error.name };
      }
    },
    [name, args, asBlob],
  );
}

const tableArg = (file) =>
  file ? { base64: Buffer.from(s.readBytes(file)).toString('base64') } : null;

test('census: counts and coverage as the core gives them', async () => {
  const f = madeFiles();
  const { page } = await browser.open();
  // [image, table, as a File]
  const cases = [
    ['made', 'tableHalf', true],
    ['made', 'tableFull', false],
    ['made', null, true],
    ['cut', 'tableHalf', false],
    ['short', 'tableHalf', true],
    ['demo', 'demoTable', false],
  ];
  for (const [image, table, asBlob] of cases) {
    const expected = nativeCensus(f[image], table && f[table]);
    const got = await inPage(page, 'census', f[image], [tableArg(table && f[table])], asBlob);
    assert.equal(got.error, undefined, `${image}: ${got.error}`);
    assert.deepEqual(got.value, expected, `census of ${image} with ${table}`);
  }
  // The made image uses most codes, and the half table covers part of it.
  const half = nativeCensus(f.made, f.tableHalf);
  assert.ok(half.coverage > 0.2 && half.coverage < 0.9, String(half.coverage));
  assert.equal(nativeCensus(f.short, f.tableHalf).coverage, null, 'no glyph items: no coverage');
});

test("census, search and lineOffsets refuse what run() refuses, with the core's reason", async () => {
  const f = madeFiles();
  const { page } = await browser.open();
  for (const image of ['refused', 'swapped']) {
    const reason = nativeCensus(f[image], f.tableHalf).refused;
    assert.ok(reason, image);
    const census = await inPage(page, 'census', f[image], [tableArg(f.tableHalf)], true);
    assert.equal(census.error, reason);
    const search = await inPage(page, 'search', f[image], ['ようこそ', {}], false);
    assert.equal(search.error, reason);
    // lineOffsets: one -1 for each line of the run's output (banner, refusal).
    const lines = await inPage(page, 'lineOffsets', f[image], [tableArg(f.tableHalf)], true);
    const expected = nativeLines(f[image], f.tableHalf);
    assert.deepEqual(lines.value, expected);
    assert.ok(expected.length >= 4 && expected.every((n) => n === -1));
  }
  const notImage = await page.evaluate(() =>
    window.n64zirelcnv.census(null, null).then(
      () => 'resolved',
      (e) => e.name,
    ),
  );
  assert.equal(notImage, 'TypeError');
});

test('search: hits in every order as the core gives them', async () => {
  const f = madeFiles();
  const { page } = await browser.open();
  // [image, word, options]
  const cases = [
    ['made', 'ようこそ', {}],
    ['made', 'ヨウコソ', { order: 'gojuon', implied: 'alphabet' }],
    ['made', 'さくら', { order: 'gojuon', implied: 'alphabet' }],
    ['made', 'ここ', { order: 'pattern' }],
    ['made', 'ありかと', { order: 'unicode' }],
    ['made', 'こそ', { alphabet: 'そこよう' }],
    ['made', 'こそ', { alphabet: 'そこよう', implied: 'alphabet' }],
    ['cut', 'ようこそ', { implied: 'alphabet' }],
    ['demo', 'ようこそ', { order: 'unicode', implied: 'alphabet' }],
    ['demo', 'こんにちは', { order: 'unicode' }],
    // Free letters (が, ！) by pattern, and an alphabet with a hole.
    ['made', 'ありがとう', {}],
    ['made', 'ようこそ！', { implied: 'alphabet' }],
    ['made', 'こそ', { alphabet: 'そ?こよう' }],
  ];
  for (const [image, word, options] of cases) {
    const expected = nativeSearch(f[image], word, options);
    assert.ok(Array.isArray(expected), `${word}: ${JSON.stringify(expected.refusal)}`);
    const got = await inPage(page, 'search', f[image], [word, options], image !== 'cut');
    assert.equal(got.error, undefined, got.error);
    assert.deepEqual(got.value, expected, `${word} ${JSON.stringify(options)} in ${image}`);
  }
  // The made image has the word at its first item, and never takes a word
  // out of a control item's arguments.
  const hits = nativeSearch(f.made, 'ようこそ', {});
  assert.equal(hits[0].offset, REGION_FIRST);
  assert.ok(hits.length > 1000, String(hits.length));
  assert.ok(nativeSearch(f.demo, 'ようこそ', { order: 'unicode' }).length >= 1);
});

test("search: a word the order cannot take is refused with the core's kind and values, in the page's words", async () => {
  const f = madeFiles();
  const { page } = await browser.open();
  const cases = [
    ['が', {}],
    ['がー', {}],
    ['あ?い', {}],
    ['あ', { order: 'unicode' }],
    ['', {}],
    ['あア', {}],
    ['ここ', { order: 'pattern', implied: 'alphabet' }],
    ['こそ', { alphabet: 'そこそ' }],
    ['こま', { alphabet: 'そこ' }],
  ];
  for (const [word, options] of cases) {
    const expected = nativeSearch(f.made, word, options);
    assert.ok(expected.refusal, `${word} is refused natively`);
    // The script API refuses with the page's words for the native core's
    // kind and values.
    const got = await inPage(page, 'search', f.made, [word, options], true);
    assert.equal(got.error, searchRefusalWords(expected.refusal), word);
    assert.doesNotMatch(got.error, /--/, word);
  }
  const badOrder = await inPage(page, 'search', f.made, ['ここ', { order: 'iroha' }], true);
  assert.equal(badOrder.type, 'TypeError');
});

test("lineOffsets: one number per line of run()'s output, as the core gives them", async () => {
  const f = madeFiles();
  const { page } = await browser.open();
  const cases = [
    ['made', 'tableHalf'],
    ['cut', 'tableFull'],
    ['demo', 'demoTable'],
    ['made', null],
    ['short', 'tableHalf'],
  ];
  for (const [image, table] of cases) {
    const expected = nativeLines(f[image], table && f[table]);
    const got = await inPage(page, 'lineOffsets', f[image], [tableArg(table && f[table])], true);
    assert.deepEqual(got.value, expected, `${image} with ${table}`);
    // As many numbers as run() gives lines.
    const run = await s.runInPage(
      page,
      s.readBytes(f[image]),
      table ? s.readBytes(f[table]) : null,
      'x.z64',
    );
    const text = Buffer.from(run.stdout).toString('latin1');
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    assert.equal(got.value.length, lines.length, `${image}: a number per line`);
  }
  const made = nativeLines(f.made, f.tableHalf);
  assert.ok(
    made.slice(0, 8).every((n) => n === -1),
    'banner and legend are -1',
  );
  assert.equal(made[8], REGION_FIRST);
  const cut = nativeLines(f.cut, f.tableFull);
  assert.equal(cut[cut.length - 1], -1, 'the note on a cut image is -1');
});
