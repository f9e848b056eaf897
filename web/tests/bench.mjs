// Benchmark: a full-size image through window.n64zirelcnv.run in Chromium
// against the native process on the same files, in one run. Prints the
// medians and their ratios; fails when the page, on the image in memory,
// takes more than 1.5 times the native process's time.
//
// From a chosen File the run also waits for the browser to read the two
// ranges it asks for (the header and the message region) out of the File.
// That read is measured here alone too, in a worker as the page's worker
// does it: it is the browser's own cost of handing a file's bytes to a page,
// the same for a file on disk and a Blob in memory, and comparable to the
// whole native process, so the File's figure is about the in-memory figure
// plus that read, and is reported without a limit.
//
// The table workbench on the same image: a cell edit until the new text is
// in the view (an edit written in place, and one that decodes the whole text
// again) at most 1.5 times the native process's time, census() and
// search() of a 4-letter word at most 2 times.
//   node tests/bench.mjs [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import * as s from './support.mjs';

const RUNS = Number(process.argv[2] || 15);
const LIMIT = 1.5;
// census() and search() against the same native run.
const WORKBENCH_LIMIT = 2;
// The ranges a run reads from the image: its header, and the message region
// with the byte after it.
const { HEADER_BYTES, REGION_FIRST, REGION_READ_BYTES } = s.CORE;
const image = s.data('full.z64');
const table = s.readBytes(s.data('demo.tbl'));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The native process as a user runs it: the image named, zirel.tbl in the
// current directory, standard output to a file.
const dir = s.tempDir('zirel-bench-');
fs.copyFileSync(image, path.join(dir, 'full.z64'));
fs.writeFileSync(path.join(dir, 'zirel.tbl'), table);
const native = [];
let nativeSize = 0;
for (let i = 0; i <= RUNS; ++i) {
  const out = fs.openSync(path.join(dir, 'out.txt'), 'w');
  const started = process.hrtime.bigint();
  const r = spawnSync(s.TOOL, ['full.z64'], { cwd: dir, stdio: ['ignore', out, 'inherit'] });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  fs.closeSync(out);
  if (r.status !== 0) throw new Error('native run failed: status ' + r.status);
  if (i > 0) native.push(ms); // the first run warms the caches
  nativeSize = fs.statSync(path.join(dir, 'out.txt')).size;
}
// What of that is only starting a process: the tool with no argument, which
// prints its usage and stops.
const startOnly = [];
for (let i = 0; i <= RUNS; ++i) {
  const out = fs.openSync(path.join(dir, 'out.txt'), 'w');
  const at = process.hrtime.bigint();
  spawnSync(s.TOOL, [], { cwd: dir, stdio: ['ignore', out, 'ignore'] });
  if (i > 0) startOnly.push(Number(process.hrtime.bigint() - at) / 1e6);
  fs.closeSync(out);
}
fs.rmSync(dir, { recursive: true, force: true });

// The page: the same image chosen as a file, the same table.
const browser = await s.launch();
const { page } = await s.openPage(browser);
await page.evaluate(() => {
  const input = document.createElement('input');
  input.type = 'file';
  input.id = 'bench-input';
  document.body.append(input);
});
await page.setInputFiles('#bench-input', image);
// Two ways in: the chosen file (a Blob, read in the worker in the ranges
// the run asks for) and the same file's bytes in memory (a Uint8Array); and
// those ranges read alone from the File, with FileReaderSync in a worker as
// the page's worker reads them. The three take turns, so that each sees the
// browser in the same state (one after the other, the first would also pay
// for what the freshly opened page still does).
const inPage = await page.evaluate(
  async ([table, runs, reads]) => {
    const file = document.getElementById('bench-input').files[0];
    const inMemory = new Uint8Array(await file.arrayBuffer());
    const bytes = Uint8Array.from(atob(table), (c) => c.charCodeAt(0));
    const source = `self.onmessage = (event) => {
    const [file, ranges] = event.data;
    const reader = new FileReaderSync();
    const started = performance.now();
    for (const [from, to] of ranges) reader.readAsArrayBuffer(file.slice(from, to));
    self.postMessage(performance.now() - started);
  };`;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    const readAlone = () =>
      new Promise((resolve) => {
        worker.onmessage = (event) => resolve(event.data);
        worker.postMessage([file, reads]);
      });
    const result = { file: { times: [], size: 0 }, memory: { times: [], size: 0 }, read: [] };
    for (let i = 0; i <= runs; ++i) {
      for (const [way, image] of [
        ['file', file],
        ['memory', inMemory],
      ]) {
        const started = performance.now();
        const r = await window.n64zirelcnv.run(image, bytes, file.name);
        const ms = performance.now() - started;
        if (r.status !== 0) throw new Error('run() failed: status ' + r.status);
        if (i > 0) result[way].times.push(ms); // the first run warms the caches
        result[way].size = r.stdout.length;
      }
      const ms = await readAlone();
      if (i > 0) result.read.push(ms);
    }
    worker.terminate();
    return result;
  },
  [
    Buffer.from(table).toString('base64'),
    RUNS,
    [
      [0, HEADER_BYTES],
      [REGION_FIRST, REGION_FIRST + REGION_READ_BYTES],
    ],
  ],
);

