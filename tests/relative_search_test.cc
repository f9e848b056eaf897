#include "core/relative_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "kana_cells.h"
#include "core/utf8.h"
#include "plain_walk.h"

namespace zirel {
namespace {


const char GOJUON[] =
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん";

std::u32string letters_of(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = 0;
    const size_t len = utf8_sequence(
        reinterpret_cast<const uint8_t*>(utf8.data()) + i, utf8.size() - i, &cp);
    if (len == 0) return out;
    out += static_cast<char32_t>(cp);
    i += len;
  }
  return out;
}

std::string utf8_of(char32_t cp) {
  std::string s;
  append_utf8(s, cp);
  return s;
}

// A text of hiragana from the gojuon order, stored with the row starting at
// code `start`.
std::string gojuon_codes(const std::string& text, int start) {
  const std::u32string order = letters_of(GOJUON);
  std::string codes;
  for (char32_t cp : letters_of(text)) {
    const size_t index = order.find(cp);
    EXPECT_NE(index, std::u32string::npos) << "not in the order";
    codes += static_cast<char>(start + static_cast<int>(index));
  }
  return codes;
}

struct Found {
  std::vector<size_t> positions;
  std::vector<std::vector<ImpliedCell>> cells;
  DecodeEnd end;
};

Found search(const std::string& image, size_t region_size, const std::string& word,
             SearchOptions options = {}) {
  SearchWord prepared;
  SearchRefusal refusal;
  EXPECT_TRUE(prepare_search(word, options, prepared, refusal))
      << static_cast<int>(refusal.kind);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.data());
  const SearchResult result =
      relative_search(bytes, image.size(), region_size, prepared);
  Found found;
  found.end = result.end;
  for (const SearchHit& hit : result.hits) {
    found.positions.push_back(hit.pos);
    found.cells.push_back(hit_cells(bytes, hit, prepared));
  }
  return found;
}

Found search(const std::string& image, const std::string& word,
             SearchOptions options = {}) {
  return search(image, image.size(), word, options);
}

// The cells as "XX=letter ..." for a readable comparison.
std::string shown(const std::vector<ImpliedCell>& cells) {
  std::string out;
  for (const ImpliedCell& c : cells) {
    char code[4];
    std::snprintf(code, sizeof code, "%02X", c.code);
    if (!out.empty()) out += ' ';
    out += std::string(code) + "=" + utf8_of(c.letter);
  }
  return out;
}

std::string hex(int code) {
  char s[4];
  std::snprintf(s, sizeof s, "%02X", code);
  return s;
}

TEST(RelativeSearchTest, GojuonFindsTheWordWhereverTheRowStarts) {
  for (const int start : {0x00, 0x20, 0x90, 0xD2}) {
    const std::string image = gojuon_codes("こんにちはさくら", start) + "\xCD" +
                              gojuon_codes("さくらさくら", start);
    const Found found = search(image, "さくら");
    EXPECT_EQ(found.positions, (std::vector<size_t>{5, 9, 12})) << hex(start);
    ASSERT_EQ(found.cells.size(), 3u);
    const std::string cells = hex(start + 10) + "=さ " + hex(start + 7) + "=く " +
                              hex(start + 38) + "=ら";
    EXPECT_EQ(shown(found.cells[0]), cells) << hex(start);

    // The same word in katakana finds the same places and gives katakana.
    const Found katakana = search(image, "サクラ");
    EXPECT_EQ(katakana.positions, found.positions) << hex(start);
    EXPECT_EQ(shown(katakana.cells[2]), hex(start + 10) + "=サ " + hex(start + 7) + "=ク " +
                                            hex(start + 38) + "=ラ");
  }
}

TEST(RelativeSearchTest, NoWordSpansABreakOrAControlItemOrHidesInArguments) {
  const std::string sa = gojuon_codes("さ", 0x20), kura = gojuon_codes("くら", 0x20);
  const std::string word = gojuon_codes("さくら", 0x20);
  const std::string cases[] = {
      sa + "\xCD" + kura,
      sa + std::string("\x7F\x03", 2) + "x" + kura,
      sa + std::string("\x7F\x06", 2) + kura,  // a code without arguments
      std::string("\x7F\x13", 2) + word + "xx",  // the word as argument bytes
  };
  for (const std::string& image : cases) {
    EXPECT_TRUE(search(image, "さくら").positions.empty());
  }
  // Right after the control item the word is found again.
  EXPECT_EQ(search(std::string("\x7F\x13", 2) + word + "xx" + word, "さくら").positions,
            (std::vector<size_t>{7}));
}

