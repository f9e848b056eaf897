// The workbench's search for a known word, in the orders of zireltbl
// search: the hits with their offsets and previews, each with a button that
// fills the word's cells and, for an ordered search, one that fills the
// whole row of the order. Cells that already hold another text are listed
// first and change only when the user confirms.
import { hex2, hexOffset } from './hex.mjs';
import { inPageLanguage, searchRefusalWords } from './core-words.mjs';
import { message } from './i18n.mjs';

// A search's refusal (the core's kind with its values) as a message of the
// page, worded from core-words.mjs in whichever language shows.
function refusalMessage(refusal) {
  return message('core.words', {
    words: inPageLanguage((words) => searchRefusalWords(refusal, words)),
  });
}

// Hits listed with their previews; the rest are counted.
export const LISTED_HITS = 50;

// elements: { word, order, alphabet, alphabetLabel, button, status, hits,
// conflicts, conflictsText, conflictsList, confirm, keep, cancel, running
// (the sign that a search runs), stop, say and sayAttr (language.mjs: a
// text and an attribute in the language shown) };
// handlers: search(word, options) → a promise of { hits, total } (hits:
// the first ones at least) or { error }, or of null when the search was
// replaced or stopped; stop() ends the search running;
// row(word, options, offset) → the hit's cells with the rest of the order,
// or { error } (a message, or the table program's words); plan(cells) → { changes, conflicts: [{ code, old, letter }] };
// apply(cells, what: a message); lineNow(offset) → the text's line that holds the
// offset as the table reads it now (empty cells as marks), or null.
export function createSearchPanel(elements, handlers) {
  const e = elements;
  const { say, sayAttr } = e;
  // A refusal in the language shown: the core's kind with its values worded
  // from core-words.mjs, or the page's own message.
  const refusalWords = (r) => (r.refusal !== undefined ? refusalMessage(r.refusal) : r.error);
  let pending = null; // { cells, what, conflicts } waiting for the user's word
  let listed = null; // { word, opts } of the hits listed
  let refreshTimer = 0;
  let searches = 0; // searches asked for: only the last one is shown
  let changedMeanwhile = false; // the table changed while a search ran

  function options() {
    const order = e.order.value;
    return order === 'alphabet'
      ? { order: 'alphabet', alphabet: e.alphabet.value, implied: 'word' }
      : { order, implied: 'word' };
  }

  function showAlphabet() {
    const mine = e.order.value === 'alphabet';
    e.alphabet.hidden = !mine;
    e.alphabetLabel.hidden = !mine;
  }

  function run() {
    closeConflicts(false);
    clearTimeout(refreshTimer);
    listed = null;
    const word = e.word.value.trim();
    const opts = options();
    const asked = ++searches;
    e.hits.replaceChildren();
    if (word === '') {
      showRunning(false);
      say(e.status, message('search.typeWord'));
      return;
    }
    // The search runs away from the page (a long one takes a moment): the
    // sign that it runs shows until its hits do, with Stop.
    say(e.status, null);
    showRunning(true);
    handlers.search(word, opts).then(
      (result) => {
        if (asked !== searches || result === null) return;
        const changed = changedMeanwhile;
        showRunning(false);
        showResult(word, opts, result);
        // Its previews and conflicts as the table is now.
        if (changed) tableChanged();
      },
      (error) => {
        if (asked !== searches) return;
        showRunning(false);
        throw error;
      },
    );
  }

  // The sign that a search runs; a search that ends hides it and gives
  // Stop's focus back to Search.
  function showRunning(on) {
    changedMeanwhile = false;
    if (e.running.hidden === !on) return;
    const hadFocus = document.activeElement === e.stop;
    e.running.hidden = !on;
    if (hadFocus) e.button.focus();
  }

  function stop() {
    if (e.running.hidden) return;
    ++searches;
    handlers.stop();
    showRunning(false);
    e.button.focus();
    say(e.status, message('search.stopped'));
  }

  function showResult(word, opts, result) {
    if (result.error !== undefined) {
      say(e.status, refusalWords(result));
      e.hits.replaceChildren();
      return;
    }
    const hits = result.hits;
    const total = result.total === undefined ? hits.length : result.total;
    say(
      e.status,
      total === 0
        ? message('search.noHit', { word })
        : message(total > LISTED_HITS ? 'search.hitsListed' : 'search.hits', {
            n: total,
            listed: LISTED_HITS,
          }),
    );
    listHits(word, opts, hits);
  }

  function listHits(word, opts, hits) {
    listed = { word, opts };
    const items = hits.slice(0, LISTED_HITS).map((hit) => hitItem(word, opts, hit));
    e.hits.replaceChildren(...items);
  }

  // The table changed: a question asked of the table before is closed
  // unanswered (its answer would act on cells as they were), and the hits
  // listed are listed again a moment later, with their previews and
  // conflicts as the table is now (a search still running is listed so
  // once it ends); the focus stays on the same button.
  function tableChanged() {
    if (pending) {
      closeConflicts(true);
      say(e.status, message('search.tableChanged'));
    }
    if (!e.running.hidden) changedMeanwhile = true;
    if (listed === null) return;
    clearTimeout(refreshTimer);
    refreshTimer = setTimeout(() => {
      if (listed === null) return;
      const { word, opts } = listed;
      const asked = ++searches;
      handlers.search(word, opts).then((result) => {
        if (asked !== searches || result === null || result.error !== undefined) return;
        const buttons = [...e.hits.querySelectorAll('button')];
        const focused = buttons.indexOf(document.activeElement);
        listHits(word, opts, result.hits);
        document.body.dataset.hitsListed = String(
          Number(document.body.dataset.hitsListed || 0) + 1,
        );
        if (focused >= 0) {
          const again = e.hits.querySelectorAll('button')[focused];
          if (again) again.focus();
        }
      });
    }, 60);
  }

  function hitItem(word, opts, hit) {
    const li = document.createElement('li');
    const offset = document.createElement('span');
    offset.className = 'offset';
    offset.textContent = hexOffset(hit.offset);
    const preview = document.createElement('span');
    preview.className = 'preview';
    preview.lang = 'ja';
    preview.textContent = hit.preview;
    const cells = document.createElement('span');
    cells.className = 'cells';
    cells.lang = 'ja';
    const plan = handlers.plan(hit.cells);
    const conflicting = new Set(plan.conflicts.map((c) => c.code));
    for (const [code, letter] of hit.cells) {
      const cell = document.createElement('span');
      cell.textContent = hex2(code) + '=' + letter + ' ';
      if (conflicting.has(code)) {
        cell.className = 'conflict';
        sayAttr(cell, 'title', message('search.cellHolds'));
      }
      cells.append(cell);
    }
    // A hit whose cells hold other texts: its line as the table reads it now.
    let now = null;
    if (conflicting.size && handlers.lineNow) {
      const text = handlers.lineNow(hit.offset);
      if (text !== null) {
        now = document.createElement('span');
        now.className = 'now';
        now.lang = 'ja';
        say(now, message('search.now', { text }));
      }
    }
    const fill = document.createElement('button');
    fill.type = 'button';
    say(fill, message('search.fillWord'));
    const at = { word, offset: offset.textContent };
    sayAttr(fill, 'aria-label', message('search.fillWordLabel', at));
    fill.addEventListener('click', () => offer(hit.cells, message('fill.word', at), fill));
    li.append(offset, ' ', preview, cells);
    if (now !== null) li.append(now);
    li.append(fill);
    if (opts.order !== 'pattern') {
      const row = document.createElement('button');
      row.type = 'button';
      say(row, message('search.fillRow'));
      sayAttr(row, 'aria-label', message('search.fillRowLabel', at));
      row.addEventListener('click', () => {
        const r = handlers.row(word, opts, hit.offset);
        if (r.error !== undefined) {
          say(e.status, refusalWords(r));
          return;
        }
        offer(r, message('fill.row', at), row);
      });
      li.append(row);
    }
    return li;
  }

  // Applies cells at once, or lists the conflicts and waits.
  function offer(cells, what, from) {
    const plan = handlers.plan(cells);
    if (plan.conflicts.length === 0) {
      closeConflicts(false);
      handlers.apply(plan.changes, what);
      say(e.status, message('fill.done', { n: plan.changes.length, what }));
      return;
    }
    pending = { plan, what, from };
    say(e.conflictsText, message('fill.conflicts', { n: plan.conflicts.length, what }));
    e.conflictsList.replaceChildren(
      ...plan.conflicts.map((c) => {
        const li = document.createElement('li');
        li.textContent = hex2(c.code) + ': ' + c.old + ' → ' + c.letter;
        return li;
      }),
    );
    e.conflicts.hidden = false;
    e.confirm.focus();
  }

  function closeConflicts(refocus) {
    const from = pending && pending.from;
    pending = null;
    e.conflicts.hidden = true;
    if (refocus && from && from.isConnected) from.focus();
  }

  e.confirm.addEventListener('click', () => {
    if (!pending) return;
    const { plan, what } = pending;
    closeConflicts(true);
    handlers.apply(plan.changes, what);
    say(
      e.status,
      message('fill.replaced', { n: plan.changes.length, what, replaced: plan.conflicts.length }),
    );
  });
  e.keep.addEventListener('click', () => {
    if (!pending) return;
    const { plan, what } = pending;
    closeConflicts(true);
    const conflicting = new Set(plan.conflicts.map((c) => c.code));
    const rest = plan.changes.filter(([code]) => !conflicting.has(code));
    if (rest.length) handlers.apply(rest, message('fill.restOf', { what }));
    say(
      e.status,
      message(plan.conflicts.length === 1 ? 'fill.keptOne' : 'fill.kept', {
        n: rest.length,
        kept: plan.conflicts.length,
      }),
    );
  });
  e.cancel.addEventListener('click', () => {
    say(e.status, message('fill.nothing'));
    closeConflicts(true);
  });
  e.button.addEventListener('click', run);
  e.stop.addEventListener('click', stop);
  for (const input of [e.word, e.alphabet]) {
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        run();
      }
    });
  }
  e.order.addEventListener('change', showAlphabet);
  showAlphabet();

  function clear() {
    ++searches;
    if (!e.running.hidden) handlers.stop();
    showRunning(false);
    closeConflicts(false);
    clearTimeout(refreshTimer);
    listed = null;
    e.hits.replaceChildren();
    say(e.status, null);
  }

  return { run, clear, tableChanged };
}
