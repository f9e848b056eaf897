// Hexadecimal as every message, list and report of the tools writes it:
// upper-case digits, a byte always as two.
#ifndef ZIREL_CORE_HEX_H_
#define ZIREL_CORE_HEX_H_

#include <cstdint>
#include <string>

namespace zirel {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// The byte `b` (its low eight bits) as two digits: "0A", "CD".
inline std::string hex_byte(unsigned b) {
  return std::string{HEX_DIGITS[(b >> 4) & 0xF], HEX_DIGITS[b & 0xF]};
}

// `n` in as many digits as it needs, at least one: "0", "9C11C0".
inline std::string hex_number(uint64_t n) {
  char digits[16];
  size_t count = 0;
  do {
    digits[count++] = HEX_DIGITS[n & 0xF];
    n >>= 4;
  } while (n != 0);
  std::string out;
  while (count != 0) out += digits[--count];
  return out;
}

}  // namespace zirel

#endif  // ZIREL_CORE_HEX_H_
