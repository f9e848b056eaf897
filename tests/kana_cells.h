// Table cells that hold a character, for tests that fill a table letter by
// letter.
#ifndef ZIREL_TESTS_KANA_CELLS_H_
#define ZIREL_TESTS_KANA_CELLS_H_

#include <cstdint>

#include "core/char_table.h"
#include "core/cp932.h"

namespace zirel {

// Puts the Shift_JIS of `letter` (a two-byte code) in cell `code`.
inline void set_cell(CharTable& table, uint8_t code, char32_t letter) {
  const uint16_t sjis = cp932_from_unicode(letter);
  table.cells[code].text[0] = static_cast<uint8_t>(sjis >> 8);
  table.cells[code].text[1] = static_cast<uint8_t>(sjis & 0xFF);
  table.cells[code].text[2] = 0;
}

}  // namespace zirel

#endif  // ZIREL_TESTS_KANA_CELLS_H_
