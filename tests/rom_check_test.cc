/*
 * Exercises the ROM header check through a passing header built by put_passing_header, single-byte
 * mismatches, short images and the refusal classifier. check() runs check_rom_image into an
 * in-memory sink and returns what was written, so each test compares exact message text as well as
 * the pass flag. The checks read byte 0x08, the title bytes 0x20 to 0x23 and the version byte 0x3F
 * in that order, and only the first failing check is reported. header_refusal is matched against
 * classify_rom_header so the two refuse exactly the same headers.
 */
#include "core/rom_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output.h"
#include "expected_texts.h"
#include "test_support.h"

namespace zirel {

namespace {

// A header that passes, every byte the checks do not look at 0x11.
std::vector<uint8_t> good_header() {
  // Filling with 0x11 first means any byte put_passing_header leaves alone is visibly 0x11, which
  // the first test relies on.
  std::vector<uint8_t> header(HEADER_BYTES, 0x11);
  put_passing_header(header.data(), header.size());
  return header;
}

// Runs the checks on `header`; returns the output, and whether it passed.
std::string check(const std::vector<uint8_t>& header, bool* passed) {
  // The sink is read only after finish, so whatever Output still holds reaches sink.bytes before
  // it is returned.
  MemorySink sink;
  Output out(sink);
  *passed = check_rom_image(header.data(), header.size(), out) == RomCheck::PASSED;
  out.finish();
  return sink.bytes;
}

}  // namespace

TEST(RomCheckTest, ThePassingHeaderIsTheBytesTheChecksAskFor) {
  std::vector<uint8_t> expected(HEADER_BYTES, 0x11);
  // Only these six bytes differ from the 0x11 fill: the format byte, the four title letters and
  // the version byte.
  expected[0x08] = 0x80;
  expected[0x20] = 'Z';
  expected[0x21] = 'I';
  expected[0x22] = 'R';
  expected[0x23] = 'E';
  expected[0x3F] = 0x00;
  EXPECT_EQ(good_header(), expected);
  // A short image gets the bytes that fit, and nothing past its end.
  std::vector<uint8_t> cut(0x23, 0x11);
  // Told the buffer is 0x22 bytes, the writer fills 0x00 to 0x21 and must leave 0x22, where 'R'
  // would go, at 0x11.
  put_passing_header(cut.data(), 0x22);
  std::vector<uint8_t> want(expected.begin(), expected.begin() + 0x22);
  want.push_back(0x11);
  EXPECT_EQ(cut, want);
}

TEST(RomCheckTest, AGoodHeaderPassesSilently) {
  bool passed = false;
  EXPECT_EQ(check(good_header(), &passed), "");
  EXPECT_TRUE(passed);
}

// Each case changes one checked byte of a good header; the expected version character is '0' plus
// the byte kept to eight bits, so 0x0A gives ':', 0xD0 wraps to '\0' and 0xFF to '/'.
TEST(RomCheckTest, EachMismatchGivesItsMessage) {
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
    std::string message;
  } cases[] = {
      {"byte-swapped image", 0x08, 0x37, FORMAT_MESSAGE},
      {"little-endian image", 0x08, 0x40, FORMAT_MESSAGE},
      {"wrong first title letter", 0x20, 'X', TITLE_MESSAGE},
      {"wrong fourth title letter", 0x23, 'X', TITLE_MESSAGE},
      {"lower-case title letter", 0x21, 'i', TITLE_MESSAGE},
      {"version 1", 0x3F, 0x01, version_message('1')},
      {"version 2", 0x3F, 0x02, version_message('2')},
      {"version 0x0A", 0x3F, 0x0A, version_message(':')},
      {"version 0xD0", 0x3F, 0xD0, version_message('\0')},
      {"version 0xFF", 0x3F, 0xFF, version_message('\x2F')},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> header = good_header();
    header[c.offset] = c.value;
    bool passed = true;
    EXPECT_EQ(check(header, &passed), c.message) << c.what;
    EXPECT_FALSE(passed) << c.what;
  }
}

// Format, title and version are all broken, yet only the format message appears, because checking
// stops at the first failure.
TEST(RomCheckTest, TheFirstFailingCheckIsTheOnlyOneReported) {
  std::vector<uint8_t> header = good_header();
  header[0x08] = 0x00;
  header[0x20] = 'X';
  header[0x3F] = 0x01;
  bool passed = true;
  EXPECT_EQ(check(header, &passed), FORMAT_MESSAGE);
}

