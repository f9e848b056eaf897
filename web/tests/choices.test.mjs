// Every choice takes effect and only the current one shows: files chosen
// again, dropped, chosen in the wrong slot, replaced while a step is still
// running; the table in use always shown and the same as the stored one.
// Files are chosen through the file chooser, as a user does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as s from './support.mjs';

const { open, browser: theBrowser } = s.browserForTests();
const newContext = () => theBrowser().newContext({ acceptDownloads: true });

const text = (page, id) => page.textContent('#' + id);
const runsShown = (page) => page.evaluate(() => Number(document.body.dataset.runsShown || 0));
const demoImage = () => s.readBytes(s.data('demo.z64'));
// The generated images start with the header's other bytes; a real image
// starts with these, which tell its byte order.
const BIG_ENDIAN_START = [0x80, 0x37, 0x12, 0x40];
function withStart(image) {
  image.set(BIG_ENDIAN_START, 0);
  return image;
}
const demoTable = () => s.readBytes(s.data('demo.tbl'));
const sjis = (bytes) => new TextDecoder('shift_jis').decode(bytes);

// A demo image whose text differs from the demo's: one glyph changed.
function otherImage() {
  const image = demoImage();
  const native = s.runNative(image, demoTable(), 'demo.z64');
  assert.equal(native.status, 0);
  // The first message's first glyph (code 0x00 or above, below 0x7F).
  const at = s.CORE.REGION_FIRST;
  image[at] = image[at] === 0x01 ? 0x03 : 0x01;
  return image;
}

test('a fixed text table chosen again from the same path after an error is read again', async () => {
  const { page } = await open();
  const file = s.writeData('fixed-later.txt', '41=A\n42=ABC\n');
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await s.pick(page, 'table-file', file);
  assert.match(await text(page, 'status'), /has errors/);
  assert.equal(await page.isHidden('#table-problems'), false);
  const dump = s.runNative(demoImage(), demoTable(), 'demo.z64');
  // The fixed file: the demo table as text.
  const lines = [];
  const table = demoTable();
  for (let code = 0; code < 256; ++code) {
    const cell = table.slice(2 * code, 2 * code + 2);
    const end = cell.indexOf(0);
    const bytes = end < 0 ? cell : cell.slice(0, end);
    if (bytes.length === 0 || code === 0x7f || code === 0xcd) continue;
    const hex = (n) => n.toString(16).toUpperCase().padStart(2, '0');
    lines.push(`${hex(code)}:${[...bytes].map(hex).join('')}`);
  }
  fs.writeFileSync(file, lines.join('\n') + '\n');
  await s.pick(page, 'table-file', file);
  assert.match(await text(page, 'status'), /extracted in full/);
  assert.match(await text(page, 'table-info'), /fixed-later\.txt, text table/);
  assert.ok(await page.isHidden('#table-problems'));
  const saved = await s.save(page, 'save-sjis');
  assert.ok(saved.bytes.equals(Buffer.from(dump.stdout)));
});

test('an image dropped, then the earlier one chosen again: each takes effect and is named', async () => {
  const { page } = await open();
  const other = s.writeData('other.z64', otherImage());
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await s.drop(page, [other]);
  assert.match(await text(page, 'rom-info'), /^other\.z64, .*dropped/);
  assert.equal((await s.save(page, 'save-sjis')).name, 'other.txt');
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  assert.match(await text(page, 'rom-info'), /^demo\.z64, .*chosen/);
  const saved = await s.save(page, 'save-sjis');
  assert.equal(saved.name, 'demo.txt');
  assert.ok(
    saved.bytes.equals(Buffer.from(s.runNative(demoImage(), demoTable(), 'demo.z64').stdout)),
  );
  // The same file twice in a row is read twice.
  const before = await runsShown(page);
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  assert.equal(await runsShown(page), before + 1);
});

