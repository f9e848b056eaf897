// The page's wiring: the image slot (chosen or dropped), the status, the
// runs, the text view and the saves, joined to the table's store, its slot
// (table-slot.mjs), the workbench and the script interface
// (script-api.mjs). Every asynchronous step checks, before it shows
// anything, that the inputs it started from are still the current ones.
import { base64Bytes } from './base64.mjs';
import { byteOrder, toBigEndian } from './byte-order.mjs';
import { TABLE_FILE_BYTES } from './core-constants.mjs';
import { imageBytesToRead, imageKind, orderWords, sizeWords } from './file-kinds.mjs';
import { fixed, message, percent } from './i18n.mjs';
import { createLanguage } from './language.mjs';
import { OUTCOME, describeRun } from './outcome.mjs';
import { installScriptApi } from './script-api.mjs';
import { BUILT_TABLE_NAME, createStore } from './store.mjs';
import { STORE_KEY, createTableKeeper } from './table-store.mjs';
import { createTableSlot } from './table-slot.mjs';
import { SHIFT_JIS, createTextView, shiftJisLines } from './text-view.mjs';
import { createToolClient } from './tool-client.mjs';
import { createWorkbench } from './workbench.mjs';
import { hex2 } from './hex.mjs';

const $ = (id) => document.getElementById(id);
const settings = JSON.parse($('build-settings').textContent);

// The language of every text the page shows: the browser's, or the one
// chosen with the switch, which words every text again in place.
const language = createLanguage(
  () => window.localStorage,
  navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language],
  { version: settings.version },
);
const say = language.say;
$('lang').value = language.current();
$('lang').addEventListener('change', () => language.set($('lang').value));
language.onChange((lang) => {
  $('lang').value = lang;
});

const tool = createToolClient(
  base64Bytes($('module-base64').textContent),
  $('worker-source').textContent,
);

installScriptApi(tool, settings.version);

// ---- State ------------------------------------------------------------

// The image slot's state; the table is the store's (store.mjs).
const state = {
  image: null, // Blob or Uint8Array: the image in use
  imageName: '',
  order: null, // its byte order ('z64', 'v64', 'n64') or null
  converted: null, // the converted image's bytes, when converted
  converting: false,
  result: null, // { stdout, text, name }: what the view and the saves hold
};

const store = createStore(
  createTableKeeper(() => window.localStorage),
  (fn) => setTimeout(fn, 0),
);

// ---- Status -----------------------------------------------------------

// headline and details' text: messages (i18n.mjs), worded again when the
// language changes; details: [{ text } | { said }]; said is the tool's own
// (Japanese) words, shown as they are.
// A status that is not final ("Extracting…") is followed by another.
function setStatus(headline, details, kind, final = true) {
  const box = $('status');
  box.className = 'status' + (kind ? ' ' + kind : '');
  const h = document.createElement('p');
  h.className = 'headline';
  say(h, headline);
  const parts = [h];
  for (const d of details || []) {
    const p = document.createElement('p');
    if (d.said !== undefined) {
      p.className = 'said';
      const words = document.createElement('span');
      words.lang = 'ja';
      words.textContent = d.said;
      const before = document.createElement('span');
      say(before, message('run.toolSaid'));
      p.append(before, words);
    } else {
      say(p, d.text);
    }
    parts.push(p);
  }
  box.replaceChildren(...parts);
  // How many steps the page has finished, for scripts that wait for one.
  if (final) document.body.dataset.shown = String(Number(document.body.dataset.shown || 0) + 1);
}