TEST(RomCheckTest, AShortImageFailsTheFirstCheckItCannotReach) {
  // Lengths from 0 to the full header, every one: a byte the image lacks
  // matches nothing, and a missing version byte reads as -1, giving '/'.
  for (size_t size = 0; size <= HEADER_BYTES; ++size) {
    std::vector<uint8_t> header = good_header();
    header.resize(size);
    std::string expected;
    // Byte 0x08 exists only when size is at least 9, so sizes up to 0x08 fail the format check;
    // the title needs size 0x24 and the version byte size 0x40.
    if (size <= 0x08) {
      expected = FORMAT_MESSAGE;
    } else if (size < 0x24) {
      expected = TITLE_MESSAGE;
    } else if (size < 0x40) {
      expected = version_message('/');
    }
    bool passed = false;
    EXPECT_EQ(check(header, &passed), expected) << size;
    // Only the full header passes; a size at or past 0x40 but short of HEADER_BYTES prints nothing
    // and still fails.
    EXPECT_EQ(passed, size == HEADER_BYTES) << size;
  }
}

TEST(RomCheckTest, BytesOutsideTheThreePlacesDoNotMatter) {
  std::vector<uint8_t> header = good_header();
  for (size_t i = 0; i < header.size(); ++i) {
    // Skips 0x08, 0x20 to 0x23 and 0x3F; every other byte gets 0xFF minus its index, so no two
    // unchecked bytes share a value.
    if (i == 0x08 || (i >= 0x20 && i <= 0x23) || i == 0x3F) continue;
    header[i] = static_cast<uint8_t>(0xFF - i);
  }
  bool passed = false;
  EXPECT_EQ(check(header, &passed), "");
  EXPECT_TRUE(passed);
}

// Why a header is refused, as the front ends word it: the failed check told
// apart by what the first bytes show, with the value the words name.
TEST(RomCheckTest, AHeaderRefusalIsItsKindWithTheValueItNames) {
  std::string swapped = good_image(0x40), little = good_image(0x40);
  // The kind is told apart from the first four bytes, with byte 0x08 cleared so that byte alone
  // cannot say which order the image is in.
  swapped.replace(0, 4, "\x37\x80\x40\x12");
  swapped[8] = '\0';
  little.replace(0, 4, "\x40\x12\x37\x80");
  little[8] = '\0';
  std::string other = good_image(0x40), title = good_image(0x40), later = good_image(0x40);
  other[8] = '\x12';
  title[0x23] = 'A';
  later[0x3F] = '\xD0';
  const struct {
    const char* what;
    std::string header;
    HeaderRefusalKind kind;
    uint32_t value;
  } cases[] = {
      {"a passing header", good_image(0x40), HeaderRefusalKind::NONE, 0},
      {"byte-swapped", swapped, HeaderRefusalKind::BYTE_SWAPPED, 0},
      {"little-endian", little, HeaderRefusalKind::LITTLE_ENDIAN_N64, 0},
      {"another format", other, HeaderRefusalKind::NOT_BIG_ENDIAN, 0x12},
      {"byte-swapped but too short to tell by 0x08", swapped.substr(0, 4),
       HeaderRefusalKind::BYTE_SWAPPED, 0},
      {"empty", "", HeaderRefusalKind::TOO_SHORT, 0},
      {"ends at 0x08", good_image(8), HeaderRefusalKind::TOO_SHORT, 8},
      {"another game", title, HeaderRefusalKind::NOT_ZIREL, 0},
      {"ends inside the title", good_image(0x22), HeaderRefusalKind::NOT_ZIREL, 0},
      {"ends before the version byte", good_image(0x3F), HeaderRefusalKind::NO_VERSION_BYTE, 0},
      {"a later release", later, HeaderRefusalKind::LATER_RELEASE, 0xD0},
  };
  for (const auto& c : cases) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(c.header.data());
    // value carries the number the message names: the length for TOO_SHORT (8 for an 8-byte
    // image), byte 0x08 for NOT_BIG_ENDIAN, the version byte for LATER_RELEASE, else 0.
    const HeaderRefusal r = header_refusal(bytes, c.header.size());
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.value, c.value) << c.what;
    // Refused exactly when the extractor's check refuses.
    EXPECT_EQ(classify_rom_header(bytes, c.header.size()) == RomCheck::PASSED,
              r.kind == HeaderRefusalKind::NONE)
        << c.what;
  }
}

}  // namespace zirel