test('the table slot refuses images and large binary files, keeps the table in use and stores nothing of them', async () => {
  const context = await newContext();
  let { page } = await open(context);
  const binary = new Uint8Array(100 * 1024);
  for (let i = 0; i < binary.length; ++i) binary[i] = (i * 7) & 0xff;
  const binaryFile = s.writeData('data.bin', binary);
  const z64File = s.writeData('game.z64', withStart(demoImage()));
  const v64File = s.writeData('game.v64', s.reordered(withStart(demoImage()), 'v64'));
  // With no table in use yet: refused, nothing stored.
  for (const [file, said] of [
    [z64File, /game\.z64 is an N64 ROM image \(big-endian/],
    [v64File, /game\.v64 is an N64 ROM image \(byte-swapped/],
    [binaryFile, /data\.bin is a binary file of 100\.0 KiB, not a character table/],
  ]) {
    await s.pick(page, 'table-file', file);
    assert.match(await text(page, 'status'), said);
    assert.match(await text(page, 'status'), /No table is in use yet/);
    assert.equal(await text(page, 'table-info'), '');
    assert.ok(await page.isHidden('#forget-table'));
  }
  await page.reload();
  assert.equal(await text(page, 'table-info'), '');
  // With a table in use: refused, the table and its text kept.
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  const kept = (await s.save(page, 'save-sjis')).bytes;
  for (const file of [z64File, v64File, s.data('full.z64'), binaryFile]) {
    await s.pick(page, 'table-file', file);
    assert.match(await text(page, 'status'), /not a character table/);
    assert.match(await text(page, 'status'), /table in use is still demo\.tbl/);
    assert.match(await text(page, 'table-info'), /^demo\.tbl, table file, 512 bytes; chosen/);
    assert.ok((await s.save(page, 'save-sjis')).bytes.equals(kept));
  }
  await page.close();
  ({ page } = await open(context));
  assert.match(
    await text(page, 'table-info'),
    /^demo\.tbl, table file, 512 bytes; remembered from an earlier visit/,
  );
  await context.close();
});

test('binary tables of another size are taken, with what the tool does with them', async () => {
  const { page } = await open();
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  for (const [size, note] of [
    [600, /first 512 bytes/],
    [100, /codes from 32 on have no text/],
  ]) {
    const table = new Uint8Array(size);
    table.set(demoTable().slice(0, Math.min(size, 512)));
    await s.pick(page, 'table-file', s.writeData(`t${size}.tbl`, table));
    assert.match(await text(page, 'table-info'), note);
    const native = s.runNative(demoImage(), table, 'demo.z64');
    assert.ok(
      (await s.save(page, 'save-sjis')).bytes.equals(Buffer.from(native.stdout)),
      String(size),
    );
  }
});

test('a text table saved as UTF-16 is refused as zireltbl build refuses it; 512 bytes of one letter are a table whatever the name', async () => {
  const { page } = await open();
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  const kept = (await s.save(page, 'save-sjis')).bytes;
  const source = fs.readFileSync(path.join(s.ROOT, 'demo', 'zirel.txt'), 'utf8');
  const utf16le = Buffer.from(source, 'utf16le');
  const utf16be = Buffer.from(utf16le).swap16();
  for (const [name, bytes, said] of [
    ['bom-le.txt', Buffer.concat([Buffer.from([0xff, 0xfe]), utf16le]), /byte-order mark/],
    ['bom-be.txt', Buffer.concat([Buffer.from([0xfe, 0xff]), utf16be]), /byte-order mark/],
    ['plain-le.txt', utf16le, /every other offset/],
    ['plain-be.tbl', utf16be, /every other offset/],
  ]) {
    await s.pick(page, 'table-file', s.writeData(name, bytes));
    assert.match(await text(page, 'status'), /has errors/, name);
    assert.match(await text(page, 'table-problems'), /UTF-16/, name);
    assert.match(await text(page, 'table-problems'), said, name);
    assert.ok((await s.save(page, 'save-sjis')).bytes.equals(kept), name);
  }
  const allA = new Uint8Array(512).fill(0x41);
  for (const name of ['allA.bin', 'allA.tbl', 'allA.txt']) {
    await s.pick(page, 'table-file', s.writeData(name, allA));
    assert.match(
      await text(page, 'table-info'),
      new RegExp('^' + name.replace('.', '\\.') + ', table file, 512 bytes; chosen'),
      name,
    );
  }
});

test('a character table chosen as the image is refused without a run, the image in use kept', async () => {
  const { page } = await open();
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  const textTable = s.writeData('zirel-text.txt', '41=A\n42=B\n'.repeat(100));
  for (const file of [s.data('demo.tbl'), textTable]) {
    const runs = await runsShown(page);
    await s.pick(page, 'rom-file', file);
    assert.match(await text(page, 'status'), /looks like a character table, not a ROM image/);
    assert.match(await text(page, 'status'), /No image is in use yet/);
    assert.equal(await text(page, 'rom-info'), '');
    assert.equal(await runsShown(page), runs, 'no run');
    assert.ok(await page.isDisabled('#save-sjis'));
  }
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  const kept = (await s.save(page, 'save-sjis')).bytes;
  const runs = await runsShown(page);
  await s.pick(page, 'rom-file', s.data('demo.tbl'));
  assert.match(await text(page, 'status'), /image in use is still demo\.z64/);
  assert.match(await text(page, 'rom-info'), /^demo\.z64/);
  assert.equal(await runsShown(page), runs, 'no run');
  const saved = await s.save(page, 'save-sjis');
  assert.equal(saved.name, 'demo.txt');
  assert.ok(saved.bytes.equals(kept));
});

test('Convert with another image chosen at once: only the second image shows and saves', async () => {
  const { page } = await open();
  const full = withStart(s.readBytes(s.data('full.z64')));
  const v64 = s.writeData('big.v64', s.reordered(full, 'v64'));
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', v64);
  // The second image is chosen while the first is still being converted.
  await s.slowLargeReads(page);
  const before = await s.stepsShown(page);
  await page.click('#convert');
  await s.chooseInDialog(page, 'rom-file', s.data('demo.z64'));
  await s.waitSteps(page, before);
  // Time for the superseded conversion and its run, were they to show.
  await page.waitForTimeout(2500);
  const native = s.runNative(demoImage(), demoTable(), 'demo.z64');
  assert.match(await text(page, 'status'), /extracted in full/);
  assert.match(await text(page, 'rom-info'), /^demo\.z64/);
  assert.ok(await page.isHidden('#byte-order'));
  const saved = await s.save(page, 'save-sjis');
  assert.equal(saved.name, 'demo.txt');
  assert.ok(saved.bytes.equals(Buffer.from(native.stdout)));
  const lines = sjis(native.stdout).split('\r\n');
  assert.equal(
    await page.evaluate(() => document.getElementById('text-position').textContent),
    `Line 1 of ${lines.length - 1}`,
  );
});

test('a table chosen while another is being read: only the last one is used', async () => {
  const { page } = await open();
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  // The first file, with errors, is read from a slow disk: the second is
  // read before it.
  const bad = s.writeData('slow.txt', '41=A\n42=ABC\n'.repeat(100000));
  await s.slowLargeReads(page);
  const before = await s.stepsShown(page);
  await s.chooseInDialog(page, 'table-file', bad);
  await s.chooseInDialog(page, 'table-file', s.data('demo.tbl'));
  await s.waitSteps(page, before);
  await page.waitForTimeout(2500);
  assert.match(await text(page, 'status'), /extracted in full/);
  assert.match(await text(page, 'table-info'), /^demo\.tbl/);
  assert.ok(await page.isHidden('#table-problems'));
});

test('byte order: the offer leads, the refusal is its detail; after conversion the notice says what was done', async () => {
  const { page } = await open();
  const z64 = withStart(demoImage());
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'rom-file', s.writeData('offer.n64', s.reordered(z64, 'n64')));
  const headline = await text(page, '#status .headline'.slice(1));
  assert.match(
    headline,
    /little-endian \(\.n64\) byte order.*Convert it to \.z64 order.*or choose another image/,
  );
  assert.doesNotMatch(headline, /not an N64 ROM image/);
  assert.ok((await text(page, 'status')).includes('このROMフォーマットには対応していません。'));
  assert.ok(
    await page.evaluate(() => !document.getElementById('status').classList.contains('bad')),
  );
  // The saves write what is shown: the tool's refusal.
  const native = s.runNative(s.reordered(z64, 'n64'), demoTable(), 'offer.n64');
  assert.ok((await s.save(page, 'save-sjis')).bytes.equals(Buffer.from(native.stdout)));
  const before = await s.stepsShown(page);
  await page.click('#convert');
  await s.waitSteps(page, before);
  assert.match(await text(page, 'byte-order'), /Converted from little-endian/);
  assert.ok(await page.isHidden('#convert'));
  assert.ok(await page.isVisible('#save-z64'));
  assert.match(await text(page, 'status'), /extracted in full/);
});

test('the info lines name the files in use after a reload, a drop and a forget', async () => {
  const context = await newContext();
  let { page } = await open(context);
  await s.drop(page, [s.data('demo.tbl'), s.data('demo.z64')]);
  assert.match(await text(page, 'rom-info'), /^demo\.z64, .*; dropped on the page\./);
  assert.match(
    await text(page, 'table-info'),
    /^demo\.tbl, table file, 512 bytes; dropped on the page\./,
  );
  assert.ok(await page.isVisible('#forget-table'));
  await page.close();
  ({ page } = await open(context));
  assert.match(await text(page, 'table-info'), /^demo\.tbl, .*remembered from an earlier visit/);
  assert.ok(await page.isVisible('#forget-table'));
  assert.equal(await text(page, 'rom-info'), '');
  await page.click('#forget-table');
  assert.equal(await text(page, 'table-info'), '');
  assert.ok(await page.isHidden('#forget-table'));
  assert.equal(await page.evaluate(() => localStorage.length), 0);
  await page.close();
  ({ page } = await open(context));
  assert.equal(await text(page, 'table-info'), '');
  // A refused text table after an accepted one: the accepted one stays in
  // use, shown and stored.
  await s.pick(page, 'table-file', s.data('demo.tbl'));
  await s.pick(page, 'table-file', s.writeData('broken.txt', 'no table\n'));
  assert.match(await text(page, 'table-info'), /^demo\.tbl/);
  assert.ok(await page.isVisible('#forget-table'));
  await page.close();
  ({ page } = await open(context));
  assert.match(await text(page, 'table-info'), /^demo\.tbl, .*remembered/);
  await context.close();
});

test("the project's demo text table is taken without a warning and gives the demo table's text", async () => {
  const { page } = await open();
  await s.pick(page, 'rom-file', s.data('demo.z64'));
  await s.pick(page, 'table-file', `${s.ROOT}/demo/zirel.txt`);
  assert.ok(await page.isHidden('#table-problems'));
  assert.match(await text(page, 'table-info'), /^zirel\.txt, text table/);
  const shipped = s.readBytes(`${s.ROOT}/demo/zirel.tbl`);
  const native = s.runNative(demoImage(), shipped, 'demo.z64');
  assert.ok((await s.save(page, 'save-sjis')).bytes.equals(Buffer.from(native.stdout)));
  assert.ok(Buffer.from(native.stdout).equals(fs.readFileSync(`${s.ROOT}/demo/demo-output.txt`)));
});
