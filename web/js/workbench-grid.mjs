// The character table as a 16x16 grid: codes 00 to FF, each cell with its
// text and its count of glyph items in the image, shaded by count; codes the
// image never uses set apart. A cell is edited in place, as in a
// spreadsheet: typing on a selected cell, Enter, F2 or a double click starts
// an edit; Enter takes the text and moves down, Tab moves right (Shift+Tab
// left), a click elsewhere takes it too, Escape leaves it; arrow keys, Home,
// End, Page Up and Page Down move; Delete empties a cell.
import { hex2 } from './hex.mjs';
import { message } from './i18n.mjs';

// Codes that are never glyphs: the escape and the break.
export const NEVER_GLYPHS = [0x7f, 0xcd];

// elements: { grid (a table), editor (an input), problem, say and sayAttr
// (language.mjs: a text and an attribute in the language shown) }; handlers:
// edit(code, value) → null when taken, else the problem in words;
// check(code, value) → the same problem, or null, without taking it;
// select(code) when a cell is selected; settle() brings texts still to be
// shown (see setTexts) in before a key or a double click acts on them.
export function createGrid(elements, handlers) {
  const { grid, editor, problem, say, sayAttr } = elements;
  const cells = [];
  let selected = 0;
  let editing = -1;
  let counts = null;
  let texts = new Array(256).fill(null); // { text, escaped } or null
  let shownTexts = false; // texts drawn once: later only changes are drawn
  let proposals = new Array(256).fill(null); // { text, confidence } or null

  // Words for a screen reader that the eye does not need, in the language
  // shown.
  function offscreen(words) {
    const span = document.createElement('span');
    span.className = 'offscreen';
    say(span, words);
    return span;
  }

  function build() {
    const head = document.createElement('thead');
    const headRow = document.createElement('tr');
    const corner = document.createElement('th');
    corner.scope = 'col';
    corner.append(offscreen(message('grid.row')));
    headRow.append(corner);
    for (let c = 0; c < 16; ++c) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = '_' + c.toString(16).toUpperCase();
      headRow.append(th);
    }
    head.append(headRow);
    const body = document.createElement('tbody');
    for (let r = 0; r < 16; ++r) {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = r.toString(16).toUpperCase() + '_';
      tr.append(th);
      for (let c = 0; c < 16; ++c) {
        const code = r * 16 + c;
        const td = document.createElement('td');
        td.id = 'cell-' + hex2(code);
        td.tabIndex = code === 0 ? 0 : -1;
        td.dataset.code = String(code);
        td.setAttribute('aria-selected', code === 0 ? 'true' : 'false');
        // The cell's name for a screen reader is its content, with words
        // for what the eye takes from the row, the column and the shading:
        // "Code 12, こ, uses: 3", "Code 13, no text, uses: 0".
        const head = offscreen(
          message(NEVER_GLYPHS.includes(code) ? 'grid.codeNever' : 'grid.code', {
            code: hex2(code),
          }),
        );
        const t = document.createElement('span');
        t.className = 't';
        t.lang = 'ja';
        // A proposal for the cell (setProposals): its text and confidence.
        const p = document.createElement('span');
        p.className = 'p';
        const none = document.createElement('span');
        none.className = 'offscreen none';
        const n = document.createElement('span');
        n.className = 'n';
        td.append(head, t, p, none, n);
        if (NEVER_GLYPHS.includes(code)) {
          td.classList.add('never', 'unused');
          td.setAttribute('aria-readonly', 'true');
        }
        cells.push(td);
        name(code);
        tr.append(td);
      }
      body.append(tr);
    }
    grid.replaceChildren(head, body);
  }

  // The words of a cell's name that no one sees: "no text", "uses:".
  function name(code) {
    if (NEVER_GLYPHS.includes(code)) return;
    const td = cells[code];
    say(
      td.querySelector('.none'),
      texts[code] === null && proposals[code] === null ? message('grid.noText') : null,
    );
    const n = td.querySelector('.n');
    n.replaceChildren();
    if (counts !== null) {
      n.append(offscreen(message('grid.uses')), counts[code].toLocaleString('en'));
    }
  }

  function shade(count, most) {
    if (count === 0) return 'unused';
    const level = Math.log(count + 1) / Math.log(most + 1);
    return level > 0.75 ? 'u4' : level > 0.5 ? 'u3' : level > 0.25 ? 'u2' : 'u1';
  }

  // The census's counts (256 numbers), or null without an image.
  function setCounts(values) {
    counts = values;
    let most = 1;
    if (counts) for (const n of counts) most = Math.max(most, n);
    for (let code = 0; code < 256; ++code) {
      if (NEVER_GLYPHS.includes(code)) continue;
      const td = cells[code];
      td.classList.remove('u1', 'u2', 'u3', 'u4', 'unused');
      if (counts) td.classList.add(shade(counts[code], most));
      name(code);
    }
    markMissing();
  }

  // Each cell's text: { text, escaped } (escaped: its bytes in hex) or null.
  function setTexts(values) {
    const before = texts;
    texts = values;
    const same = (a, b) =>
      a === b || (a !== null && b !== null && a.text === b.text && a.escaped === b.escaped);
    for (let code = 0; code < 256; ++code) {
      // Only the cells that changed: an edit changes one or a row.
      if (shownTexts && same(before[code], texts[code])) continue;
      const td = cells[code];
      const entry = texts[code];
      td.querySelector('.t').textContent = entry === null ? '' : entry.text;
      td.classList.toggle('escaped', entry !== null && entry.escaped);
      name(code);
    }
    shownTexts = true;
    markMissing();
  }

  // The proposed texts of empty cells, shown apart from the cells' own:
  // 256 entries, null or { text, confidence (as written, "0.93") }.
  function setProposals(values) {
    const before = proposals;
    proposals = values;
    for (let code = 0; code < 256; ++code) {
      const was = before[code];
      const now = proposals[code];
      if (
        was === now ||
        (was !== null && now !== null && was.text === now.text && was.confidence === now.confidence)
      )
        continue;
      const td = cells[code];
      const box = td.querySelector('.p');
      box.replaceChildren();
      if (now !== null) {
        const text = document.createElement('span');
        text.className = 'pt';
        text.lang = 'ja';
        text.textContent = now.text;
        const confidence = document.createElement('span');
        confidence.className = 'pc';
        confidence.append(offscreen(message('grid.confidence')), now.confidence);
        box.append(offscreen(message('grid.proposed')), text, confidence);
      }
      td.classList.toggle('proposed', now !== null);
      name(code);
    }
  }

  // A used code whose cell is empty stands out.
  function markMissing() {
    for (let code = 0; code < 256; ++code) {
      const missing = counts !== null && counts[code] > 0 && texts[code] === null;
      if (cells[code].classList.contains('missing') !== missing)
        cells[code].classList.toggle('missing', missing);
    }
  }

  function select(code, focus = true) {
    if (code < 0 || code > 255) return;
    cells[selected].tabIndex = -1;
    cells[selected].setAttribute('aria-selected', 'false');
    selected = code;
    cells[code].tabIndex = 0;
    cells[code].setAttribute('aria-selected', 'true');
    if (focus) cells[code].focus();
    else cells[code].scrollIntoView({ block: 'nearest' });
    if (handlers.select) handlers.select(code);
  }

  // words: a message, or the table program's words for the text typed.
  function showProblem(code, words) {
    for (const td of cells) td.classList.remove('invalid');
    if (words) {
      cells[code].classList.add('invalid');
      say(problem, message('cell.problem', { code: hex2(code), message: words }));
    } else {
      say(problem, null);
    }
    editor.setAttribute('aria-invalid', words ? 'true' : 'false');
  }

  // typed: the edit starts with a key typed on the cell, which replaces
  // its text as in a spreadsheet.
  function startEdit(code, typed = false) {
    if (NEVER_GLYPHS.includes(code)) {
      showProblem(code, message('cell.neverGlyph', { code: hex2(code) }));
      return;
    }
    select(code, false);
    editing = code;
    const entry = texts[code];
    const start = entry === null ? '' : entry.escaped ? ':' + entry.text : entry.text;
    editor.dataset.start = start;
    editor.value = typed ? '' : start;
    sayAttr(editor, 'aria-label', message('grid.editorLabel', { code: hex2(code) }));
    cells[code].append(editor);
    cells[code].classList.add('editing');
    editor.classList.toggle('from-right', code % 16 >= 8);
    editor.hidden = false;
    editor.focus();
    editor.select();
  }

  // The focus leaves the editor before it is hidden: hiding the focused
  // element would lay the page out at once. The cell is where the editor
  // stood, in sight.
  function endEdit(refocus) {
    const code = editing;
    editing = -1;
    if (code >= 0) cells[code].classList.remove('editing');
    if (refocus && code >= 0) cells[code].focus({ preventScroll: true });
    editor.hidden = true;
    grid.after(editor);
  }

  // A text the cell takes leaves the editor first and then changes the
  // table: the focus moved after the new text is in the view would lay the
  // text out at once, before it can show.
  // Resolves to true when the text was taken (or left as it was), false
  // when the editor stays open with its problem. refocus: the focus goes
  // back to the cell (not when the user went elsewhere).
  async function commit(refocus = true) {
    const code = editing;
    if (code < 0) return true;
    const value = editor.value;
    if (value === editor.dataset.start) {
      showProblem(code, '');
      endEdit(refocus);
      return true;
    }
    const known = handlers.check ? handlers.check(code, value) : null;
    if (known) {
      showProblem(code, known);
      if (refocus) editor.focus();
      return false;
    }
    showProblem(code, '');
    endEdit(refocus);
    const trouble = await handlers.edit(code, value);
    // A problem only the edit itself could see: the editor again, with it.
    if (trouble && editing < 0) {
      startEdit(code);
      editor.value = value;
      showProblem(code, trouble);
      return false;
    }
    return true;
  }

  // The text taken, then the selection moved by `by` cells (staying in
  // the grid).
  async function commitAndMove(by) {
    const from = editing;
    if (!(await commit())) return;
    const to = from + by;
    if (to >= 0 && to <= 255) select(to);
  }

  editor.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && !e.isComposing) {
      e.preventDefault();
      commitAndMove(e.shiftKey ? -16 : 16);
    } else if (e.key === 'Tab' && !e.isComposing) {
      e.preventDefault();
      commitAndMove(e.shiftKey ? -1 : 1);
    } else if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      showProblem(editing, '');
      endEdit(true);
    }
  });
  // A problem shows as the text is typed, before it is taken.
  editor.addEventListener('input', () => {
    if (editing < 0 || !handlers.check) return;
    showProblem(editing, handlers.check(editing, editor.value));
  });
  editor.addEventListener('blur', () => {
    // Leaving the editor for elsewhere (a click, the focus moved) takes a
    // text that fits the cell; one that does not stays in the editor with
    // its problem, for the user to fix or leave with Escape.
    setTimeout(() => {
      if (editing >= 0 && document.activeElement !== editor) commit(false);
    }, 0);
  });

  grid.addEventListener('keydown', (e) => {
    if (e.target === editor || editing >= 0) return;
    if (handlers.settle) handlers.settle();
    const moves = {
      ArrowLeft: -1,
      ArrowRight: 1,
      ArrowUp: -16,
      ArrowDown: 16,
      Home: -(selected % 16),
      End: 15 - (selected % 16),
      PageUp: -16 * Math.floor(selected / 16),
      PageDown: 16 * (15 - Math.floor(selected / 16)),
    };
    if (e.key in moves) {
      e.preventDefault();
      const to = selected + moves[e.key];
      if (to >= 0 && to <= 255) select(to);
    } else if (e.key === 'Enter' || e.key === 'F2') {
      e.preventDefault();
      startEdit(selected);
    } else if (
      (e.key.length === 1 || e.key === 'Process') &&
      !e.ctrlKey &&
      !e.metaKey &&
      !e.altKey &&
      !NEVER_GLYPHS.includes(selected)
    ) {
      // A key typed on a cell starts its edit: the key goes on to the
      // editor, which has the focus by then.
      startEdit(selected, true);
    } else if (
      (e.key === 'Delete' || e.key === 'Backspace') &&
      texts[selected] !== null &&
      !NEVER_GLYPHS.includes(selected)
    ) {
      e.preventDefault();
      handlers.edit(selected, '');
    } else if (e.key === 'Escape' && handlers.leave) {
      e.preventDefault();
      handlers.leave();
    }
  });
  // A cell that gets the focus (a click, a script) is the one selected.
  grid.addEventListener('focusin', (e) => {
    const td = e.target.closest && e.target.closest('td[id^="cell-"]');
    if (td && Number(td.dataset.code) !== selected) select(Number(td.dataset.code), false);
  });
  grid.addEventListener('click', (e) => {
    const td = e.target.closest('td[id^="cell-"]');
    if (td && td !== cells[editing]) select(Number(td.dataset.code));
  });
  grid.addEventListener('dblclick', (e) => {
    if (handlers.settle) handlers.settle();
    const td = e.target.closest('td[id^="cell-"]');
    if (td) startEdit(Number(td.dataset.code));
  });

  build();
  return {
    setCounts,
    setTexts,
    setProposals,
    select,
    startEdit,
    showProblem,
    selected: () => selected,
    editing: () => editing,
  };
}
