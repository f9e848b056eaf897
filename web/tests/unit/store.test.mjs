// The page's one table, without a browser: actions, undo, what Forget and
// leaving would lose, remembering (kept, blocked, full) and two pages of
// one browser writing the same kept table.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BUILT_TABLE_NAME, createStore, mergeCells } from '../../js/store.mjs';
import { STORE_KEY, createTableKeeper } from '../../js/table-store.mjs';
import { format } from '../../js/i18n.mjs';

// A Storage in memory, shared by the pages of one browser; fail: null, or
// 'blocked' / 'full' to make every use / every write fail as a browser does.
function memoryStorage() {
  const items = new Map();
  const s = {
    fail: null,
    getItem(k) {
      if (s.fail === 'blocked') throw new DOMException('no', 'SecurityError');
      return items.has(k) ? items.get(k) : null;
    },
    setItem(k, v) {
      if (s.fail === 'blocked') throw new DOMException('no', 'SecurityError');
      if (s.fail === 'full') throw new DOMException('full', 'QuotaExceededError');
      items.set(k, String(v));
    },
    removeItem(k) {
      if (s.fail === 'blocked') throw new DOMException('no', 'SecurityError');
      items.delete(k);
    },
    items,
  };
  return s;
}

const cell = (t, code, b0, b1 = 0) => {
  const n = t.slice();
  n[2 * code] = b0;
  n[2 * code + 1] = b1;
  return n;
};
const empty = () => new Uint8Array(512);

function pageOf(storage) {
  const store = createStore(createTableKeeper(() => storage));
  const changes = [];
  store.subscribe((c) => changes.push(c));
  return { store, changes };
}

test('a chosen table is in use and remembered; a short one stays as long as it is', () => {
  const storage = memoryStorage();
  const { store } = pageOf(storage);
  store.choose({
    table: new Uint8Array(300).fill(0x82),
    name: 'a.tbl',
    about: 'table file',
    source: 'chosen',
  });
  const s = store.state();
  assert.equal(s.table.length, 300);
  assert.equal(s.remembered, true);
  assert.equal(s.unsaved, false);
  const again = pageOf(storage).store;
  assert.equal(again.recall(), true);
  assert.equal(again.state().name, 'a.tbl');
  assert.equal(again.state().source, 'remembered');
});

test('workbench steps: undo and redo, a chosen table as a step, Forget asks only with work to lose', () => {
  const { store } = pageOf(memoryStorage());
  store.open(empty());
  assert.equal(store.state().name, BUILT_TABLE_NAME);
  assert.equal(store.forgetLoses(), false, 'an empty table just opened loses nothing');
  const one = cell(empty(), 0x12, 0x82, 0xb1);
  store.edit(one, 'cell 12');
  assert.equal(format('en', store.state().about), '1 of 256 cells filled');
  assert.equal(format('ja', store.state().about), '256セルのうち1セルを入力済み');
  assert.equal(store.forgetLoses(), true);
  store.edit(one, 'cell 12'); // the same table again: no step
  assert.equal(store.undo(), true);
  assert.deepEqual(store.state().table, empty());
  assert.equal(store.forgetLoses(), false, 'nothing to undo, no cell');
  assert.equal(store.state().canRedo, true);
  store.redo();
  store.choose({ table: cell(empty(), 1, 0x41), name: 'b.tbl', about: 'x', source: 'chosen' });
  assert.equal(store.state().name, 'b.tbl');
  store.undo();
  assert.deepEqual(
    store.state().table,
    one,
    'Undo brings the cells back from before the chosen table',
  );
  store.forget();
  assert.equal(store.state().table, null);
  assert.equal(store.state().building, false);
});

