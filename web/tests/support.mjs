// Shared by the browser tests and the benchmark: the built page, the native
// tool and test-data generator, and Debian's Chromium driven headless.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(here, '..', '..');
export const PAGE = path.resolve(
  process.env.ZIREL_WEB_BUILD || path.join(ROOT, 'build-web'),
  'n64zirelcnv.html',
);
export const PAGE_URL = pathToFileURL(PAGE).href;
// The core's numbers and bounds, as the page's build made them from the
// core's headers.
export const CORE = await import(
  pathToFileURL(path.join(path.dirname(PAGE), 'js', 'core-constants.mjs')).href
);
const NATIVE = path.resolve(process.env.ZIREL_NATIVE_BUILD || path.join(ROOT, 'build-web-native'));
export const TOOL = path.join(NATIVE, 'n64zirelcnv');
export const MKIMAGE = path.join(NATIVE, 'tools', 'zirel_mkimage');
const BROWSER = process.env.ZIREL_CHROMIUM || '/usr/bin/chromium';

export function tempDir(prefix = 'zirel-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Test data, made once per process by the project's generator.
let dataDir = null;
export function data(name) {
  if (dataDir === null) {
    dataDir = tempDir('zirel-web-data-');
    const make = (what, file, ...args) =>
      execFileSync(MKIMAGE, [what, path.join(dataDir, file), ...args]);
    make('demo-table', 'demo.tbl');
    make('demo-image', 'demo.z64');
    make('text-image', 'full.z64', '7');
    make('bench-table', 'bench.tbl');
    process.on('exit', () => fs.rmSync(dataDir, { recursive: true, force: true }));
  }
  return path.join(dataDir, name);
}

export function readBytes(file) {
  return new Uint8Array(fs.readFileSync(file));
}

// The native tool run as `n64zirelcnv NAME` in a directory that holds the
// image as NAME and, unless table is null, the table as zirel.tbl.
export function runNative(image, table, name) {
  const dir = tempDir();
  try {
    // Without an argument, or with the empty one, no file can be named.
    if (image !== null && name) fs.writeFileSync(path.join(dir, name), image);
    if (table !== null) fs.writeFileSync(path.join(dir, 'zirel.tbl'), table);
    const r = spawnSync(TOOL, name === null ? [] : [name], { cwd: dir, maxBuffer: 1 << 28 });
    return { stdout: new Uint8Array(r.stdout), status: r.status };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Chromium as Debian installs it, with a fresh profile, nothing in the
// background that would reach the network.
// Its contexts are English unless a test asks for another locale: the page
// takes its language from the browser's.
export async function launch() {
  const browser = await chromium.launch({
    executablePath: BROWSER,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  const newContext = browser.newContext.bind(browser);
  browser.newContext = (options = {}) => newContext({ locale: 'en-US', ...options });
  return browser;
}

// A page opened from the built file, with every request it makes recorded
// (blob: and data: URLs are the page's own memory, not requests).
export async function openPage(browser, options = {}) {
  const context = options.context || (await browser.newContext({ acceptDownloads: true }));
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (r) => {
    if (!/^(blob|data):/.test(r.url()) && r.url() !== PAGE_URL) requests.push(r.url());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(PAGE_URL);
  await page.waitForFunction(() => window.n64zirelcnv !== undefined);
  return { context, page, requests, errors };
}

// window.n64zirelcnv.run in the page on bytes from here; resolves to
// { stdout: Uint8Array, status }. The image reaches the page as a chosen
// file (a Blob), by its path, which is fast for the large ones; asBlob false
// hands run() its bytes in memory instead.
let chosen = 0;
export async function runInPage(page, image, table, name, asBlob = false) {
  let file = null;
  if (image !== null) {
    // The file stays until the process ends: the page's File reads it.
    file = path.join(data('.'), 'chosen-' + ++chosen);
    fs.writeFileSync(file, image);
    await page.evaluate(() => {
      if (!document.getElementById('test-input')) {
        const input = document.createElement('input');
        input.type = 'file';
        input.id = 'test-input';
        input.hidden = true;
        document.body.append(input);
      }
    });
    await page.setInputFiles('#test-input', file);
  }
  const r = await page.evaluate(
    async ([hasImage, table, name, asBlob]) => {
      let image = null;
      if (hasImage) {
        image = document.getElementById('test-input').files[0];
        if (!asBlob) image = new Uint8Array(await image.arrayBuffer());
      }
      const tableBytes =
        table === null ? null : Uint8Array.from(atob(table), (c) => c.charCodeAt(0));
      const result = await window.n64zirelcnv.run(image, tableBytes, name);
      let raw = '';
      for (let i = 0; i < result.stdout.length; i += 8192) {
        raw += String.fromCharCode.apply(null, result.stdout.subarray(i, i + 8192));
      }
      return { stdout: btoa(raw), status: result.status };
    },
    [image !== null, b64(table), name, asBlob],
  );
  return { stdout: new Uint8Array(Buffer.from(r.stdout, 'base64')), status: r.status };
}

function b64(bytes) {
  return bytes === null ? null : Buffer.from(bytes).toString('base64');
}

// How many steps the page has finished (a run shown, a file refused...).
export function stepsShown(page) {
  return page.evaluate(() => Number(document.body.dataset.shown || 0));
}

export async function waitSteps(page, before) {
  await page.waitForFunction((n) => Number(document.body.dataset.shown || 0) > n, before);
}

// Opens a slot's file chooser as a user does, with a click on its Choose
// button, and chooses the file there.
export async function chooseInDialog(page, id, file) {
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.click(`label[for="${id}"]`),
  ]);
  await chooser.setFiles(file);
}

// chooseInDialog, then waits until the page has finished with the file.
export async function pick(page, id, file) {
  const before = await stepsShown(page);
  await chooseInDialog(page, id, file);
  await waitSteps(page, before);
}

// Drops files on the page as the browser hands them over: a DataTransfer
// with the files, in a drop event on the document.
export async function drop(page, files) {
  const before = await stepsShown(page);
  await page.evaluate(() => {
    if (document.getElementById('drop-source')) return;
    const input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.id = 'drop-source';
    input.hidden = true;
    document.body.append(input);
  });
  await page.setInputFiles('#drop-source', files);
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    for (const file of document.getElementById('drop-source').files) transfer.items.add(file);
    document.dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }),
    );
  });
  await waitSteps(page, before);
}