// The workbench on the same image and table: a cell edit until the new
// text is in the view (the whole text decoded again, marks for empty cells,
// shown in place), and census() and search() of a 4-letter word on the
// image in memory.
const before = await page.evaluate(() => Number(document.body.dataset.shown || 0));
await page.setInputFiles('#table-file', s.data('demo.tbl'));
await page.waitForFunction((n) => Number(document.body.dataset.shown || 0) > n, before);
await page.setInputFiles('#rom-file', image);
await page.waitForFunction(() => Number(document.body.dataset.runsShown || 0) > 0);
await page.click('#edit-table');
await page.waitForFunction(() =>
  /Coverage: [0-9]/.test(document.getElementById('coverage').textContent),
);
await page.waitForFunction(() => document.getElementById('save-utf8').disabled === false);
const workbench = await page.evaluate(
  async ([table, runs]) => {
    const file = document.getElementById('bench-input').files[0];
    const inMemory = new Uint8Array(await file.arrayBuffer());
    const bytes = Uint8Array.from(atob(table), (c) => c.charCodeAt(0));
    const editor = document.getElementById('cell-editor');
    const cell = document.getElementById('cell-01');
    // Resolves when the page has shown the text of one more edit.
    const shown = () =>
      new Promise((resolve) => {
        const n = Number(document.body.dataset.edits || 0);
        const observer = new MutationObserver(() => {
          if (Number(document.body.dataset.edits || 0) > n) {
            observer.disconnect();
            resolve();
          }
        });
        observer.observe(document.body, { attributes: true, attributeFilter: ['data-edits'] });
      });
    // An edit until its text is shown, a moment after the last one (a user's
    // pace: the page readies itself for the next edit after showing a text).
    async function edit(text) {
      await new Promise((resolve) => setTimeout(resolve, 60));
      cell.focus();
      cell.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      editor.value = text;
      const done = shown();
      const started = performance.now();
      editor.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      await done;
      return performance.now() - started;
    }
    const result = { edit: [], fullEdit: [], census: [], search: [], hits: 0, textSize: 0 };
    for (let i = 0; i <= runs; ++i) {
      // A full-width character for another: written in place.
      const ms = await edit('ア');
      if (i > 0) result.edit.push(ms);
      // A half-width one for another: the whole text decoded again.
      const full = await edit(i % 2 === 0 ? 'A' : 'B');
      if (i > 0) result.fullEdit.push(full);
      await edit('あ');
      let at = performance.now();
      await window.n64zirelcnv.census(inMemory, bytes);
      if (i > 0) result.census.push(performance.now() - at);
      at = performance.now();
      const hits = await window.n64zirelcnv.search(inMemory, 'ここにい', { order: 'pattern' });
      if (i > 0) result.search.push(performance.now() - at);
      result.hits = hits.length;
    }
    result.textSize = document.getElementById('text-view').querySelector('.spacer').style.height;
    return result;
  },
  [Buffer.from(table).toString('base64'), RUNS],
);
await browser.close();

for (const way of ['file', 'memory']) {
  if (inPage[way].size !== nativeSize) {
    throw new Error(`output sizes differ: page (${way}) ${inPage[way].size}, native ${nativeSize}`);
  }
}
const n = median(native);
const line = (label, times) =>
  `  ${label.padEnd(44)} ${median(times).toFixed(1).padStart(6)} ms` +
  ` (min ${Math.min(...times).toFixed(1)})`;
console.log(
  `benchmark: full-size image (${fs.statSync(image).size} bytes, ` +
    `${nativeSize} bytes of output), median of ${RUNS} runs each`,
);
console.log(line('native process (image file, table file):', native));
console.log(line('  of which starting it (no argument):', startOnly));
console.log(line('page, run(Uint8Array of the image, table):', inPage.memory.times));
console.log(line('page, run(File of the image, table):', inPage.file.times));
console.log(line("the File's two ranges read alone (worker):", inPage.read));
const ratio = median(inPage.memory.times) / n;
const fileRatio = median(inPage.file.times) / n;
console.log(
  `  ratio page / native: ${ratio.toFixed(2)} in memory (limit ${LIMIT}), ` +
    `${fileRatio.toFixed(2)} from the File (the File's read alone: ` +
    `${(median(inPage.read) / n).toFixed(2)})`,
);
console.log(line('workbench, a cell edit until the new text shows:', workbench.edit));
console.log(line('  the same, an edit that decodes all again:', workbench.fullEdit));
console.log(line('census(Uint8Array of the image, table):', workbench.census));
console.log(
  line(`search(Uint8Array, 4 letters, pattern; ${workbench.hits} hits):`, workbench.search),
);
const editRatio = median(workbench.edit) / n;
const fullEditRatio = median(workbench.fullEdit) / n;
const censusRatio = median(workbench.census) / n;
const searchRatio = median(workbench.search) / n;
console.log(
  `  ratio page / native: edit to text ${editRatio.toFixed(2)}, decoding all ` +
    `${fullEditRatio.toFixed(2)} (limit ${LIMIT}), ` +
    `census ${censusRatio.toFixed(2)} and search ${searchRatio.toFixed(2)} (limit ${WORKBENCH_LIMIT})`,
);
let failed = false;
if (ratio > LIMIT || editRatio > LIMIT || fullEditRatio > LIMIT) {
  console.log('benchmark: FAILED, the page is slower than the limit');
  failed = true;
}
if (censusRatio > WORKBENCH_LIMIT || searchRatio > WORKBENCH_LIMIT) {
  console.log('benchmark: FAILED, census or search is slower than the limit');
  failed = true;
}
if (failed) process.exit(1);
