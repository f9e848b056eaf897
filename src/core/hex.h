// Hexadecimal as every message, list and report of the tools writes it:
// upper-case digits, a byte always as two.
#ifndef ZIREL_CORE_HEX_H_
#define ZIREL_CORE_HEX_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zirel {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// The byte `b` (its low eight bits) as two digits: "0A", "CD".
inline std::string hex_byte(unsigned b) {
  return std::string{HEX_DIGITS[(b >> 4) & 0xF], HEX_DIGITS[b & 0xF]};
}

// How many digits `n` takes in hex: as many as it needs, at least one.
constexpr size_t hex_width(uint64_t n) {
  size_t width = 1;
  while (width < 16 && (n >> (4 * width)) != 0) ++width;
  return width;
}

// Every byte's two digits, "000102…FF", for writing two digits at a time.
struct HexPairs {
  char digits[512];
};
constexpr HexPairs hex_pairs() {
  HexPairs pairs{};
  for (size_t b = 0; b < 256; ++b) {
    pairs.digits[2 * b] = HEX_DIGITS[b >> 4];
    pairs.digits[2 * b + 1] = HEX_DIGITS[b & 0xF];
  }
  return pairs;
}
constexpr HexPairs HEX_PAIRS = hex_pairs();

// Stores the `width` lowest hex digits of `n` at `at`, two at a time.
inline void put_hex_digits(uint64_t n, size_t width, char* at) {
  char* p = at + width;
  for (; p - at >= 2; n >>= 8) {
    p -= 2;
    std::memcpy(p, HEX_PAIRS.digits + 2 * (n & 0xFF), 2);
  }
  if (p != at) at[0] = HEX_DIGITS[n & 0xF];
}

// `n` in as many digits as it needs, at least one: "0", "9C11C0".
inline std::string hex_number(uint64_t n) {
  char digits[16];
  const size_t width = hex_width(n);
  put_hex_digits(n, width, digits);
  return std::string(digits, width);
}

}  // namespace zirel

#endif  // ZIREL_CORE_HEX_H_
