// The page's words in English and Japanese: the catalogues
// (messages-en.mjs, messages-ja.mjs) keyed by message, each message a text
// with {name} placeholders, or for English, where a count changes the
// words, its plural forms keyed by Intl.PluralRules' categories and chosen
// by the value `n`. Values are filled in for the language: numbers by
// Intl.NumberFormat, a share made with percent() as a percentage, a message
// made with message() in the same language, a number made with fixed()
// with its digits, words of another catalogue ({ inLanguage(lang) },
// such as the core's kinds in core-words.mjs), anything else as a string.
// Pure: the page's state of the language is language.mjs's.
import { MESSAGES_EN } from './messages-en.mjs';
import { MESSAGES_JA } from './messages-ja.mjs';

export const CATALOGUES = Object.freeze({ en: MESSAGES_EN, ja: MESSAGES_JA });
export const LANGUAGES = Object.freeze(['ja', 'en']);

// The page's language for the browser's list of languages: Japanese when
// the first is Japanese, English otherwise.
export function languageFor(languages) {
  const first = (languages && languages[0]) || '';
  return /^ja(-|$)/i.test(first) ? 'ja' : 'en';
}

// A message with its values, to be worded in whichever language shows.
export function message(key, values = {}) {
  return { key, values };
}

// A share (0 to 1) shown as a percentage; digits: the digits after the point.
export function percent(share, digits = 2) {
  return { share, digits };
}

// A number shown with `digits` digits after the point.
export function fixed(number, digits) {
  return { number, digits };
}

const numberFormats = new Map();
function numberFormat(lang, options) {
  const id = lang + JSON.stringify(options);
  if (!numberFormats.has(id)) numberFormats.set(id, new Intl.NumberFormat(lang, options));
  return numberFormats.get(id);
}

export function formatNumber(lang, n, options = {}) {
  return numberFormat(lang, options).format(n);
}

function valueText(lang, value) {
  if (typeof value === 'number') return formatNumber(lang, value);
  if (value && typeof value === 'object') {
    if ('share' in value) {
      return formatNumber(lang, value.share, {
        style: 'percent',
        minimumFractionDigits: value.digits,
        maximumFractionDigits: value.digits,
      });
    }
    if ('number' in value) {
      return formatNumber(lang, value.number, {
        minimumFractionDigits: value.digits,
        maximumFractionDigits: value.digits,
      });
    }
    if ('key' in value) return format(lang, value);
    if (typeof value.inLanguage === 'function') return value.inLanguage(lang);
  }
  return String(value);
}

// The text of a catalogue entry for the value n: a string, or plural forms.
function formOf(lang, entry, n) {
  if (typeof entry === 'string') return entry;
  const category = new Intl.PluralRules(lang).select(typeof n === 'number' ? n : 0);
  return entry[category] ?? entry.other;
}

// A message ({ key, values }) or a plain string (shown as it is) in `lang`.
export function format(lang, m) {
  if (typeof m === 'string') return m;
  const catalogue = CATALOGUES[lang] || CATALOGUES.en;
  const entry = catalogue[m.key] ?? CATALOGUES.en[m.key];
  if (entry === undefined) return m.key;
  const values = m.values || {};
  return formOf(lang, entry, values.n).replace(/\{([A-Za-z0-9_]+)\}/g, (whole, name) =>
    name in values ? valueText(lang, values[name]) : whole,
  );
}

// The named values a catalogue entry uses, in every form: sorted names.
export function placeholders(entry) {
  const forms = typeof entry === 'string' ? [entry] : Object.values(entry);
  const names = new Set();
  for (const form of forms) for (const m of form.matchAll(/\{([A-Za-z0-9_]+)\}/g)) names.add(m[1]);
  return [...names].sort();
}
