// A text table's problem as the module lays it out (web/table_problem_web.h):
// 15 numbers, the pieces of the line it quotes as UTF-8 bytes and the lines
// it names as 32-bit numbers, read into { line, isError, kind, code, value,
// value2, group, blankFirst, blankLast, text, text2, lines } for the words
// of core-words.mjs.
export const PROBLEM_RECORD_BYTES = 60;

const problemTextDecoder = new TextDecoder();

// The record at `at` in `memory` (the module's WebAssembly.Memory).
export function problemRecord(memory, at) {
  const view = new DataView(memory.buffer);
  const heap = new Uint8Array(memory.buffer);
  const u32 = (i) => view.getUint32(at + 4 * i, true);
  const text = (i) => problemTextDecoder.decode(heap.subarray(u32(i), u32(i) + u32(i + 1)));
  const linesAt = u32(13);
  const lines = [];
  for (let i = 0; i < u32(14); ++i) lines.push(view.getUint32(linesAt + 4 * i, true));
  return {
    line: u32(0),
    isError: u32(1) === 1,
    kind: u32(2),
    code: u32(3),
    value: u32(4),
    value2: u32(5),
    group: u32(6),
    blankFirst: u32(7),
    blankLast: u32(8),
    text: text(9),
    text2: text(11),
    lines,
  };
}
