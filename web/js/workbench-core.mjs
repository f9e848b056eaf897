// The core's census, relative search, line offsets and runs on one image
// held in a module instance's memory: the image's header and message region
// are put there once (hold), and every later call hands over only a table's
// 512 bytes.

export const HEADER_BYTES = 0x40;
export const REGION_FIRST = 0x9C11C0;
export const REGION_READ_BYTES = 0xB0A67D - REGION_FIRST + 2;
export const SEARCH_ORDERS = { gojuon: 0, unicode: 1, alphabet: 2, pattern: 3 };

// The two byte ranges of an image that the extractor reads, from a Blob or
// a Uint8Array: { header, region }.
export async function imageParts(image) {
  if (image instanceof Uint8Array) {
    return {
      header: image.subarray(0, HEADER_BYTES),
      region: image.subarray(Math.min(image.length, REGION_FIRST),
        Math.min(image.length, REGION_FIRST + REGION_READ_BYTES)),
    };
  }
  const read = async (from, to) => new Uint8Array(await image.slice(from, to).arrayBuffer());
  const [header, region] = await Promise.all([
    read(0, HEADER_BYTES), read(REGION_FIRST, REGION_FIRST + REGION_READ_BYTES)]);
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

  function heap(x) { return new Uint8Array(x.memory.buffer); }
  function text(x) {
    const at = x.zirel_wb_text() >>> 0;
    return decoder.decode(heap(x).subarray(at, at + (x.zirel_wb_text_size() >>> 0)));
  }
  function numbers(x) {
    const at = x.zirel_wb_numbers() >>> 0;
    return Array.from(new Float64Array(x.memory.buffer, at, x.zirel_wb_numbers_size() >>> 0));
  }
  function putTable(x, table) {
    if (table === null) return 0;
    const bytes = new Uint8Array(512);
    bytes.set(table.subarray(0, 512));
    heap(x).set(bytes, x.zirel_wb_table() >>> 0);
    return 1;
  }

  // Holds an image's parts; resolves to null when the extractor reads it,
  // else the reason it refuses it, in English.
  function hold(parts) {
    return call((x) => {
      heap(x).set(parts.header, x.zirel_wb_header() >>> 0);
      heap(x).set(parts.region, x.zirel_wb_region() >>> 0);
      const refused = x.zirel_wb_hold(parts.header.length, parts.region.length);
      held = true;
      return refused ? text(x) : null;
    });
  }

  // { counts: 256 numbers, glyphItems, covered, coverage, truncated };
  // covered and coverage null without a table, coverage null without glyphs.
  function census(table) {
    return call((x) => {
      x.zirel_wb_census(putTable(x, table));
      const n = numbers(x);
      return {
        counts: n.slice(0, 256), glyphItems: n[256],
        covered: table === null ? null : n[257],
        coverage: table === null || n[258] < 0 ? null : n[258],
        truncated: n[259] === 1,
      };
    });
  }

  // { hits: [{ offset, cells: [[code, letter]], preview }] } in file order,
  // or { error } in the search's words. previews: how many hits get one.
  function search(word, options, table, previews) {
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
        status = x.zirel_wb_search(wordAt, wordSize, SEARCH_ORDERS[options.order], alphabetAt,
          alphabetSize, options.implied === 'alphabet' ? 1 : 0, putTable(x, table), previews);
      } finally {
        x.zirel_free(wordAt);
        x.zirel_free(alphabetAt);
      }
      if (status !== 0) return { error: text(x) };
      // Per hit: offset, n, n times (code, code point), where its preview ends.
      const at = x.zirel_wb_hits() >>> 0;
      const n = new Uint32Array(x.memory.buffer, at, x.zirel_wb_hits_size() >>> 0);
      const textAt = x.zirel_wb_text() >>> 0;
      const hits = [];
      let previewStart = 0;
      for (let i = 0; i < n.length;) {
        const offset = n[i];
        const count = n[i + 1];
        i += 2;
        const cells = new Array(count);
        for (let c = 0; c < count; ++c, i += 2) cells[c] = [n[i], String.fromCodePoint(n[i + 1])];
        const previewEnd = n[i++];
        const preview = previewEnd === previewStart ? ''
          : decoder.decode(heap(x).subarray(textAt + previewStart, textAt + previewEnd));
        previewStart = previewEnd;
        hits.push({ offset, cells, preview });
      }
      return { hits };
    });
  }

  // The extractor's run on the held image with the table (none: null):
  // { stdout, status, outcome }. view: empty glyph cells written as the
  // characters U+E000 + code, for the view's marks.
  // The extractor's run on the held image with the table (none: null):
  // { stdout, status, outcome }.
  function run(table) {
    return call((x) => {
      const status = x.zirel_wb_run(putTable(x, table), 0);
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
      const status = x.zirel_wb_run(putTable(x, table), 1);
      const starts = x.zirel_wb_line_starts() >>> 0;
      const lineStarts = new Uint32Array(x.memory.buffer, starts, x.zirel_wb_line_count() >>> 0).slice();
      const bytes = () => {
        const y = runner.instance();
        const at = y.zirel_wb_view_output() >>> 0;
        return new Uint8Array(y.memory.buffer, at, y.zirel_wb_view_output_size() >>> 0);
      };
      return { bytes, lineStarts, status, outcome: x.zirel_wb_outcome() };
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
      return numbers(x);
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

  // The items from file offset `from` (an item's start) up to `to` (null:
  // the region's end), at most max: [{ kind: 'glyph'|'break'|'control', hex }].
  function items(from, to, max) {
    return call((x) => {
      x.zirel_wb_items(from, to === null ? 0 : to, max);
      const out = text(x);
      if (out === '') return [];
      const kinds = { g: 'glyph', b: 'break', c: 'control' };
      return out.split(' ').map((word) => ({ kind: kinds[word[0]], hex: word.slice(2) }));
    });
  }

  // A text table read as zireltbl reads it (tool-runner's parseTable).
  function parseTable(bytes) {
    return call(() => runner.parseTable(bytes));
  }

  return { hold, census, items, parseTable, search, run, runView, prepareEdits, lineOffsets, dump, isHeld: () => held };
}
