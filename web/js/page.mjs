// The page's wiring: the two file slots (chosen or dropped), the status,
// the text view and the saves; window.n64zirelcnv.run is the same run for
// other scripts. Every asynchronous step checks, before it shows anything,
// that the inputs it started from are still the current ones.
import { base64Bytes } from './base64.mjs';
import { byteOrder, toBigEndian } from './byte-order.mjs';
import { TABLE_FILE_BYTES } from './core-constants.mjs';
import {
  formatSize, imageBytesToRead, imageKind, orderName, tableBytesToRead, tableKind,
} from './file-kinds.mjs';
import { OUTCOME, describeRun } from './outcome.mjs';
import { SHIFT_JIS, createTextView, shiftJisLines } from './text-view.mjs';
import { forgetStoredTable, hasStoredTable, storeTable, storedTable } from './table-store.mjs';
import { createToolClient } from './tool-client.mjs';
import { imageParts, workbenchCore } from './workbench-core.mjs';
import { BUILT_TABLE_NAME, createWorkbench } from './workbench.mjs';

const $ = (id) => document.getElementById(id);
const settings = JSON.parse($('build-settings').textContent);
const tool = createToolClient(base64Bytes($('module-base64').textContent),
  $('worker-source').textContent);

// ---- Script interface -------------------------------------------------

// The command line's run: `n64zirelcnv NAME` with the image as NAME and the
// table as zirel.tbl (none when table is null). Resolves to the standard
// output's bytes, the exit status and how the run ended (outcome).
async function run(image, table, name) {
  if (image !== null && image !== undefined &&
      !(image instanceof Blob) && !(image instanceof Uint8Array)) {
    throw new TypeError('image must be a Blob, a Uint8Array or null');
  }
  table = checkTable(table);
  const reply = await tool.run(image || null, table,
    name === undefined || name === null ? null : String(name));
  return { stdout: reply.stdout, status: reply.status, outcome: reply.outcome };
}

// A text table read as the table program reads it: the table file's bytes
// and the problems, each with its line (0: the whole text).
function parseTextTable(bytes) {
  return tool.parseTable(bytes);
}

// census, search and lineOffsets: the core's answers on an image, from an
// instance of the module of their own (the workbench has another).
let scriptCore = null;
async function heldImage(image) {
  if (!(image instanceof Blob) && !(image instanceof Uint8Array)) {
    throw new TypeError('image must be a Blob or a Uint8Array');
  }
  if (scriptCore === null) scriptCore = workbenchCore(await tool.pageRunner());
  return scriptCore.hold(await imageParts(image));
}

function checkTable(table) {
  if (table !== null && table !== undefined && !(table instanceof Uint8Array)) {
    throw new TypeError('table must be a Uint8Array or null');
  }
  return table || null;
}

// { counts: 256 glyph-item counts, coverage: the share of glyph items whose
// cell has text, null without a table or without glyph items }. Rejects an
// image that run() refuses, with the reason.
async function census(image, table) {
  table = checkTable(table);
  const refused = await heldImage(image);
  if (refused !== null) throw new Error(refused);
  const c = scriptCore.census(table);
  return { counts: c.counts, coverage: c.coverage };
}

// The hits of a relative search in file order: [{ offset, cells }], cells
// from the code (two upper-case hex digits) to its letter. options: { order:
// 'gojuon'|'unicode'|'pattern', alphabet: LETTERS, implied: 'word'|'alphabet' }.
async function search(image, word, options = {}) {
  if (typeof word !== 'string') throw new TypeError('word must be a string');
  options = options || {};
  const order = options.alphabet !== undefined && options.alphabet !== null ? 'alphabet'
    : (options.order || 'gojuon');
  if (!['gojuon', 'unicode', 'pattern', 'alphabet'].includes(order) ||
      (options.order === 'alphabet' && order !== 'alphabet')) {
    throw new TypeError('order must be gojuon, unicode or pattern (or an alphabet given)');
  }
  const implied = options.implied || 'word';
  if (!['word', 'alphabet'].includes(implied)) throw new TypeError('implied must be word or alphabet');
  const refused = await heldImage(image);
  if (refused !== null) throw new Error(refused);
  const r = scriptCore.search(word, { order, alphabet: String(options.alphabet || ''), implied }, null, 0);
  if (r.error !== undefined) throw new Error(r.error);
  return r.hits.map((h) => {
    const cells = {};
    for (const [code, letter] of h.cells) cells[HEX[code]] = letter;
    return { offset: h.offset, cells };
  });
}

