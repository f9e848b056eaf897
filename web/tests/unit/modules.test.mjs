// The page's pure modules without a browser: byte order, file kinds, the
// run's outcome in words, undo history, base64, hex, the lines-with-offsets
// rows, a cell's problem in the grid's words, and Find of marks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bytesBase64, base64Bytes } from '../../js/base64.mjs';
import { byteOrder, toBigEndian } from '../../js/byte-order.mjs';
import { FILE_KIND, RUN_OUTCOME } from '../../js/core-constants.mjs';
import { formatSize, imageKind, tableBytesToRead, tableKind } from '../../js/file-kinds.mjs';
import { hex2, hexOffset, parseHex } from '../../js/hex.mjs';
import { format } from '../../js/i18n.mjs';
import { linesTsvRow, tsvField } from '../../js/lines-tsv.mjs';
import { OUTCOME, describeRun } from '../../js/outcome.mjs';
import { findNeedles, matchesIn } from '../../js/text-view.mjs';
import { createHistory } from '../../js/workbench-history.mjs';

test('byte order: told by the first four bytes; converted pairs and words, a last part kept', () => {
  for (const [first, order] of [
    [[0x80, 0x37, 0x12, 0x40], 'z64'],
    [[0x37, 0x80, 0x40, 0x12], 'v64'],
    [[0x40, 0x12, 0x37, 0x80], 'n64'],
    [[0x80, 0x37, 0x12], null],
    [[0, 0, 0, 0], null],
  ]) {
    assert.equal(byteOrder(Uint8Array.from(first)), order, String(first));
  }
  assert.deepEqual([...toBigEndian(Uint8Array.from([1, 2, 3, 4, 5]), 'v64')], [2, 1, 4, 3, 5]);
  assert.deepEqual(
    [...toBigEndian(Uint8Array.from([1, 2, 3, 4, 5, 6]), 'n64')],
    [4, 3, 2, 1, 5, 6],
  );
});

test("file kinds: the core's verdicts in the two slots' terms", () => {
  const cases = [
    [FILE_KIND.TABLE, 512, { kind: 'table', note: null }],
    [FILE_KIND.TABLE, 100, 'table'],
    [FILE_KIND.EMPTY, 0, 'table'],
    [FILE_KIND.TEXT_TABLE_UTF8, 100, { kind: 'text' }],
    [FILE_KIND.TEXT_UTF16_LE_BOM, 100, { kind: 'text' }],
    [FILE_KIND.TEXT_TABLE_UTF8, 17 * 1024 * 1024, { kind: 'too-large' }],
    [FILE_KIND.IMAGE_BYTE_SWAPPED, 1 << 20, { kind: 'image', order: 'v64' }],
    [FILE_KIND.OTHER, 1 << 20, { kind: 'binary' }],
  ];
  for (const [verdict, size, expected] of cases) {
    const kind = tableKind(verdict, size);
    if (typeof expected === 'string') assert.equal(kind.kind, expected, `${verdict} ${size}`);
    else assert.deepEqual(kind, expected, `${verdict} ${size}`);
  }
  assert.match(format('en', tableKind(FILE_KIND.TABLE, 100).note), /codes from 32 on have no text/);
  assert.match(format('en', tableKind(FILE_KIND.TABLE, 600).note), /first 512 bytes/);
  assert.match(format('ja', tableKind(FILE_KIND.TABLE, 100).note), /32以降/);
  assert.equal(tableBytesToRead(100), 100);
  assert.equal(tableBytesToRead(32 * 1024 * 1024), 64 * 1024 + 1);
  for (const [verdict, size, kind] of [
    [FILE_KIND.IMAGE_BIG_ENDIAN, 1 << 26, 'image'],
    [FILE_KIND.TABLE, 512, 'table'],
    [FILE_KIND.TEXT_TABLE_UTF8, 4000, 'table'],
    [FILE_KIND.TABLE, 4000, 'other'],
    [FILE_KIND.OTHER, 1 << 21, 'other'],
  ]) {
    assert.equal(imageKind(verdict, size).kind, kind, `${verdict} ${size}`);
  }
  assert.deepEqual(
    [formatSize(1), formatSize(1536), formatSize(3 << 20)],
    ['1 byte', '1.5 KiB', '3.0 MiB'],
  );
});

