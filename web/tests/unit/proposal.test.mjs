// The proposal as the workbench holds it, without a browser: confidences
// written as zireltbl propose --tsv writes them, proposed cells standing
// only where the table is empty, the view's table and the share it adds.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  confidenceOf,
  confidenceText,
  proposedShare,
  standingCells,
  withProposals,
} from '../../js/proposal.mjs';

test('confidence: two decimals rounded down, as the command writes it, and exactly that number', () => {
  const cases = [
    [0, '0.00'],
    [9, '0.00'],
    [10, '0.01'],
    [799, '0.79'],
    [800, '0.80'],
    [875, '0.87'],
    [999, '0.99'],
    [1000, '1.00'],
  ];
  for (const [perMille, text] of cases) {
    assert.equal(confidenceText(perMille), text, String(perMille));
    assert.equal(confidenceOf(perMille), Number(text), String(perMille));
  }
});

// A table with cell 01 filled (あ) and the rest empty.
function table() {
  const t = new Uint8Array(512);
  t[2] = 0x82;
  t[3] = 0xa0;
  return t;
}
const CELLS = [
  { code: 0x00, bytes: [0x82, 0xa2], count: 30 }, // い
  { code: 0x01, bytes: [0x82, 0xa4], count: 50 }, // う, over the user's あ
  { code: 0x7e, bytes: [0x81, 0x42], count: 20 }, // 。
];

test('proposed cells stand only where the table is empty; the view table never changes a filled cell', () => {
  const t = table();
  assert.deepEqual(
    standingCells(CELLS, t).map((c) => c.code),
    [0x00, 0x7e],
  );
  const view = withProposals(t, CELLS);
  assert.deepEqual([...view.subarray(0, 4)], [0x82, 0xa2, 0x82, 0xa0]);
  assert.deepEqual([...view.subarray(0xfc, 0xfe)], [0x81, 0x42]);
  assert.deepEqual([...t.subarray(0, 2)], [0, 0], 'the table itself is left as it was');
  // A cell filled later is the user's: the proposal for it no longer stands.
  t[0] = 0x82;
  t[1] = 0xa8;
  assert.deepEqual(
    standingCells(CELLS, t).map((c) => c.code),
    [0x7e],
  );
  assert.deepEqual([...withProposals(t, CELLS).subarray(0, 2)], [0x82, 0xa8]);
});

test('the share the standing cells add', () => {
  assert.equal(proposedShare(CELLS, table(), 200), '25.00');
  assert.equal(proposedShare(CELLS, table(), 0), '0.00');
  assert.equal(proposedShare([], table(), 200), '0.00');
});