TEST(RelativeSearchTest, HitsAtTheRegionsFirstAndLastItems) {
  const std::string word = gojuon_codes("はな", 0x40);
  const std::string image = word + "\xCD\xCD" + word;
  EXPECT_EQ(search(image, "はな").positions, (std::vector<size_t>{0, 4}));
  // A region that ends before the last letter: only the first hit.
  EXPECT_EQ(search(image, image.size() - 1, "はな").positions, (std::vector<size_t>{0}));
  // An image cut before the last letter: the first hit, and the walk says so.
  const Found cut = search(image.substr(0, image.size() - 1), image.size(), "はな");
  EXPECT_EQ(cut.positions, (std::vector<size_t>{0}));
  EXPECT_EQ(cut.end, DecodeEnd::TRUNCATED);
}

TEST(RelativeSearchTest, RepeatedLettersGiveTheirCellOnce) {
  const std::string image = gojuon_codes("ここのここ", 0x10) + gojuon_codes("こけ", 0x10);
  const Found found = search(image, "ここ");
  EXPECT_EQ(found.positions, (std::vector<size_t>{0, 3, 4}));
  EXPECT_EQ(shown(found.cells[0]), "19=こ");
  // In pattern order, equal letters on equal codes and different on different.
  SearchOptions pattern;
  pattern.order = SearchOrder::PATTERN;
  const std::string abab = std::string("\x01\x02\x01\x02", 4) + "\xCD" +
                           std::string("\x01\x01\x01\x01", 4) + "\xCD" +
                           std::string("\x01\x02\x01\x03", 4);
  const Found pat = search(abab, "しんしん", pattern);
  EXPECT_EQ(pat.positions, (std::vector<size_t>{0}));
  EXPECT_EQ(shown(pat.cells[0]), "01=し 02=ん");
  const Found tomato = search(std::string("\x05\x09\x05\x05\x05", 5), "とまと", pattern);
  EXPECT_EQ(tomato.positions, (std::vector<size_t>{0}));
}

TEST(RelativeSearchTest, UnicodeOrderTakesSmallAndVoicedLetters) {
  // Hiragana stored by code point, U+3041 at code 0x10.
  std::string image;
  for (char32_t cp : letters_of("きょうはがっこう")) image += static_cast<char>(cp - 0x3041 + 0x10);
  SearchOptions options;
  options.order = SearchOrder::UNICODE;
  const Found found = search(image, "がっこう", options);
  EXPECT_EQ(found.positions, (std::vector<size_t>{4}));
  EXPECT_EQ(shown(found.cells[0]), hex(0x10 + 0x304C - 0x3041) + "=が " +
                                       hex(0x10 + 0x3063 - 0x3041) + "=っ " +
                                       hex(0x10 + 0x3053 - 0x3041) + "=こ " +
                                       hex(0x10 + 0x3046 - 0x3041) + "=う");
  // The gojuon order takes こ and う by their order, が and っ as free letters.
  SearchWord prepared;
  SearchRefusal refusal;
  ASSERT_TRUE(prepare_search("がっこう", {}, prepared, refusal));
  EXPECT_EQ(prepared.letters[0].index, FREE_LETTER);
  EXPECT_EQ(prepared.letters[1].index, FREE_LETTER);
  EXPECT_EQ(prepared.letters[2].index, 9);
}

TEST(RelativeSearchTest, AnAlphabetOfTheUsersOwn) {
  SearchOptions options;
  options.order = SearchOrder::ALPHABET;
  options.alphabet = "タチツテトアイウエオ";
  // Stored in that order from code 0x30: ア is 0x35, ウ 0x37, タ 0x30.
  const std::string image("\x35\x37\x30\x31\x35\x37", 6);
  const Found found = search(image, "アウ", options);
  EXPECT_EQ(found.positions, (std::vector<size_t>{0, 4}));
  EXPECT_EQ(shown(found.cells[0]), "35=ア 37=ウ");
  options.implied = Implied::ALPHABET;
  EXPECT_EQ(shown(search(image, "アウ", options).cells[0]),
            "35=ア 37=ウ 30=タ 31=チ 32=ツ 33=テ 34=ト 36=イ 38=エ 39=オ");
}

