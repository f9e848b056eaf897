// The workbench's Propose: the table proposed from the held image's text
// alone, made by the core in a worker of its own (the page stays free; its
// progress shown and announced; Cancel ends the worker). The proposed cells
// are shown apart from the table: in the grid with a look of their own and
// their confidence, and in the text, which is decoded with them as a view.
// They enter the table (the store) only when accepted, all at once or one
// cell at a time, each acceptance one step that Undo takes back. A proposal
// never fills a cell that has text: a cell the user fills, before or while
// the proposal runs or is shown, keeps the user's text.
import { headerRefusalValue } from './core-words.mjs';
import { hex2 } from './hex.mjs';
import { message, percent } from './i18n.mjs';
import { confidenceText, proposedShare, standingCells, withProposals } from './proposal.mjs';

// How often the progress is said aloud: every this many per cent.
const SAID_EVERY = 10;

// page: { $, tool, store, getCore() → the workbench's core, image() → the
// held image (Blob or Uint8Array) or null, refusal() → why the tool
// refuses it or null, glyphItems() → its glyph items, showText() → the
// text decoded again, showCells(proposals) → the grid's proposed cells
// (see workbench-grid's setProposals), imageParts }.
export function createProposer(page) {
  const { $, store } = page;
  let job = null; // { cancel } of the running proposal, or null
  let cells = []; // [{ code, text, perMille, count, bytes }] by code
  let forImage = null; // the image the cells were proposed for
  let said = -1; // the per cent last said aloud

  const table = () => store.state().table;
  const standing = () => (table() === null ? [] : standingCells(cells, table()));

  // The proposal's status: a message in the language shown.
  function say(words) {
    page.say($('propose-status'), words);
  }

  // The table the view decodes: the store's with the standing proposals.
  function viewTable(t) {
    return cells.length === 0 ? t : withProposals(t, cells);
  }

  // Moves the focus off a control about to be hidden.
  function hideFocused(id, to) {
    const had = document.activeElement === $(id);
    $(id).hidden = true;
    if (had) $(to).focus();
  }

  // The grid, the buttons and the selected cell's line after a change of
  // the proposal or of the table.
  function show() {
    const now = standing();
    const list = new Array(256).fill(null);
    for (const c of now) list[c.code] = { text: c.text, confidence: confidenceText(c.perMille) };
    page.showCells(list);
    const any = now.length > 0;
    $('accept-proposal').hidden = !any;
    if (!any) hideFocused('reject-proposal', 'propose');
    else $('reject-proposal').hidden = false;
    showSelected(page.selected());
  }

  function progress(done, total) {
    const perCent = total === 0 ? 100 : Math.floor((100 * done) / total);
    $('propose-progress').value = perCent;
    const step = Math.floor(perCent / SAID_EVERY) * SAID_EVERY;
    if (step !== said) {
      said = step;
      say(message('propose.progress', { share: percent(step / 100, 0) }));
    }
  }

  function running(on) {
    $('propose-running').hidden = !on;
    $('propose').disabled = on;
    if (on) {
      $('propose-progress').value = 0;
      said = -1;
    }
  }

  async function propose() {
    const image = page.image();
    if (image === null) {
      say(message('propose.noImage'));
      return;
    }
    if (page.refusal() !== null) {
      say(message('propose.refusedImage', { refusal: page.refusal() }));
      return;
    }
    cancel(false);
    const core = await page.getCore();
    const known = table().slice();
    running(true);
    $('propose-cancel').focus();
    say(message('propose.progress', { share: percent(0, 0) }));
    const mine = page.tool.propose(await page.imageParts(image), known, progress);
    job = mine;
    let reply;
    try {
      reply = await mine.result;
    } catch (error) {
      if (job !== mine) return; // cancelled, or replaced by another
      job = null;
      running(false);
      $('propose').focus();
      say(message('propose.failed', { error: error.message }));
      return;
    }
    if (job !== mine) return;
    job = null;
    const hadFocus = document.activeElement === $('propose-cancel');
    running(false);
    if (reply.refused !== undefined) {
      // The image's refusal as the core gives it ({ kind, value }), or the
      // words of a module that cannot propose at all.
      const refusal =
        typeof reply.refused === 'string' ? reply.refused : headerRefusalValue(reply.refused);
      say(message('propose.refusedImage', { refusal }));
      if (hadFocus) $('propose').focus();
      return;
    }
    // Each cell as the table holds it; a character the table cannot hold
    // (no Shift_JIS code) is left out.
    cells = [];
    for (const c of reply.cells) {
      const text = String.fromCodePoint(c.codePoint);
      const encoded = core.encodeCell(c.code, text);
      if (encoded.bytes === undefined) continue;
      cells.push({
        code: c.code,
        text,
        perMille: c.confidence,
        count: c.count,
        bytes: encoded.bytes,
      });
    }
    forImage = image;
    const now = standing();
    if (reply.tooLittleText) {
      say(message('propose.tooLittle', { n: reply.glyphItems, least: reply.leastItems }));
    } else if (now.length === 0) {
      say(message('propose.none'));
    } else {
      say(
        message('propose.done', {
          n: now.length,
          share: proposedShare(cells, table(), reply.glyphItems),
        }),
      );
    }
    show();
    page.showText();
    if (hadFocus) $(now.length > 0 ? 'accept-proposal' : 'propose').focus();
  }

  // Ends a running proposal (said: the status says so).
  function cancel(tell = true) {
    if (job === null) return;
    const had = document.activeElement === $('propose-cancel');
    job.cancel();
    job = null;
    running(false);
    if (had) $('propose').focus();
    if (tell) say(message('propose.cancelled'));
  }

  // The proposal's cells into the table, one step.
  function accept(list, what) {
    if (list.length === 0) return;
    const next = table().slice();
    for (const c of list) {
      next[2 * c.code] = c.bytes[0];
      next[2 * c.code + 1] = c.bytes[1];
    }
    store.edit(next, what);
  }

  function acceptAll() {
    const now = standing();
    accept(now, message('propose.what', { n: now.length }));
    say(message('propose.accepted', { n: now.length }));
    $('propose').focus();
  }

  // Drops proposed cells; shows the text without them.
  function reject(codes) {
    const drop = new Set(codes);
    cells = cells.filter((c) => !drop.has(c.code));
    show();
    page.showText();
  }

  function rejectAll() {
    const n = standing().length;
    reject(standing().map((c) => c.code));
    say(message('propose.rejected', { n }));
    $('propose').focus();
  }

  // The selected cell's proposal, with its Accept and Reject.
  function showSelected(code) {
    const c = standing().find((x) => x.code === code);
    const box = $('cell-proposal');
    if (c === undefined) {
      if (box.contains(document.activeElement)) page.focusCell(code);
      box.hidden = true;
      return;
    }
    const words = $('cell-proposal-text');
    const text = document.createElement('span');
    text.lang = 'ja';
    text.textContent = c.text;
    const before = document.createElement('span');
    page.say(before, message('propose.cellBefore', { code: hex2(c.code) }));
    const after = document.createElement('span');
    page.say(after, message('propose.cellAfter', { confidence: confidenceText(c.perMille) }));
    words.replaceChildren(before, text, after);
    page.sayAttr(
      $('accept-cell'),
      'aria-label',
      message('propose.acceptCell', { code: hex2(c.code) }),
    );
    page.sayAttr(
      $('reject-cell'),
      'aria-label',
      message('propose.rejectCell', { code: hex2(c.code) }),
    );
    box.hidden = false;
  }

  function acceptSelected() {
    const code = page.selected();
    const c = standing().find((x) => x.code === code);
    if (c === undefined) return;
    accept([c], message('propose.whatCell', { code: hex2(code) }));
    page.focusCell(code);
  }

  function rejectSelected() {
    const code = page.selected();
    reject([code]);
    page.focusCell(code);
  }

  // Another image, or the workbench closed: the proposal was for the image
  // before.
  function clear() {
    cancel(false);
    if (cells.length === 0 && forImage === null) return;
    cells = [];
    forImage = null;
    say('');
    show();
  }

  $('propose').addEventListener('click', propose);
  $('propose-cancel').addEventListener('click', () => cancel());
  $('accept-proposal').addEventListener('click', acceptAll);
  $('reject-proposal').addEventListener('click', rejectAll);
  $('accept-cell').addEventListener('click', acceptSelected);
  $('reject-cell').addEventListener('click', rejectSelected);

  return {
    viewTable,
    clear,
    tableChanged: show,
    selected: showSelected,
    imageChanged: (image) => {
      if (image !== forImage) clear();
    },
    running: () => job !== null,
  };
}
