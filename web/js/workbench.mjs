// The table workbench: a table built in the page while the whole text
// re-decodes under the user's eyes. It holds the image's header and message
// region once in a module instance of its own (workbench-core.mjs); every
// edit hands that instance the table's 512 bytes and shows the new text.
// The table is the store's (store.mjs): the workbench is a view of it and
// changes it only through the store's actions; the page (page.mjs) owns
// the files, the status and the text view. The workbench owns the grid,
// the search, the line info and its saves.
import { cellProblemWords, headerRefusalValue, inPageLanguage } from './core-words.mjs';
import { hex2, hexOffset } from './hex.mjs';
import { message, percent } from './i18n.mjs';
import { linesTsvRow } from './lines-tsv.mjs';
import { marksWritten } from './text-view.mjs';
import { createGrid } from './workbench-grid.mjs';
import { createProposer } from './workbench-propose.mjs';
import { LISTED_HITS, createSearchPanel } from './workbench-search.mjs';
import { imageParts, workbenchCore } from './workbench-core.mjs';
import { REGION_FIRST } from './core-constants.mjs';

// The uses of a cell listed (the rest are counted), and how many items are
// read from the module at a time while they are looked for.
const USES_LISTED = 200;
const USES_CHUNK = 65536;

// page: { $, tool, store, viewer, sjis, download, baseName, imageName(),
// showText() → the text decoded again (a proposal shown or dropped) }.
export function createWorkbench(page) {
  const { $, store, say } = page;
  let core = null;
  let open = false;
  let seen = null; // the store's table as this view last showed it
  let heldSource = null; // the image object held, or null
  let heldParts = null; // its header and message region ({ header, region })
  let refusal = null; // why the extractor refuses the image held (a message value), or null
  let counts = null; // the held image's census, or null
  let glyphItems = 0;
  let offsetsCache = null; // the line offsets of the view's lines, for the line info
  let texts = new Array(256).fill(null);
  let chosenLine = -1;
  let prepareTimer = 0;
  let prepareFrame = 0;
  let textsTimer = 0;

  async function getCore() {
    if (core === null) core = workbenchCore(await page.tool.pageRunner());
    return core;
  }

  // ---- The table ------------------------------------------------------

  function cellEmpty(t, code) {
    return t[2 * code] === 0;
  }
  // The table worked on: the store's (never changed here).
  const current = () => store.state().table;

  function showTexts() {
    texts = core.cellTexts(current());
    grid.setTexts(texts);
    showCoverage();
  }

  function showCoverage() {
    const box = $('coverage');
    if (counts === null) {
      const filled = texts.filter((t) => t !== null).length;
      say(box, message('about.built', { n: filled }));
      return;
    }
    let covered = 0;
    const t = current();
    for (let code = 0; code < 256; ++code) if (!cellEmpty(t, code)) covered += counts[code];
    say(
      box,
      glyphItems === 0
        ? message('wb.coverageNone')
        : message('wb.coverage', { share: percent(covered / glyphItems, 2), n: glyphItems }),
    );
  }

  // A step that changes the table: the store records it for undo.
  function change(next, what) {
    store.edit(next, what);
  }

  // The store's table changed: the page shows the text first; the grid and
  // the coverage follow once it shows.
  function tableChanged(change) {
    const s = store.state();
    seen = s.table;
    offsetsCache = null;
    $('undo').disabled = !s.canUndo;
    $('redo').disabled = !s.canRedo;
    clearTimeout(textsTimer);
    textsTimer = setTimeout(settle, 0);
    if (change.notes && change.notes.length) showNotice(change.notes);
    search.tableChanged();
    proposer.tableChanged();
  }

  // notes: messages, each a sentence of the notice; none hides it.
  function showNotice(notes) {
    $('table-notice').replaceChildren(
      ...notes
        .map((note, i) => {
          const span = document.createElement('span');
          say(span, note);
          return i === 0 ? span : [' ', span];
        })
        .flat(),
    );
    $('table-notice').hidden = notes.length === 0;
  }

  // The grid's texts and the coverage of the table, when still to be shown.
  function settle() {
    if (textsTimer === 0) return;
    clearTimeout(textsTimer);
    textsTimer = 0;
    showTexts();
  }

  // A cell's problem (a problem record), worded in the language shown.
  const cellProblemIn = (problem, typed) =>
    inPageLanguage((words) => cellProblemWords(problem, typed, words));

  // A cell's new text read as a line of a text table: { bytes: [b0, b1] },
  // or { problem } in the grid's words, in the language shown.
  // The last one is kept: the grid checks a text before it is taken.
  let lastCell = { code: -1, value: '', result: null };
  function cellBytes(code, value) {
    if (value === '') return { bytes: [0, 0] };
    if (lastCell.code === code && lastCell.value === value) return lastCell.result;
    const r = core.encodeCell(code, value);
    const result = r.problem !== undefined ? { problem: cellProblemIn(r.problem, value) } : r;
    lastCell = { code, value, result };
    return result;
  }

  // A cell's new text: null when taken, else the problem.
  async function editCell(code, value) {
    await getCore();
    const r = cellBytes(code, value);
    if (r.problem !== undefined) return r.problem;
    const next = current().slice();
    next[2 * code] = r.bytes[0];
    next[2 * code + 1] = r.bytes[1];
    change(next, value === '' ? 'cell ' + hex2(code) + ' emptied' : 'cell ' + hex2(code));
    return null;
  }

  // ---- Search ---------------------------------------------------------

  // What filling cells would do: { changes: [[code, b0, b1]], conflicts }.
  function plan(cells) {
    settle();
    const changes = [];
    const conflicts = [];
    const now = current();
    for (const [code, letter] of cells) {
      const encoded = core.encodeCell(code, letter);
      if (encoded.bytes === undefined) continue;
      const [b0, b1] = encoded.bytes;
      if (now[2 * code] === b0 && now[2 * code + 1] === b1) continue;
      changes.push([code, b0, b1]);
      if (!cellEmpty(now, code)) {
        conflicts.push({ code, old: texts[code] ? texts[code].text : '', letter });
      }
    }
    return { changes, conflicts };
  }

  function apply(changes, what) {
    const next = current().slice();
    for (const [code, b0, b1] of changes) {
      next[2 * code] = b0;
      next[2 * code + 1] = b1;
    }
    change(next, what);
  }

  // A search with the table as it is now, in the search's own worker: a
  // promise of { hits, total } or { error }, or of null when a newer search
  // or a stop took its place.
  // The view's line offsets are found there too while none are at hand:
  // the hits' lines are looked up in them.
  async function searchNow(word, options) {
    if (heldSource === null) return { error: message('search.noImage') };
    if (refusal !== null) return { error: message('search.refusedImage', { refusal }) };
    const table = current();
    const parts = heldParts;
    const result = await searcher.search(parts, {
      word,
      options,
      table: table.slice(),
      previews: LISTED_HITS,
      kept: LISTED_HITS,
      lines: offsetsCache === null,
    });
    if (result !== null && result.lineOffsets !== undefined) {
      if (offsetsCache === null && current() === table && heldParts === parts)
        offsetsCache = result.lineOffsets;
      delete result.lineOffsets;
    }
    return result;
  }

  function rowOf(word, options, offset) {
    const r = core.search(word, Object.assign({}, options, { implied: 'alphabet' }), current(), 0);
    if (r.error !== undefined) return r;
    const hit = r.hits.find((h) => h.offset === offset);
    return hit ? hit.cells : { error: message('search.hitGone') };
  }

  // The view's line (0 for the first) that holds a file offset: the last
  // line that starts at or before it; -1 when no line does. The lines of
  // the image's text start in file order (the tool's own lines, -1, have
  // none): a binary search over them.
  function lineOf(offset) {
    const { lines, starts } = lineStarts();
    let low = 0;
    let high = starts.length; // the first line starting after the offset is in [low, high]
    while (low < high) {
      const mid = (low + high) >>> 1;
      if (starts[mid] <= offset) low = mid + 1;
      else high = mid;
    }
    const found = low === 0 ? -1 : lines[low - 1];
    return found < page.viewer.count() ? found : -1;
  }

  // The view's lines that start at a file offset: { lines, starts }.
  let startsCache = null;
  function lineStarts() {
    const offsets = viewLineOffsets();
    if (startsCache === null || startsCache.of !== offsets) {
      const lines = [];
      const starts = [];
      for (let line = 0; line < offsets.length; ++line) {
        if (offsets[line] >= 0) {
          lines.push(line);
          starts.push(offsets[line]);
        }
      }
      startsCache = { of: offsets, lines, starts };
    }
    return startsCache;
  }

  // The text of that line, its marks written as <$XX> as zireltbl text
  // writes an empty cell; null when no line holds the offset.
  function lineNow(offset) {
    const line = lineOf(offset);
    if (line < 0) return null;
    return marksWritten(page.viewer.lineText(line));
  }

  // ---- Uses of a cell -------------------------------------------------

  // The glyph items of a code in file order: { offsets (the first
  // USES_LISTED), total }. The held image's items are read in parts.
  function usesOf(code) {
    const offsets = [];
    let total = 0;
    let from = REGION_FIRST;
    for (let first = true; ; first = false) {
      const items = core.items(from, null, USES_CHUNK);
      for (let i = first ? 0 : 1; i < items.length; ++i) {
        if (items[i].kind !== 'glyph' || items[i].code !== code) continue;
        ++total;
        if (offsets.length < USES_LISTED) offsets.push(items[i].offset);
      }
      if (items.length < USES_CHUNK) break;
      from = items[items.length - 1].offset; // its items again, the first skipped
    }
    return { offsets, total };
  }

  // List uses: the selected cell's uses, each with its offset, its line as
  // the table reads it now, and a button that shows the line.
  function listUses() {
    const code = grid.selected();
    const status = $('uses-status');
    const list = $('uses');
    list.replaceChildren();
    if (heldSource === null || refusal !== null) {
      say(status, message(heldSource === null ? 'uses.noImage' : 'uses.refusedImage'));
      return;
    }
    settle();
    const { offsets, total } = usesOf(code);
    say(
      status,
      total === 0
        ? message('uses.never', { code: hex2(code) })
        : message(total > offsets.length ? 'uses.countListed' : 'uses.count', {
            code: hex2(code),
            n: total,
            listed: offsets.length,
          }),
    );
    list.replaceChildren(
      ...offsets.map((offset) => {
        const li = document.createElement('li');
        const at = document.createElement('span');
        at.className = 'offset';
        at.textContent = hexOffset(offset);
        const text = document.createElement('span');
        text.className = 'preview';
        text.lang = 'ja';
        text.textContent = lineNow(offset) || '';
        li.append(at, ' ', text);
        const line = lineOf(offset);
        if (line >= 0) {
          const go = document.createElement('button');
          go.type = 'button';
          say(go, message('uses.line', { n: line + 1 }));
          page.sayAttr(
            go,
            'aria-label',
            message('uses.showLine', { n: line + 1, offset: at.textContent }),
          );
          go.addEventListener('click', () => {
            showPart(true);
            page.viewer.reveal(line);
            showLine(line);
          });
          li.append(' ', go);
        }
        return li;
      }),
    );
  }

  // ---- Lines ----------------------------------------------------------

  // The view's lines: where a glyph's mark begins a line, the glyph's item
  // is the line's first.
  function viewLineOffsets() {
    if (offsetsCache === null) offsetsCache = core.lineOffsets(current(), true);
    return offsetsCache;
  }

  function showLine(line) {
    const info = $('line-info');
    chosenLine = line;
    page.viewer.highlight(line);
    if (line < 0 || heldSource === null) {
      say(info, null);
      return;
    }
    const offsets = viewLineOffsets();
    const offset = offsets[line];
    if (offset === undefined || offset < 0) {
      say(info, message('line.toolsOwn', { n: line + 1 }));
      return;
    }
    let next = null;
    for (let i = line + 1; i < offsets.length; ++i) {
      if (offsets[i] > offset) {
        next = offsets[i];
        break;
      }
    }
    const items = core.items(offset, next, 64);
    const head = document.createElement('span');
    say(head, message('line.at', { n: line + 1, offset: hexOffset(offset) }));
    info.replaceChildren(head);
    items.forEach((item, i) => {
      if (i) info.append(' ');
      const span = document.createElement('span');
      if (item.kind === 'glyph') {
        span.textContent = item.hex;
      } else {
        span.className = item.kind;
        span.textContent = item.hex.match(/../g).join(' ');
        page.sayAttr(span, 'title', message(item.kind === 'break' ? 'line.break' : 'line.control'));
        if (item.kind === 'control') span.textContent = '[' + span.textContent + ']';
      }
      info.append(span);
    });
    if (items.length === 64) info.append(' …');
  }

  // ---- Saves ----------------------------------------------------------

  function saveText() {
    page.download(
      new TextEncoder().encode(core.dump(current())),
      'zirel.txt',
      'text/plain;charset=utf-8',
    );
    store.markSaved();
  }

  function saveBinary() {
    page.download(current().slice(), 'zirel.tbl', 'application/octet-stream');
    store.markSaved();
  }

  // OFFSET<TAB>TEXT for each line a walked item wrote, OFFSET in upper-case
  // hex, TEXT the line without its line end, in UTF-8, quoted where a
  // spreadsheet needs it (lines-tsv.mjs).
  function linesTsv() {
    const offsets = core.lineOffsets(current());
    const stdout = core.run(current()).stdout;
    const rows = [];
    let at = 0;
    for (let line = 0; line < offsets.length; ++line) {
      let end = stdout.indexOf(0x0a, at);
      const next = end < 0 ? stdout.length : end + 1;
      if (end < 0) end = stdout.length;
      else if (end > at && stdout[end - 1] === 0x0d) end -= 1;
      if (offsets[line] >= 0) {
        rows.push(linesTsvRow(offsets[line], page.sjis.decode(stdout.subarray(at, end))));
      }
      at = next;
    }
    return rows.join('');
  }

  function saveTsv() {
    if (heldSource === null) return;
    page.download(
      new TextEncoder().encode(linesTsv()),
      page.baseName(page.imageName()) + '.lines.tsv',
      'text/tab-separated-values;charset=utf-8',
    );
  }

  // ---- The image ------------------------------------------------------

  // Holds an image (Blob or Uint8Array) unless it is the one held; returns
  // false when `stillCurrent()` says the image was replaced meanwhile.
  async function load(image, stillCurrent) {
    const c = await getCore();
    if (image === heldSource && c.isHeld()) return true;
    const parts = await imageParts(image);
    if (!stillCurrent()) return false;
    const refused = c.hold(parts);
    heldSource = image;
    heldParts = parts;
    refusal = refused === null ? null : headerRefusalValue(refused);
    proposer.imageChanged(image);
    offsetsCache = null;
    search.clear();
    showLine(-1);
    if (refused === null) {
      const census = c.census(null);
      counts = census.counts;
      glyphItems = census.glyphItems;
    } else {
      counts = null;
      glyphItems = 0;
    }
    grid.setCounts(counts);
    showCoverage();
    // A refused image has no message lines.
    $('save-tsv').disabled = refused !== null;
    return true;
  }

  function unload() {
    proposer.clear();
    search.clear();
    heldSource = null;
    heldParts = null;
    refusal = null;
    counts = null;
    grid.setCounts(null);
    showCoverage();
    $('save-tsv').disabled = true;
  }

  // The run of the held image with the table, for the view: { bytes() (the
  // view's output, empty cells as marks, valid until the next decode),
  // lineStarts, status, outcome, real() → the run's own bytes }.
  function decode() {
    const shown = current().slice();
    // The view shows the proposed cells too (never the saves: real()).
    const reply = core.runView(proposer.viewTable(shown));
    // Once the text is drawn, the next edits get ready to be written in
    // place (a decode with the items traced, which the user does not wait
    // for): after the next frame, so that it never holds the text back.
    clearTimeout(prepareTimer);
    cancelAnimationFrame(prepareFrame);
    prepareFrame = requestAnimationFrame(() => {
      prepareTimer = setTimeout(() => {
        if (core.isHeld()) core.prepareEdits();
      }, 0);
    });
    let real = null;
    reply.real = () => {
      if (real === null) real = core.run(shown).stdout;
      return real;
    };
    return reply;
  }

  // ---- The table or the text, on a phone --------------------------------

  // On a narrow screen the grid and the text take turns (two tabs); on a
  // wide one both show and the tabs are hidden.
  function showPart(text) {
    document.body.classList.toggle('showing-text', text);
    $('show-grid').setAttribute('aria-selected', String(!text));
    $('show-text').setAttribute('aria-selected', String(text));
  }
  $('show-grid').addEventListener('click', () => showPart(false));
  $('show-text').addEventListener('click', () => {
    showPart(true);
    $('work-tabs').scrollIntoView({ block: 'start' });
  });

  // A cell selected from the text (a mark, a find): the grid in sight.
  function select(code) {
    showPart(false);
    grid.select(code);
  }

  // ---- Opening and closing --------------------------------------------

  function openView() {
    open = true;
    seen = store.state().table;
    document.body.classList.add('workbench-open');
    $('workbench').hidden = false;
    showNotice([]);
    showTexts();
    $('undo').disabled = true;
    $('redo').disabled = true;
  }

  function closeView() {
    proposer.clear();
    open = false;
    $('workbench').hidden = true;
    document.body.classList.remove('workbench-open');
  }

  store.subscribe((change) => {
    const s = store.state();
    if (change.kind === 'open') openView();
    else if (open && !s.building) closeView();
    else if (open && s.table !== null && s.table !== seen) tableChanged(change);
    else if (open && change.notes && change.notes.length) showNotice(change.notes);
  });

  const grid = createGrid(
    {
      grid: $('table-grid'),
      editor: $('cell-editor'),
      problem: $('cell-problem'),
      say: page.say,
      sayAttr: page.sayAttr,
    },
    {
      edit: editCell,
      check: (code, value) => (core === null ? null : cellBytes(code, value).problem || null),
      settle,
      leave: () => $('text-view').focus(),
      select: (code) => proposer.selected(code),
    },
  );
  const proposer = createProposer({
    $,
    tool: page.tool,
    store,
    getCore,
    imageParts,
    say: page.say,
    sayAttr: page.sayAttr,
    image: () => heldSource,
    refusal: () => refusal,
    showText: () => page.showText(),
    showCells: (list) => grid.setProposals(list),
    selected: () => grid.selected(),
    focusCell: (code) => grid.select(code),
  });
  const searcher = page.tool.searcher();
  const search = createSearchPanel(
    {
      word: $('word'),
      order: $('search-order'),
      alphabet: $('search-alphabet'),
      alphabetLabel: $('search-alphabet-label'),
      button: $('search'),
      status: $('search-status'),
      hits: $('hits'),
      conflicts: $('conflicts'),
      conflictsText: $('conflicts-text'),
      conflictsList: $('conflicts-list'),
      confirm: $('apply-confirm'),
      keep: $('apply-keep'),
      cancel: $('apply-cancel'),
      running: $('search-running'),
      stop: $('search-stop'),
      say: page.say,
      sayAttr: page.sayAttr,
    },
    { search: searchNow, stop: () => searcher.stop(), row: rowOf, plan, apply, lineNow },
  );

  $('undo').addEventListener('click', () => {
    store.undo();
    if ($('undo').disabled) $('redo').focus();
  });
  $('redo').addEventListener('click', () => {
    store.redo();
    if ($('redo').disabled) $('undo').focus();
  });
  $('list-uses').addEventListener('click', listUses);
  $('save-table-text').addEventListener('click', saveText);
  $('save-table-bin').addEventListener('click', saveBinary);
  $('save-tsv').addEventListener('click', saveTsv);
  $('save-tsv').disabled = true;
  // A mark in the text selects its cell; a click on a line shows where it is.
  $('text-view').addEventListener('click', (e) => {
    if (!open) return;
    const mark = e.target.closest('.unknown');
    if (mark) {
      select(parseInt(mark.dataset.code, 16));
      return;
    }
    showLine(page.viewer.lineAt(e.clientY));
  });
  document.addEventListener('keydown', (e) => {
    if (!open || e.target.closest('input, select, textarea')) return;
    if ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === 'z') {
      e.preventDefault();
      $(e.shiftKey ? 'redo' : 'undo').click();
    } else if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 'y') {
      e.preventDefault();
      $('redo').click();
    }
  });

  // { covered, glyphItems } of the held image with the table, or null
  // without an image read.
  function coverage() {
    if (counts === null) return null;
    const t = current();
    let covered = 0;
    for (let code = 0; code < 256; ++code) if (!cellEmpty(t, code)) covered += counts[code];
    return { covered, glyphItems };
  }

  return {
    load,
    unload,
    decode,
    linesTsv,
    coverage,
    ready: getCore,
    holds: (image) => image !== null && image === heldSource && core !== null && core.isHeld(),
    isOpen: () => open,
    chosenLine: () => chosenLine,
    select,
  };
}
