// The core's census, relative search, line offsets and runs on one image
// held in a module instance's memory: the image's header and message region
// are put there once (hold), and every later call hands over only a table's
// 512 bytes. Results are read as numbers and fixed-layout records; the
// numbers' meanings come from the core's headers (core-constants.mjs).
import {
  CELL_FORM,
  HEADER_BYTES,
  IMPLIED,
  ITEM_KIND,
  REGION_FIRST,
  REGION_READ_BYTES,
  ROM_CHECK,
  SEARCH_ORDER,
  TABLE_FILE_BYTES,
} from './core-constants.mjs';
import { headerRefusalWords, searchRefusalWords } from './core-words.mjs';
import { HEX_CODES } from './hex.mjs';
import { problemRecord } from './problem-record.mjs';

// The census's record (web/workbench_web.cc WebCensus): flags and where the
// share stands.
const CENSUS_HAS_TABLE = 1;
const CENSUS_TRUNCATED = 2;
const CENSUS_HAS_SHARE = 4;
const CENSUS_SHARE_AT = 1040;
// The proposal's records (web/workbench_web.cc WebProposal, then
// WebProposedCell): a head of four uint32, then four per cell.
const PROPOSAL_HEAD = 4;
const PROPOSAL_TOO_LITTLE_TEXT = 1;
const PROPOSAL_TRUNCATED = 2;
// An item's record (core/session.h RegionItem): 8 bytes.
const ITEM_BYTES = 8;
const ITEM_KIND_NAMES = {
  [ITEM_KIND.GLYPH]: 'glyph',
  [ITEM_KIND.BREAK]: 'break',
  [ITEM_KIND.CONTROL]: 'control',
};

// The two byte ranges of an image that the extractor reads, from a Blob or
// a Uint8Array: { header, region }.
export async function imageParts(image) {
  if (image instanceof Uint8Array) {
    return {
      header: image.subarray(0, HEADER_BYTES),
      region: image.subarray(
        Math.min(image.length, REGION_FIRST),
        Math.min(image.length, REGION_FIRST + REGION_READ_BYTES),
      ),
    };
  }
  const read = async (from, to) => new Uint8Array(await image.slice(from, to).arrayBuffer());
  const [header, region] = await Promise.all([
    read(0, HEADER_BYTES),
    read(REGION_FIRST, REGION_FIRST + REGION_READ_BYTES),
  ]);
  return { header, region };
}