// The codes in two upper-case hex digits.
const HEX = Array.from({ length: 256 }, (_, code) => code.toString(16).toUpperCase().padStart(2, '0'));

// One number per line of run()'s standard output: the file offset of the
// item that wrote the line, or -1 for a line no walked item wrote.
async function lineOffsets(image, table) {
  table = checkTable(table);
  await heldImage(image);
  return scriptCore.lineOffsets(table);
}

window.n64zirelcnv = Object.freeze({
  version: settings.version, run, parseTextTable, census, search, lineOffsets, OUTCOME,
});

// ---- State ------------------------------------------------------------

const state = {
  image: null,        // Blob or Uint8Array: the image in use
  imageName: '',
  order: null,        // its byte order ('z64', 'v64', 'n64') or null
  converted: null,    // the converted image's bytes, when converted
  converting: false,
  table: null,        // Uint8Array: the table file's bytes in use
  tableName: '',
  tableAbout: '',     // what the table file is (size, kind, note)
  tableSource: '',    // 'chosen', 'dropped' or 'remembered'
  result: null,       // { stdout, text, name }: what the view and the saves hold
  // Each changes when its input changes: a step that started from other
  // values is superseded and shows nothing.
  imageVersion: 0,
  imageChoice: 0,     // every image chosen, accepted or not
  tableVersion: 0,
  tableChoice: 0,     // every table chosen, accepted or not
  runNumber: 0,
};

const SOURCE_WORDS = {
  chosen: 'chosen',
  dropped: 'dropped on the page',
  remembered: 'remembered from an earlier visit',
  built: 'being built in the page',
};

// ---- Status -----------------------------------------------------------

// details: [{ text } | { said }]; said is the tool's own (Japanese) words.
// A status that is not final ("Extracting…") is followed by another.
function setStatus(headline, details, kind, final = true) {
  const box = $('status');
  box.className = 'status' + (kind ? ' ' + kind : '');
  const h = document.createElement('p');
  h.className = 'headline';
  h.textContent = headline;
  const parts = [h];
  for (const d of details || []) {
    const p = document.createElement('p');
    if (d.said !== undefined) {
      p.className = 'said';
      const words = document.createElement('span');
      words.lang = 'ja';
      words.textContent = d.said;
      p.append('The tool said: ', words);
    } else {
      p.textContent = d.text;
    }
    parts.push(p);
  }
  box.replaceChildren(...parts);
  // How many steps the page has finished, for scripts that wait for one.
  if (final) document.body.dataset.shown = String(Number(document.body.dataset.shown || 0) + 1);
}

function baseName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : (name || 'zirel');
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// Disables controls; the focus, when on one of them, moves to `to`.
function disable(ids, to) {
  const focused = document.activeElement;
  for (const id of ids) $(id).disabled = true;
  if (focused && ids.includes(focused.id)) $(to).focus();
}

// ---- The run ----------------------------------------------------------

const SAVES = ['save-sjis', 'save-utf8', 'copy-all'];

function clearResult() {
  state.result = null;
  viewer.setText('');
  disable(SAVES, 'text-view');
}

function byteOrderOffered() {
  return (state.order === 'v64' || state.order === 'n64') && state.converted === null;
}

