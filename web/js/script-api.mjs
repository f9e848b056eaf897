// The page's interface for other scripts, window.n64zirelcnv: the command
// line's run, the text-table reader, and the core's census, relative
// search and line offsets on an image. Arguments of the wrong type throw a
// TypeError; an image the tool refuses rejects with the reason, in English
// as zireltbl words it (core-words.mjs).
import { CORE_WORDS_EN, headerRefusalWords, tableProblemWords } from './core-words.mjs';
import { hex2 } from './hex.mjs';
import { confidenceOf } from './proposal.mjs';
import { OUTCOME } from './outcome.mjs';
import { imageParts, workbenchCore } from './workbench-core.mjs';

// tool: the page's tool client; version: the release's.
export function installScriptApi(tool, version) {
  // The command line's run: `n64zirelcnv NAME` with the image as NAME and
  // the table as zirel.tbl (none when table is null). Resolves to the
  // standard output's bytes, the exit status and how the run ended (outcome).
  async function run(image, table, name) {
    if (
      image !== null &&
      image !== undefined &&
      !(image instanceof Blob) &&
      !(image instanceof Uint8Array)
    ) {
      throw new TypeError('image must be a Blob, a Uint8Array or null');
    }
    table = checkTable(table);
    const reply = await tool.run(
      image || null,
      table,
      name === undefined || name === null ? null : String(name),
    );
    return { stdout: reply.stdout, status: reply.status, outcome: reply.outcome };
  }

  // A text table read as the table program reads it: the table file's bytes
  // and the problems, each with its line (0: the whole text), its kind and
  // values, and its words in English as `message`.
  async function parseTextTable(bytes) {
    const r = await tool.parseTable(bytes);
    return {
      ...r,
      problems: r.problems.map((p) => ({ ...p, message: tableProblemWords(p, CORE_WORDS_EN) })),
    };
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

  // Holds the image; rejects one that run() refuses, with the reason.
  async function heldPassing(image) {
    const refused = await heldImage(image);
    if (refused !== null) throw new Error(headerRefusalWords(refused));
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
    await heldPassing(image);
    const c = scriptCore.census(table);
    return { counts: c.counts, coverage: c.coverage };
  }

  // The hits of a relative search in file order: [{ offset, cells }], cells
  // from the code (two upper-case hex digits) to its letter. options: { order:
  // 'gojuon'|'unicode'|'pattern', alphabet: LETTERS, implied: 'word'|'alphabet' }.
  async function search(image, word, options = {}) {
    if (typeof word !== 'string') throw new TypeError('word must be a string');
    options = options || {};
    const order =
      options.alphabet !== undefined && options.alphabet !== null
        ? 'alphabet'
        : options.order || 'gojuon';
    if (
      !['gojuon', 'unicode', 'pattern', 'alphabet'].includes(order) ||
      (options.order === 'alphabet' && order !== 'alphabet')
    ) {
      throw new TypeError('order must be gojuon, unicode or pattern (or an alphabet given)');
    }
    const implied = options.implied || 'word';
    if (!['word', 'alphabet'].includes(implied))
      throw new TypeError('implied must be word or alphabet');
    await heldPassing(image);
    const r = scriptCore.search(
      word,
      { order, alphabet: String(options.alphabet || ''), implied },
      null,
      0,
    );
    if (r.error !== undefined) throw new Error(r.error);
    return r.hits.map((h) => {
      const cells = {};
      for (const [code, letter] of h.cells) cells[hex2(code)] = letter;
      return { offset: h.offset, cells };
    });
  }

  // One number per line of run()'s standard output: the file offset of the
  // item that wrote the line, or -1 for a line no walked item wrote.
  async function lineOffsets(image, table) {
    table = checkTable(table);
    await heldImage(image);
    return scriptCore.lineOffsets(table);
  }

  // The table proposed for an image from its text alone, the cells of
  // `table` (a table file's bytes, or null) taken as known: the cells of
  // `zireltbl propose --tsv`, by code, as [{ code: 'XX', text, confidence }],
  // the confidence as that command writes it (two decimals, rounded down:
  // Math.floor(per mille / 10) / 100). Runs in a worker of its own. Rejects
  // an image that run() refuses, with the reason.
  async function propose(image, table) {
    if (!(image instanceof Uint8Array)) throw new TypeError('image must be a Uint8Array');
    table = checkTable(table);
    const reply = await tool.propose(await imageParts(image), table).result;
    if (reply.refused !== undefined) {
      throw new Error(
        typeof reply.refused === 'string' ? reply.refused : headerRefusalWords(reply.refused),
      );
    }
    return reply.cells.map((c) => ({
      code: hex2(c.code),
      text: String.fromCodePoint(c.codePoint),
      confidence: confidenceOf(c.confidence),
    }));
  }

  window.n64zirelcnv = Object.freeze({
    version,
    run,
    parseTextTable,
    census,
    search,
    lineOffsets,
    propose,
    OUTCOME,
  });
}
