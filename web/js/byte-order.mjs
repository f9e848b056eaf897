// The byte orders an N64 image comes in, told by its first four bytes, and
// the conversion to the big-endian (.z64) order that the tool reads.

export const ORDERS = {
  z64: { bytes: [0x80, 0x37, 0x12, 0x40], name: 'big-endian (.z64)' },
  v64: { bytes: [0x37, 0x80, 0x40, 0x12], name: 'byte-swapped (.v64)' },
  n64: { bytes: [0x40, 0x12, 0x37, 0x80], name: 'little-endian (.n64)' },
};

// 'z64', 'v64', 'n64', or null when the bytes start no N64 image.
export function byteOrder(first) {
  for (const [key, order] of Object.entries(ORDERS)) {
    if (first.length >= 4 && order.bytes.every((b, i) => first[i] === b)) return key;
  }
  return null;
}

// The image in big-endian order: pairs swapped (.v64) or each 4-byte word
// reversed (.n64). A last incomplete group keeps its bytes.
export function toBigEndian(bytes, order) {
  const out = new Uint8Array(bytes.length);
  out.set(bytes);
  const step = order === 'v64' ? 2 : 4;
  const whole = bytes.length - (bytes.length % step);
  if (step === 2) {
    for (let i = 0; i < whole; i += 2) {
      out[i] = bytes[i + 1];
      out[i + 1] = bytes[i];
    }
  } else {
    for (let i = 0; i < whole; i += 4) {
      out[i] = bytes[i + 3];
      out[i + 1] = bytes[i + 2];
      out[i + 2] = bytes[i + 1];
      out[i + 3] = bytes[i];
    }
  }
  return out;
}