TEST(RelativeSearchTest, TheImpliedAlphabetStaysInsideTheCodesAndSkips7FAndCD) {
  SearchOptions options;
  options.implied = Implied::ALPHABET;
  struct Case {
    const char* what;
    std::string image;
    std::string word;
    size_t cells;          // in all
    std::string first;     // the first cells shown
  };
  const Case cases[] = {
      // か at 00: あいうえお would lie below 00.
      {"the row starts below 00", std::string("\x00\x01", 2), "かき", 41, "00=か 01=き 02=く"},
      // わ at FE: ん would lie above FF.
      {"the row ends above FF", "\xFE\xFF", "わを", 45, "FE=わ FF=を D3=あ"},
      // あ at C0: す (index 13) would be CD.
      {"the row covers CD", "\xC0\xC1", "あい", 45, "C0=あ C1=い C2=う"},
      // あ at 70: そ (index 15) would be 7F.
      {"the row covers 7F", "\x70\x71", "あい", 45, "70=あ 71=い 72=う"},
  };
  for (const Case& c : cases) {
    const Found found = search(c.image, c.word, options);
    ASSERT_EQ(found.positions.size(), 1u) << c.what;
    const std::vector<ImpliedCell>& cells = found.cells[0];
    EXPECT_EQ(cells.size(), c.cells) << c.what;
    EXPECT_EQ(shown(cells).substr(0, c.first.size()), c.first) << c.what;
    for (const ImpliedCell& cell : cells) {
      EXPECT_NE(cell.code, 0x7F) << c.what;
      EXPECT_NE(cell.code, 0xCD) << c.what;
    }
  }
  // Katakana words give the katakana of the whole row.
  const Found katakana = search(std::string("\x00\x01", 2), "カキ", options);
  const std::string row = shown(katakana.cells[0]);
  EXPECT_EQ(row.substr(0, row.find(" 03=")), "00=カ 01=キ 02=ク");
  EXPECT_EQ(row.substr(row.rfind(' ') + 1), "28=ン");
  // In the unicode order, the letters of the word's block.
  options.order = SearchOrder::UNICODE;
  const Found unicode = search(std::string("\x10\x11", 2), "ぁあ", options);
  ASSERT_EQ(unicode.cells.size(), 1u);
  // The block but ゔゕゖ (U+3094-U+3096), which have no Shift_JIS form.
  EXPECT_EQ(unicode.cells[0].size(), 0x3093u - 0x3041u + 1u);
  EXPECT_EQ(shown(unicode.cells[0]).substr(shown(unicode.cells[0]).rfind(' ') + 1), "62=ん");
  const Found katakana_block = search(std::string("\x10\x11", 2), "ァア", options);
  const std::string kana = shown(katakana_block.cells[0]);
  // ァ to ヶ but ヴ, a free letter.
  EXPECT_EQ(katakana_block.cells[0].size(), 0x30F6u - 0x30A1u);
  EXPECT_EQ(kana.substr(kana.rfind(' ') + 1), "65=ヶ");
  const std::string block = shown(unicode.cells[0]);
  EXPECT_EQ(block.substr(0, block.find(" 13=")), "10=ぁ 11=あ 12=ぃ");
}