function baseName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name || 'zirel';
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
  const table = store.state().table;
  const building = store.state().building;
  if (!state.image) {
    if (building) workbench.unload();
    setStatus(
      message(
        building
          ? 'status.chooseImageBuilding'
          : table
            ? 'status.chooseImage'
            : 'status.chooseBoth',
      ),
    );
    return;
  }
  if (!table) {
    setStatus(message('status.chooseTable'));
    return;
  }
  // Current while no other run started and the image and table are the
  // ones it started from.
  const token = store.begin('run');
  const image = state.image;
  const current = () => token.current() && image === state.image && table === store.state().table;
  setStatus(message('status.extracting'), [], '', false);
  const started = performance.now();
  const name = state.converted ? baseName(state.imageName) + '.z64' : state.imageName;
  let reply;
  try {
    if (building) {
      // The workbench's own instance holds the image once, for the edits
      // to come; the run there gives the same bytes.
      if (!(await workbench.load(state.converted || state.image, current))) return;
      reply = workbench.decode();
    } else {
      reply = await tool.run(state.converted || state.image, table, name);
    }
  } catch (error) {
    if (current()) setStatus(message('status.runFailed', { error: error.message }), [], 'bad');
    return;
  }
  if (!current()) return; // other inputs replaced these
  const seconds = (performance.now() - started) / 1000;
  let text;
  let lines;
  if (reply.real) {
    // The workbench's: the view decodes the lines it shows; the words of
    // the status need the text only when the tool stopped early.
    state.result = lazyResult(reply, baseName(state.imageName));
    text = reply.outcome === OUTCOME.COMPLETED ? '' : state.result.text;
    lines = viewer.setText(
      shiftJisLines(reply.bytes, reply.lineStarts),
      false,
      () => state.result.text,
    );
  } else {
    text = SHIFT_JIS.decode(reply.stdout);
    state.result = { stdout: reply.stdout, text, name: baseName(state.imageName) };
    lines = viewer.setText(text);
  }
  showRunStatus(reply, text, lines, seconds);
  for (const id of SAVES) $(id).disabled = false;
  // A table file that lacks cells the image uses: the status says how much
  // of the text has text, once the workbench's instance has counted the
  // image's glyphs (it holds the image for an edit to come, too).
  if (!reply.real && reply.outcome === OUTCOME.COMPLETED) {
    workbench.load(state.converted || state.image, current).then(
      (held) => {
        const coverage = held && current() ? workbench.coverage() : null;
        if (coverage !== null && coverage.covered < coverage.glyphItems) {
          showRunStatus(reply, text, lines, seconds, coverage, false);
        }
      },
      () => {},
    );
  }
  // How many runs the page has shown, for scripts that wait for one.
  document.body.dataset.runsShown = String(Number(document.body.dataset.runsShown || 0) + 1);
}

// What a run (or the workbench's text after an edit) gives, in the status:
// how it ended, what to do, and the text's size (the workbench's: its
// lines, without making the bytes of the save just for their count).
// coverage: { covered, glyphItems } of the table on the image, when known;
// final false: a status shown again with more, not a step of its own.
function showRunStatus(reply, text, lines, seconds, coverage = null, final = true) {
  const said = describeRun(reply.outcome, reply.status, text, reply.stderr);
  const details = [];
  let headline = said.headline;
  let kind = said.kind;
  if (reply.outcome === OUTCOME.REFUSED_FORMAT && byteOrderOffered()) {
    headline = message('status.otherOrder', { order: orderWords(state.order) });
    kind = 'offer';
    details.push({ text: message('status.asItIs') });
  }
  // A text from a table that lacks cells the image uses is not done.
  if (coverage === null && reply.real && reply.outcome === OUTCOME.COMPLETED)
    coverage = workbench.coverage();
  if (
    reply.outcome === OUTCOME.COMPLETED &&
    coverage !== null &&
    coverage.covered < coverage.glyphItems
  ) {
    const share = percent(coverage.covered / coverage.glyphItems, coverage.covered === 0 ? 0 : 2);
    // One line on a laptop's screen: the text keeps its room.
    headline = message(reply.real ? 'status.partialBuilding' : 'status.partialFile', {
      share,
      n: coverage.glyphItems,
    });
    kind = 'partial';
  }
  if (said.said !== null) details.push({ said: said.said });
  const size = reply.real
    ? ''
    : message('status.sizeOfText', { size: sizeWords(state.result.stdout.length) });
  details.push({
    text:
      seconds === null
        ? message('status.linesUntimed', { size, n: lines, detail: said.detail })
        : message('status.linesTimed', {
            size,
            n: lines,
            seconds: fixed(seconds, 2),
            detail: said.detail,
          }),
  });
  setStatus(headline, details, kind, final);
  // The save stands out when the text is what the user came for.
  $('save-sjis').classList.toggle('primary', kind === 'good' || kind === 'partial');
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
  store.begin('run'); // a run still under way is for an older table
  const reply = workbench.decode();
  const result = lazyResult(reply, baseName(state.imageName));
  state.result = result;
  const lines = viewer.setText(
    shiftJisLines(reply.bytes, reply.lineStarts),
    true,
    () => result.text,
  );
  document.body.dataset.edits = String(Number(document.body.dataset.edits || 0) + 1);
  // The status follows the text, once it shows.
  clearTimeout(statusTimer);
  statusTimer = setTimeout(() => {
    if (state.result !== result) return;
    showRunStatus(reply, reply.outcome === OUTCOME.COMPLETED ? '' : result.text, lines, null);
  }, 0);
}
let statusTimer = 0;

