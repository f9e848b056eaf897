// The character table kept in this browser for the next visit: the table
// file's 512 bytes (a text table is kept as the table it builds), with the
// name and a description of the file it came from. Only a table the page
// accepted is kept; a table built in the page is kept the same way.
//
// Every answer here is a result: its value's fields, or { error } with the
// page's words for what went wrong and `reason` ('blocked' or 'full').
import { base64Bytes, bytesBase64 } from './base64.mjs';

export const STORE_KEY = 'n64zirelcnv.table';

// The reason a storage refused: 'full' when it has no room left, else
// 'blocked' (the browser keeps no data for this page).
function reasonOf(error) {
  const name = error && error.name;
  return name === 'QuotaExceededError' ||
    name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
    (error && error.code === 22)
    ? 'full'
    : 'blocked';
}

const KEEP_WORDS = {
  blocked: 'this browser keeps no data for this page (its storage is blocked)',
  full: "this browser's storage for this page is full",
};

// The stored text of a table kept, and back. read: null when the text is
// no kept table.
export function entryText(entry) {
  return JSON.stringify({
    name: entry.name,
    about: entry.about || '',
    table: bytesBase64(entry.table),
  });
}

// A table's description as kept: a message ({ key, values }) of the page's
// catalogue, or the text an earlier page kept, shown as it is.
function aboutFrom(about) {
  if (typeof about === 'string') return about;
  if (about && typeof about.key === 'string' && about.values && typeof about.values === 'object') {
    return { key: about.key, values: about.values };
  }
  return '';
}

export function entryFromText(text) {
  try {
    const saved = JSON.parse(text || 'null');
    if (!saved || typeof saved.name !== 'string' || typeof saved.table !== 'string') return null;
    const table = base64Bytes(saved.table);
    return { name: saved.name, table, about: aboutFrom(saved.about) };
  } catch (error) {
    return null;
  }
}

// storage: () → a Storage (localStorage), called at each use, as reaching
// it may itself fail.
export function createTableKeeper(storage) {
  function use(act) {
    try {
      return act(storage());
    } catch (error) {
      const reason = reasonOf(error);
      return { error: KEEP_WORDS[reason], reason };
    }
  }

  return {
    // Keeps { name, table: Uint8Array, about }: { kept: true } or { error, reason }.
    keep: (entry) =>
      use((s) => {
        s.setItem(STORE_KEY, entryText(entry));
        return { kept: true };
      }),
    // { entry } (null when nothing readable is kept) or { error, reason }.
    read: () => use((s) => ({ entry: entryFromText(s.getItem(STORE_KEY)) })),
    // { forgotten: true } or { error, reason }.
    forget: () =>
      use((s) => {
        s.removeItem(STORE_KEY);
        return { forgotten: true };
      }),
  };
}
