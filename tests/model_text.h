// Text of known letters for the proposal's tests: messages sampled from the
// built-in language model itself (fixed seed), so that the model fits them,
// and written with a known table.
#ifndef ZIREL_TESTS_MODEL_TEXT_H_
#define ZIREL_TESTS_MODEL_TEXT_H_

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/char_table.h"
#include "core/cp932.h"
#include "core/decoder.h"
#include "core/lang_model.h"

namespace zirel {

struct ModelText {
  std::vector<uint8_t> region;        // the messages: lines end in CD, messages in 7F 00
  std::array<uint32_t, 256> truth{};  // code -> its letter (0: none, or a kanji code)
  std::array<bool, 256> kanji{};      // the codes that stand for kanji
  size_t glyph_items = 0;
};

constexpr size_t MODEL_TEXT_KANJI = 24;

// The built-in model, loaded once.
inline const LangModel& builtin_model() {
  static const LangModel model = [] {
    LangModel m;
    size_t size = 0;
    const uint8_t* bytes = embedded_lang_model(&size);
    std::string error;
    load_lang_model(bytes, size, m, error);
    return m;
  }();
  return model;
}

// `items` glyph items sampled from `model`, its letters on the glyph codes
// from 00 up in the model's order (kana in Unicode order, 7F and CD left
// out), then MODEL_TEXT_KANJI codes of kanji. Latin letters and other
// characters are not sampled.
inline ModelText model_text(const LangModel& model, size_t items, uint64_t seed) {
  ModelText text;
  const size_t n = model.size();
  std::vector<int> code_of(n, -1);
  std::vector<uint8_t> kanji_codes;
  int next = 0;
  auto take_code = [&next]() {
    while (next == 0x7F || next == 0xCD) ++next;
    return next++;
  };
  for (size_t s = 0; s < n; ++s) {
    const uint32_t symbol = model.symbols[s];
    if (symbol < 0x20) continue;
    code_of[s] = take_code();
    text.truth[static_cast<size_t>(code_of[s])] = symbol;
  }
  for (size_t k = 0; k < MODEL_TEXT_KANJI; ++k) {
    const int code = take_code();
    kanji_codes.push_back(static_cast<uint8_t>(code));
    text.kanji[static_cast<size_t>(code)] = true;
  }
  uint64_t state = seed * 0x9E3779B97F4A7C15u + 1;
  auto random = [&state]() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return (state * 0x2545F4914F6CDD1Du) >> 11;
  };
  const size_t message = static_cast<size_t>(model.index_of(SYMBOL_MESSAGE));
  const size_t line = static_cast<size_t>(model.index_of(SYMBOL_LINE));
  const size_t kanji = static_cast<size_t>(model.index_of(SYMBOL_KANJI));
  std::vector<double> weight(n);
  size_t a = message;
  size_t b = message;
  while (text.glyph_items < items) {
    double total = 0;
    for (size_t c = 0; c < n; ++c) {
      const bool sampled = code_of[c] >= 0 || c == message || c == line || c == kanji;
      weight[c] =
          sampled ? std::exp2(-static_cast<double>(model.cost(a, b, c)) / model.cost_scale) : 0;
      total += weight[c];
    }
    double pick = static_cast<double>(random()) / 9007199254740992.0 * total;
    size_t c = 0;
    while (c + 1 < n && pick >= weight[c]) pick -= weight[c++];
    if (c == message) {
      text.region.push_back(ESCAPE_BYTE);
      text.region.push_back(0x00);
    } else if (c == line) {
      text.region.push_back(BREAK_BYTE);
    } else {
      text.region.push_back(c == kanji ? kanji_codes[random() % kanji_codes.size()]
                                       : static_cast<uint8_t>(code_of[c]));
      ++text.glyph_items;
    }
    a = b;
    b = c;
  }
  return text;
}

// The cells of `codes` as the truth has them, as a table.
inline CharTable truth_table(const ModelText& text, const std::vector<uint8_t>& codes) {
  CharTable table{};
  for (uint8_t code : codes) {
    const uint16_t sjis = cp932_from_unicode(text.truth[code]);
    table.cells[code].text[0] = static_cast<uint8_t>(sjis >> 8);
    table.cells[code].text[1] = static_cast<uint8_t>(sjis);
  }
  return table;
}

}  // namespace zirel

#endif  // ZIREL_TESTS_MODEL_TEXT_H_