async function runNow() {
  clearResult();
  if (!state.image) {
    if (workbench.isOpen()) workbench.unload();
    setStatus(workbench.isOpen()
      ? 'Choose a ROM image: its text shows below and follows every cell you fill.'
      : state.table ? 'Choose a ROM image.' : 'Choose a ROM image and a character table.');
    return;
  }
  if (!state.table) {
    setStatus('Choose a character table (zirel.tbl or a text table).');
    return;
  }
  const number = ++state.runNumber;
  const imageVersion = state.imageVersion;
  const tableVersion = state.tableVersion;
  const current = () => number === state.runNumber && imageVersion === state.imageVersion &&
    tableVersion === state.tableVersion;
  setStatus('Extracting…', [], '', false);
  const started = performance.now();
  const name = state.converted ? baseName(state.imageName) + '.z64' : state.imageName;
  let reply;
  try {
    if (workbench.isOpen()) {
      // The workbench's own instance holds the image once, for the edits
      // to come; the run there gives the same bytes.
      if (!await workbench.load(state.converted || state.image, current)) return;
      reply = workbench.decode();
    } else {
      reply = await tool.run(state.converted || state.image, state.table, name);
    }
  } catch (error) {
    if (current()) setStatus('The page could not run the tool: ' + error.message + ' Reload the page and try again.', [], 'bad');
    return;
  }
  if (!current()) return;  // other inputs replaced these
  const seconds = (performance.now() - started) / 1000;
  let text;
  let lines;
  if (reply.real) {
    // The workbench's: the view decodes the lines it shows; the words of
    // the status need the text only when the tool stopped early.
    state.result = lazyResult(reply, baseName(state.imageName));
    text = reply.outcome === OUTCOME.COMPLETED ? '' : state.result.text;
    lines = viewer.setText(shiftJisLines(reply.bytes, reply.lineStarts), false, () => state.result.text);
  } else {
    text = SHIFT_JIS.decode(reply.stdout);
    state.result = { stdout: reply.stdout, text, name: baseName(state.imageName) };
    lines = viewer.setText(text);
  }
  const said = describeRun(reply.outcome, reply.status, text, reply.stderr);
  const details = [];
  let headline = said.headline;
  let kind = said.kind;
  if (reply.outcome === OUTCOME.REFUSED_FORMAT && byteOrderOffered()) {
    headline = 'This image is in ' + orderName(state.order) + ' byte order, which the tool ' +
      'does not read as it is. Convert it to .z64 order (the button under the ROM image), ' +
      'or choose another image.';
    kind = 'offer';
    details.push({ text: 'As it is, the tool refuses the image:' });
  }
  if (said.said !== null) details.push({ said: said.said });
  details.push({ text: formatSize(state.result.stdout.length) + ' of text, ' +
    lines.toLocaleString('en') + ' lines, in ' + seconds.toFixed(2) + ' s. ' + said.detail });
  setStatus(headline, details, kind);
  for (const id of SAVES) $(id).disabled = false;
  // The save stands out when the text is what the user came for.
  $('save-sjis').classList.toggle('primary', kind === 'good' || kind === 'partial');
  // How many runs the page has shown, for scripts that wait for one.
  document.body.dataset.runsShown = String(number);
}

// The workbench's run: the view shows marks for empty cells, the saves and
// the copy take the run's own bytes, made when first asked for.
function lazyResult(reply, name) {
  let stdout = null;
  let text = null;
  return {
    name,
    get stdout() {
      if (stdout === null) stdout = reply.real();
      return stdout;
    },
    get text() {
      if (text === null) text = SHIFT_JIS.decode(this.stdout);
      return text;
    },
  };
}

// The text again after a step of the workbench, in the same place.
function showWorkbenchText() {
  if (!state.image || !state.result) return;
  ++state.runNumber;  // a run still under way is for an older table
  const reply = workbench.decode();
  state.result = lazyResult(reply, baseName(state.imageName));
  viewer.setText(shiftJisLines(reply.bytes, reply.lineStarts), true, () => state.result.text);
  document.body.dataset.edits = String(Number(document.body.dataset.edits || 0) + 1);
}

// ---- The image --------------------------------------------------------

async function readBytes(file, n) {
  return new Uint8Array(await file.slice(0, n).arrayBuffer());
}

// A chosen image is looked at first: a file that plainly is no image is
// refused, and the image in use (with its text) stays.
async function chooseImage(file, source) {
  const choice = ++state.imageChoice;
  const superseded = () => choice !== state.imageChoice;
  let kind;
  try {
    kind = imageKind(await tool.classify(await readBytes(file, imageBytesToRead(file.size)),
      file.size), file.size);
  } catch (error) {
    if (!superseded()) refuseImage('The file ' + file.name + ' could not be read. Choose it again.', []);
    return;
  }
  if (superseded()) return;
  if (kind.kind === 'table') {
    refuseImage(file.name + ' looks like a character table, not a ROM image. ' +
      'Choose it as the character table, and choose a ROM image here.',
      [{ text: 'It is no N64 image (its first bytes say so) and it is ' +
        (file.size <= TABLE_FILE_BYTES ? 'no larger than a table file.' : 'text, with no zero byte.') }]);
    return;
  }
  ++state.imageVersion;
  state.image = file;
  state.imageName = file.name;
  state.order = kind.kind === 'image' ? kind.order : null;
  state.converted = null;
  $('rom-info').textContent = file.name + ', ' + formatSize(file.size) +
    (state.order ? ', ' + orderName(state.order) : '') + '; ' + SOURCE_WORDS[source] + '.';
  showByteOrder();
  runNow();
}