test('a saved table loses nothing to Forget but its steps; leaving asks only while unsaved and unremembered', () => {
  const storage = memoryStorage();
  const { store } = pageOf(storage);
  store.open(empty());
  store.edit(cell(empty(), 3, 0x41), 'cell 03');
  assert.equal(store.state().unsaved, false, 'remembered');
  storage.fail = 'full';
  store.edit(cell(empty(), 4, 0x41), 'cell 04');
  const s = store.state();
  assert.equal(s.unsaved, true);
  assert.equal(s.keepError.reason, 'full');
  assert.match(s.keepError.error, /full/);
  assert.equal(storage.items.has(STORE_KEY), false, 'no older table comes back as this one');
  store.markSaved();
  assert.equal(store.state().unsaved, false);
  storage.fail = 'blocked';
  store.edit(cell(empty(), 5, 0x41), 'cell 05');
  assert.equal(store.state().keepError.reason, 'blocked');
  assert.equal(store.state().unsaved, true);
  storage.fail = null;
  store.edit(cell(empty(), 6, 0x41), 'cell 06');
  assert.equal(store.state().keepError, null);
  assert.equal(store.state().unsaved, false);
});

test('storage blocked from the start: nothing recalled, the reason known', () => {
  const storage = memoryStorage();
  storage.fail = 'blocked';
  const { store } = pageOf(storage);
  assert.equal(store.recall(), false);
  assert.equal(store.state().keepError.reason, 'blocked');
});

test("two pages building one table: each takes the other's cells, the later wins a cell and the other says so", () => {
  const storage = memoryStorage();
  const a = pageOf(storage);
  const b = pageOf(storage);
  a.store.open(empty());
  b.store.otherTabKept();
  b.store.recall();
  b.store.open(b.store.state().table);
  a.store.edit(cell(a.store.state().table, 0x10, 0x82, 0xa0), 'cell 10');
  // b writes before its storage event arrives: a's cell is taken first.
  b.store.edit(cell(b.store.state().table, 0x11, 0x82, 0xa2), 'cell 11');
  const kept = () => createTableKeeper(() => storage).read().entry.table;
  assert.equal(kept()[0x20], 0x82);
  assert.equal(kept()[0x22], 0x82);
  a.store.otherTabKept();
  assert.deepEqual(a.store.state().table, b.store.state().table);
  assert.match(
    format('en', a.changes.at(-1).notes[0]),
    /Took 1 cell set in another tab of this page: 11\./,
  );
  // The same cell in both: b's is later and wins; a says so.
  a.store.edit(cell(a.store.state().table, 0x12, 0x82, 0xa4), 'cell 12');
  b.store.edit(cell(b.store.state().table, 0x12, 0x82, 0xa6), 'cell 12');
  assert.equal(b.store.state().table[0x25], 0xa6, 'b writes later: its cell stays');
  a.store.otherTabKept();
  assert.equal(a.store.state().table[0x25], 0xa6);
  assert.match(
    a.changes
      .at(-1)
      .notes.map((n) => format('en', n))
      .join(' '),
    /set 1 cell that held another text here, later: 12 now holds/,
  );
  a.store.undo();
  assert.equal(a.store.state().table[0x25], 0xa4, "Undo brings this tab's cell back");
  // Forgotten in one: the other is no longer remembered and says so.
  b.store.forget();
  a.store.otherTabKept();
  assert.equal(a.store.state().remembered, false);
  assert.equal(a.store.state().unsaved, true);
  assert.match(format('en', a.changes.at(-1).notes[0]), /forgot/);
});

test("mergeCells: one side's change taken, both sides' the other's", () => {
  const base = cell(empty(), 1, 0x41);
  const mine = cell(cell(base, 2, 0x42), 1, 0x43);
  const other = cell(cell(base, 3, 0x44), 1, 0x45);
  const m = mergeCells(base, mine, other);
  assert.deepEqual([m.table[2], m.table[4], m.table[6]], [0x45, 0x42, 0x44]);
  assert.deepEqual(m.taken, [3]);
  assert.deepEqual(m.lost, [1]);
  const later = mergeCells(base, mine, other, true);
  assert.deepEqual([later.table[2], later.table[4], later.table[6]], [0x43, 0x42, 0x44]);
  assert.deepEqual(later.lost, []);
  // A cell emptied on the other side is emptied here.
  const emptied = mergeCells(base, base, empty());
  assert.equal(emptied.table[2], 0);
});

test('slot tokens: a step is current until the next one starts on its slot', () => {
  const { store } = pageOf(memoryStorage());
  const first = store.begin('image');
  const table = store.begin('table');
  assert.equal(first.current(), true);
  const second = store.begin('image');
  assert.equal(first.current(), false);
  assert.equal(second.current(), true);
  assert.equal(table.current(), true);
});
