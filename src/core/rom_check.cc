/*
 * Classifies an image's header by three fixed places and reports the result in three ways: a
 * Shift_JIS message written to an Output, a refusal kind with one value for the front ends, or a
 * header written to pass. classify_rom_header is the one checker; check_rom_image and
 * header_refusal both call it and differ only in how they report the failing check.
 * put_passing_header writes the same constants the checker reads, so the two stay in step. Every
 * read goes through byte_at, so a short image never reads past its end.
 */
#include "core/rom_check.h"

#include "core/output.h"

namespace zirel {

namespace {

// "このROMフォーマットには対応していません。" (this ROM format is not supported)
const char FORMAT_MESSAGE[] =
    "\x82\xB1\x82\xCC"
    "ROM"
    "\x83\x74\x83\x48\x81\x5B\x83\x7D\x83\x62\x83\x67"
    "\x82\xC9\x82\xCD\x91\xCE\x89\x9E\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB9"
    "\x82\xF1\x81\x42";

// "ZirelのROMデータではありません。" (this is not ROM data of Zirel)
const char TITLE_MESSAGE[] =
    "Zirel"
    "\x82\xCC"
    "ROM"
    "\x83\x66\x81\x5B\x83\x5E\x82\xC5\x82\xCD\x82\xA0"
    "\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";

// "V1.%cのROMには対応していません。" (the ROM of release V1.v is not
// supported), split around the version character.
const char VERSION_MESSAGE_HEAD[] = "V1.";
const char VERSION_MESSAGE_TAIL[] =
    "\x82\xCC"
    "ROM"
    "\x82\xC9\x82\xCD\x91\xCE\x89\x9E\x82\xB5\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB9\x82\xF1\x81\x42";

const uint8_t FORMAT_OFFSET = 0x08;
const uint8_t FORMAT_BYTE = 0x80;
const uint8_t TITLE_OFFSET = 0x20;
const char TITLE[] = "ZIRE";
const uint8_t VERSION_OFFSET = 0x3F;
const uint8_t VERSION_BYTE = 0x00;
const int END_OF_FILE = -1;

// The byte at `offset`, or END_OF_FILE where the image has none.
int byte_at(const uint8_t* header, size_t n, size_t offset) {
  // END_OF_FILE is an int of -1 and no uint8_t constant equals it, so a short image fails
  // whichever check first reaches past its end.
  return offset < n ? header[offset] : END_OF_FILE;
}

}  // namespace

RomCheck classify_rom_header(const uint8_t* header, size_t n) {
  // FORMAT is checked before TITLE and VERSION, so an image that fails several checks reports only
  // the first.
  if (byte_at(header, n, FORMAT_OFFSET) != FORMAT_BYTE) return RomCheck::FORMAT;
  // sizeof TITLE - 1 leaves out the terminating zero, so four bytes, 0x20 to 0x23, are compared.
  for (size_t i = 0; i < sizeof TITLE - 1; ++i) {
    // TITLE[i] is cast to uint8_t so that a signed char cannot turn a high byte negative and break
    // the int comparison.
    if (byte_at(header, n, TITLE_OFFSET + i) != static_cast<uint8_t>(TITLE[i])) {
      return RomCheck::TITLE;
    }
  }
  if (byte_at(header, n, VERSION_OFFSET) != VERSION_BYTE) return RomCheck::VERSION;
  return RomCheck::PASSED;
}

HeaderRefusal header_refusal(const uint8_t* header, size_t n) {
  // The n >= 4 test comes first, so header[0..3] are read only when the image holds them.
  const auto starts = [header, n](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return n >= 4 && header[0] == a && header[1] == b && header[2] == c && header[3] == d;
  };
  HeaderRefusal refusal;
  switch (classify_rom_header(header, n)) {
    case RomCheck::PASSED:
      break;
    case RomCheck::FORMAT:
      // These start patterns are consulted only once the format check has failed; a passing header
      // never reaches them.
      if (starts(0x37, 0x80, 0x40, 0x12)) {
        refusal.kind = HeaderRefusalKind::BYTE_SWAPPED;
      } else if (starts(0x40, 0x12, 0x37, 0x80)) {
        refusal.kind = HeaderRefusalKind::LITTLE_ENDIAN_N64;
      } else if (n <= FORMAT_OFFSET) {
        refusal = {HeaderRefusalKind::TOO_SHORT, static_cast<uint32_t>(n)};
      } else {
        refusal = {HeaderRefusalKind::NOT_BIG_ENDIAN, header[FORMAT_OFFSET]};
      }
      break;
    case RomCheck::TITLE:
      refusal.kind = HeaderRefusalKind::NOT_ZIREL;
      break;
    case RomCheck::VERSION:
      // The version byte needs n of at least 0x40; a 0x3F-byte file stops just before it.
      if (n <= VERSION_OFFSET) {
        refusal.kind = HeaderRefusalKind::NO_VERSION_BYTE;
      } else {
        refusal = {HeaderRefusalKind::LATER_RELEASE, header[VERSION_OFFSET]};
      }
      break;
  }
  return refusal;
}

RomCheck check_rom_image(const uint8_t* header, size_t n, Output& out) {
  const RomCheck check = classify_rom_header(header, n);
  switch (check) {
    case RomCheck::PASSED:
      break;
    case RomCheck::FORMAT:
      out.write(FORMAT_MESSAGE, sizeof FORMAT_MESSAGE - 1);
      break;
    case RomCheck::TITLE:
      out.write(TITLE_MESSAGE, sizeof TITLE_MESSAGE - 1);
      break;
    case RomCheck::VERSION: {
      // The version character is v + '0' taken as one byte, so end of file
      // (-1) gives '/' and 0xD0 gives a zero byte, written like any other.
      const int version = byte_at(header, n, VERSION_OFFSET);
      const char version_char = static_cast<char>((version + 0x30) & 0xFF);
      out.write(VERSION_MESSAGE_HEAD, sizeof VERSION_MESSAGE_HEAD - 1);
      out.write(&version_char, 1);
      out.write(VERSION_MESSAGE_TAIL, sizeof VERSION_MESSAGE_TAIL - 1);
      break;
    }
  }
  return check;
}

void put_passing_header(uint8_t* image, size_t n) {
  // Each write is guarded on its own, so n = 0x21 sets 0x08 and only the first title byte at 0x20.
  if (FORMAT_OFFSET < n) image[FORMAT_OFFSET] = FORMAT_BYTE;
  for (size_t i = 0; i < sizeof TITLE - 1; ++i) {
    if (TITLE_OFFSET + i < n) image[TITLE_OFFSET + i] = static_cast<uint8_t>(TITLE[i]);
  }
  if (VERSION_OFFSET < n) image[VERSION_OFFSET] = VERSION_BYTE;
}

}  // namespace zirel
