// The code page 932 mapping, in memory: its two tables sorted and in
// agreement, and every code and character checked against the system's
// iconv.
#include "core/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace zirel {

namespace {

std::string utf8_of(uint32_t cp) {
  std::string o;
  if (cp < 0x80) {
    o += static_cast<char>(cp);
  } else if (cp < 0x800) {
    o += static_cast<char>(0xC0 | cp >> 6);
    o += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    o += static_cast<char>(0xE0 | cp >> 12);
    o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    o += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return o;
}

std::string code_bytes(uint16_t code) {
  return code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                     : std::string(1, static_cast<char>(code));
}

// One conversion by the system's iconv; false when it refuses.
bool iconv_once(iconv_t cd, const std::string& in, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[16];
  char* from = const_cast<char*>(in.data());
  size_t from_left = in.size();
  char* to = buffer;
  size_t to_left = sizeof buffer;
  const bool good = iconv(cd, &from, &from_left, &to, &to_left) != static_cast<size_t>(-1) &&
                    from_left == 0 &&
                    iconv(cd, nullptr, nullptr, &to, &to_left) != static_cast<size_t>(-1);
  out.assign(buffer, static_cast<size_t>(to - buffer));
  return good;
}

TEST(Cp932Test, TablesAreSortedAndAgree) {
  size_t n;
  const Cp932Pair* decode = cp932_decode_pairs(&n);
  EXPECT_EQ(n, 9794u);
  for (size_t i = 1; i < n; ++i) ASSERT_LT(decode[i - 1].from, decode[i].from);
  for (size_t i = 0; i < n; ++i) {
    // Every character decoded is encoded, to a code that decodes to it.
    const uint16_t code = cp932_from_unicode(decode[i].to);
    ASSERT_NE(code, 0) << std::hex << decode[i].to;
    ASSERT_EQ(cp932_to_unicode(code), decode[i].to);
  }
  const Cp932Pair* encode = cp932_encode_pairs(&n);
  EXPECT_EQ(n, 9402u);
  for (size_t i = 1; i < n; ++i) ASSERT_LT(encode[i - 1].from, encode[i].from);
  EXPECT_EQ(cp932_from_unicode(0), 0);
  EXPECT_EQ(cp932_from_unicode(0x110000 + 'A'), 0);
  EXPECT_EQ(cp932_to_unicode(0), 0u);
}

// The system's iconv CP932, for every code and character of the mapping,
// and every one- and two-byte code that iconv decodes. The exceptions, each
// with its reason, are listed here; glibc 2.36 has none.
TEST(Cp932Test, AgreesWithTheSystemIconv) {
  iconv_t to_unicode = iconv_open("UTF-8", "CP932");
  iconv_t from_unicode = iconv_open("CP932", "UTF-8");
  if (to_unicode == reinterpret_cast<iconv_t>(-1) ||
      from_unicode == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "this system's iconv has no CP932";
  }
  // Codes the mapping leaves out on purpose: no character has them, and
  // Windows' placeholders for them are no text (U+0080, U+F8F0-U+F8F3).
  const std::set<uint16_t> left_out = {0x00, 0x80, 0xA0, 0xFD, 0xFE, 0xFF};
  // Differences from the system's iconv: none known.
  const std::set<uint16_t> decode_exceptions = {};
  const std::set<uint32_t> encode_exceptions = {};

  size_t n;
  std::string out;
  const Cp932Pair* decode = cp932_decode_pairs(&n);
  std::vector<std::string> differences;
  for (size_t i = 0; i < n; ++i) {
    if (decode_exceptions.count(decode[i].from)) continue;
    if (!iconv_once(to_unicode, code_bytes(decode[i].from), out) || out != utf8_of(decode[i].to)) {
      char s[64];
      std::snprintf(s, sizeof s, "decode %04X: ours U+%04X", decode[i].from, decode[i].to);
      differences.push_back(s);
    }
  }
  const Cp932Pair* encode = cp932_encode_pairs(&n);
  for (size_t i = 0; i < n; ++i) {
    if (encode_exceptions.count(encode[i].from)) continue;
    if (!iconv_once(from_unicode, utf8_of(encode[i].from), out) ||
        out != code_bytes(encode[i].to)) {
      char s[64];
      std::snprintf(s, sizeof s, "encode U+%04X: ours %04X", encode[i].from, encode[i].to);
      differences.push_back(s);
    }
  }
  // What iconv decodes and the mapping does not.
  for (unsigned code = 0; code < 0x10000; ++code) {
    if (code > 0xFF && (!cp932_is_lead(code >> 8) || (code & 0xFF) < 0x40)) continue;
    if (code < 0x100 && cp932_is_lead(static_cast<uint8_t>(code))) continue;
    if (left_out.count(static_cast<uint16_t>(code))) continue;
    if (cp932_to_unicode(static_cast<uint16_t>(code)) != 0) continue;
    if (iconv_once(to_unicode, code_bytes(static_cast<uint16_t>(code)), out)) {
      char s[64];
      std::snprintf(s, sizeof s, "decode %04X: iconv only", code);
      differences.push_back(s);
    }
  }
  iconv_close(to_unicode);
  iconv_close(from_unicode);
  std::string list;
  for (const std::string& d : differences) list += d + "\n";
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences:\n" << list;
}

}  // namespace

}  // namespace zirel