const LARGEST_IMAGE = 64 * 1024 * 1024;

// ---- The image --------------------------------------------------------

async function readBytes(file, n) {
  return new Uint8Array(await file.slice(0, n).arrayBuffer());
}

// A chosen image is looked at first: a file that plainly is no image is
// refused, and the image in use (with its text) stays.
async function chooseImage(file, source) {
  const token = store.begin('image');
  const superseded = () => !token.current();
  let kind;
  try {
    kind = imageKind(
      await tool.classify(await readBytes(file, imageBytesToRead(file.size)), file.size),
      file.size,
    );
  } catch (error) {
    if (!superseded()) refuseImage(message('status.fileNotRead', { name: file.name }), []);
    return;
  }
  if (superseded()) return;
  if (kind.kind === 'table') {
    refuseImage(message('status.imageIsTable', { name: file.name }), [
      {
        text: message(
          file.size <= TABLE_FILE_BYTES ? 'status.imageIsTableSmall' : 'status.imageIsTableText',
        ),
      },
    ]);
    return;
  }
  state.image = file;
  state.imageName = file.name;
  state.order = kind.kind === 'image' ? kind.order : null;
  state.converted = null;
  say(
    $('rom-info'),
    state.order
      ? message('image.infoOrder', {
          name: file.name,
          size: sizeWords(file.size),
          order: orderWords(state.order),
          source: message('source.' + source),
        })
      : message('image.info', {
          name: file.name,
          size: sizeWords(file.size),
          source: message('source.' + source),
        }),
  );
  showByteOrder();
  runNow();
}

// A refused file: said why, the image or table in use (`slot`) kept, and
// the text from it.
function refuse(slot, headline, details) {
  const [inUse, name] =
    slot === 'image' ? [state.image, state.imageName] : [store.state().table, store.state().name];
  details.push({
    text: inUse
      ? message(slot === 'image' ? 'status.imageInUse' : 'status.tableInUse', { name })
      : message(slot === 'image' ? 'status.noImage' : 'status.noTable'),
  });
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
    say($('byte-order-text'), message('byteOrder.offer', { order: orderWords(state.order) }));
    $('convert').hidden = false;
    hide('save-z64', 'convert');
  } else {
    say($('byte-order-text'), message('byteOrder.done', { order: orderWords(state.order) }));
    $('save-z64').hidden = false;
    hide('convert', 'save-z64');
  }
}

async function convertImage() {
  const file = state.image;
  const order = state.order;
  if (!file || !byteOrderOffered() || state.converting) return;

  // The whole image is held in memory twice while it is converted; an N64
  // image is 64 MiB at most, and a larger file is no image to convert.
  if (file.size > LARGEST_IMAGE) {
    setStatus(
      message('status.tooLargeToConvert', { name: file.name, size: sizeWords(file.size) }),
      [],
      'bad',
    );
    return;
  }
  state.converting = true;
  $('convert').setAttribute('aria-disabled', 'true');
  setStatus(message('status.converting'), [], '', false);
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    if (file === state.image) {
      setStatus(message('status.imageNotRead', { error: error.message }), [], 'bad');
    }
    return;
  } finally {
    state.converting = false;
    $('convert').removeAttribute('aria-disabled');
  }
  if (file !== state.image) return; // another image was chosen meanwhile
  state.converted = toBigEndian(bytes, order);
  showByteOrder();
  runNow();
}

// ---- The table --------------------------------------------------------

const tableSlot = createTableSlot({
  $,
  tool,
  store,
  readBytes,
  run: runNow,
  ask,
  say,
  refuse: (headline, details) => refuse('table', headline, details),
  afterForget: runNow,
});

// A question (a message) with two answers in a dialog of the page:
// resolves to true for the first (yes), false for the other or Escape.
function ask(question) {
  const dialog = $('ask');
  say($('ask-text'), question);
  return new Promise((resolve) => {
    const answer = (yes) => {
      $('ask-yes').onclick = null;
      $('ask-no').onclick = null;
      dialog.onclose = null;
      if (dialog.open) dialog.close();
      resolve(yes);
    };
    $('ask-yes').onclick = () => answer(true);
    $('ask-no').onclick = () => answer(false);
    dialog.onclose = () => answer(false);
    dialog.showModal();
    $('ask-no').focus();
  });
}

