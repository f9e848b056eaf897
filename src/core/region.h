// The message region of a ROM image: where it lies, the bytes that give its
// items their kinds, the wrap width, and how a walk over it ends. Everything
// that reads the region (the decoder, the control codes, the item walk, the
// census, the search, the image session) takes these from here.
#ifndef ZIREL_CORE_REGION_H_
#define ZIREL_CORE_REGION_H_

#include <cstddef>
#include <cstdint>

namespace zirel {

// The region's first and last byte, as file offsets.
constexpr uint32_t REGION_FIRST = 0x9C11C0;
constexpr uint32_t REGION_LAST = 0xB0A67D;
// Bytes in the region, both bounds included: 1,348,798.
constexpr size_t REGION_SIZE = REGION_LAST - REGION_FIRST + 1;
// Bytes the decoder may read from REGION_FIRST on: the region and the byte
// after it (a lookahead or code byte of an item that starts at REGION_LAST).
// Argument bytes beyond the region are skipped, never read.
constexpr size_t REGION_READ_BYTES = REGION_SIZE + 1;

// Items on a line before an automatic wrap.
constexpr uint32_t WRAP_AT = 16;
// The first byte of a control item.
constexpr uint8_t ESCAPE_BYTE = 0x7F;
// A line break item.
constexpr uint8_t BREAK_BYTE = 0xCD;

// How a walk over the region ended.
enum class DecodeEnd {
  COMPLETE,   // the item holding the region's last byte was walked
  TRUNCATED,  // the image ended before the first byte of an item in the region
};

}  // namespace zirel

#endif  // ZIREL_CORE_REGION_H_