// A refused file: said why, the image or table in use (`slot`) kept, and
// the text from it.
function refuse(slot, headline, details) {
  const [inUse, name] = slot === 'image' ? [state.image, state.imageName]
    : [state.table, state.tableName];
  details.push({ text: inUse
    ? 'The ' + slot + ' in use is still ' + name + '.'
    : 'No ' + slot + ' is in use yet.' });
  setStatus(headline, details, 'bad');
}
const refuseImage = (headline, details) => refuse('image', headline, details);
const refuseTable = (headline, details) => refuse('table', headline, details);

// Hides a control; the focus, when on it, moves to `to`.
function hide(id, to) {
  const had = document.activeElement === $(id);
  $(id).hidden = true;
  if (had) $(to).focus();
}

function showByteOrder() {
  const notice = $('byte-order');
  if (!state.image || (state.order !== 'v64' && state.order !== 'n64')) {
    if (notice.contains(document.activeElement)) $('rom-file').focus();
    notice.hidden = true;
    return;
  }
  notice.hidden = false;
  if (state.converted === null) {
    $('byte-order-text').textContent = 'The page can convert this ' + orderName(state.order) +
      ' image to big-endian (.z64) order in memory and extract from the converted image.';
    $('convert').hidden = false;
    hide('save-z64', 'convert');
  } else {
    $('byte-order-text').textContent = 'Converted from ' + orderName(state.order) +
      ' to big-endian (.z64) order in memory; the text is from the converted image. ' +
      'Save the converted image to use it with the command-line program.';
    $('save-z64').hidden = false;
    hide('convert', 'save-z64');
  }
}

async function convertImage() {
  const file = state.image;
  const order = state.order;
  if (!file || !byteOrderOffered() || state.converting) return;
  const version = state.imageVersion;
  // The whole image is held in memory twice while it is converted.
  const LARGEST = 1024 * 1024 * 1024;
  if (file.size > LARGEST) {
    setStatus('This file is too large to convert in the browser (' + formatSize(file.size) +
      '); no N64 image is that large. Choose another image.', [], 'bad');
    return;
  }
  state.converting = true;
  $('convert').setAttribute('aria-disabled', 'true');
  setStatus('Converting the image to big-endian (.z64) order…', [], '', false);
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    if (version === state.imageVersion) {
      setStatus('The image could not be read: ' + error.message + ' Choose it again.', [], 'bad');
    }
    return;
  } finally {
    state.converting = false;
    $('convert').removeAttribute('aria-disabled');
  }
  if (version !== state.imageVersion) return;  // another image was chosen meanwhile
  state.converted = toBigEndian(bytes, order);
  showByteOrder();
  runNow();
}

// ---- The table --------------------------------------------------------

function showTable() {
  $('edit-table').hidden = !state.table || workbench.isOpen();
  const info = $('table-info');
  const stored = hasStoredTable();
  if (!state.table) {
    info.textContent = '';
  } else {
    info.textContent = state.tableName + ', ' + state.tableAbout + '; ' +
      SOURCE_WORDS[state.tableSource] + '.' +
      (stored ? '' : ' Not remembered: this browser keeps no data for this page.');
  }
  $('forget-table').hidden = !stored;
}

function showProblems(problems, name) {
  const list = $('table-problems');
  const shown = problems.slice(0, 100);
  list.replaceChildren(...shown.map((p) => {
    const li = document.createElement('li');
    li.className = p.isError ? 'error' : 'warning';
    li.textContent = name + ':' + (p.line ? p.line + ':' : '') + ' ' +
      (p.isError ? 'error' : 'warning') + ': ' + p.message;
    return li;
  }));
  if (problems.length > shown.length) {
    const li = document.createElement('li');
    li.textContent = 'and ' + (problems.length - shown.length).toLocaleString('en') + ' more.';
    list.append(li);
  }
  list.hidden = problems.length === 0;
}

function acceptTable(table, name, about, source, runAfter) {
  state.table = table;
  state.tableName = name;
  state.tableAbout = about;
  state.tableSource = source;
  ++state.tableVersion;
  if (!storeTable({ name, table, about })) forgetStoredTable();
  if (workbench.isOpen() && source !== 'built') workbench.takeTable(table, 'the table ' + name);
  showTable();
  if (runAfter) runNow();
}