// Opens the workbench on a table: an empty one, or the one in use.
async function openWorkbench(start) {
  // An empty table over one being built is a step of its own: Undo brings
  // the cells back.
  const wasOpen = store.state().building;
  await workbench.ready();
  store.open(start);
  if (wasOpen) return;
  tableSlot.showProblems([], '');
  $('table-grid').querySelector('td[tabindex="0"]').focus();
  runNow();
}

// The views of the table after every change of the store.
store.subscribe((change) => {
  tableSlot.show();
  if (change.kind === 'edit' || change.kind === 'other-tab') {
    if (store.state().building && workbench.holds(state.converted || state.image))
      showWorkbenchText();
    else if (change.kind === 'other-tab') runNow();
  }
});

// ---- The text ---------------------------------------------------------

const viewer = createTextView({
  view: $('text-view'),
  spacer: $('text-spacer'),
  gutter: $('text-gutter'),
  pre: $('text'),
  position: $('text-position'),
  find: $('find'),
  findPrev: $('find-prev'),
  findNext: $('find-next'),
  findCount: $('find-count'),
  say,
  markName: (code) => language.word(message('view.mark', { code })),
  // A match on the mark of an empty cell offers to select the cell.
  onMatch: (code) => {
    const button = $('find-cell');
    const offer = code >= 0 && store.state().building;
    if (!offer && document.activeElement === button) $('find').focus();
    button.hidden = !offer;
    if (offer) {
      button.dataset.code = String(code);
      say(button, message('find.cell', { code: hex2(code) }));
    }
  },
});
$('find-cell').addEventListener('click', () =>
  workbench.select(Number($('find-cell').dataset.code)),
);
// The marks' names in the language shown.
language.onChange(() => viewer.redraw());

const workbench = createWorkbench({
  $,
  tool,
  store,
  viewer,
  sjis: SHIFT_JIS,
  download,
  baseName,
  say,
  sayAttr: language.sayAttr,
  imageName: () => state.imageName,
  showText: () => {
    if (store.state().building && workbench.holds(state.converted || state.image))
      showWorkbenchText();
  },
});

// The number of lines of a text whose every line ends with CR LF.
function lineCount(text) {
  let n = text.split('\r\n').length;
  if (text === '' || text.endsWith('\r\n')) n -= 1;
  return n;
}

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
  say(
    $('copy-done'),
    done ? message('copy.done', { n: lineCount(text) }) : message('copy.refused'),
  );
  setTimeout(() => say($('copy-done'), null), 4000);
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
onChosen('table-file', tableSlot.choose);
$('convert').addEventListener('click', convertImage);
$('save-z64').addEventListener('click', () => {
  if (state.converted)
    download(state.converted, baseName(state.imageName) + '.z64', 'application/octet-stream');
});
$('forget-table').addEventListener('click', tableSlot.forget);
$('start-empty').addEventListener('click', () => openWorkbench(new Uint8Array(TABLE_FILE_BYTES)));
$('edit-table').addEventListener('click', () => {
  if (store.state().table) openWorkbench(store.state().table);
});
$('save-sjis').addEventListener('click', () => {
  if (state.result)
    download(state.result.stdout, state.result.name + '.txt', 'text/plain;charset=shift_jis');
});
$('save-utf8').addEventListener('click', () => {
  if (state.result) {
    download(
      new TextEncoder().encode(state.result.text),
      state.result.name + '.utf8.txt',
      'text/plain;charset=utf-8',
    );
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
  if (table) await tableSlot.choose(table, 'dropped', image === null);
  if (image) await chooseImage(image, 'dropped');
});

// Leaving or reloading asks first while the workbench's table holds work
// that is neither saved nor remembered.
window.addEventListener('beforeunload', (e) => {
  if (!store.state().unsaved) return;
  e.preventDefault();
  e.returnValue = '';
});
// Another tab of the page kept its table: this one takes its cells.
window.addEventListener('storage', (e) => {
  if (e.key === null || e.key === STORE_KEY) store.otherTabKept();
});

$('version').textContent = settings.version;
language.fill();
// A table built in the page opens in the workbench again.
if (store.recall() && store.state().name === BUILT_TABLE_NAME) {
  openWorkbench(store.state().table);
}
tableSlot.show();
tool.start();
