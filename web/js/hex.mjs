// Codes and offsets in hexadecimal as the tools write them: upper case,
// a code in two digits, an offset in as many as it needs.

export const HEX_CODES = Object.freeze(
  Array.from({ length: 256 }, (_, code) => code.toString(16).toUpperCase().padStart(2, '0')),
);

// A code 00 to FF in two upper-case digits.
export function hex2(code) {
  return HEX_CODES[code];
}

// A file offset (or any number) in upper-case digits, no leading zeros.
export function hexOffset(n) {
  return n.toString(16).toUpperCase();
}

// The number of a hex text (upper or lower case), or -1 when it is none.
export function parseHex(text) {
  return /^[0-9A-Fa-f]+$/.test(text) ? parseInt(text, 16) : -1;
}
