// Relative search: finding a known word in the message text without knowing
// the character table. In most games the kana are stored in an order, so the
// codes of a word differ from each other as its letters differ in that
// order; one hit gives the word's cells and, by the same offset, the cells of
// every other letter of the order.
//
// The text is searched as runs of consecutive glyph items (the item walk's):
// a break or a control item ends a run, so no word spans one, and control
// and argument bytes never mix into a word.
//
// A letter of the word is an ordered letter when the chosen order holds it,
// else a free letter. A word of two or more letters, two or more of them
// ordered, matches at the glyph item p when
// - for every ordered letter i, with o the word's first ordered letter,
//     code[p + i] - code[p + o] == index(letter i) - index(letter o)
//   as plain integers (no wrap-around past FF or 00);
// - a free letter stands on the same code wherever it is in the word, and
//   on a code that no other letter of the word stands on.
// The orders:
//   GOJUON    the 46 letters あいうえお…わをん at indexes 0 to 45; a katakana
//             letter takes the index of its hiragana; the word's ordered
//             letters are all hiragana or all katakana. Voiced and small
//             kana, ー and punctuation are free.
//   UNICODE   the letter's code point, for the kana ぁ-ゖ (U+3041-U+3096)
//             and ァ-ヶ (U+30A1-U+30F6) but ゔ and ヴ; those two, ー and every
//             other character are free (their code points lie outside the
//             rows of kana games store).
//   ALPHABET  the letter's index in the user's LETTERS (no letter twice);
//             a ? in LETTERS takes an index and stands for no letter (a
//             code a table leaves free inside a row)
//   PATTERN   no order: every letter is free
// A ? in the word is refused: it marks a hole in LETTERS only.
// A hit implies a cell for each letter of the word, free letters included,
// with the word's own letter (a katakana word gives katakana cells). For an
// ordered search the same difference implies every other letter of the
// order, at code[p + o] - index(letter o) + index(letter) where that lies in
// 00-FF, is neither 7F nor CD (Implied::ALPHABET) and is no code of the
// word's own cells, in the word's script; for UNICODE the order's letters of
// the word's block, ぁ-ゖ or ァ-ヶ. Of those, only letters that have a
// Shift_JIS form (code page 932) are implied: no cell can hold ゕゖ.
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

// The index a free letter of the word has: none.
constexpr int32_t FREE_LETTER = -1;

// A word ready for searching.
struct SearchWord {
  SearchOrder order = SearchOrder::GOJUON;
  Implied implied = Implied::WORD;
  // The word's letters; a free letter has the index FREE_LETTER.
  std::vector<OrderLetter> letters;
  // The position of the first letter equal to each letter.
  std::vector<size_t> first_same;
  // The positions of the first two ordered letters (0 and 1 for PATTERN,
  // whose letters are all free).
  size_t first_ordered = 0, second_ordered = 1;
  // For Implied::ALPHABET: the order's letters in the word's script.
  std::vector<OrderLetter> order_letters;
};

// Why a word cannot be searched. The front ends word each kind in their own
// language from the values of `SearchRefusal`. The numbers are fixed: the
// page reads them.
enum class SearchRefusalKind : uint8_t {
  NONE = 0,
  WORD_NOT_UTF8 = 1,          // the word is not valid UTF-8
  WORD_EMPTY = 2,             // no letter
  WORD_ONE_LETTER = 3,        // one letter, and a search needs two or more
  WORD_HOLDS_HOLE = 4,        // a ?, which only LETTERS may hold
  IMPLIED_WITHOUT_ORDER = 5,  // Implied::ALPHABET with PATTERN
  ALPHABET_NOT_UTF8 = 6,      // LETTERS are not valid UTF-8
  ALPHABET_LETTER_TWICE = 7,  // `letter` stands twice in LETTERS
  ALPHABET_TOO_SHORT = 8,     // fewer than two letters in LETTERS (holes aside)
  TOO_FEW_ORDERED = 9,        // `count` (0 or 1) of the `order`'s letters in the word
  MIXED_SCRIPTS = 10,         // hiragana and katakana in one word, GOJUON
  ROW_MIXED_SCRIPTS = 11,     // the same, UNICODE with Implied::ALPHABET
};

// A refusal with the values its words need.
struct SearchRefusal {
  SearchRefusalKind kind = SearchRefusalKind::NONE;
  uint32_t letter = 0;  // ALPHABET_LETTER_TWICE: the letter, a code point
  uint32_t count = 0;   // TOO_FEW_ORDERED: how many ordered letters
  SearchOrder order = SearchOrder::GOJUON;  // TOO_FEW_ORDERED: whose letters
};

// Prepares `word` (UTF-8) for a search with `options`. False, with the
// reason in `refusal`, when it cannot be searched: not UTF-8, empty, one
// letter, fewer than two ordered letters (but in PATTERN), a ?, ordered
// letters mixing hiragana and katakana in GOJUON, LETTERS with fewer than two
// letters or a letter twice, Implied::ALPHABET with PATTERN (or with UNICODE
// and ordered letters outside both kana blocks or mixing them).
bool prepare_search(const std::string& word, const SearchOptions& options,
                    SearchWord& prepared, SearchRefusal& refusal);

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

// The letters of the order that a hit's row would put where no glyph can
// stand (Implied::ALPHABET): below 00, above FF, on 7F or on CD. hit_cells
// leaves them out; this says which they are, in the order's order.
struct LeftOutLetter {
  int32_t code;      // where the row puts it
  uint32_t letter;   // code point
};
std::vector<LeftOutLetter> row_left_out(const uint8_t* bytes, const SearchHit& hit,
                                        const SearchWord& word);

// How an implied cell stands to a table's cell.
enum class CellAgreement { EMPTY, SAME, DIFFERENT };
CellAgreement compare_cell(const CharTable& table, const ImpliedCell& cell);

// Whether every cell agrees with `table`: none of them DIFFERENT.
bool cells_agree(const CharTable& table, const std::vector<ImpliedCell>& cells);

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