TEST(RelativeSearchTest, WordsThatCannotBeSearchedAreRefusedWithAReason) {
  struct Case {
    std::string word;
    SearchOrder order;
    std::string alphabet;
    Implied implied;
    SearchRefusalKind kind;
    uint32_t letter;  // ALPHABET_LETTER_TWICE
    uint32_t count;   // TOO_FEW_ORDERED
  };
  using K = SearchRefusalKind;
  const SearchOrder G = SearchOrder::GOJUON, U = SearchOrder::UNICODE,
                    A = SearchOrder::ALPHABET, P = SearchOrder::PATTERN;
  const Case cases[] = {
      {"", G, "", Implied::WORD, K::WORD_EMPTY, 0, 0},
      {"さ", G, "", Implied::WORD, K::WORD_ONE_LETTER, 0, 0},
      {"\xFF\xFE", G, "", Implied::WORD, K::WORD_NOT_UTF8, 0, 0},
      {"さクら", G, "", Implied::WORD, K::MIXED_SCRIPTS, 0, 0},
      {"ラー", G, "", Implied::WORD, K::TOO_FEW_ORDERED, 0, 1},
      {"ガッー", G, "", Implied::WORD, K::TOO_FEW_ORDERED, 0, 0},
      {"ab", G, "", Implied::WORD, K::TOO_FEW_ORDERED, 0, 0},
      {"ab", U, "", Implied::WORD, K::TOO_FEW_ORDERED, 0, 0},
      {"ヴァ", U, "", Implied::WORD, K::TOO_FEW_ORDERED, 0, 1},
      {"アイ", A, "アイア", Implied::WORD, K::ALPHABET_LETTER_TWICE, 0x30A2, 0},
      {"アイ", A, "\xFF", Implied::WORD, K::ALPHABET_NOT_UTF8, 0, 0},
      {"アカ", A, "アイウ", Implied::WORD, K::TOO_FEW_ORDERED, 0, 1},
      {"アイ", A, "", Implied::WORD, K::ALPHABET_TOO_SHORT, 0, 0},
      {"アイ", A, "ア??", Implied::WORD, K::ALPHABET_TOO_SHORT, 0, 0},
      {"あ?い", G, "", Implied::WORD, K::WORD_HOLDS_HOLE, 0, 0},
      {"a?b", A, "a?b", Implied::WORD, K::WORD_HOLDS_HOLE, 0, 0},
      {"と?", P, "", Implied::WORD, K::WORD_HOLDS_HOLE, 0, 0},
      {"とまと", P, "", Implied::ALPHABET, K::IMPLIED_WITHOUT_ORDER, 0, 0},
      {"あア", U, "", Implied::ALPHABET, K::ROW_MIXED_SCRIPTS, 0, 0},
  };
  for (const Case& c : cases) {
    SearchOptions options;
    options.order = c.order;
    options.alphabet = c.alphabet;
    options.implied = c.implied;
    SearchWord prepared;
    SearchRefusal refusal;
    EXPECT_FALSE(prepare_search(c.word, options, prepared, refusal)) << c.word;
    EXPECT_EQ(refusal.kind, c.kind) << c.word;
    EXPECT_EQ(refusal.letter, c.letter) << c.word;
    EXPECT_EQ(refusal.count, c.count) << c.word;
    if (c.kind == K::TOO_FEW_ORDERED) {
      EXPECT_EQ(refusal.order, c.order) << c.word;
    }
    // A word that can be searched afterwards leaves no refusal behind.
    EXPECT_TRUE(prepare_search("さくら", {}, prepared, refusal));
    EXPECT_EQ(refusal.kind, K::NONE);
  }
  // Plain unicode searches take both scripts in one word: ア stands 0x60
  // above あ.
  SearchOptions unicode;
  unicode.order = SearchOrder::UNICODE;
  EXPECT_EQ(search(std::string("\x10\x70\x10\x71", 4), "あア", unicode).positions,
            (std::vector<size_t>{0}));
}

TEST(RelativeSearchTest, ThePreviewDecodesTheRunWithTheImpliedCells) {
  // あかさくらた with the row at 00: か 05, さ 0A, く 07, ら 26, た 0F.
  const std::string image = "\xCD" + gojuon_codes("あかさくらた", 0x00) + "\xCD";
  SearchWord word;
  SearchRefusal refusal;
  ASSERT_TRUE(prepare_search("さくら", {}, word, refusal));
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.data());
  const SearchResult result = relative_search(bytes, image.size(), image.size(), word);
  ASSERT_EQ(result.hits.size(), 1u);
  const SearchHit& hit = result.hits[0];
  EXPECT_EQ(hit.pos, 3u);
  const std::vector<ImpliedCell> cells = hit_cells(bytes, hit, word);
  EXPECT_EQ(hit_preview(bytes, hit, cells, word, nullptr, 1), "…[05]さくら[0F]");
  EXPECT_EQ(hit_preview(bytes, hit, cells, word, nullptr, 8), "[00][05]さくら[0F]");
  CharTable table{};
  set_cell(table, 0x05, U'か');
  set_cell(table, 0x0A, U'ち');  // the implied letter wins over the table
  EXPECT_EQ(hit_preview(bytes, hit, cells, word, &table, 1), "…かさくら[0F]");

  EXPECT_EQ(compare_cell(table, {0x0A, U'さ'}), CellAgreement::DIFFERENT);
  EXPECT_EQ(compare_cell(table, {0x05, U'か'}), CellAgreement::SAME);
  EXPECT_EQ(compare_cell(table, {0x07, U'く'}), CellAgreement::EMPTY);
}

