// The character table kept in this browser for the next visit: the table
// file's 512 bytes (a text table is kept as the table it builds), with the
// name and a description of the file it came from. Only a table the page
// accepted is kept; a table built in the page can be kept the same way.
import { base64Bytes, bytesBase64 } from './base64.mjs';

const STORE_KEY = 'n64zirelcnv.table';

// Keeps { name, table: Uint8Array, about: text }; false when this browser
// keeps nothing (storage off or full).
export function storeTable(entry) {
  try {
    localStorage.setItem(STORE_KEY, JSON.stringify({
      name: entry.name, about: entry.about || '', table: bytesBase64(entry.table),
    }));
    return true;
  } catch (error) {
    return false;
  }
}

// The kept table { name, table, about }, or null (none, or unreadable).
export function storedTable() {
  try {
    const saved = JSON.parse(localStorage.getItem(STORE_KEY) || 'null');
    if (!saved || typeof saved.name !== 'string' || typeof saved.table !== 'string') return null;
    return { name: saved.name, table: base64Bytes(saved.table), about: saved.about || '' };
  } catch (error) {
    return null;
  }
}

export function hasStoredTable() {
  try {
    return localStorage.getItem(STORE_KEY) !== null;
  } catch (error) {
    return false;
  }
}

export function forgetStoredTable() {
  try {
    localStorage.removeItem(STORE_KEY);
  } catch (error) {
    // Storage off: nothing is kept.
  }
}
