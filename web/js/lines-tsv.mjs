// The lines with offsets as a spreadsheet reads them: one row a message
// line, OFFSET<TAB>TEXT, OFFSET in upper-case hex. A text that holds a tab
// or a double quote is put in double quotes, each of its double quotes
// doubled (as RFC 4180 quotes a field), so that every row has two fields.
import { hexOffset } from './hex.mjs';

export function tsvField(text) {
  return /[\t"\r\n]/.test(text) ? '"' + text.replaceAll('"', '""') + '"' : text;
}

export function linesTsvRow(offset, text) {
  return hexOffset(offset) + '\t' + tsvField(text) + '\n';
}
