// The language the page shows, and every text it shows in it: the one
// owner of the language. Static texts of page.html name their message in
// data-i18n (text) and data-i18n-ATTR (an attribute: title, aria-label,
// placeholder); texts the script shows go through say() and sayAttr(),
// which remember the message, so that a switch of language words every
// text again in place, with nothing else changed. The choice is kept in
// the browser's storage when it allows it; the page works without.
import { LANGUAGES, format, languageFor } from './i18n.mjs';

export const LANGUAGE_KEY = 'n64zirelcnv.language';
const ATTRIBUTES = ['title', 'aria-label', 'placeholder'];

// storage: () => the Storage (may throw when blocked); languages: the
// browser's list; values: the named values of the static texts (the
// version); doc: the document.
export function createLanguage(storage, languages, values = {}, doc = document) {
  let lang = languageFor(languages);
  try {
    const kept = storage().getItem(LANGUAGE_KEY);
    if (LANGUAGES.includes(kept)) lang = kept;
  } catch (error) {
    // No storage for this page: the browser's language.
  }
  const texts = new Map(); // element → message of its text
  const attributes = new Map(); // element → { attribute: message }
  const listeners = [];

  const word = (m) => format(lang, m);

  function fillStatic() {
    for (const el of doc.querySelectorAll('[data-i18n]'))
      el.textContent = word({ key: el.dataset.i18n, values });
    for (const name of ATTRIBUTES) {
      for (const el of doc.querySelectorAll('[data-i18n-' + name + ']')) {
        el.setAttribute(name, word({ key: el.getAttribute('data-i18n-' + name), values }));
      }
    }
  }

  function fill() {
    doc.documentElement.lang = lang;
    fillStatic();
    for (const [el, m] of texts) {
      if (el.isConnected) el.textContent = word(m);
      else texts.delete(el);
    }
    for (const [el, ms] of attributes) {
      if (!el.isConnected) {
        attributes.delete(el);
        continue;
      }
      for (const [name, m] of Object.entries(ms)) el.setAttribute(name, word(m));
    }
  }

  return {
    current: () => lang,
    word,
    // The element's text: a message (worded again on a switch) or a plain
    // string (the tool's own words, a file's name), shown as it is.
    say(el, m) {
      if (typeof m === 'string' || m === null) texts.delete(el);
      else texts.set(el, m);
      el.textContent = m === null ? '' : word(m);
    },
    sayAttr(el, name, m) {
      const ms = attributes.get(el) || {};
      ms[name] = m;
      attributes.set(el, ms);
      el.setAttribute(name, word(m));
    },
    // A switch: every text in the new language, then the listeners (texts
    // made of parts, such as a number in a view).
    set(next) {
      if (!LANGUAGES.includes(next)) return;
      lang = next;
      try {
        storage().setItem(LANGUAGE_KEY, lang);
      } catch (error) {
        // Not remembered: the switch holds for this visit.
      }
      fill();
      for (const fn of listeners) fn(lang);
    },
    fill,
    onChange: (fn) => listeners.push(fn),
  };
}
