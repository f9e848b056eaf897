// Fuzz target: the census, the relative search and the decoder's item marks
// on a region of any size, with words of every order, checked against the
// plain item-by-item walk and the search's definition.
//
// An input is read as:
//   byte 0     flags:
//                bits 0-1  the order: gojuon, unicode, alphabet, pattern
//                bit 2     implied cells of the whole order
//                bit 3     the word is the next bytes as they are (any
//                          UTF-8 or not), instead of letters chosen below
//                bits 4-5  c: the image ends c bytes before the region does
//   byte 1     n: the word's size: n % 8 bytes as they are, or 2 + n % 4
//              letters chosen by the next bytes (each byte picks a letter
//              of the order: gojuon hiragana, or katakana when bit 7 of the
//              word's first byte is set; unicode U+3041 + b % 86; the
//              alphabet "タチツテト?アイウエオ" with a hole; for pattern one
//              of "abc"; a byte from 0xF0 on picks a free letter instead,
//              one of ッーが！)
//   then       the word's bytes, then the region's bytes
// A missing byte of the first two reads as 0.
//
// The region's bytes are copied to a block of exactly their size, so that
// any read past them is caught.
//
// Checked on every input: the census counts what the plain walk finds and
// ends as it does; the traced decode writes the decoder's text, with one mark
// per item of the plain walk, and a line offset for every line; every word that prepare_search accepts is searched, and
// the hits are exactly the places where the definition holds, in file
// order; each hit's cells start with the word's codes and never name 7F or
// CD; a preview can be made for each hit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../tests/plain_walk.h"
#include "core/census.h"
#include "core/decoder.h"
#include "core/output.h"
#include "core/relative_search.h"
#include "core/utf8.h"
#include "fuzz_checks.h"

namespace zirel {
namespace {

const char GOJUON[] =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";
const char ALPHABET[] = "タチツテト?アイウエオ";
const char ALPHABET_LETTERS[] = "タチツテトアイウエオ";
// Letters that none of the orders above holds.
const char FREE[] = "ッーが！";

std::vector<uint32_t> letters_of(const char* utf8) {
  std::vector<uint32_t> letters;
  const std::string s = utf8;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = 0;
    const size_t len =
        zirel::utf8_sequence(reinterpret_cast<const uint8_t*>(s.data()) + i, s.size() - i, &cp);
    FUZZ_CHECK(len != 0);
    letters.push_back(cp);
    i += len;
  }
  return letters;
}

// The word's letters as the input chooses them.
std::string chosen_word(zirel::SearchOrder order, const uint8_t* picks, size_t n) {
  static const std::vector<uint32_t> gojuon = letters_of(GOJUON);
  static const std::vector<uint32_t> alphabet = letters_of(ALPHABET_LETTERS);
  static const std::vector<uint32_t> free = letters_of(FREE);
  std::string word;
  const bool katakana = n > 0 && (picks[0] & 0x80) != 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = picks[i];
    uint32_t cp = 0;
    if (b >= 0xF0) {
      zirel::append_utf8(word, free[b % free.size()]);
      continue;
    }
    switch (order) {
      case zirel::SearchOrder::GOJUON:
        cp = gojuon[b % gojuon.size()] + (katakana ? 0x60 : 0);
        break;
      case zirel::SearchOrder::UNICODE: cp = 0x3041 + b % 86; break;
      case zirel::SearchOrder::ALPHABET: cp = alphabet[b % alphabet.size()]; break;
      case zirel::SearchOrder::PATTERN: cp = 'a' + b % 3; break;
    }
    zirel::append_utf8(word, cp);
  }
  return word;
}

