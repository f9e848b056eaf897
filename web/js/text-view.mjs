// The text view: a text of any length shown in parts (only the lines in
// sight are in the document; a spacer gives the scroll range of all of
// them), with line numbers in a gutter, the position as "line N of M", a
// find that searches all lines, and select-all and copy of the whole text.
// setText can keep the place, for a text shown again after a change.
import { hex2 } from './hex.mjs';
import { message } from './i18n.mjs';

const LINE = 22; // px, as in the style
const MARGIN = 40; // lines drawn above and below the visible ones
const ASCII = /^[\x00-\x7F]*$/;
// The view's marks for glyphs whose cell has no text yet: U+E000 + code in
// the text shown (never in the text saved or copied).
const MARKS = /[\uE000-\uE0FF]/;
const MARK_SPLIT = /([\uE000-\uE0FF])/;
const ALL_MARKS = /[\uE000-\uE0FF]/g;
// What a find looks for: the text typed, where a code written as
// zireltbl text writes an empty cell (<$E9>) stands for its mark; a code
// alone (E9) finds its marks too.
export function findNeedles(query) {
  if (query === '') return [];
  const mark = (hex) => String.fromCharCode(0xe000 + parseInt(hex, 16));
  const needles = [query.replace(/<\$([0-9A-Fa-f]{2})>/g, (_, hex) => mark(hex))];
  if (/^[0-9A-Fa-f]{2}$/.test(query)) needles.push(mark(query));
  return needles;
}

// A text with its marks written as zireltbl text writes an empty cell
// (<$E9>), the form findNeedles reads.
export function marksWritten(text) {
  return text.replace(ALL_MARKS, (c) => '<$' + hex2(c.charCodeAt(0) - 0xe000) + '>');
}

// The matches of needles in a line, in order, none inside another:
// [[column, length]].
export function matchesIn(line, needles) {
  const found = [];
  for (const needle of needles) {
    for (let at = line.indexOf(needle); at >= 0; at = line.indexOf(needle, at + needle.length)) {
      found.push([at, needle.length]);
    }
  }
  if (needles.length > 1) found.sort((a, b) => a[0] - b[0]);
  const kept = [];
  let end = 0;
  for (const m of found) {
    if (m[0] >= end) {
      kept.push(m);
      end = m[0] + m[1];
    }
  }
  return kept;
}

// Made once: a decoder costs more to make than to use.
export const SHIFT_JIS = new TextDecoder('shift_jis');

// Appends a piece of a line, its marks as elements naming their code
// (each also added to marks).
function appendPiece(into, piece, marks) {
  if (!MARKS.test(piece)) {
    into.append(piece);
    return;
  }
  for (const part of piece.split(MARK_SPLIT)) {
    if (part.length === 1 && MARKS.test(part)) {
      const mark = document.createElement('span');
      const code = hex2(part.charCodeAt(0) - 0xe000);
      mark.className = 'unknown';
      mark.dataset.code = code;
      into.append(mark);
      marks.push(mark);
    } else if (part !== '') {
      into.append(part);
    }
  }
}

// A text held as its Shift_JIS bytes (lines ended by CR LF), decoded a line
// at a time as the view draws it: a text of megabytes is shown again after a
// change without decoding all of it. { count, line(i), whole() }.
// bytes: a Uint8Array, or a function giving it (bytes that may move);
// starts: where each line begins, when known.
export function shiftJisLines(source, starts = null) {
  const decoder = SHIFT_JIS;
  const current = typeof source === 'function' ? source : () => source;
  if (starts === null) {
    const bytes = current();
    starts = [];
    for (let at = 0; at < bytes.length;) {
      starts.push(at);
      const end = bytes.indexOf(0x0a, at);
      if (end < 0) break;
      at = end + 1;
    }
  }
  return {
    count: starts.length,
    line(i) {
      const bytes = current();
      const start = starts[i];
      let end = i + 1 < starts.length ? starts[i + 1] : bytes.length;
      // The line end: a 0x0A, always written after a 0x0D.
      if (end > start && bytes[end - 1] === 0x0a)
        end -= end - 1 > start && bytes[end - 2] === 0x0d ? 2 : 1;
      return decoder.decode(bytes.subarray(start, end));
    },
    whole: () => decoder.decode(current()),
  };
}

