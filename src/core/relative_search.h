// Relative search: finding a known word in the message text without knowing
// the character table. In most games the kana are stored in an order, so the
// codes of a word differ from each other as its letters differ in that
// order; one hit gives the word's cells and, by the same offset, the cells of
// every other letter of the order.
//
// The text is searched as runs of consecutive glyph items (the item walk's):
// a break or a control item ends a run, so no word spans one, and control
// and argument bytes never mix into a word. A word of two or more letters
// matches at the glyph item p when, for every letter i,
//   code[p + i] - code[p] == index(letter i) - index(letter 0)
// in the chosen order, as plain integers (no wrap-around past FF or 00):
//   GOJUON    the 46 letters あいうえお…わをん at indexes 0 to 45; a katakana
//             letter takes the index of its hiragana; a word is all hiragana
//             or all katakana
//   UNICODE   the letter's code point
//   ALPHABET  the letter's index in the user's LETTERS (no letter twice)
//   PATTERN   no order: equal letters on equal codes, different letters on
//             different codes
// A hit implies a cell for each letter of the word, with the word's own
// letter (a katakana word gives katakana cells). For an ordered search the
// same difference implies every other letter of the order, at
// code[p] - index(letter 0) + index(letter) where that lies in 00-FF and is
// neither 7F nor CD (Implied::ALPHABET), in the word's script; for UNICODE
// the letters of the word's block, hiragana U+3041-U+3096 or katakana
// U+30A1-U+30FA. Of those, only letters that have a Shift_JIS form (code
// page 932) are implied: no cell can hold ゔゕゖ or ヷヸヹヺ.
#ifndef ZIREL_CORE_RELATIVE_SEARCH_H_
#define ZIREL_CORE_RELATIVE_SEARCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/char_table.h"
#include "core/region.h"

namespace zirel {

// The numbers are fixed: the page hands them over.
enum class SearchOrder : uint8_t { GOJUON = 0, UNICODE = 1, ALPHABET = 2, PATTERN = 3 };
enum class Implied : uint8_t { WORD = 0, ALPHABET = 1 };

// The order named `name` ("gojuon", "unicode", "alphabet", "pattern", as the
// command line and the page name them); false for any other name.
bool search_order_named(const std::string& name, SearchOrder* order);

struct SearchOptions {
  SearchOrder order = SearchOrder::GOJUON;
  std::string alphabet;  // UTF-8, the letters of ALPHABET in their order
  Implied implied = Implied::WORD;
};

// One letter of an order, with its index there.
struct OrderLetter {
  uint32_t letter;  // code point
  int32_t index;
};

// A word ready for searching.
struct SearchWord {
  SearchOrder order = SearchOrder::GOJUON;
  Implied implied = Implied::WORD;
  std::vector<OrderLetter> letters;  // the word's letters (index 0 for PATTERN)
  // For PATTERN: the position of the first letter equal to each letter.
  std::vector<size_t> first_same;
  // For Implied::ALPHABET: the order's letters in the word's script.
  std::vector<OrderLetter> order_letters;
};

// Prepares `word` (UTF-8) for a search with `options`. False, with a
// message in English in `error`, when it cannot be searched: not UTF-8,
// empty, one letter, a letter outside the order, a word mixing hiragana and
// katakana in GOJUON, LETTERS empty or holding a letter twice, Implied::ALPHABET
// with PATTERN (or with UNICODE and a word outside both kana blocks).
bool prepare_search(const std::string& word, const SearchOptions& options,
                    SearchWord& prepared, std::string& error);

// A cell that a hit implies.
struct ImpliedCell {
  uint8_t code;
  uint32_t letter;  // code point
};

struct SearchHit {
  size_t pos;        // the first letter's item, from the region's start
                     // (file offset REGION_FIRST + pos)
  size_t run_first;  // the run of glyph items that holds the hit
  size_t run_end;
};

struct SearchResult {
  std::vector<SearchHit> hits;  // in file order
  DecodeEnd end = DecodeEnd::COMPLETE;  // TRUNCATED: the image ends in the region
};

// Searches a region (`loaded` bytes the image has from the region's start
// on, of a region of `region_size` bytes), walked as the decoder walks it.
SearchResult relative_search(const uint8_t* bytes, size_t loaded,
                             size_t region_size, const SearchWord& word);

// The cells a hit implies: the word's letters in order, each cell once; with
// Implied::ALPHABET then the rest of the order's cells, in the order's order.
std::vector<ImpliedCell> hit_cells(const uint8_t* bytes, const SearchHit& hit,
                                   const SearchWord& word);

// How an implied cell stands to a table's cell.
enum class CellAgreement { EMPTY, SAME, DIFFERENT };
CellAgreement compare_cell(const CharTable& table, const ImpliedCell& cell);

// The run of text around a hit, in UTF-8: at most `context` glyphs on either
// side of the word ("…" where the run goes on), each glyph shown as its
// implied letter, else as the text of its cell in `table` (may be null),
// else as [XX].
std::string hit_preview(const uint8_t* bytes, const SearchHit& hit,
                        const std::vector<ImpliedCell>& cells,
                        const SearchWord& word, const CharTable* table,
                        size_t context);

}  // namespace zirel

#endif  // ZIREL_CORE_RELATIVE_SEARCH_H_
