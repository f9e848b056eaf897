// A proposed table as the workbench holds it: the proposed cells, each with
// its bytes in the table and its confidence, shown only where the table in
// use leaves the cell empty. Pure: tables are 512-byte Uint8Arrays, a cell
// code's two bytes at 2 * code.

// A confidence per mille as zireltbl propose --tsv writes it: two
// decimals, rounded down.
export function confidenceText(perMille) {
  return (
    Math.floor(perMille / 1000) + '.' + String(Math.floor((perMille % 1000) / 10)).padStart(2, '0')
  );
}

// The same as a number: exactly the number that text reads as.
export function confidenceOf(perMille) {
  return Math.floor(perMille / 10) / 100;
}

// The proposed cells that still stand: their cell in `table` is empty.
// cells: [{ code, bytes: [b0, b1], ... }].
export function standingCells(cells, table) {
  return cells.filter((c) => table[2 * c.code] === 0);
}

// `table` with the standing proposed cells written in (a new table).
export function withProposals(table, cells) {
  const out = table.slice();
  for (const c of standingCells(cells, table)) {
    out[2 * c.code] = c.bytes[0];
    out[2 * c.code + 1] = c.bytes[1];
  }
  return out;
}

// The share of glyph items the standing cells would add, in per cent
// with two decimals ('0.00' without glyph items).
export function proposedShare(cells, table, glyphItems) {
  if (glyphItems === 0) return '0.00';
  let items = 0;
  for (const c of standingCells(cells, table)) items += c.count;
  return ((100 * items) / glyphItems).toFixed(2);
}