// The workbench's table after one of its steps: in use, remembered, shown.
function builtTableChanged(table) {
  let filled = 0;
  for (let code = 0; code < 256; ++code) if (table[2 * code] !== 0) ++filled;
  state.table = table;
  state.tableName = BUILT_TABLE_NAME;
  state.tableAbout = filled + ' of 256 cells filled';
  state.tableSource = 'built';
  ++state.tableVersion;
  ++state.tableChoice;
  showWorkbenchText();
  // Remembered and described once the text shows, unless replaced by then.
  clearTimeout(builtTimer);
  builtTimer = setTimeout(() => {
    if (state.table !== table) return;
    if (!storeTable({ name: BUILT_TABLE_NAME, table, about: state.tableAbout })) forgetStoredTable();
    showTable();
  }, 0);
}
let builtTimer = 0;

// Opens the workbench on a table: an empty one, or the one in use.
async function openWorkbench(start) {
  // An empty table over one being built is a step of its own: Undo brings
  // the cells back.
  const wasOpen = workbench.isOpen();
  await workbench.openWith(start);
  if (wasOpen) return;
  if (state.table === null || start !== state.table) {
    acceptTable(start.slice(), BUILT_TABLE_NAME, '0 of 256 cells filled', 'built', false);
  }
  showTable();
  $('table-grid').querySelector('td[tabindex="0"]').focus();
  runNow();
}

// runAfter false: an image follows (dropped together), and its run is the
// one to show.
async function chooseTable(file, source, runAfter = true) {
  const choice = ++state.tableChoice;
  const superseded = () => choice !== state.tableChoice;
  let bytes;
  try {
    bytes = await readBytes(file, tableBytesToRead(file.size));
  } catch (error) {
    if (!superseded()) refuseTable('The file ' + file.name + ' could not be read. Choose it again.', []);
    return;
  }
  if (superseded()) return;
  showProblems([], file.name);
  let kind;
  try {
    kind = tableKind(await tool.classify(bytes, file.size), file.size);
  } catch (error) {
    if (!superseded()) refuseTable('The page could not look at ' + file.name + ': ' + error.message, []);
    return;
  }
  if (superseded()) return;
  const size = formatSize(file.size);
  if (kind.kind === 'image') {
    refuseTable(file.name + ' is an N64 ROM image (' + orderName(kind.order) +
      '), not a character table: choose it as the ROM image.', []);
  } else if (kind.kind === 'binary') {
    refuseTable(file.name + ' is a binary file of ' + size + ', not a character table: ' +
      'a table file (zirel.tbl) is 512 bytes, and a text table holds text.', []);
  } else if (kind.kind === 'too-large') {
    refuseTable(file.name + ' is a text of ' + size + ', far larger than a text table ' +
      '(a few KiB): choose the character table.', []);
  } else if (kind.kind === 'text') {
    let parsed;
    try {
      parsed = await tool.parseTable(bytes);
    } catch (error) {
      if (!superseded()) refuseTable('The page could not read the text table: ' + error.message, []);
      return;
    }
    if (superseded()) return;
    showProblems(parsed.problems, file.name);
    const errors = parsed.problems.filter((p) => p.isError).length;
    if (errors > 0) {
      refuseTable('The text table ' + file.name + ' has errors, so it is not used: ' +
        'fix them and choose it again.',
        [{ text: (errors === 1 ? 'The error is' : 'The ' + errors.toLocaleString('en') + ' errors are') +
          ' listed under the table, with their line numbers.' }]);
      return;
    }
    acceptTable(parsed.table, file.name, 'text table, ' + size, source, runAfter);
  } else {
    acceptTable(bytes.slice(0, TABLE_FILE_BYTES), file.name,
      'table file, ' + size + (kind.note ? ' (' + kind.note + ')' : ''), source, runAfter);
  }
}

function forgetTable() {
  if (workbench.isOpen()) workbench.close();
  forgetStoredTable();
  state.table = null;
  state.tableName = '';
  ++state.tableVersion;
  ++state.tableChoice;
  showTable();
  showProblems([], '');
  $('table-file').focus();
  runNow();
}

function recallTable() {
  const saved = storedTable();
  if (saved) {
    state.table = saved.table;
    state.tableName = saved.name;
    state.tableAbout = saved.about || formatSize(saved.table.length);
    state.tableSource = 'remembered';
    // A table built in the page opens in the workbench again.
    if (saved.name === BUILT_TABLE_NAME) {
      workbench.openWith(saved.table).then(() => { showTable(); runNow(); });
    }
  }
  showTable();
}