// Every hit by the definition, from the plain walk's items: the word's items
// are consecutive glyph items and their codes differ as the letters do.
std::vector<size_t> hits_by_definition(const std::string& image, size_t region_size,
                                       const std::vector<int>& index) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.data());
  const std::vector<zirel_test::PlainItem> items =
      zirel_test::plain_walk(bytes, image.size(), region_size).items;
  std::vector<size_t> hits;
  for (size_t j = 0; j + index.size() <= items.size(); ++j) {
    bool match = true;
    for (size_t i = 0; i < index.size() && match; ++i) {
      const zirel_test::PlainItem& item = items[j + i];
      match = item.kind == zirel_test::Kind::GLYPH &&
              int{bytes[item.pos]} - int{bytes[items[j].pos]} == index[i] - index[0];
    }
    if (match) hits.push_back(items[j].pos);
  }
  return hits;
}

TEST(RelativeSearchTest, RandomRegionsGiveTheHitsOfTheDefinition) {
  std::mt19937 random(46);
  const std::u32string order = letters_of(GOJUON);
  for (int round = 0; round < 300; ++round) {
    // Few distinct codes, so that words are found.
    std::string image(random() % 120, '\0');
    for (char& c : image) {
      const unsigned r = random() % 12;
      c = static_cast<char>(r == 0 ? 0x7F : r == 1 ? 0xCD : 0x20 + random() % 6);
    }
    std::string word;
    std::vector<int> index;
    const size_t letters = 2 + random() % 3;
    for (size_t i = 0; i < letters; ++i) {
      const size_t k = random() % 6;
      word += utf8_of(order[k]);
      index.push_back(static_cast<int>(k));
    }
    const size_t region_size = random() % (image.size() + 3);
    EXPECT_EQ(search(image, region_size, word).positions,
              hits_by_definition(image, region_size, index))
        << "round " << round;
  }
}

// The hits of a word by the definition: the plain walk's items, and the
// letters' indexes in the order as the test's own tables give them (-1 for
// a free letter).
std::vector<size_t> free_hits_by_definition(const std::string& image, size_t region_size,
                                            const std::u32string& word,
                                            const std::vector<int>& index) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(image.data());
  const std::vector<zirel_test::PlainItem> items =
      zirel_test::plain_walk(bytes, image.size(), region_size).items;
  const std::vector<uint32_t> letters(word.begin(), word.end());
  std::vector<size_t> hits;
  for (size_t j = 0; j < items.size(); ++j) {
    if (zirel_test::plain_match(bytes, items, j, letters, index)) hits.push_back(items[j].pos);
  }
  return hits;
}

TEST(RelativeSearchTest, FreeLettersInEachOrderGiveTheHitsOfTheDefinition) {
  std::mt19937 random(2323);
  const std::u32string gojuon = letters_of(GOJUON);
  // Letters no order below holds, and for each order the letters it does
  // with their indexes.
  struct Order {
    SearchOrder order;
    std::string alphabet;
    std::u32string letters;
    std::vector<int> index;
    std::u32string free;
  };
  std::vector<Order> orders;
  orders.push_back(
      {SearchOrder::GOJUON, "", gojuon.substr(0, 6), {0, 1, 2, 3, 4, 5}, U"ッーが！"});
  // In the unicode order small and voiced kana are letters of the order.
  orders.push_back({SearchOrder::UNICODE, "", U"ぁあぃいぅう",
                    {0x3041, 0x3042, 0x3043, 0x3044, 0x3045, 0x3046}, U"ーヴ！ゔ"});
  // A hole after the second letter: the third stands at index 3.
  orders.push_back({SearchOrder::ALPHABET, "ab?cde", U"abcde", {0, 1, 3, 4, 5}, U"ッーが！"});
  orders.push_back({SearchOrder::PATTERN, "", U"abcde", {-1, -1, -1, -1, -1}, U"ッーが！"});
  for (int round = 0; round < 400; ++round) {
    const Order& o = orders[round % orders.size()];
    // Few distinct codes, so that words are found.
    std::string image(random() % 120, '\0');
    for (char& c : image) {
      const unsigned r = random() % 14;
      c = static_cast<char>(r == 0 ? 0x7F : r == 1 ? 0xCD : 0x20 + random() % 7);
    }
    std::u32string word;
    std::vector<int> index;
    size_t ordered = 0;
    const size_t size = 2 + random() % 4;
    while (word.size() < size || (o.order != SearchOrder::PATTERN && ordered < 2)) {
      if (random() % 3 == 0) {
        word += o.free[random() % o.free.size()];
        index.push_back(-1);
      } else {
        const size_t k = random() % o.letters.size();
        word += o.letters[k];
        index.push_back(o.index[k]);
        ++ordered;
      }
    }
    std::string utf8;
    for (char32_t cp : word) utf8 += utf8_of(cp);
    SearchOptions options;
    options.order = o.order;
    options.alphabet = o.alphabet;
    const size_t region_size = random() % (image.size() + 3);
    EXPECT_EQ(search(image, region_size, utf8, options).positions,
              free_hits_by_definition(image, region_size, word, index))
        << "round " << round << ": " << utf8;
  }
}