test("the run's outcome in words: the core's numbers, the tool's last line when it stopped", () => {
  assert.equal(OUTCOME, RUN_OUTCOME);
  const done = describeRun(OUTCOME.COMPLETED, 0, 'a\r\nb', '');
  assert.equal(done.kind, 'good');
  assert.equal(done.said, null);
  const cut = describeRun(OUTCOME.TRUNCATED, 1, 'text\r\nROMデータが途中で終わっています。', '');
  assert.equal(cut.kind, 'partial');
  assert.equal(cut.said, 'ROMデータが途中で終わっています。');
  const unknown = describeRun(99, 1, '', '');
  assert.match(format('en', unknown.headline), /does not know \(99\)/);
  assert.match(format('ja', unknown.headline), /（99）/);
  assert.equal(
    format('ja', cut.detail),
    '終了ステータスは 1 です（このイメージでコマンドライン版が返す値）。',
  );
});

test('history: a step undone and redone as one; a new step drops the redo', () => {
  const h = createHistory();
  const a = new Uint8Array(4);
  const b = Uint8Array.from([1, 0, 0, 0]);
  const c = Uint8Array.from([1, 2, 0, 0]);
  h.record(a, b, 'one');
  h.record(b, c, 'two');
  b[0] = 9; // kept as copies
  assert.deepEqual([...h.undo().table], [1, 0, 0, 0]);
  assert.equal(h.canRedo(), true);
  assert.deepEqual([...h.redo().table], [1, 2, 0, 0]);
  h.undo();
  h.record(Uint8Array.from([1, 0, 0, 0]), a, 'three');
  assert.equal(h.canRedo(), false);
  assert.equal(h.undo().what, 'three');
  h.clear();
  assert.equal(h.undo(), null);
});

test('base64 both ways, across its blocks', () => {
  const bytes = Uint8Array.from({ length: 20000 }, (_, i) => (i * 7) & 255);
  assert.deepEqual(base64Bytes(bytesBase64(bytes)), bytes);
  assert.equal(bytesBase64(Uint8Array.from([0xff, 0x00])), '/wA=');
});

test('hex as the tools write it', () => {
  assert.deepEqual(
    [hex2(0), hex2(0xab), hexOffset(0x9c11c0), parseHex('e9'), parseHex('G1')],
    ['00', 'AB', '9C11C0', 0xe9, -1],
  );
});

test('lines with offsets: fields with a tab or a double quote quoted, others as they are', () => {
  for (const [text, field] of [
    ['よう', 'よう'],
    ['a\tb', '"a\tb"'],
    ['say "hi"', '"say ""hi"""'],
    ['', ''],
  ]) {
    assert.equal(tsvField(text), field);
  }
  assert.equal(linesTsvRow(0x9c11c0, 'x"'), '9C11C0\t"x"""\n');
});

test("Find: an empty cell's mark by <$XX> or XX, matches in order and not inside each other", () => {
  assert.deepEqual(findNeedles('<$E9>'), ['\uE0E9']);
  assert.deepEqual(findNeedles('e9'), ['e9', '\uE0E9']);
  assert.deepEqual(findNeedles('あ<$01>'), ['あ\uE001']);
  assert.deepEqual(findNeedles(''), []);
  assert.deepEqual(matchesIn('\uE0E9e9\uE0E9', findNeedles('e9')), [
    [0, 1],
    [1, 2],
    [3, 1],
  ]);
  assert.deepEqual(matchesIn('aaaa', ['aa', 'a']), [
    [0, 2],
    [2, 2],
  ]);
});
