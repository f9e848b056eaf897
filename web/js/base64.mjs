// Bytes as base64 text and back: the module travels in the page as base64,
// and the remembered table is kept as base64 in the browser's storage.

export function base64Bytes(text) {
  const raw = atob(text.trim());
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

export function bytesBase64(bytes) {
  let raw = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    raw += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  }
  return btoa(raw);
}
