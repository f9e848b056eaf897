// UTF-8, the encoding of the text tables and of the words a user searches
// for: one code point at a time.
#ifndef ZIREL_CORE_UTF8_H_
#define ZIREL_CORE_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace zirel {

// Appends code point `cp` (at most U+10FFFF) to `out` as UTF-8.
void append_utf8(std::string& out, uint32_t cp);

// The UTF-8 sequence at p (n bytes available, n > 0): its length, with the
// code point in *cp, or 0 when it is not valid UTF-8 (overlong forms,
// surrogates and values above U+10FFFF are not).
size_t utf8_sequence(const uint8_t* p, size_t n, uint32_t* cp);

}  // namespace zirel

#endif  // ZIREL_CORE_UTF8_H_