// True when the word matches at item j of the plain walk, by the definition,
// with the indexes prepare_search gave its letters (free ones below 0).
bool matches(const uint8_t* bytes, const std::vector<zirel_test::PlainItem>& items,
             size_t j, const zirel::SearchWord& word) {
  std::vector<uint32_t> letters;
  std::vector<int> index;
  for (const zirel::OrderLetter& l : word.letters) {
    letters.push_back(l.letter);
    index.push_back(word.order == zirel::SearchOrder::PATTERN ? -1 : l.index);
  }
  return zirel_test::plain_match(bytes, items, j, letters, index);
}

}  // namespace
}  // namespace zirel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zirel;
  const auto byte = [data, size](size_t i) -> unsigned { return i < size ? data[i] : 0; };
  const unsigned flags = byte(0);
  zirel::SearchOptions options;
  options.order = static_cast<zirel::SearchOrder>(flags & 3);
  if (options.order == zirel::SearchOrder::ALPHABET) options.alphabet = ALPHABET;
  options.implied = (flags & 4) != 0 ? zirel::Implied::ALPHABET : zirel::Implied::WORD;
  const bool raw_word = (flags & 8) != 0;
  const size_t cut = (flags >> 4) & 3;
  const size_t word_size = raw_word ? byte(1) % 8 : 2 + byte(1) % 4;

  size_t at = size < 2 ? size : 2;
  const size_t word_bytes = word_size < size - at ? word_size : size - at;
  const std::string word =
      raw_word ? std::string(reinterpret_cast<const char*>(data + at), word_bytes)
               : chosen_word(options.order, data + at, word_bytes);
  at += word_bytes;

  const size_t region_size = size - at;
  const size_t loaded = region_size > cut ? region_size - cut : 0;
  const std::unique_ptr<uint8_t[]> region(new uint8_t[loaded]);
  std::copy(data + at, data + at + loaded, region.get());
  const uint8_t* bytes = region.get();

  const zirel_test::PlainWalk plain = zirel_test::plain_walk(bytes, loaded, region_size);
  const DecodeEnd plain_end = plain.truncated ? DecodeEnd::TRUNCATED : DecodeEnd::COMPLETE;

  // The census.
  const zirel::Census census = zirel::take_census(bytes, loaded, region_size);
  uint64_t counts[256] = {};
  for (const zirel_test::PlainItem& item : plain.items) {
    if (item.kind == zirel_test::Kind::GLYPH) ++counts[bytes[item.pos]];
  }
  for (size_t code = 0; code < 256; ++code) FUZZ_CHECK(census.counts[code] == counts[code]);
  FUZZ_CHECK(census.end == plain_end);
  CharTable table{};
  for (size_t code = 0; code < 256; code += 3) table.cells[code].text[0] = 'x';
  const zirel::Coverage coverage = zirel::census_coverage(census, table);
  FUZZ_CHECK(coverage.covered <= census.glyph_items);
  FUZZ_CHECK(census.glyph_items == 0 ? coverage.share < 0 : coverage.share <= 1);

  // The decoder's text with its item marks.
  {
    BoundedSink sink(max_decoded_size(bytes, loaded, region_size));
    Output out(sink);
    decode_region(bytes, loaded, region_size, table, out);
    FUZZ_CHECK(out.finish());
    const zirel::TracedText traced =
        zirel::decode_region_traced(bytes, loaded, region_size, table);
    FUZZ_CHECK(traced.text == sink.bytes);
    FUZZ_CHECK(traced.end == plain_end);
    FUZZ_CHECK(traced.marks.size() == plain.items.size());
    for (size_t i = 0; i < traced.marks.size(); ++i) {
      FUZZ_CHECK(traced.marks[i].pos == plain.items[i].pos);
      FUZZ_CHECK(traced.marks[i].text_offset <= traced.text.size());
      FUZZ_CHECK(i == 0 || traced.marks[i - 1].text_offset <= traced.marks[i].text_offset);
    }
    for (int64_t offset : zirel::line_offsets(traced.text, 0, traced)) {
      FUZZ_CHECK(offset >= static_cast<int64_t>(REGION_FIRST));
    }
  }

  // The search.
  zirel::SearchWord prepared;
  zirel::SearchRefusal refusal;
  if (!zirel::prepare_search(word, options, prepared, refusal)) {
    FUZZ_CHECK(refusal.kind != zirel::SearchRefusalKind::NONE);
    return 0;
  }
  FUZZ_CHECK(prepared.letters.size() >= 2);
  const zirel::SearchResult result =
      zirel::relative_search(bytes, loaded, region_size, prepared);
  FUZZ_CHECK(result.end == plain_end);
  std::vector<size_t> expected;
  for (size_t j = 0; j < plain.items.size(); ++j) {
    if (matches(bytes, plain.items, j, prepared)) expected.push_back(plain.items[j].pos);
  }
  FUZZ_CHECK(result.hits.size() == expected.size());
  for (size_t h = 0; h < result.hits.size(); ++h) {
    const zirel::SearchHit& hit = result.hits[h];
    FUZZ_CHECK(hit.pos == expected[h]);
    FUZZ_CHECK(hit.run_first <= hit.pos && hit.pos + prepared.letters.size() <= hit.run_end);
    const std::vector<zirel::ImpliedCell> cells = zirel::hit_cells(bytes, hit, prepared);
    size_t w = 0;
    for (size_t i = 0; i < prepared.letters.size(); ++i) {
      if (prepared.first_same[i] != i) continue;
      FUZZ_CHECK(w < cells.size());
      FUZZ_CHECK(cells[w].code == bytes[hit.pos + i]);
      FUZZ_CHECK(cells[w].letter == prepared.letters[i].letter);
      ++w;
    }
    for (const zirel::ImpliedCell& cell : cells) {
      FUZZ_CHECK(cell.code != ESCAPE_BYTE && cell.code != BREAK_BYTE);
    }
    FUZZ_CHECK(!zirel::hit_preview(bytes, hit, cells, prepared, &table, 4).empty());
  }
  return 0;
}