// Clicks a save button and resolves to the download's name and bytes.
export async function save(page, id) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#' + id)]);
  const bytes = fs.readFileSync(await download.path());
  return { name: download.suggestedFilename(), bytes };
}

// A file of test data written next to the generated ones.
export function writeData(name, bytes) {
  const file = path.join(path.dirname(data('demo.z64')), name);
  fs.writeFileSync(file, bytes);
  return file;
}

// The image with its bytes in .v64 (pairs swapped) or .n64 (each 4-byte
// word reversed) order.
export function reordered(z64, order) {
  const out = z64.slice();
  const step = order === 'v64' ? 2 : 4;
  for (let i = 0; i + step <= z64.length; i += step) {
    for (let k = 0; k < step; ++k) out[i + k] = z64[i + step - 1 - k];
  }
  return out;
}

// The browser of one test file: launched before its tests and closed after
// them, when every page opened must have made no request and shown no
// error. open() opens the page in a fresh context made with the options
// given, or in the context given; resolves to openPage's session.
export function browserForTests() {
  let browser = null;
  const sessions = [];
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    for (const session of sessions) {
      assert.deepEqual(session.requests, [], 'the page made no request');
      assert.deepEqual(session.errors, [], 'no error in the page');
    }
    await browser.close();
  });
  async function open(contextOrOptions = {}) {
    const context =
      typeof contextOrOptions.newPage === 'function'
        ? contextOrOptions
        : await browser.newContext({ acceptDownloads: true, ...contextOrOptions });
    const session = await openPage(browser, { context });
    sessions.push(session);
    assert.ok(session.page.url().startsWith('file://'));
    return session;
  }
  return { open, browser: () => browser };
}

// A slow disk in the page: reading a whole file of more than 1 MiB takes a
// second, so that a step reading one is still running when the next choice
// arrives.
export function slowLargeReads(page) {
  return page.evaluate(() => {
    const read = Blob.prototype.arrayBuffer;
    Blob.prototype.arrayBuffer = function () {
      const blob = this;
      return blob.size > 1024 * 1024
        ? new Promise((resolve) => setTimeout(resolve, 1000)).then(() => read.call(blob))
        : read.call(blob);
    };
  });
}

// The demo table's code of each letter, from its text form.
export const DEMO_CODES = {};
for (const line of fs.readFileSync(path.join(ROOT, 'demo', 'zirel.txt'), 'utf8').split('\n')) {
  const m = /^([0-9A-F]{2})=(.+)$/.exec(line);
  if (m) DEMO_CODES[m[2]] = m[1];
}

// How many edits the workbench has shown.
export function edits(page) {
  return page.evaluate(() => Number(document.body.dataset.edits || 0));
}

// The grid's texts, the coverage and the remembered table follow the text
// in tasks of their own (timers of no delay): a timer set after them runs
// after them.
export async function settled(page) {
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

// Starts an empty table in the session's page on the image chosen as a user
// does (the demo image unless another is given), and waits for the
// workbench.
export async function startOnImage(session, image = data('demo.z64')) {
  const { page } = session;
  await page.click('#start-empty');
  await pick(page, 'rom-file', image);
  await page.waitForSelector('#workbench:not([hidden])');
  return session;
}

// Types a cell's text in its editor, as a user does: the cell focused (or
// clicked, with click), Enter, the text, Enter. Resolves when the text has
// been shown again and settled; with mayRefuse, at once too when the edit
// was refused.
export async function fill(page, code, text, { click = false, mayRefuse = false } = {}) {
  const before = await edits(page);
  if (click) await page.click('#cell-' + code);
  else await page.focus('#cell-' + code);
  await page.keyboard.press('Enter');
  await page.fill('#cell-editor', text);
  await page.press('#cell-editor', 'Enter');
  await page.waitForFunction(
    ([n, mayRefuse]) =>
      Number(document.body.dataset.edits || 0) > n ||
      (mayRefuse && document.getElementById('cell-problem').textContent !== ''),
    [before, mayRefuse],
  );
  await settled(page);
}

// The main thread watched: a timer every 10 ms notes the longest gap
// between its turns (input waits at least as long). defineGapWatch puts the
// watch in the page as window.watchGaps(), for a test that starts it from
// the page's own events; watchGaps starts it now; stopWatching stops it and
// resolves to the longest gap in ms.
export function defineGapWatch(page) {
  return page.evaluate(() => {
    window.watchGaps = () => {
      window.longestGap = 0;
      let last = performance.now();
      window.gapTimer = setInterval(() => {
        const now = performance.now();
        window.longestGap = Math.max(window.longestGap, now - last);
        last = now;
      }, 10);
    };
  });
}

export async function watchGaps(page) {
  await defineGapWatch(page);
  await page.evaluate(() => window.watchGaps());
}

export function stopWatching(page) {
  return page.evaluate(() => {
    clearInterval(window.gapTimer);
    return window.longestGap;
  });
}
