// The checks on a ROM image's header: an N64 cartridge image of Zirel, of the
// first release (version byte 0), in big-endian byte order.
//
// Three places are checked, in this order, and the first mismatch refuses the
// image with its Japanese message (Shift_JIS, no line end after it):
//   0x08        must be 0x80 (the boot address's high byte; in a byte-swapped
//               or little-endian image a lower byte stands here)
//   0x20..0x23  must be "ZIRE", compared byte by byte
//   0x3F        must be 0x00; otherwise "V1.%c..." with v + 0x30 (mod 256)
// A byte beyond the end of the image counts as end of file (-1): it matches
// none of the required values, and as a version byte it gives 0x2F.
#ifndef ZIREL_CORE_ROM_CHECK_H_
#define ZIREL_CORE_ROM_CHECK_H_

#include <cstddef>
#include <cstdint>

namespace zirel {

class Output;

// Bytes at the start of the image that the checks may look at.
constexpr size_t HEADER_BYTES = 0x40;

// Which check an image failed first, or PASSED.
enum class RomCheck : uint8_t {
  PASSED,
  FORMAT,   // 0x08 is not 0x80: not a big-endian image
  TITLE,    // 0x20..0x23 are not "ZIRE"
  VERSION,  // 0x3F is not 0: a later release
};

// What a refused header is, as the tools explain it to a person: the check
// it failed, told apart by what the first bytes show. The numbers are
// fixed: the page reads them.
enum class HeaderRefusalKind : uint8_t {
  NONE = 0,               // the header passes
  BYTE_SWAPPED = 1,       // starts 37 80 40 12: an image in byte-swapped order (.v64)
  LITTLE_ENDIAN_N64 = 2,  // starts 40 12 37 80: an image in little-endian order (.n64)
  TOO_SHORT = 3,          // the file ends at or before 0x08 (value: its size)
  NOT_BIG_ENDIAN = 4,     // 0x08 is not 0x80 (value: that byte)
  NOT_ZIREL = 5,          // 0x20 to 0x23 are not "ZIRE"
  NO_VERSION_BYTE = 6,    // the file ends before 0x3F
  LATER_RELEASE = 7,      // 0x3F is not 0 (value: that byte)
};

// A header's refusal: its kind and the one value its explanation names.
struct HeaderRefusal {
  HeaderRefusalKind kind = HeaderRefusalKind::NONE;
  uint32_t value = 0;
};

// Checks the header. `header` holds the image's first `n` bytes (n may be
// below HEADER_BYTES when the image is shorter; bytes past 0x3F are ignored).
// Returns PASSED when the image passes, having written nothing; otherwise
// writes the first failing check's message to `out` and returns that check.
// Which check the header fails first, or PASSED; writes nothing.
RomCheck classify_rom_header(const uint8_t* header, size_t n);

RomCheck check_rom_image(const uint8_t* header, size_t n, Output& out);

// Why the tools refuse a header, for the front ends to explain in their
// own words (kind NONE when it passes): the first check it fails, with a
// byte-swapped or little-endian image and a file too short to hold 0x08 or
// 0x3F told apart.
HeaderRefusal header_refusal(const uint8_t* header, size_t n);

// Writes into the first `n` bytes of `image` the bytes the checks ask for,
// leaving every other byte as it is (a short `n` gets those that fit): the
// one place the passing header is spelt out, for the tests, the fuzzers and
// the test-data generator that make images.
void put_passing_header(uint8_t* image, size_t n);

}  // namespace zirel

#endif  // ZIREL_CORE_ROM_CHECK_H_
