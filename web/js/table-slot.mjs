// The character table's slot: a chosen or dropped file looked at and then
// used (a table file, or a text table read as zireltbl reads it) or refused
// with the reason; the line that names the table in use, its problems, and
// Forget, which asks first when it would lose work the page alone holds.
import { FILE_KIND, TABLE_FILE_BYTES } from './core-constants.mjs';
import { inPageLanguage, tableProblemWords } from './core-words.mjs';
import { orderWords, sizeWords, tableBytesToRead, tableKind } from './file-kinds.mjs';
import { message } from './i18n.mjs';
import { BUILT_TABLE_NAME } from './store.mjs';

// The message of each source of the table in use.
const TABLE_SOURCE_WORDS = {
  chosen: 'source.chosen',
  dropped: 'source.dropped',
  remembered: 'source.remembered',
  built: 'source.built',
  'another tab': 'source.anotherTab',
};

// page: { $, tool, store, refuse(headline, details), run(), readBytes(file, n),
// ask(question) → Promise<boolean>, afterForget(), say(element, message) };
// headlines, details and questions are messages (i18n.mjs).
export function createTableSlot(page) {
  const { $, store, say } = page;

  function show() {
    const s = store.state();
    $('edit-table').hidden = s.table === null || s.building;
    const info = $('table-info');
    if (s.table === null) {
      say(info, null);
    } else {
      // The table built in the page has the store's name for it, worded
      // in the language shown.
      const name = s.name === BUILT_TABLE_NAME ? message('table.builtName') : s.name;
      const values = { name, about: s.about, source: message(TABLE_SOURCE_WORDS[s.source]) };
      if (!s.remembered && s.keepError) {
        say(
          info,
          message('table.infoNotKept', { ...values, error: message('keep.' + s.keepError.reason) }),
        );
      } else {
        say(info, message('table.info', values));
      }
    }
    $('forget-table').hidden = !(s.table !== null && (s.remembered || s.building));
    // The workbench's table that this browser does not keep: said beside it.
    const warning = $('keep-warning');
    const lost = s.building && s.keepError !== null && s.unsaved;
    warning.hidden = !lost;
    if (lost) {
      say(
        $('keep-warning-text'),
        message('table.notKept', { error: message('keep.' + s.keepError.reason) }),
      );
    }
  }

  // A problem of the text table in the language shown: a problem of the
  // whole text worded from its kind, one of a line in the reader's words.
  const problemWords = (p) => inPageLanguage((words) => tableProblemWords(p, words));

  function showProblems(problems, name) {
    const list = $('table-problems');
    const shown = problems.slice(0, 100);
    list.replaceChildren(
      ...shown.map((p) => {
        const li = document.createElement('li');
        li.className = p.isError ? 'error' : 'warning';
        // The line number as zireltbl writes it: no grouping.
        say(
          li,
          message(p.isError ? 'table.problemError' : 'table.problemWarning', {
            name,
            line: p.line ? String(p.line) + ':' : '',
            message: problemWords(p),
          }),
        );
        return li;
      }),
    );
    const more = problems.length - shown.length;
    if (more > 0) {
      const li = document.createElement('li');
      say(li, message('table.moreProblems', { n: more }));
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
      if (token.current()) refuse(message('status.fileNotRead', { name: file.name }), []);
      return;
    }
    if (!token.current()) return;
    showProblems([], file.name);
    let verdict;
    try {
      verdict = await page.tool.classify(bytes, file.size);
    } catch (error) {
      if (token.current())
        refuse(message('table.notLooked', { name: file.name, error: error.message }), []);
      return;
    }
    if (!token.current()) return;
    const kind = tableKind(verdict, file.size);
    const utf16 = verdict >= FILE_KIND.TEXT_UTF16_LE_BOM && verdict <= FILE_KIND.TEXT_UTF16_BE;
    const size = sizeWords(file.size);
    if (kind.kind === 'image') {
      refuse(message('table.isImage', { name: file.name, order: orderWords(kind.order) }), []);
    } else if (kind.kind === 'binary') {
      refuse(message('table.isBinary', { name: file.name, size }), []);
    } else if (kind.kind === 'too-large') {
      refuse(message('table.tooLarge', { name: file.name, size }), []);
    } else if (kind.kind === 'text') {
      let parsed;
      try {
        parsed = await page.tool.parseTable(bytes);
      } catch (error) {
        if (token.current()) refuse(message('table.notParsed', { error: error.message }), []);
        return;
      }
      if (!token.current()) return;
      const listed = parsed.problems.filter((p) => p.isError).length;
      const errors = Math.max(listed, parsed.errorCount || 0);
      showProblems(parsed.problems, file.name);
      if (errors > 0) {
        // UTF-16 is refused as zireltbl refuses it, in its words.
        const said = utf16 && parsed.problems.length ? problemWords(parsed.problems[0]) : null;
        refuse(
          said !== null
            ? message('table.utf16', { name: file.name, said })
            : message('table.hasErrors', { name: file.name }),
          said !== null
            ? []
            : [
                {
                  text:
                    errors === 1
                      ? message('table.errorListed')
                      : message(errors === listed ? 'table.errorsListed' : 'table.errorsCounted', {
                          n: errors,
                        }),
                },
              ],
        );
        return;
      }
      accept(parsed.table, file.name, message('about.textTable', { size }), source, runAfter);
    } else {
      accept(
        bytes.slice(0, TABLE_FILE_BYTES),
        file.name,
        kind.note
          ? message('about.tableFileNote', { size, note: kind.note })
          : message('about.tableFile', { size }),
        source,
        runAfter,
      );
    }
  }

  // Forget: asks first when the workbench's table has cells saved nowhere
  // or steps to undo; the question's No keeps everything as it is.
  async function forget() {
    const s = store.state();
    if (store.forgetLoses()) {
      const cells = s.about;
      const yes = await page.ask(
        message(s.canUndo ? 'table.forgetAskUndo' : 'table.forgetAsk', { cells }),
      );
      if (!yes) return;
    }
    store.begin('table'); // a table being read now is for the table forgotten
    store.forget();
    showProblems([], '');
    $('table-file').focus();
    page.afterForget();
  }

  return { choose, show, showProblems, forget };
}
