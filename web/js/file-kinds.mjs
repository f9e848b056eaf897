// What a file is, in the terms of the page's two slots: the image slot
// takes N64 images, the table slot character tables, and each refuses a
// file that plainly belongs in the other slot or in neither. The verdict
// on the file's bytes is the core's (a FILE_KIND number, from
// tool-client's classify): one rule set for the page and the command line,
// whatever the file is called.
import { ORDERS } from './byte-order.mjs';
import { BINARY_TABLE_LARGEST, FILE_KIND, TABLE_FILE_BYTES } from './core-constants.mjs';
import { fixed, message } from './i18n.mjs';

// A file of text larger than this is read only in part: a text table of all
// 256 codes is a few KiB.
export const TEXT_TABLE_LARGEST = 16 * 1024 * 1024;
// A file that is no N64 image but this small may be a text table chosen as
// the image.
const IMAGE_LIKE_TABLE_LARGEST = 1024 * 1024;

// The byte order of each image kind.
const IMAGE_ORDERS = {
  [FILE_KIND.IMAGE_BIG_ENDIAN]: 'z64',
  [FILE_KIND.IMAGE_BYTE_SWAPPED]: 'v64',
  [FILE_KIND.IMAGE_LITTLE_ENDIAN]: 'n64',
};

export function formatSize(n) {
  if (n < 1024) return n + (n === 1 ? ' byte' : ' bytes');
  if (n < 1024 * 1024) return (n / 1024).toFixed(1) + ' KiB';
  return (n / 1024 / 1024).toFixed(1) + ' MiB';
}

// The same size as a message (i18n.mjs), for either language.
export function sizeWords(n) {
  if (n < 1024) return message('size.bytes', { n });
  if (n < 1024 * 1024) return message('size.kib', { n: fixed(n / 1024, 1) });
  return message('size.mib', { n: fixed(n / 1024 / 1024, 1) });
}

// How many bytes of a file the table slot reads to tell what it is.
export function tableBytesToRead(size) {
  return size <= TEXT_TABLE_LARGEST ? size : BINARY_TABLE_LARGEST + 1;
}

// What a file chosen as the character table is, from the core's verdict on
// its bytes (all of it, or tableBytesToRead of it) and its size:
//   { kind: 'image', order }         an N64 image in any byte order
//   { kind: 'binary' }               a binary file too large for a table
//   { kind: 'too-large' }            text too large to be a text table
//   { kind: 'text' }                 a text table (its reader says what is
//                                    wrong with one in UTF-16)
//   { kind: 'table', note }          a table file; note (a message) when its
//                                    size is not the table's, what the tool
//                                    does then, else null
export function tableKind(verdict, size) {
  if (IMAGE_ORDERS[verdict] !== undefined) return { kind: 'image', order: IMAGE_ORDERS[verdict] };
  if (verdict === FILE_KIND.OTHER) return { kind: 'binary' };
  if (verdict !== FILE_KIND.TABLE && verdict !== FILE_KIND.EMPTY) {
    return size > TEXT_TABLE_LARGEST ? { kind: 'too-large' } : { kind: 'text' };
  }
  let note = null;
  if (size > TABLE_FILE_BYTES) {
    note = message('note.larger');
  } else if (size < TABLE_FILE_BYTES) {
    note = message('note.smaller', {
      code: Math.floor(size / 2)
        .toString(16)
        .toUpperCase()
        .padStart(2, '0'),
    });
  }
  return { kind: 'table', note };
}

// How many bytes of a file the image slot reads to tell what it is.
export function imageBytesToRead(size) {
  return size <= IMAGE_LIKE_TABLE_LARGEST ? size : 4;
}

// What a file chosen as the ROM image is, from the core's verdict on its
// first bytes (all of it when imageBytesToRead says so): { kind: 'image',
// order } for an N64 image, { kind: 'table' } for a file that is no image
// and is a character table (a table file no larger than one, or a text
// table), { kind: 'other' } for the rest (the tool says why it refuses it).
export function imageKind(verdict, size) {
  if (IMAGE_ORDERS[verdict] !== undefined) return { kind: 'image', order: IMAGE_ORDERS[verdict] };
  if (size > IMAGE_LIKE_TABLE_LARGEST) return { kind: 'other' };
  if (verdict === FILE_KIND.TABLE && size <= TABLE_FILE_BYTES) return { kind: 'table' };
  if (verdict >= FILE_KIND.TEXT_TABLE_UTF8 && verdict <= FILE_KIND.TEXT_TABLE_SHIFT_JIS) {
    return { kind: 'table' };
  }
  return { kind: 'other' };
}

// A byte order's name as a message (i18n.mjs).
export function orderWords(order) {
  return message('order.' + order);
}

export function orderName(order) {
  return ORDERS[order].name;
}