// How many marks a line holds.
function marksIn(line) {
  const found = line.match(ALL_MARKS);
  return found === null ? 0 : found.length;
}

// elements: { view, spacer, gutter, pre, position, find, findPrev,
// findNext, findCount, say (language.mjs: a text in the language shown),
// markName(code) → what a mark is called, in the language shown }
export function createTextView(elements) {
  const { view, spacer, gutter, pre, position, say } = elements;
  let whole = '';
  let lines = [];
  let source = null; // a shiftJisLines text, until all its lines are needed
  let quick = false; // draw only the lines in sight, where the last draw saw them
  let seen = { top: 0, left: 0, height: 0 }; // the view's scroll position and height at the last draw
  let fillTimer = 0;
  let query = '';
  let needles = []; // what the query finds (findNeedles)
  let matches = []; // [line, column, length] of every match
  let current = -1;
  let scheduled = false;
  let allSelected = false; // Ctrl+A in the view: a copy takes the whole text
  let copyText = null; // the text a copy of the whole gives, when not the one shown
  // The line chosen (a click on it), marked behind its text; -1: none.
  const lineMark = document.createElement('div');
  lineMark.className = 'line-mark';
  lineMark.hidden = true;
  view.prepend(lineMark);
  let marked = -1;
  // The marks of empty cells are reached by keyboard through one stop: one
  // mark drawn is focusable (the one last moved to, else the first in
  // sight), and arrow keys move from mark to mark through the whole text.
  let drawnMarks = []; // [{ el, line, nth }] in text order
  let markAt = null; // { line, nth } of the mark moved to, or null
  let stopMark = null; // the mark drawn that is the stop

  // Shows text (lines ended by CR LF, as the tool writes them); returns the
  // number of lines. keepPlace keeps the scroll position and the search
  // (the same text changed); otherwise the view starts afresh at the top.
  // copyable: the text that select-all and copy give (the shown text
  // without its marks), a function called at the copy; null: the text shown.
  // text: a string, or a shiftJisLines text.
  function setText(text, keepPlace = false, copyable = null) {
    copyText = copyable;
    if (typeof text === 'string') {
      whole = text;
      source = null;
      lines = text === '' ? [] : text.split('\r\n');
      if (lines.length && lines[lines.length - 1] === '') lines.pop();
    } else {
      whole = null;
      source = text;
      lines = [];
    }
    const total = count();
    // Unchanged sizes are not set again: the same text changed in places
    // keeps its lines, and the view is not laid out again for nothing.
    const height = total * LINE + 'px';
    if (spacer.style.height !== height) spacer.style.height = height;
    const width = String(total).length + 1 + 'ch';
    if (gutter.style.width !== width) {
      gutter.style.width = width;
      pre.style.left = 'calc(' + width + ' + 0.6rem + 1px)';
    }
    allSelected = false;
    if (!keepPlace) {
      markAt = null;
      highlight(-1);
      view.scrollTop = 0;
      view.scrollLeft = 0;
      elements.find.value = '';
    }
    const enabled = total > 0;
    const findControls = [elements.find, elements.findPrev, elements.findNext];
    const focusInFind = findControls.includes(document.activeElement);
    for (const e of findControls) e.disabled = !enabled;
    if (!enabled && focusInFind) view.focus();
    // The same text changed in places: the lines in sight first, the lines
    // around them a moment later, so that the change shows at once.
    quick = keepPlace;
    search(elements.find.value, false, keepPlace ? current : -1);
    quick = false;
    if (keepPlace) {
      clearTimeout(fillTimer);
      fillTimer = setTimeout(draw, 30);
    }
    return total;
  }

  function count() {
    return source !== null ? source.count : lines.length;
  }

  function lineText(i) {
    return source !== null ? source.line(i) : lines[i];
  }

  // Every line as a string, for a search of all of them.
  function allLines() {
    if (source !== null) {
      const n = source.count;
      whole = source.whole();
      lines = whole === '' ? [] : whole.split('\r\n');
      lines.length = n;
      source = null;
    }
    return lines;
  }

  function schedule() {
    if (scheduled) return;
    scheduled = true;
    requestAnimationFrame(() => {
      scheduled = false;
      draw();
    });
  }

  function topLine() {
    return Math.min(count(), Math.floor((quick ? seen.top : view.scrollTop) / LINE) + 1);
  }

  function draw() {
    const margin = quick ? 0 : MARGIN;
    // A quick draw reads no size: reading one would lay the page out first.
    if (!quick) seen = { top: view.scrollTop, left: view.scrollLeft, height: view.clientHeight };
    const first = Math.max(0, Math.floor(seen.top / LINE) - margin);
    const total = count();
    const shown = Math.ceil(seen.height / LINE) + 1 + 2 * margin;
    const last = Math.min(total, first + shown);
    pre.style.top = first * LINE + 'px';
    gutter.style.top = first * LINE + 'px';
    gutter.style.left = seen.left + 'px';
    const fragment = document.createDocumentFragment();
    const numbers = [];
    const currentMatch = current >= 0 ? matches[current] : null;
    const focused = document.activeElement;
    const onMark =
      focused !== null &&
      focused.parentNode !== null &&
      pre.contains(focused) &&
      focused.classList.contains('unknown');
    const marks = [];
    drawnMarks = [];
    for (let i = first; i < last; ++i) {
      const line = lineText(i);
      const before = marks.length;
      numbers.push(i + 1);
      // The messages are Japanese; a line of ASCII alone (the banner, the
      // legend's English words) is not.
      let into = fragment;
      if (line !== '' && ASCII.test(line)) {
        into = document.createElement('span');
        into.lang = 'en';
        fragment.append(into);
      }
      const found = needles.length ? matchesIn(line, needles) : [];
      if (found.length) {
        let at = 0;
        for (const [column, length] of found) {
          appendPiece(into, line.slice(at, column), marks);
          const mark = document.createElement('mark');
          appendPiece(mark, line.slice(column, column + length), marks);
          if (currentMatch && currentMatch[0] === i && currentMatch[1] === column)
            mark.className = 'current';
          into.append(mark);
          at = column + length;
        }
        appendPiece(into, line.slice(at), marks);
      } else {
        appendPiece(into, line, marks);
      }
      for (let k = before; k < marks.length; ++k)
        drawnMarks.push({ el: marks[k], line: i, nth: k - before });
      if (i + 1 < last) fragment.append('\n');
    }
    pre.replaceChildren(fragment);
    rove(onMark);
    gutter.textContent = numbers.join('\n');
    say(position, total === 0 ? null : message('view.position', { n: topLine(), total }));
    if (allSelected) selectDrawn();
  }

  // Makes one drawn mark the text's stop for the keyboard: the one moved to
  // when it is drawn, else the first in sight. focus: a mark had the focus
  // before the lines were drawn again, so this one takes it.
  function rove(focus) {
    let target = null;
    if (markAt !== null)
      target = drawnMarks.find((m) => m.line === markAt.line && m.nth === markAt.nth);
    if (!target) {
      const top = Math.floor(seen.top / LINE);
      target = drawnMarks.find((m) => m.line >= top) || drawnMarks[drawnMarks.length - 1];
    }
    if (!target) {
      stopMark = null;
      if (focus) view.focus({ preventScroll: true });
      return;
    }
    makeStop(target.el);
    if (focus) target.el.focus({ preventScroll: true });
  }

  // The mark that is the stop: focusable, a button named for its code.
  function makeStop(el) {
    if (stopMark === el) return;
    if (stopMark !== null) {
      stopMark.removeAttribute('tabindex');
      stopMark.removeAttribute('role');
      stopMark.removeAttribute('aria-label');
      stopMark.removeAttribute('lang');
    }
    stopMark = el;
    el.tabIndex = 0;
    el.setAttribute('role', 'button');
    if (elements.markName) {
      el.setAttribute('aria-label', elements.markName(el.dataset.code));
      el.lang = document.documentElement.lang;
    }
  }

  // From the focused mark to the next (by 1) or previous (by -1) one in
  // the whole text, or to the first or the last (to: 'first', 'last');
  // none further: the focus stays. The lines are drawn again only when
  // the mark is not among those drawn.
  function moveMark(by, to = null) {
    const here = drawnMarks.find((m) => m.el === document.activeElement);
    if (!here) return;
    let line = here.line;
    let nth = here.nth + by;
    if (to === 'first') {
      line = -1;
      nth = 0;
      by = 1;
    }
    if (to === 'last') {
      line = count();
      nth = -1;
      by = -1;
    }
    let inLine = line >= 0 && line < count() ? marksIn(lineText(line)) : 0;
    while (nth < 0 || nth >= inLine) {
      line += by;
      if (line < 0 || line >= count()) return;
      inLine = marksIn(lineText(line));
      nth = by > 0 ? 0 : inLine - 1;
    }
    markAt = { line, nth };
    const find = () => drawnMarks.find((m) => m.line === line && m.nth === nth);
    revealLine(line);
    let target = find();
    if (!target) {
      draw();
      target = find();
    }
    if (!target) return;
    makeStop(target.el);
    target.el.focus({ preventScroll: true });
    revealColumn(target.el);
  }

  // Scrolls the view sideways, when needed, so that an element of a long
  // line is in sight beside the line numbers.
  function revealColumn(el) {
    const box = el.getBoundingClientRect();
    const from = gutter.getBoundingClientRect().right;
    const to = view.getBoundingClientRect().right - (view.offsetWidth - view.clientWidth);
    if (box.left < from) view.scrollLeft -= from - box.left + LINE;
    else if (box.right > to) view.scrollLeft += box.right - to + LINE;
  }

  // Finds text in all lines; jump brings the first match from the top of
  // the view into sight. keep: the match to stay on (its index), or -1.
  function search(text, jump, keep = -1) {
    query = text;
    needles = findNeedles(query);
    matches = [];
    current = -1;
    if (query) {
      const lines = allLines();
      for (let i = 0; i < lines.length; ++i) {
        for (const [column, length] of matchesIn(lines[i], needles))
          matches.push([i, column, length]);
      }
    }
    if (keep >= 0 && keep < matches.length) current = keep;
    if (jump && matches.length) {
      const top = Math.floor(view.scrollTop / LINE);
      current = matches.findIndex((m) => m[0] >= top);
      if (current < 0) current = 0;
      reveal();
    }
    showCount();
    draw();
  }

  function step(by) {
    if (!matches.length) return;
    current =
      current < 0
        ? by > 0
          ? 0
          : matches.length - 1
        : (current + by + matches.length) % matches.length;
    reveal();
    showCount();
    draw();
  }

  function reveal() {
    const line = matches[current][0];
    const top = line * LINE;
    if (top < view.scrollTop || top + LINE > view.scrollTop + view.clientHeight) {
      view.scrollTop = Math.max(0, top - view.clientHeight / 3);
    }
  }

  // The code of the empty cell whose mark the current match is (or
  // holds), or -1.
  function currentMark() {
    if (current < 0) return -1;
    const [line, column, length] = matches[current];
    const m = MARKS.exec(lineText(line).slice(column, column + length));
    return m === null ? -1 : m[0].charCodeAt(0) - 0xe000;
  }

  function showCount() {
    if (elements.onMatch) elements.onMatch(currentMark());
    say(
      elements.findCount,
      !query
        ? null
        : matches.length === 0
          ? message('find.none')
          : current >= 0
            ? message('find.countAt', { at: current + 1, n: matches.length })
            : message('find.count', { n: matches.length }),
    );
  }

  // The drawn lines selected, as the sign of the whole text selected.
  function selectDrawn() {
    const selection = document.getSelection();
    if (!pre.firstChild) return;
    const range = document.createRange();
    range.selectNodeContents(pre);
    selection.removeAllRanges();
    selection.addRange(range);
  }

  view.addEventListener('scroll', schedule);
  window.addEventListener('resize', schedule);
  view.addEventListener('keydown', (e) => {
    const command = e.ctrlKey || e.metaKey;
    if (command && e.key.toLowerCase() === 'a') {
      e.preventDefault();
      allSelected = count() > 0;
      selectDrawn();
    } else if (
      !(command && ['c', 'insert'].includes(e.key.toLowerCase())) &&
      !['Control', 'Meta', 'Shift', 'Alt'].includes(e.key)
    ) {
      allSelected = false;
    }
  });
  // On a mark: arrow keys move to the next or previous one, Home and End to
  // the text's first and last, Enter or Space chooses it as a click does,
  // Escape goes back to the text.
  pre.addEventListener('keydown', (e) => {
    if (!e.target.classList || !e.target.classList.contains('unknown')) return;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    const moves = {
      ArrowRight: [1],
      ArrowDown: [1],
      ArrowLeft: [-1],
      ArrowUp: [-1],
      Home: [0, 'first'],
      End: [0, 'last'],
    };
    if (moves[e.key]) {
      e.preventDefault();
      moveMark(...moves[e.key]);
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      e.target.click();
    } else if (e.key === 'Escape') {
      e.preventDefault();
      view.focus({ preventScroll: true });
    }
  });
  pre.addEventListener('focusin', (e) => {
    const at = drawnMarks.find((m) => m.el === e.target);
    if (at) markAt = { line: at.line, nth: at.nth };
  });
  view.addEventListener('mousedown', () => {
    allSelected = false;
  });
  view.addEventListener('focusout', () => {
    allSelected = false;
  });
  // The document holds only the lines in sight: a copy of the whole text
  // puts the whole text on the clipboard.
  document.addEventListener('copy', (e) => {
    if (!allSelected) return;
    e.clipboardData.setData('text/plain', copyText ? copyText() : text());
    e.preventDefault();
  });

  // The line (0 for the first) at a point of the view, from an event's
  // clientY; -1 past the last line.
  function lineAt(clientY) {
    const box = view.getBoundingClientRect();
    const line = Math.floor((clientY - box.top - view.clientTop + view.scrollTop) / LINE);
    return line >= 0 && line < count() ? line : -1;
  }

  function text() {
    if (whole === null) whole = source.whole();
    return whole;
  }

  // Brings a line (0 for the first) into sight, a third down the view.
  function revealLine(line) {
    const top = line * LINE;
    if (top < view.scrollTop || top + LINE > view.scrollTop + view.clientHeight) {
      view.scrollTop = Math.max(0, top - view.clientHeight / 3);
    }
  }

  // Marks a line (0 for the first) as the one chosen; -1: none.
  function highlight(line) {
    marked = line >= 0 && line < count() ? line : -1;
    lineMark.hidden = marked < 0;
    if (marked >= 0) lineMark.style.top = marked * LINE + 'px';
  }

  return {
    setText,
    search,
    step,
    query: () => query,
    text,
    topLine,
    lineAt,
    highlight,
    marked: () => marked,
    lineText,
    count,
    reveal: revealLine,
    redraw: draw,
  };
}
