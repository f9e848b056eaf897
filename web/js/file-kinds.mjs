// What a file looks like, before the page hands it to the tool: the image
// slot takes N64 images, the table slot character tables, and each refuses
// a file that plainly belongs in the other slot or in neither.
import { ORDERS, byteOrder } from './byte-order.mjs';
import { FILE_KIND, TABLE_FILE_BYTES } from './core-constants.mjs';
import { hex2 } from './hex.mjs';

// A binary file larger than this is no character table (BINARY_TABLE_LARGEST
// of core/file_kind.h): the table slot reads one byte more.
export const BINARY_TABLE_LARGEST = 64 * 1024;
// A file of text larger than this is read only in part: a text table of all
// 256 codes is a few KiB.
export const TEXT_TABLE_LARGEST = 16 * 1024 * 1024;
// A file that is no N64 image but this small may be a text table chosen as
// the image.
const IMAGE_LIKE_TABLE_LARGEST = 1024 * 1024;

export function formatSize(n) {
  if (n < 1024) return n + (n === 1 ? ' byte' : ' bytes');
  if (n < 1024 * 1024) return (n / 1024).toFixed(1) + ' KiB';
  return (n / 1024 / 1024).toFixed(1) + ' MiB';
}

// How many bytes of a file the table slot reads to tell what it is.
export function tableBytesToRead(size) {
  return size <= TEXT_TABLE_LARGEST ? size : BINARY_TABLE_LARGEST + 1;
}

// What a file chosen as the character table is, from what the core's one
// rule set says of it (a FILE_KIND number: classify in the tool client) and
// its size:
//   { kind: 'image', order }         an N64 image in any byte order
//   { kind: 'binary' }               a binary file too large for a table
//   { kind: 'too-large' }            text too large to be a text table
//   { kind: 'text' }                 a text table for the text-table reader
//   { kind: 'utf16' }                a text in UTF-16, which no reader takes
//   { kind: 'table', note }          a table file; note when its size is not
//                                    the table's, what the tool does then
// fullCells: the text is a table file whose every cell is full (named as
// one, no line end: see table-slot.mjs).
export function tableKind(fileKind, size, fullCells = false) {
  const order = { [FILE_KIND.IMAGE_BIG_ENDIAN]: 'z64', [FILE_KIND.IMAGE_BYTE_SWAPPED]: 'v64',
    [FILE_KIND.IMAGE_LITTLE_ENDIAN]: 'n64' }[fileKind];
  if (order !== undefined) return { kind: 'image', order };
  if (fileKind === FILE_KIND.OTHER) return { kind: 'binary' };
  if (fileKind >= FILE_KIND.TEXT_UTF16_LE_BOM && fileKind <= FILE_KIND.TEXT_UTF16_BE) return { kind: 'utf16' };
  if (fileKind >= FILE_KIND.TEXT_TABLE_UTF8 && fileKind <= FILE_KIND.TEXT_TABLE_SHIFT_JIS && !fullCells) {
    return size > TEXT_TABLE_LARGEST ? { kind: 'too-large' } : { kind: 'text' };
  }
  let note = '';
  if (size > TABLE_FILE_BYTES) {
    note = 'larger than a table file (512 bytes): the tool reads its first 512 bytes';
  } else if (size < TABLE_FILE_BYTES) {
    note = 'smaller than a table file (512 bytes): the codes from ' +
      hex2(Math.floor(size / 2)) + ' on have no text';
  }
  return { kind: 'table', note };
}

// How many bytes of a file the image slot reads to tell what it is.
export function imageBytesToRead(size) {
  return size <= IMAGE_LIKE_TABLE_LARGEST ? size : 4;
}

// What a file chosen as the ROM image is, from its first bytes (all of it
// when imageBytesToRead says so): { kind: 'image', order } for an N64
// image, { kind: 'table' } for a file that is no image and looks like a
// character table (512 bytes or less, or no zero byte), { kind: 'other' }
// for the rest (the tool says why it refuses it).
export function imageKind(bytes, size) {
  const order = byteOrder(bytes.subarray(0, 4));
  if (order !== null) return { kind: 'image', order };
  if (size === 0) return { kind: 'other' };
  if (size <= TABLE_FILE_BYTES) return { kind: 'table' };
  if (bytes.length === size && !bytes.includes(0)) return { kind: 'table' };
  return { kind: 'other' };
}

export function orderName(order) {
  return ORDERS[order].name;
}