// ---- The text ---------------------------------------------------------

const viewer = createTextView({
  view: $('text-view'), spacer: $('text-spacer'), gutter: $('text-gutter'), pre: $('text'),
  position: $('text-position'), find: $('find'), findPrev: $('find-prev'),
  findNext: $('find-next'), findCount: $('find-count'),
});

const workbench = createWorkbench({
  $, tool, viewer, sjis: SHIFT_JIS, download, baseName,
  tableChanged: builtTableChanged,
  imageName: () => state.imageName,
});

// The whole text on the clipboard, the same text as the UTF-8 save.
async function copyAll() {
  if (!state.result) return;
  const text = state.result.text;
  let done = false;
  try {
    await navigator.clipboard.writeText(text);
    done = true;
  } catch (error) {
    // No clipboard access for this page: the document's copy instead.
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'offscreen';
    document.body.append(area);
    area.select();
    done = document.execCommand('copy');
    area.remove();
    $('copy-all').focus();
  }
  $('copy-done').textContent = done
    ? 'Copied ' + text.split('\r\n').length.toLocaleString('en') + ' lines.'
    : 'The browser did not allow the copy: use Save as UTF-8.';
  setTimeout(() => { $('copy-done').textContent = ''; }, 4000);
}

// ---- Wiring -----------------------------------------------------------

// A chosen file is taken and the file box cleared, so that choosing the
// same file again reads it again.
function onChosen(id, take) {
  $(id).addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) take(file, 'chosen');
  });
}
onChosen('rom-file', chooseImage);
onChosen('table-file', chooseTable);
$('convert').addEventListener('click', convertImage);
$('save-z64').addEventListener('click', () => {
  if (state.converted) download(state.converted, baseName(state.imageName) + '.z64', 'application/octet-stream');
});
$('forget-table').addEventListener('click', forgetTable);
$('start-empty').addEventListener('click', () => openWorkbench(new Uint8Array(TABLE_FILE_BYTES)));
$('edit-table').addEventListener('click', () => { if (state.table) openWorkbench(state.table); });
$('save-sjis').addEventListener('click', () => {
  if (state.result) download(state.result.stdout, state.result.name + '.txt', 'text/plain;charset=shift_jis');
});
$('save-utf8').addEventListener('click', () => {
  if (state.result) {
    download(new TextEncoder().encode(state.result.text),
      state.result.name + '.utf8.txt', 'text/plain;charset=utf-8');
  }
});
$('copy-all').addEventListener('click', copyAll);

let findTimer = 0;
$('find').addEventListener('input', (e) => {
  clearTimeout(findTimer);
  findTimer = setTimeout(() => viewer.search(e.target.value, true), 150);
});
$('find').addEventListener('keydown', (e) => {
  if (e.key === 'Enter') {
    e.preventDefault();
    clearTimeout(findTimer);
    if ($('find').value !== viewer.query()) viewer.search($('find').value, true);
    else viewer.step(e.shiftKey ? -1 : 1);
  } else if (e.key === 'Escape') {
    $('text-view').focus();
  }
});
$('find-next').addEventListener('click', () => viewer.step(1));
$('find-prev').addEventListener('click', () => viewer.step(-1));
// The browser's own find sees only the lines in sight: Ctrl+F goes to the
// page's find box while there is text.
document.addEventListener('keydown', (e) => {
  if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'f' && !$('find').disabled) {
    e.preventDefault();
    $('find').focus();
    $('find').select();
  }
});

// Dropped files: an N64 image or a large file is the image, the rest the
// table; each then goes through its slot as a chosen one does.
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', (e) => {
  if (e.relatedTarget === null) document.body.classList.remove('dragging');
});
document.addEventListener('drop', async (e) => {
  e.preventDefault();
  document.body.classList.remove('dragging');
  let image = null;
  let table = null;
  for (const file of e.dataTransfer.files) {
    if (byteOrder(await readBytes(file, 4)) !== null || file.size > 1024 * 1024) image = file;
    else table = file;
  }
  if (table) await chooseTable(table, 'dropped', image === null);
  if (image) await chooseImage(image, 'dropped');
});

$('version').textContent = settings.version;
recallTable();
tool.start();