// runner: a toolRunner of its own (tool-client's pageRunner()).
export function workbenchCore(runner) {
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();

  function call(use) {
    try {
      return use(runner.instance());
    } catch (error) {
      runner.drop();
      held = false;
      throw error;
    }
  }
  let held = false;

  function heap(x) {
    return new Uint8Array(x.memory.buffer);
  }
  function headerRefusal(x) {
    const [kind, value] = new Uint32Array(x.memory.buffer, x.zirel_wb_header_refusal() >>> 0, 2);
    return { kind, value };
  }
  function text(x) {
    const at = x.zirel_wb_text() >>> 0;
    return decoder.decode(heap(x).subarray(at, at + (x.zirel_wb_text_size() >>> 0)));
  }
  function putTable(x, table) {
    if (table === null) return 0;
    const bytes = new Uint8Array(TABLE_FILE_BYTES);
    bytes.set(table.subarray(0, TABLE_FILE_BYTES));
    const at = x.zirel_wb_table() >>> 0;
    heap(x).set(bytes, at);
    return 1;
  }

  // Holds an image's parts; resolves to null when the extractor reads it,
  // else why it refuses it as the core gives it: { kind, value }, numbers
  // (HEADER_REFUSAL and the size or byte it names; core-words.mjs words it).
  function hold(parts) {
    return call((x) => {
      // The addresses first: the first call may grow the memory.
      const headerAt = x.zirel_wb_header() >>> 0;
      const regionAt = x.zirel_wb_region() >>> 0;
      heap(x).set(parts.header, headerAt);
      heap(x).set(parts.region, regionAt);
      const check = x.zirel_wb_hold(parts.header.length, parts.region.length);
      held = true;
      return check === ROM_CHECK.PASSED ? null : headerRefusal(x);
    });
  }

  // { counts: 256 numbers, glyphItems, covered, coverage, truncated };
  // covered and coverage null without a table, coverage null without glyphs.
  function census(table) {
    return call((x) => {
      const at = x.zirel_wb_census(putTable(x, table)) >>> 0;
      const n = new Uint32Array(x.memory.buffer, at, 259);
      const flags = n[258];
      return {
        counts: Array.from(n.subarray(0, 256)),
        glyphItems: n[256],
        covered: flags & CENSUS_HAS_TABLE ? n[257] : null,
        coverage:
          flags & CENSUS_HAS_SHARE
            ? new DataView(x.memory.buffer).getFloat64(at + CENSUS_SHARE_AT, true)
            : null,
        truncated: (flags & CENSUS_TRUNCATED) !== 0,
      };
    });
  }

  // { hits: [{ offset, cells: [[code, letter]], preview }], total } in file order,
  // or { error, refusal }: the refusal's kind and values as the core gives
  // them ({ kind, letter, count, order }, numbers), and the page's words for
  // it. previews: how many hits get one.
  // kept: how many hits are made into objects (the rest only counted, for
  // a list that shows the first few); total: how many hits there are.
  function search(word, options, table, previews, kept = Infinity) {
    return call((x) => {
      const put = (s) => {
        const bytes = encoder.encode(s);
        const at = x.zirel_alloc(bytes.length + 1) >>> 0;
        heap(x).set(bytes, at);
        return [at, bytes.length];
      };
      const [wordAt, wordSize] = put(word);
      const [alphabetAt, alphabetSize] = put(options.alphabet || '');
      let status;
      try {
        status = x.zirel_wb_search(
          wordAt,
          wordSize,
          SEARCH_ORDER[String(options.order).toUpperCase()] ?? SEARCH_ORDER.GOJUON,
          alphabetAt,
          alphabetSize,
          options.implied === 'alphabet' ? IMPLIED.ALPHABET : IMPLIED.WORD,
          putTable(x, table),
          previews,
        );
      } finally {
        x.zirel_free(wordAt);
        x.zirel_free(alphabetAt);
      }
      if (status !== 0) {
        const [kind, letter, count, order] = new Uint32Array(
          x.memory.buffer,
          x.zirel_wb_search_refusal() >>> 0,
          4,
        );
        const refusal = { kind, letter, count, order };
        return { error: searchRefusalWords(refusal), refusal };
      }
      // Per hit: offset, n, n times (code, code point), where its preview ends.
      const at = x.zirel_wb_hits() >>> 0;
      const n = new Uint32Array(x.memory.buffer, at, x.zirel_wb_hits_size() >>> 0);
      const textAt = x.zirel_wb_text() >>> 0;
      const hits = [];
      let total = 0;
      let previewStart = 0;
      for (let i = 0; i < n.length;) {
        const offset = n[i];
        const count = n[i + 1];
        i += 2;
        if (++total > kept) {
          i += 2 * count + 1;
          continue;
        }
        const cells = new Array(count);
        for (let c = 0; c < count; ++c, i += 2) cells[c] = [n[i], String.fromCodePoint(n[i + 1])];
        const previewEnd = n[i++];
        const preview =
          previewEnd === previewStart
            ? ''
            : decoder.decode(heap(x).subarray(textAt + previewStart, textAt + previewEnd));
        previewStart = previewEnd;
        hits.push({ offset, cells, preview });
      }
      return { hits, total };
    });
  }

  // The extractor's run on the held image with the table (none: null):
  // { stdout, status, outcome }.
  function run(table) {
    return call((x) => {
      const status = x.zirel_wb_run(putTable(x, table));
      const at = x.zirel_wb_output() >>> 0;
      const stdout = heap(x).slice(at, at + (x.zirel_wb_output_size() >>> 0));
      return { stdout, status, outcome: x.zirel_wb_outcome() };
    });
  }

  // The run for the view: empty glyph cells written as the characters
  // U+E000 + code. { bytes() → the output where it lies in module memory,
  // valid until the next view run, lineStarts, status, outcome }.
  function runView(table) {
    return call((x) => {
      const status = x.zirel_wb_view(putTable(x, table));
      const starts = x.zirel_wb_line_starts() >>> 0;
      const lineStarts = new Uint32Array(
        x.memory.buffer,
        starts,
        x.zirel_wb_line_count() >>> 0,
      ).slice();
      const bytes = () => {
        const y = runner.instance();
        const at = y.zirel_wb_view_output() >>> 0;
        return new Uint8Array(y.memory.buffer, at, y.zirel_wb_view_output_size() >>> 0);
      };
      return { bytes, lineStarts, status, outcome: x.zirel_wb_view_outcome() };
    });
  }

  // Readies the held view for edits written in place (a traced decode).
  function prepareEdits() {
    return call((x) => x.zirel_wb_prepare_edits());
  }

  // One number per line of the run's output (see window.n64zirelcnv.lineOffsets);
  // view: of the view's text, whose marks are written by their glyphs.
  function lineOffsets(table, view = false) {
    return call((x) => {
      x.zirel_wb_line_offsets(putTable(x, table), view ? 1 : 0);
      const at = x.zirel_wb_line_offsets_at() >>> 0;
      return Array.from(new Int32Array(x.memory.buffer, at, x.zirel_wb_line_offsets_size() >>> 0));
    });
  }

  // The table as zireltbl dump writes it.
  function dump(table) {
    return call((x) => {
      putTable(x, table);
      x.zirel_wb_dump();
      return text(x);
    });
  }

  // The table's cells as its dump lines give them: 256 entries, null for an
  // empty cell, else { text, escaped } (text: what follows XX= or XX:).
  function cellTexts(table) {
    return call((x) => {
      putTable(x, table);
      const at = x.zirel_wb_cells() >>> 0;
      const forms = new Uint8Array(x.memory.buffer, at, 256);
      const ends = new Uint32Array(x.memory.buffer, at + 256, 256);
      const textAt = x.zirel_wb_text() >>> 0;
      const bytes = heap(x);
      const cells = new Array(256).fill(null);
      let start = 0;
      for (let code = 0; code < 256; ++code) {
        const end = ends[code];
        if (forms[code] !== CELL_FORM.EMPTY) {
          cells[code] = {
            text: decoder.decode(bytes.subarray(textAt + start, textAt + end)),
            escaped: forms[code] === CELL_FORM.ESCAPED,
          };
        }
        start = end;
      }
      return cells;
    });
  }

  // A cell's new text for `code`, as typed after XX= in a text table (or
  // :HHHH): { bytes: [b0, b1] }, or { problem }: a problem record (see
  // problem-record.mjs), for the words of cellProblemWords.
  function encodeCell(code, value) {
    return call((x) => {
      const encoded = encoder.encode(value);
      const at = x.zirel_alloc(encoded.length + 1) >>> 0;
      heap(x).set(encoded, at);
      let status;
      try {
        status = x.zirel_wb_encode_cell(code, at, encoded.length);
      } finally {
        x.zirel_free(at);
      }
      if (status !== 0)
        return { problem: problemRecord(x.memory, x.zirel_wb_cell_problem() >>> 0) };
      const cell = x.zirel_wb_cell_bytes() >>> 0;
      return { bytes: [heap(x)[cell], heap(x)[cell + 1]] };
    });
  }

  // The items from file offset `from` (an item's start) up to `to` (null:
  // the region's end), at most max: [{ kind: 'glyph'|'break'|'control',
  // code, offset, hex }], hex the bytes of the item the image has.
  function items(from, to, max) {
    return call((x) => {
      const n = x.zirel_wb_items(from, to === null ? 0 : to, max) >>> 0;
      const at = x.zirel_wb_items_at() >>> 0;
      const view = new DataView(x.memory.buffer, at, n * ITEM_BYTES);
      const region = x.zirel_wb_region() >>> 0;
      const bytes = heap(x);
      const out = [];
      for (let i = 0; i < n; ++i) {
        const offset = view.getUint32(i * ITEM_BYTES, true);
        const held = view.getUint8(i * ITEM_BYTES + 7);
        let hex = '';
        for (let k = 0; k < held; ++k) hex += HEX_CODES[bytes[region + offset - REGION_FIRST + k]];
        out.push({
          kind: ITEM_KIND_NAMES[view.getUint8(i * ITEM_BYTES + 4)],
          code: view.getUint8(i * ITEM_BYTES + 5),
          offset,
          hex,
        });
      }
      return out;
    });
  }

  // The table proposed for the held image from its text alone, the cells of
  // `table` (null: none) taken as known; onProgress(done, total) now and
  // then while it runs. { cells: [{ code, codePoint, confidence (per mille),
  // count }] by code, glyphItems, tooLittleText, leastItems, truncated },
  // or { error, refusal } when the image is refused (as hold gives it), or
  // { error } when the module's language model cannot be read.
  function propose(table, onProgress = null) {
    return call((x) => {
      const status = runner.withProgress(onProgress, () => x.zirel_wb_propose(putTable(x, table)));
      if (status === 1) {
        const refusal = headerRefusal(x);
        return { error: headerRefusalWords(refusal), refusal };
      }
      if (status !== 0) return { error: text(x) };
      const at = x.zirel_wb_proposal() >>> 0;
      const head = new Uint32Array(x.memory.buffer, at, PROPOSAL_HEAD);
      const n = head[0];
      const records = new Uint32Array(x.memory.buffer, at + 4 * PROPOSAL_HEAD, 4 * n);
      const cells = new Array(n);
      for (let i = 0; i < n; ++i) {
        cells[i] = {
          code: records[4 * i],
          codePoint: records[4 * i + 1],
          confidence: records[4 * i + 2],
          count: records[4 * i + 3],
        };
      }
      return {
        cells,
        glyphItems: head[1],
        tooLittleText: (head[2] & PROPOSAL_TOO_LITTLE_TEXT) !== 0,
        truncated: (head[2] & PROPOSAL_TRUNCATED) !== 0,
        leastItems: head[3],
      };
    });
  }

  // A text table read as zireltbl reads it (tool-runner's parseTable).
  function parseTable(bytes) {
    return call(() => runner.parseTable(bytes));
  }

  return {
    hold,
    census,
    items,
    parseTable,
    search,
    run,
    runView,
    prepareEdits,
    lineOffsets,
    dump,
    cellTexts,
    encodeCell,
    propose,
    isHeld: () => held,
  };
}
