// The language model file: the built-in one loads, and a file that is cut,
// damaged, of another version or no model at all is refused, saying why.
#include "core/lang_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zirel {
namespace {

std::vector<uint8_t> builtin_bytes() {
  size_t size = 0;
  const uint8_t* bytes = embedded_lang_model(&size);
  return std::vector<uint8_t>(bytes, bytes + size);
}

// Writes the checksum (FNV-1a of all bytes before it) again after an edit.
void reseal(std::vector<uint8_t>& bytes) {
  uint64_t h = 0xCBF29CE484222325u;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    h ^= bytes[i];
    h *= 0x100000001B3u;
  }
  for (size_t i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<uint8_t>(h >> (8 * i));
}

TEST(LangModelTest, TheBuiltInModelLoads) {
  const std::vector<uint8_t> bytes = builtin_bytes();
  EXPECT_LE(bytes.size(), 2u * 1024 * 1024);
  LangModel model;
  std::string error;
  ASSERT_TRUE(load_lang_model(bytes.data(), bytes.size(), model, error)) << error;
  const size_t n = model.size();
  EXPECT_EQ(model.trigram_costs.size(), n * n * n);
  for (uint32_t symbol : {SYMBOL_MESSAGE, SYMBOL_LINE, SYMBOL_KANJI, uint32_t{U'あ'},
                          uint32_t{U'ン'}, uint32_t{U'ー'}, uint32_t{U'」'}, uint32_t{0x3000}}) {
    EXPECT_GE(model.index_of(symbol), 0) << symbol;
  }
  EXPECT_NE(model.sources.find("manpages-ja"), std::string::npos);
  EXPECT_NE(model.sources.find("mecab-ipadic"), std::string::npos);
  // The model knows Japanese: の after こ costs less than ぬ after こ, and
  // 」 before a message boundary less than before あ.
  const size_t ko = static_cast<size_t>(model.index_of(U'こ'));
  const size_t msg = static_cast<size_t>(model.index_of(SYMBOL_MESSAGE));
  const size_t close = static_cast<size_t>(model.index_of(U'」'));
  const size_t excl = static_cast<size_t>(model.index_of(U'！'));
  EXPECT_LT(model.cost(msg, ko, static_cast<size_t>(model.index_of(U'の'))),
            model.cost(msg, ko, static_cast<size_t>(model.index_of(U'ぬ'))));
  EXPECT_LT(model.cost(excl, close, msg),
            model.cost(excl, close, static_cast<size_t>(model.index_of(U'あ'))));
  // The three layouts of the costs hold the same numbers.
  for (size_t a : {ko, msg, close}) {
    for (size_t c : {ko, msg, excl}) {
      for (size_t b = 0; b < n; b += 7) {
        EXPECT_EQ(model.costs_by_middle[(a * n + c) * n + b], model.cost(a, b, c));
        EXPECT_EQ(model.costs_by_first[(b * n + c) * n + a], model.cost(a, b, c));
      }
    }
  }
}

TEST(LangModelTest, DamagedOrForeignFilesAreRefusedSayingWhy) {
  const std::vector<uint8_t> good = builtin_bytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not a language model"});
  cases.push_back(
      {"another file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a language model"});
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x01;
  cases.push_back({"a byte changed", flipped, "damaged"});
  std::vector<uint8_t> cut(good.begin(),
                           good.begin() + static_cast<std::ptrdiff_t>(good.size() / 3));
  cases.push_back({"cut short", cut, "damaged"});
  std::vector<uint8_t> later = good;
  later[4] = 9;
  reseal(later);
  cases.push_back({"a later version", later, "version 9"});
  std::vector<uint8_t> sizes = good;
  sizes[8] ^= 0x40;  // the trigram count
  reseal(sizes);
  cases.push_back({"wrong sizes", sizes, "sizes"});
  std::vector<uint8_t> unordered = good;
  // The first trigram record's symbols: past the symbols there are.
  const size_t n = static_cast<size_t>(good[6] | good[7] << 8);
  const size_t text = static_cast<size_t>(good[16] | good[17] << 8 | good[18] << 16);
  const size_t first = 20 + text + n * 6 + n * 2 + 2 * n * n * 2;
  unordered[first] = 0xFF;
  reseal(unordered);
  cases.push_back({"a trigram out of range", unordered, "out of range"});
  for (const Case& c : cases) {
    LangModel model;
    std::string error;
    EXPECT_FALSE(load_lang_model(c.bytes.data(), c.bytes.size(), model, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(model.size(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace zirel
