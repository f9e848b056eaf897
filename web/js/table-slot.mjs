// The character table's slot: a chosen or dropped file looked at and then
// used (a table file, or a text table read as zireltbl reads it) or refused
// with the reason; the line that names the table in use, its problems, and
// Forget, which asks first when it would lose work the page alone holds.
import { FILE_KIND, TABLE_FILE_BYTES } from './core-constants.mjs';
import { formatSize, orderName, tableBytesToRead, tableKind } from './file-kinds.mjs';

const TABLE_SOURCE_WORDS = {
  chosen: 'chosen',
  dropped: 'dropped on the page',
  remembered: 'remembered from an earlier visit',
  built: 'being built in the page',
  'another tab': 'from another tab of this page',
};

// page: { $, tool, store, refuse(headline, details), run(), readBytes(file, n),
// ask(question) → Promise<boolean>, afterForget() }.
export function createTableSlot(page) {
  const { $, store } = page;

  function show() {
    const s = store.state();
    $('edit-table').hidden = s.table === null || s.building;
    const info = $('table-info');
    if (s.table === null) {
      info.textContent = '';
    } else {
      info.textContent = s.name + ', ' + s.about + '; ' + TABLE_SOURCE_WORDS[s.source] + '.' +
        (s.remembered ? '' : s.keepError ? ' Not remembered: ' + s.keepError.error + '.'
          : '');
    }
    $('forget-table').hidden = !(s.table !== null && (s.remembered || s.building));
    // The workbench's table that this browser does not keep: said beside it.
    const warning = $('keep-warning');
    const lost = s.building && s.keepError !== null && s.unsaved;
    warning.hidden = !lost;
    if (lost) {
      $('keep-warning-text').textContent = 'This table is not remembered: ' + s.keepError.error +
        '. Save it (Save text table or Save zirel.tbl) before you close or reload the page, ' +
        'or its cells are lost.';
    }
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
    const more = problems.length - shown.length;
    if (more > 0) {
      const li = document.createElement('li');
      li.textContent = 'and ' + more.toLocaleString('en') + ' more.';
      list.append(li);
    }
    list.hidden = problems.length === 0;
  }

  function accept(table, name, about, source, runAfter) {
    store.choose({ table, name, about, source });
    if (runAfter) page.run();
  }

  // runAfter false: an image follows (dropped together), and its run is the
  // one to show.
  async function choose(file, source, runAfter = true) {
    const token = store.begin('table');
    const refuse = page.refuse;
    let bytes;
    try {
      bytes = await page.readBytes(file, tableBytesToRead(file.size));
    } catch (error) {
      if (token.current()) refuse('The file ' + file.name + ' could not be read. Choose it again.', []);
      return;
    }
    if (!token.current()) return;
    showProblems([], file.name);
    let verdict;
    try {
      verdict = await page.tool.classify(bytes, file.size);
    } catch (error) {
      if (token.current()) refuse('The page could not look at ' + file.name + ': ' + error.message, []);
      return;
    }
    if (!token.current()) return;
    const kind = tableKind(verdict, file.size);
    const utf16 = verdict >= FILE_KIND.TEXT_UTF16_LE_BOM && verdict <= FILE_KIND.TEXT_UTF16_BE;
    const size = formatSize(file.size);
    if (kind.kind === 'image') {
      refuse(file.name + ' is an N64 ROM image (' + orderName(kind.order) +
        '), not a character table: choose it as the ROM image.', []);
    } else if (kind.kind === 'binary') {
      refuse(file.name + ' is a binary file of ' + size + ', not a character table: ' +
        'a table file (zirel.tbl) is 512 bytes, and a text table holds text.', []);
    } else if (kind.kind === 'too-large') {
      refuse(file.name + ' is a text of ' + size + ', far larger than a text table ' +
        '(a few KiB): choose the character table.', []);
    } else if (kind.kind === 'text') {
      let parsed;
      try {
        parsed = await page.tool.parseTable(bytes);
      } catch (error) {
        if (token.current()) refuse('The page could not read the text table: ' + error.message, []);
        return;
      }
      if (!token.current()) return;
      const listed = parsed.problems.filter((p) => p.isError).length;
      const errors = Math.max(listed, parsed.errorCount || 0);
      showProblems(parsed.problems, file.name);
      if (errors > 0) {
        // UTF-16 is refused as zireltbl refuses it, in its words.
        const said = utf16 && parsed.problems.length ? parsed.problems[0].message : null;
        refuse('The text table ' + file.name + ' has errors, so it is not used: ' +
          (said !== null ? said + ' (or Shift_JIS), and choose it again.' : 'fix them and choose it again.'),
          said !== null ? [] : [{ text: errors === 1 ? 'The error is listed under the table, with its line number.'
            : errors === listed ? 'The ' + errors.toLocaleString('en') + ' errors are listed under the table, ' +
              'with their line numbers.'
            : 'It has ' + errors.toLocaleString('en') + ' errors, as zireltbl counts them; those listed ' +
              'under the table, with their line numbers, say where and of what kind.' }]);
        return;
      }
      accept(parsed.table, file.name, 'text table, ' + size, source, runAfter);
    } else {
      accept(bytes.slice(0, TABLE_FILE_BYTES), file.name,
        'table file, ' + size + (kind.note ? ' (' + kind.note + ')' : ''), source, runAfter);
    }
  }

  // Forget: asks first when the workbench's table has cells saved nowhere
  // or steps to undo; the question's No keeps everything as it is.
  async function forget() {
    const s = store.state();
    if (store.forgetLoses()) {
      const cells = s.about;
      const yes = await page.ask('Forget the table being built? It has ' + cells +
        (s.canUndo ? ' and steps to undo' : '') + ', and no saved file holds it as it is: ' +
        'forgetting it loses them. Save it first to keep a copy.');
      if (!yes) return;
    }
    store.begin('table');  // a table being read now is for the table forgotten
    store.forget();
    showProblems([], '');
    $('table-file').focus();
    page.afterForget();
  }

  return { choose, show, showProblems, forget };
}