TEST(RelativeSearchTest, AKatakanaNameWithSmallAndLongLettersInTheDefaultOrder) {
  // ラッキー with the katakana row at 0x20 (ラ 0x46, キ 0x26), ッ at 0x70 and
  // ー at 0x71: at the region's first and last items, not across a control
  // item.
  const std::string name = "\x46\x70\x26\x71";
  const std::string image = name + "\xCD" + "\x46\x70\x7F\x06\x26\x71" + "\xCD" + name;
  const Found found = search(image, "ラッキー");
  EXPECT_EQ(found.positions, (std::vector<size_t>{0, image.size() - 4}));
  // The free letters get their cells too, after the word's ordered letters'
  // in the word's order.
  EXPECT_EQ(shown(found.cells[0]), "46=ラ 70=ッ 26=キ 71=ー");
  // The free letters take a code each: ッ and ー on one code is no hit, nor
  // is a free letter on the code of an ordered one.
  EXPECT_TRUE(search(std::string("\x46\x70\x26\x70", 4), "ラッキー").positions.empty());
  EXPECT_TRUE(search(std::string("\x46\x26\x26\x71", 4), "ラッキー").positions.empty());
  // The same free letter twice stands on one code: ーラー.
  SearchWord prepared;
  SearchRefusal refusal;
  EXPECT_FALSE(prepare_search("ーラー", {}, prepared, refusal)) << "one ordered letter is too few";
  EXPECT_EQ(search(std::string("\x71\x46\x26\x71", 4), "ーラキー").positions,
            (std::vector<size_t>{0}));
  EXPECT_TRUE(search(std::string("\x71\x46\x26\x72", 4), "ーラキー").positions.empty());
  // With the row implied, a letter of the row on a free letter's code is
  // left out: the word's cell keeps it.
  SearchOptions row;
  row.implied = Implied::ALPHABET;
  const Found rows = search(std::string("\x46\x4A\x26\x71", 4), "ラッキー", row);
  ASSERT_EQ(rows.cells.size(), 1u);
  size_t on_4a = 0;
  for (const ImpliedCell& c : rows.cells[0]) on_4a += c.code == 0x4A;
  EXPECT_EQ(on_4a, 1u);
  const std::string word_cells = "46=ラ 4A=ッ 26=キ 71=ー ";
  EXPECT_EQ(shown(rows.cells[0]).compare(0, word_cells.size(), word_cells), 0)
      << shown(rows.cells[0]);
}

TEST(RelativeSearchTest, AHoleInTheAlphabetTakesAnIndexAndNoLetter) {
  SearchOptions options;
  options.order = SearchOrder::ALPHABET;
  options.alphabet = "あいうえお?かきくけこ";
  // か stands 6 after あ: the hole is a code left free.
  const std::string image("\x10\x16\x17\xCD\x10\x15", 6);
  EXPECT_EQ(search(image, "あかき", options).positions, (std::vector<size_t>{0}));
  EXPECT_TRUE(search(image, "あか", options).positions.size() == 1);
  options.implied = Implied::ALPHABET;
  const std::string cells = shown(search(image, "あかき", options).cells[0]);
  EXPECT_EQ(cells, "10=あ 16=か 17=き 11=い 12=う 13=え 14=お 18=く 19=け 1A=こ");
}

}  // namespace
}  // namespace zirel
