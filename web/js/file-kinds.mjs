// What a file looks like, before the page hands it to the tool: the image
// slot takes N64 images, the table slot character tables, and each refuses
// a file that plainly belongs in the other slot or in neither.
import { ORDERS, byteOrder } from './byte-order.mjs';
import { TABLE_FILE_BYTES } from './core-constants.mjs';

// A binary file larger than this is no character table.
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

// What a file chosen as the character table is, from its bytes (all of it,
// or tableBytesToRead of it) and its size and name:
//   { kind: 'image', order }         an N64 image in any byte order
//   { kind: 'binary' }               a binary file too large for a table
//   { kind: 'too-large' }            text too large to be a text table
//   { kind: 'text' }                 a text table (no zero byte)
//   { kind: 'table', note }          a table file; note when its size is not
//                                    the table's, what the tool does then
export function tableKind(bytes, size, name) {
  const order = byteOrder(bytes.subarray(0, 4));
  if (order !== null) return { kind: 'image', order };
  const hasZero = bytes.includes(0);
  if (hasZero && size > BINARY_TABLE_LARGEST) return { kind: 'binary' };
  // A table file whose every cell holds two bytes has no zero byte either:
  // named .tbl and no larger than a table file, it is taken as one.
  const tableFileNamed = /\.tbl$/i.test(name) && size <= TABLE_FILE_BYTES;
  if (!hasZero && size > 0 && !tableFileNamed) {
    return size > TEXT_TABLE_LARGEST ? { kind: 'too-large' } : { kind: 'text' };
  }
  let note = '';
  if (size > TABLE_FILE_BYTES) {
    note = 'larger than a table file (512 bytes): the tool reads its first 512 bytes';
  } else if (size < TABLE_FILE_BYTES) {
    note = 'smaller than a table file (512 bytes): the codes from ' +
      (Math.floor(size / 2)).toString(16).toUpperCase().padStart(2, '0') + ' on have no text';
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
