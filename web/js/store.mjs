// The page's one character table: the table in use, where it came from,
// the workbench's steps over it (undo and redo), whether it is remembered
// in this browser and saved as it is now, and the generations of the two
// file slots. Every change is an action here; the file slots, the workbench
// and the status are views that listen and ask for the state.
//
// Pure: the remembering (table-store.mjs's keeper) and the way a write is
// put off until the text shows (defer) are handed in.
import { createHistory } from './workbench-history.mjs';
import { hex2 } from './hex.mjs';
import { message } from './i18n.mjs';

export const TABLE_BYTES = 512;
// The name a table built in the page is remembered by.
export const BUILT_TABLE_NAME = 'table built in the page';

// A table of the table file's size: shorter ones padded with empty cells.
export function fullTable(bytes) {
  const t = new Uint8Array(TABLE_BYTES);
  t.set(bytes.subarray(0, TABLE_BYTES));
  return t;
}

export function sameBytes(a, b) {
  if (a === b) return true;
  if (a === null || b === null || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

export function filledCells(table) {
  let filled = 0;
  for (let code = 0; code < 256; ++code) if (table[2 * code] !== 0) ++filled;
  return filled;
}

// A table's description is a message (i18n.mjs), kept as it is.
const builtAbout = (table) => message('about.built', { n: filledCells(table) });
const sameCell = (a, b, code) => a[2 * code] === b[2 * code] && a[2 * code + 1] === b[2 * code + 1];

// The cells of two tables that started from `base` (null: an empty table),
// put together: a cell changed on one side only takes that side's bytes; a
// cell changed differently on both takes the later side's (mineLater: mine,
// else other's). { table, taken: codes taken from other into empty cells,
// lost: codes whose text here was replaced by other's }.
export function mergeCells(base, mine, other, mineLater = false) {
  const from = base === null ? new Uint8Array(TABLE_BYTES) : fullTable(base);
  const table = mine.slice();
  const taken = [];
  const lost = [];
  for (let code = 0; code < 256; ++code) {
    if (sameCell(other, from, code) || sameCell(other, mine, code)) continue;
    if (mineLater && !sameCell(mine, from, code)) continue;
    if (mine[2 * code] !== 0) lost.push(code);
    else taken.push(code);
    table[2 * code] = other[2 * code];
    table[2 * code + 1] = other[2 * code + 1];
  }
  return { table, taken, lost };
}

// keeper: { keep(entry), read(), forget() } (results: see table-store.mjs);
// defer(fn): runs fn a moment later (the page: after the text shows).
export function createStore(keeper, defer = (fn) => fn()) {
  const history = createHistory();
  const listeners = [];
  const generations = { image: 0, table: 0, run: 0 };
  let table = null; // Uint8Array, or null: no table in use
  let name = '';
  let about = '';
  let source = ''; // 'chosen', 'dropped', 'remembered', 'built', 'another tab'
  let building = false; // the workbench is open on the table
  let saved = null; // the table as last saved to a file (or chosen from one)
  let remembered = null; // the table as last remembered in this browser
  let synced = null; // the kept entry as this page last wrote or read it
  let keepError = null; // { error, reason } of the last failed remembering
  let keepPending = false;

  function emit(change) {
    for (const listener of listeners.slice()) listener(change);
  }

  function state() {
    return {
      table,
      name,
      about,
      source,
      building,
      canUndo: history.canUndo(),
      canRedo: history.canRedo(),
      remembered: table !== null && sameBytes(table, remembered),
      keepError,
      unsaved: unsaved(),
    };
  }

  // The workbench's table holds work that only this page has: changed since
  // it was last saved or remembered.
  function unsaved() {
    return building && !sameBytes(table, saved) && !sameBytes(table, remembered);
  }

  // ---- Remembering ----------------------------------------------------

  function rememberLater() {
    if (keepPending) return;
    keepPending = true;
    defer(() => {
      keepPending = false;
      rememberNow();
    });
  }

  // Writes the table in use, after taking what another page of this
  // browser kept meanwhile (its storage event may not have come yet).
  function rememberNow() {
    if (table === null) return;
    const read = keeper.read();
    if (read.error === undefined && !sameEntry(read.entry, synced)) takeOther(read.entry, true);
    const entry = { name, table: table.slice(), about };
    const r = keeper.keep(entry);
    if (r.error !== undefined) {
      keepError = { error: r.error, reason: r.reason };
      // A table kept before would come back on the next visit as if it
      // were this one.
      if (r.reason === 'full') keeper.forget();
      synced = null;
    } else {
      keepError = null;
      synced = entry;
      remembered = table.slice();
    }
    emit({ kind: 'kept' });
  }

  function sameEntry(a, b) {
    if (a === null || b === null) return a === b;
    return a.name === b.name && sameBytes(a.table, b.table);
  }

  // ---- Another page of the page in this browser -----------------------

  // The kept entry another page wrote (null: it forgot the table). Cells
  // set there are taken here; a cell set differently in both takes the
  // later (this page's when it is writing now: mineLater), and the notes
  // (messages, i18n.mjs) say which cells here lost their text.
  function takeOther(entry, mineLater = false) {
    const before = synced;
    synced = entry;
    if (entry === null) {
      remembered = null;
      emit({ kind: 'other-tab', notes: [message('tab.forgot')] });
      return;
    }
    remembered = entry.table.slice();
    const notes = [];
    if (building && entry.name === BUILT_TABLE_NAME) {
      const base = before !== null && before.name === BUILT_TABLE_NAME ? before.table : null;
      const m = mergeCells(base, table, fullTable(entry.table), mineLater);
      if (m.taken.length + m.lost.length === 0) return;
      if (m.taken.length) {
        notes.push(message('tab.took', { n: m.taken.length, codes: m.taken.map(hex2).join(' ') }));
      }
      if (m.lost.length) {
        notes.push(message('tab.lost', { n: m.lost.length, codes: m.lost.map(hex2).join(' ') }));
      }
      step(m.table, 'cells from another tab', 'other-tab', notes);
      // Cells only this page has go back into the kept table.
      if (!sameBytes(m.table, fullTable(entry.table))) rememberLater();
      return;
    }
    if (sameBytes(table, entry.table) && name === entry.name) return;
    notes.push(
      entry.name === BUILT_TABLE_NAME
        ? message('tab.built')
        : message('tab.chose', { name: entry.name }),
    );
    if (building) {
      notes.push(message('tab.undo'));
      step(fullTable(entry.table), 'the table of another tab', 'other-tab', notes, entry);
      return;
    }
    table = entry.table.slice();
    name = entry.name;
    about = entry.about;
    source = 'another tab';
    emit({ kind: 'other-tab', notes });
  }

  // ---- Steps of the workbench -----------------------------------------

  // A step that changes the table being built, recorded for undo.
  function step(next, what, kind, notes = [], entry = null) {
    history.record(table, next, what);
    setBuilt(next, entry);
    emit({ kind, what, notes });
  }

  function setBuilt(next, entry = null) {
    table = next.slice();
    name = entry === null ? BUILT_TABLE_NAME : entry.name;
    about = entry === null ? builtAbout(table) : entry.about;
    source = entry === null ? 'built' : 'another tab';
  }

  // ---- Actions --------------------------------------------------------

  // A table a file slot accepted: { table, name, about, source }. In the
  // workbench it becomes the table worked on, a step that Undo takes back.
  function choose(entry) {
    const t = building ? fullTable(entry.table) : entry.table.slice();
    if (building && !sameBytes(t, table)) history.record(table, t, 'the table ' + entry.name);
    table = t;
    name = entry.name;
    about = entry.about;
    source = entry.source;
    saved = t.slice();
    emit({ kind: 'chose', what: 'the table ' + entry.name });
    rememberLater();
  }

  // Opens the workbench on a table (an empty one, or the one in use). Open
  // already: the table becomes the one worked on, a step of its own.
  function open(start) {
    const t = fullTable(start);
    if (building) {
      if (!sameBytes(t, table)) step(t, 'a new table', 'edit');
      rememberLater();
      return;
    }
    building = true;
    history.clear();
    const same = table !== null && start === table;
    if (!same) {
      table = t;
      name = BUILT_TABLE_NAME;
      about = builtAbout(t);
      source = 'built';
      saved = t.slice(); // an empty table: nothing to lose yet
    } else {
      // The table in use: saved in a file when it was chosen from one; a
      // remembered one is in this browser only.
      table = t;
      if (saved !== null) saved = fullTable(saved);
    }
    emit({ kind: 'open' });
    if (!same) rememberLater();
  }

  // A step of the workbench: the table `next`, named `what` for undo.
  function edit(next, what) {
    if (!building || sameBytes(next, table)) return;
    step(fullTable(next), what, 'edit');
    rememberLater();
  }

  // The table of step `s` that undo or redo reached (`way`), if any.
  function moveTo(s, way) {
    if (!s) return false;
    setBuilt(s.table);
    emit({ kind: 'edit', what: way + ': ' + s.what });
    rememberLater();
    return true;
  }

  const undo = () => moveTo(history.undo(), 'undo');
  const redo = () => moveTo(history.redo(), 'redo');

  // Whether Forget would lose work: the workbench's table has cells not
  // saved to a file, or steps to undo.
  function forgetLoses() {
    return building && (history.canUndo() || (filledCells(table) > 0 && !sameBytes(table, saved)));
  }

  // No table in use, none remembered, the workbench closed.
  function forget() {
    const r = keeper.forget();
    building = false;
    history.clear();
    table = null;
    name = '';
    about = '';
    source = '';
    saved = null;
    remembered = null;
    synced = null;
    keepError = r.error === undefined ? null : { error: r.error, reason: r.reason };
    emit({ kind: 'forgot' });
  }

  // The table as it is now is saved in a file.
  function markSaved() {
    if (table === null) return;
    saved = table.slice();
    emit({ kind: 'saved' });
  }

  // The table remembered from an earlier visit, in use: true when there
  // is one.
  function recall() {
    const r = keeper.read();
    if (r.error !== undefined) {
      keepError = { error: r.error, reason: r.reason };
      emit({ kind: 'kept' });
      return false;
    }
    synced = r.entry;
    if (r.entry === null) return false;
    table = r.entry.table.slice();
    name = r.entry.name;
    about = r.entry.about || message('size.bytes', { n: table.length });
    source = 'remembered';
    remembered = table.slice();
    saved = null;
    emit({ kind: 'recalled' });
    return true;
  }

  // What another page of this browser kept (its storage event).
  function otherTabKept() {
    const r = keeper.read();
    if (r.error !== undefined || sameEntry(r.entry, synced)) return;
    takeOther(r.entry);
  }

  // ---- The file slots' generations ------------------------------------

  // A token for a step that starts on a slot ('image' or 'table', or 'run'
  // for the runs): it is current until the next step starts on the same slot.
  function begin(slot) {
    if (!(slot in generations)) throw new TypeError('no slot ' + slot);
    const generation = ++generations[slot];
    return { current: () => generation === generations[slot] };
  }

  return {
    state,
    choose,
    open,
    edit,
    undo,
    redo,
    forget,
    forgetLoses,
    markSaved,
    recall,
    otherTabKept,
    begin,
    rememberNow,
    subscribe: (listener) => {
      listeners.push(listener);
    },
  };
}
