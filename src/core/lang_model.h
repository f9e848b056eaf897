// The model of Japanese game text that a table is proposed with: letter
// trigram costs over a fixed set of symbols (kana, ー, punctuation, digits,
// the classes kanji, Latin letter and other, and the line and message
// boundaries of the item walk).
//
// The model is data made by scripts/gen-model.py (data/ja-model.bin, where
// its sources and their licences are named). Costs are -log2 of the
// probabilities in 1/cost_scale bits, as integers: whoever scores a text
// with the model gets the same sums on every platform.
//
// File format (integers little-endian):
//   "ZRLM", u16 version (LANG_MODEL_VERSION), u16 symbols N, u32 trigrams T,
//   u32 cost scale, u32 length L and L bytes of UTF-8 (the sources),
//   N x (u32 symbol, u16 emission cost), N u16 letter costs,
//   N*N u16 bigram costs [b][c], N*N u16 back-off costs [a][b],
//   T x (u8 a, u8 b, u8 c, u16 cost) sorted and without repeats,
//   u64 FNV-1a of every byte before it.
// A symbol is a code point, or one of the SYMBOL_* values below 0x20.
#ifndef ZIREL_CORE_LANG_MODEL_H_
#define ZIREL_CORE_LANG_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zirel {

constexpr uint16_t LANG_MODEL_VERSION = 1;

// The symbols that stand for no one character.
constexpr uint32_t SYMBOL_MESSAGE = 1;  // a message boundary: control items
constexpr uint32_t SYMBOL_LINE = 2;     // a line break item
constexpr uint32_t SYMBOL_KANJI = 3;    // any kanji
constexpr uint32_t SYMBOL_LATIN = 4;    // any Latin letter
constexpr uint32_t SYMBOL_OTHER = 5;    // any other character

// Whether a symbol is a class (many codes may stand for it) rather than
// one character or a boundary.
constexpr bool is_symbol_class(uint32_t symbol) {
  return symbol == SYMBOL_KANJI || symbol == SYMBOL_LATIN || symbol == SYMBOL_OTHER;
}

struct LangModel {
  std::vector<uint32_t> symbols;        // N symbols
  std::vector<uint16_t> emission;       // per symbol: a class member's cost
  std::vector<uint16_t> letter_costs;   // per symbol, without context
  std::vector<uint16_t> trigram_costs;  // N*N*N, [a][b][c] = cost of c after a b
  // The same costs with the middle or the first letter running fastest, so
  // that the costs of every letter in one place are side by side:
  std::vector<uint16_t> costs_by_middle;  // [a][c][b]
  std::vector<uint16_t> costs_by_first;   // [b][c][a]
  uint32_t cost_scale = 0;
  std::string sources;  // the file's text on its sources

  size_t size() const { return symbols.size(); }
  uint16_t cost(size_t a, size_t b, size_t c) const {
    return trigram_costs[(a * symbols.size() + b) * symbols.size() + c];
  }
  // The index of `symbol`, or -1 when the model has none.
  int index_of(uint32_t symbol) const;
};

// Reads a model file. False, with the reason in English in `error`, when the
// bytes are no model this program reads: another format or version, cut
// short, damaged (the checksum), or with sizes or symbols out of range.
bool load_lang_model(const uint8_t* bytes, size_t size, LangModel& model, std::string& error);

// The model built into the programs (data/ja-model.bin at build time).
const uint8_t* embedded_lang_model(size_t* size);

}  // namespace zirel

#endif  // ZIREL_CORE_LANG_MODEL_H_
