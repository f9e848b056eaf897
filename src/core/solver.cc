#include "core/solver.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "core/control_codes.h"
#include "core/cp932.h"
#include "core/item_walk.h"

// Whether climbs may run on two threads: natively, where the standard
// library has them (not in the page's wasm32, nor with a compiler whose
// threads model lacks std::thread); the result is the same either way.
#if defined(__EMSCRIPTEN__) || defined(__wasm__) || \
    (defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS))
#define ZIREL_SOLVER_THREADS 0
#else
#define ZIREL_SOLVER_THREADS 1
#include <thread>
#endif

namespace zirel {

namespace {

// Tokens of the stream beyond the 256 glyph codes.
constexpr uint16_t TOKEN_LINE = 256;         // a break item
constexpr uint16_t TOKEN_MESSAGE = 257;      // a control item that ends a line
constexpr uint16_t TOKEN_PLACEHOLDER = 258;  // a control item that writes a word
constexpr size_t TOKENS = 259;

// The walk's items as tokens: glyph codes, breaks, and the control items
// that end a line (a message boundary, however many stand together) or write
// a word; control items that only skip or do nothing leave no token.
struct TokenVisitor {
  const uint8_t* bytes;
  std::vector<uint16_t> tokens{TOKEN_MESSAGE};
  std::array<uint64_t, 256> counts{};
  uint64_t glyph_items = 0;

  size_t glyphs(size_t pos, size_t end) {
    const size_t run_end = glyph_run_end(bytes, pos, end);
    for (size_t i = pos; i < run_end; ++i) {
      tokens.push_back(bytes[i]);
      ++counts[bytes[i]];
    }
    glyph_items += run_end > pos ? run_end - pos : 0;
    return run_end;
  }
  void line_break(size_t) { tokens.push_back(TOKEN_LINE); }
  void control(size_t, int code, size_t) {
    if (code == END_OF_FILE) return;
    const LineEffect effect = CONTROL_CODES[static_cast<uint8_t>(code)].line;
    if (effect == LineEffect::RESET) {
      if (tokens.back() != TOKEN_MESSAGE) tokens.push_back(TOKEN_MESSAGE);
    } else if (effect == LineEffect::COUNT) {
      tokens.push_back(TOKEN_PLACEHOLDER);
    }
  }
};

// The orders in which games lay out their kana, as runs of code points: a
// code that follows its neighbour's letter in one of them is likely right.
const char32_t* const ORDERS[] = {
    // gojuon, its voiced and small letters in blocks of their own
    U"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん",
    U"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ",
    U"ぁぃぅぇぉっゃゅょゎ",
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン",
    U"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ",
    U"ァィゥェォッャュョヮ",
    // Unicode's order, small and voiced letters between
    U"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとどなにぬねの"
    U"はばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをん",
    U"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノ"
    U"ハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶ",
    U"０１２３４５６７８９",
};

// How much a pair of neighbouring codes is worth when the second's letter
// follows the first's in an order with 0, 1 or 2 letters left out between.
constexpr uint8_t ORDER_WEIGHT[] = {4, 2, 1};

// The prior's cost unit per weight, in bits (times the model's cost scale).
constexpr int64_t ORDER_BITS = 3;

// Deterministic pseudo-random numbers (xorshift64*).
struct Random {
  uint64_t state;
  explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15u + 0x632BE59BD9B4E019u) {}
  uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Du;
  }
  size_t below(size_t n) { return static_cast<size_t>(next() % n); }
};

struct Trigram {
  uint16_t t[3];
  uint32_t count;
};

constexpr uint16_t NO_SYMBOL = 0xFFFF;

// Kicks swap codes at most PERTURB_RANKS places apart in frequency, KICK_SWAPS
// of them; a search is CHAIN_STEPS climbs, each from its best key kicked.
constexpr size_t PERTURB_RANKS = 6;
constexpr size_t KICK_SWAPS = 8;
constexpr size_t CHAIN_STEPS = 4;
// The first climb from the frequency ranks anneals: over ANNEAL_SWEEPS
// sweeps it also makes moves that cost less than a threshold falling to 0
// (threshold accepting), to leave the start's basin; the threshold starts at
// ANNEAL_BITS bits in the first chain and doubles from chain to chain, as
// no one strength suits every text.
constexpr size_t ANNEAL_SWEEPS = 8;
constexpr int64_t ANNEAL_BITS = 256;
constexpr size_t CHAINS = 6;  // even: they run two at a time

// The swaps of a code that are measured exactly, of those its gains rank best.
constexpr size_t SWAPS_MEASURED = 8;

using Key = std::array<uint16_t, TOKENS>;

// 1000 / (1 + 2^(-x/4)): the chance, per mille, that a cell is right when
// the best other choice for it costs x/4 "bits" more (bits of the model,
// divided by MARGIN_DIVISOR for the model's overconfidence).
constexpr uint16_t MARGIN_CONFIDENCE[] = {
    500, 543, 586, 627, 667, 704, 739, 771, 800, 826, 850, 871, 889, 905, 919,
    931, 941, 950, 958, 964, 970, 974, 978, 982, 985, 987, 989, 991, 992, 993,
    995, 995, 996, 997, 997, 998, 998, 998, 999, 999, 999, 999, 999, 999, 1000};
constexpr int64_t MARGIN_DIVISOR = 8;

// Below this many glyph items the climbs often agree on a wrong key: the
// confidence shrinks in proportion.
constexpr uint64_t SURE_ITEMS = 30000;

// Climbs whose energy is within 1/NEAR_BEST of the best one's vote on the
// confidence; worse ones are stuck elsewhere and say little of the best.
constexpr int64_t NEAR_BEST = 200;
// However far they are, the best LEAST_VOTERS climbs vote.
constexpr size_t LEAST_VOTERS = 3;

// What every climb reads and none changes: the text's trigrams of tokens,
// the codes to place, the symbols, the orders.
struct Text {
  const LangModel& model;
  size_t n = 0;  // the model's symbols
  std::array<uint64_t, 256> counts{};
  std::array<bool, 256> known{};
  Key given{};                    // known codes' symbols and the boundaries
  std::vector<uint8_t> free;      // the codes to place
  std::vector<uint8_t> by_count;  // the same, most frequent first
  std::vector<uint16_t> letters;  // symbols of one character
  std::vector<uint16_t> classes;  // class symbols
  std::vector<Trigram> trigrams;
  std::vector<std::vector<uint32_t>> touching;  // per code: its trigrams
  std::vector<uint8_t> order;                   // [a][b]: weight of b after a in an order
  std::array<int, 256> next{};                  // neighbours in the layout, or -1
  std::array<int, 256> prev{};
  uint16_t kanji = 0;

  explicit Text(const LangModel& m) : model(m), n(m.size()) {}
};

bool is_kanji(uint32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF);
}

void read_text(const TokenVisitor& walk, const CharTable* table, Text& text) {
  const LangModel& model = text.model;
  text.counts = walk.counts;
  const int other = model.index_of(SYMBOL_OTHER);
  text.kanji = static_cast<uint16_t>(model.index_of(SYMBOL_KANJI));
  const uint16_t symbol_other = other >= 0 ? static_cast<uint16_t>(other) : text.kanji;
  for (size_t s = 0; s < text.n; ++s) {
    const uint32_t symbol = model.symbols[s];
    if (is_symbol_class(symbol)) {
      text.classes.push_back(static_cast<uint16_t>(s));
    } else if (symbol >= 0x20) {
      text.letters.push_back(static_cast<uint16_t>(s));
    }
  }
  text.given.fill(NO_SYMBOL);
  text.given[TOKEN_LINE] = static_cast<uint16_t>(model.index_of(SYMBOL_LINE));
  text.given[TOKEN_MESSAGE] = static_cast<uint16_t>(model.index_of(SYMBOL_MESSAGE));
  text.given[TOKEN_PLACEHOLDER] = symbol_other;
  std::vector<bool> taken(text.n, false);
  if (table != nullptr) {
    for (size_t c = 0; c < 256; ++c) {
      const TableCell& cell = table->cells[c];
      if (cell.length() == 0 || !is_glyph_byte(static_cast<uint8_t>(c))) continue;
      uint16_t sjis = cell.text[0];
      if (cell.length() == 2) sjis = static_cast<uint16_t>(sjis << 8 | cell.text[1]);
      const uint32_t cp = cp932_to_unicode(sjis);
      int s = cp == 0 ? -1 : model.index_of(cp);
      if (s < 0 && is_kanji(cp)) s = text.kanji;
      if (s < 0) s = symbol_other;
      text.known[c] = true;
      text.given[c] = static_cast<uint16_t>(s);
      if (!is_symbol_class(model.symbols[static_cast<size_t>(s)]))
        taken[static_cast<size_t>(s)] = true;
    }
  }
  // A letter a known cell holds is no other code's.
  std::vector<uint16_t> letters;
  for (uint16_t s : text.letters) {
    if (!taken[s]) letters.push_back(s);
  }
  text.letters = letters;
  for (size_t c = 0; c < 256; ++c) {
    if (text.counts[c] != 0 && !text.known[c]) text.free.push_back(static_cast<uint8_t>(c));
  }

  text.by_count = text.free;
  std::stable_sort(text.by_count.begin(), text.by_count.end(),
                   [&text](uint8_t a, uint8_t b) { return text.counts[a] > text.counts[b]; });

  // Distinct token trigrams with their counts, sorted so that every sum
  // runs in the same order everywhere.
  const std::vector<uint16_t>& tokens = walk.tokens;
  std::vector<uint64_t> packed;
  packed.reserve(tokens.size());
  for (size_t i = 2; i < tokens.size(); ++i) {
    packed.push_back(static_cast<uint64_t>(tokens[i - 2]) << 32 |
                     static_cast<uint64_t>(tokens[i - 1]) << 16 | tokens[i]);
  }
  std::sort(packed.begin(), packed.end());
  for (size_t i = 0; i < packed.size();) {
    size_t j = i;
    while (j < packed.size() && packed[j] == packed[i]) ++j;
    Trigram t;
    t.t[0] = static_cast<uint16_t>(packed[i] >> 32);
    t.t[1] = static_cast<uint16_t>(packed[i] >> 16);
    t.t[2] = static_cast<uint16_t>(packed[i]);
    t.count = static_cast<uint32_t>(j - i);
    text.trigrams.push_back(t);
    i = j;
  }
  text.touching.assign(256, {});
  for (size_t i = 0; i < text.trigrams.size(); ++i) {
    const Trigram& t = text.trigrams[i];
    for (size_t k = 0; k < 3; ++k) {
      if (t.t[k] >= 256 || text.known[t.t[k]]) continue;
      if ((k >= 1 && t.t[k - 1] == t.t[k]) || (k == 2 && t.t[0] == t.t[2])) continue;
      text.touching[t.t[k]].push_back(static_cast<uint32_t>(i));
    }
  }

  const size_t n = text.n;
  text.order.assign(n * n, 0);
  for (const char32_t* order : ORDERS) {
    std::vector<int> run;
    for (const char32_t* p = order; *p != 0; ++p) run.push_back(model.index_of(*p));
    for (size_t i = 0; i < run.size(); ++i) {
      for (size_t gap = 0; gap < 3 && i + 1 + gap < run.size(); ++gap) {
        const int a = run[i];
        const int b = run[i + 1 + gap];
        if (a < 0 || b < 0) continue;
        uint8_t& w = text.order[static_cast<size_t>(a) * n + static_cast<size_t>(b)];
        w = std::max(w, ORDER_WEIGHT[gap]);
      }
    }
  }
  // Neighbours in the layout: the codes the text uses or the table holds,
  // 7F and CD left out (no glyph has them).
  int last = -1;
  text.next.fill(-1);
  text.prev.fill(-1);
  for (int c = 0; c < 256; ++c) {
    if (!is_glyph_byte(static_cast<uint8_t>(c)) ||
        (text.counts[static_cast<size_t>(c)] == 0 && !text.known[static_cast<size_t>(c)]))
      continue;
    if (last >= 0) {
      text.next[static_cast<size_t>(last)] = c;
      text.prev[static_cast<size_t>(c)] = last;
    }
    last = c;
  }
}

// One climb's key and energy: the text's cost under the model, the class
// members' costs, less the order prior when it is on.
class Climber {
 public:
  Climber(const Text& text, int64_t order_weight)
      : text_(text), model_(text.model), order_weight_(order_weight) {
    owner_.assign(text.n, -1);
    current_.assign(text.trigrams.size(), 0);
    gain_.assign(256 * text.n, 0);
    key_ = text.given;
  }

  const Key& key() const { return key_; }
  int64_t cost_scale() const { return model_.cost_scale; }
  int64_t energy() const { return energy_; }

  // Takes `key` for the free codes and sums its energy.
  void set_key(const Key& key) {
    std::fill(owner_.begin(), owner_.end(), -1);
    key_ = key;
    for (uint8_t c : text_.free) {
      if (!is_symbol_class(model_.symbols[key_[c]])) owner_[key_[c]] = c;
    }
    energy_ = 0;
    for (size_t i = 0; i < text_.trigrams.size(); ++i) {
      current_[i] = trigram_cost(text_.trigrams[i]);
      energy_ += static_cast<int64_t>(text_.trigrams[i].count) * current_[i];
    }
    for (uint8_t c : text_.free) {
      energy_ += static_cast<int64_t>(text_.counts[c]) * model_.emission[key_[c]];
    }
    if (order_weight_ != 0) {
      for (size_t c = 0; c < 256; ++c)
        energy_ -= order_weight_ * order_of_pair(static_cast<int>(c), text_.next[c]);
    }
  }

  // The free codes by frequency take the free letters by their own
  // frequency in the model; codes beyond the letters are kanji. Start r > 0
  // swaps codes with codes of near rank.
  void start_from_ranks(size_t r) {
    const std::vector<uint8_t>& codes = text_.by_count;
    std::vector<uint16_t> letters = text_.letters;
    std::stable_sort(letters.begin(), letters.end(), [this](uint16_t a, uint16_t b) {
      return model_.letter_costs[a] < model_.letter_costs[b];
    });
    Key key = text_.given;
    for (size_t i = 0; i < codes.size(); ++i)
      key[codes[i]] = i < letters.size() ? letters[i] : text_.kanji;
    if (r > 0) {
      Random random(r);
      for (size_t k = 0; k < codes.size(); ++k) {
        const size_t i = random.below(codes.size());
        const size_t j = std::min(codes.size() - 1, i + 1 + random.below(PERTURB_RANKS));
        std::swap(key[codes[i]], key[codes[j]]);
      }
    }
    set_key(key);
  }

  // A kick out of the present optimum: `swaps` swaps of codes near each
  // other in frequency (letters a climb confuses), from `random`.
  void perturb(Random& random, size_t swaps) {
    const std::vector<uint8_t>& codes = text_.by_count;
    if (codes.size() < 2) return;
    for (size_t k = 0; k < swaps; ++k) {
      const size_t i = random.below(codes.size() - 1);
      const size_t j = std::min(codes.size() - 1, i + 1 + random.below(PERTURB_RANKS));
      const uint8_t a = codes[i];
      const uint8_t b = codes[j];
      if (key_[a] != key_[b]) change(a, key_[b], b, key_[a], true);
    }
  }

  // Best-improvement moves code by code until none lowers the energy;
  // false when cancelled.
  bool climb(const std::atomic<bool>* cancel, int64_t threshold = 0) {
    for (size_t sweep = 0; sweep < 60; ++sweep) {
      if (cancel != nullptr && cancel->load()) return false;
      bool improved = false;
      // Every code's gains once; after that a code's are made anew when it
      // is visited, so a partner's are at most one sweep old.
      if (sweep == 0) {
        for (uint8_t a : text_.free) estimate(a);
      }
      // While annealing, a move that raises the energy by less than the
      // threshold is made too; the threshold falls to 0 over ANNEAL_SWEEPS.
      const int64_t allowed = sweep < ANNEAL_SWEEPS
                                  ? threshold * static_cast<int64_t>(ANNEAL_SWEEPS - sweep) /
                                        static_cast<int64_t>(ANNEAL_SWEEPS)
                                  : 0;
      for (uint8_t a : text_.free) {
        const Move best = best_move(a, allowed > 0);
        if (best.delta < allowed) {
          change(a, best.symbol, best.other, best.other >= 0 ? key_[a] : 0, true);
          if (best.other >= 0) estimate(static_cast<uint8_t>(best.other));
          improved = improved || best.delta < 0;
        }
      }
      if (!improved && allowed == 0) break;
    }
    return true;
  }

  // What the best other choice for code a costs more than its symbol (0
  // when one costs less or the same).
  int64_t margin(uint8_t a) {
    const Move best = best_move(a, true);
    return best.delta > 0 ? best.delta : 0;
  }

 private:
  struct Move {
    int64_t delta;
    int other;        // the code swapped with, or -1
    uint16_t symbol;  // a's new symbol
  };

  // The move of code a that lowers the energy most: a swap with another
  // free code, or a free letter or a class for it. With `any`, the best
  // move even when it raises the energy. A move of a alone is measured
  // exactly from a's gains; swaps are ranked by the two codes' gains (the
  // other code's maybe from before the latest moves) and the SWAPS_MEASURED
  // best of them measured exactly.
  Move best_move(uint8_t a, bool any = false) {
    estimate(a);
    const int64_t* gain_a = &gain_[a * text_.n];
    Move best{any ? INT64_MAX : 0, -1, NO_SYMBOL};
    for (uint16_t s : text_.letters) {
      if (owner_[s] >= 0) continue;
      const int64_t d = gain_a[s] + order_change(a, s);
      if (d < best.delta) best = {d, -1, s};
    }
    for (uint16_t s : text_.classes) {
      if (s == key_[a]) continue;
      const int64_t d = gain_a[s] + order_change(a, s);
      if (d < best.delta) best = {d, -1, s};
    }
    std::array<std::pair<int64_t, int>, SWAPS_MEASURED> ranked;
    ranked.fill({INT64_MAX, -1});
    for (uint8_t b : text_.free) {
      if (b == a || key_[b] == key_[a]) continue;
      const int64_t e = gain_a[key_[b]] + gain_[b * text_.n + key_[a]] + order_change(a, key_[b]) +
                        order_change(b, key_[a]);
      if (e >= ranked.back().first) continue;
      size_t at = ranked.size() - 1;
      while (at > 0 && ranked[at - 1].first > e) {
        ranked[at] = ranked[at - 1];
        --at;
      }
      ranked[at] = {e, b};
    }
    for (const auto& candidate : ranked) {
      if (candidate.second < 0) break;
      const uint8_t b = static_cast<uint8_t>(candidate.second);
      const int64_t d = change(a, key_[b], b, key_[a], false);
      if (d < best.delta) best = {d, b, key_[b]};
    }
    return best;
  }

  // Fills code b's gains: for every symbol, the change in energy when b
  // alone took it (the order prior left out).
  void estimate(uint8_t b) {
    const size_t n = text_.n;
    int64_t* gain = &gain_[b * n];
    std::fill(gain, gain + n, 0);
    int64_t now = 0;
    for (uint32_t i : text_.touching[b]) {
      const Trigram& t = text_.trigrams[i];
      const size_t k0 = key_[t.t[0]];
      const size_t k1 = key_[t.t[1]];
      const size_t k2 = key_[t.t[2]];
      const int64_t count = t.count;
      now += count * current_[i];
      const uint16_t* row;
      if (t.t[0] == b || t.t[1] == b || t.t[2] == b) {
        const int places = (t.t[0] == b) + (t.t[1] == b) + (t.t[2] == b);
        if (places > 1) {
          for (size_t s = 0; s < n; ++s) {
            gain[s] += count * model_.cost(t.t[0] == b ? s : k0, t.t[1] == b ? s : k1,
                                           t.t[2] == b ? s : k2);
          }
          continue;
        }
      }
      if (t.t[2] == b) {
        row = &model_.trigram_costs[(k0 * n + k1) * n];
      } else if (t.t[1] == b) {
        row = &model_.costs_by_middle[(k0 * n + k2) * n];
      } else {
        row = &model_.costs_by_first[(k1 * n + k2) * n];
      }
      for (size_t s = 0; s < n; ++s) gain[s] += count * row[s];
    }
    const int64_t count = static_cast<int64_t>(text_.counts[b]);
    const int64_t emission_now = model_.emission[key_[b]];
    for (size_t s = 0; s < n; ++s) gain[s] += count * (model_.emission[s] - emission_now) - now;
  }

  // The change in the order prior when code a alone took symbol s.
  int64_t order_change(uint8_t a, uint16_t s) {
    if (order_weight_ == 0) return 0;
    const int64_t before = order_around(a, -1);
    const uint16_t old = key_[a];
    key_[a] = s;
    const int64_t after = order_around(a, -1);
    key_[a] = old;
    return order_weight_ * (before - after);
  }

  uint16_t trigram_cost(const Trigram& t) const {
    return model_.cost(key_[t.t[0]], key_[t.t[1]], key_[t.t[2]]);
  }

  int64_t order_of_pair(int a, int b) const {
    if (a < 0 || b < 0) return 0;
    const uint16_t sa = key_[static_cast<size_t>(a)];
    const uint16_t sb = key_[static_cast<size_t>(b)];
    if (sa == NO_SYMBOL || sb == NO_SYMBOL) return 0;
    return text_.order[static_cast<size_t>(sa) * text_.n + sb];
  }

  // The order prior around codes a and b (b may be -1), each pair once.
  int64_t order_around(int a, int b) const {
    const size_t ua = static_cast<size_t>(a);
    int64_t sum = order_of_pair(text_.prev[ua], a) + order_of_pair(a, text_.next[ua]);
    if (b >= 0) {
      const size_t ub = static_cast<size_t>(b);
      if (text_.prev[ub] != a) sum += order_of_pair(text_.prev[ub], b);
      if (text_.next[ub] != a) sum += order_of_pair(b, text_.next[ub]);
    }
    return sum;
  }

  // The change in energy when code a takes symbol sa (and code b symbol
  // sb); made when `commit`, else only measured.
  int64_t change(uint8_t a, uint16_t sa, int b, uint16_t sb, bool commit) {
    const uint16_t old_a = key_[a];
    const uint16_t old_b = b >= 0 ? key_[static_cast<size_t>(b)] : 0;
    int64_t delta = 0;
    // The prior lowers the energy by its weight for every ordered pair.
    if (order_weight_ != 0) delta += order_weight_ * order_around(a, b);
    key_[a] = sa;
    if (b >= 0) key_[static_cast<size_t>(b)] = sb;
    if (order_weight_ != 0) delta -= order_weight_ * order_around(a, b);
    delta += static_cast<int64_t>(text_.counts[a]) * (model_.emission[sa] - model_.emission[old_a]);
    for (uint32_t i : text_.touching[a]) {
      const uint16_t cost = trigram_cost(text_.trigrams[i]);
      delta += static_cast<int64_t>(text_.trigrams[i].count) * (cost - current_[i]);
      if (commit) current_[i] = cost;
    }
    if (b >= 0) {
      const size_t ub = static_cast<size_t>(b);
      delta +=
          static_cast<int64_t>(text_.counts[ub]) * (model_.emission[sb] - model_.emission[old_b]);
      for (uint32_t i : text_.touching[ub]) {
        const Trigram& t = text_.trigrams[i];
        if (t.t[0] == a || t.t[1] == a || t.t[2] == a) continue;
        const uint16_t cost = trigram_cost(t);
        delta += static_cast<int64_t>(t.count) * (cost - current_[i]);
        if (commit) current_[i] = cost;
      }
    }
    if (commit) {
      if (owner_[old_a] == a) owner_[old_a] = -1;
      if (b >= 0 && owner_[old_b] == b) owner_[old_b] = -1;
      if (!is_symbol_class(model_.symbols[sa])) owner_[sa] = a;
      if (b >= 0 && !is_symbol_class(model_.symbols[sb])) owner_[sb] = static_cast<int16_t>(b);
      energy_ += delta;
    } else {
      key_[a] = old_a;
      if (b >= 0) key_[static_cast<size_t>(b)] = old_b;
    }
    return delta;
  }

  const Text& text_;
  const LangModel& model_;
  const int64_t order_weight_;
  Key key_{};
  std::vector<int16_t> owner_;     // per symbol: the free code that has it, or -1
  std::vector<uint16_t> current_;  // per trigram: its cost under key_
  std::vector<int64_t> gain_;      // [code][symbol]: see estimate()
  int64_t energy_ = 0;
};

struct ClimbResult {
  Key key{};
  int64_t energy = 0;
};

// A chain of climbs: the first from its start, each next from the chain's
// best key kicked; every optimum reached is kept for the vote. Chains run
// apart, so that where they agree says something.
class Chain {
 public:
  Chain(const Text& text, int64_t order_weight, uint64_t seed)
      : climber_(text, order_weight), random_(seed) {}

  // The first climb, from `key` (or from the frequency ranks, shaken by
  // `shake` when it is above 0).
  bool begin(const Key* key, size_t shake, const std::atomic<bool>* cancel) {
    if (key != nullptr) {
      climber_.set_key(*key);
      return finish_climb(cancel);
    }
    climber_.start_from_ranks(shake);
    return finish_climb(cancel, (ANNEAL_BITS << shake) * climber_.cost_scale());
  }

  bool next(const Key& from, const std::atomic<bool>* cancel) {
    climber_.set_key(from);
    climber_.perturb(random_, KICK_SWAPS);
    return finish_climb(cancel);
  }

  const ClimbResult& best() const { return best_; }
  const std::vector<ClimbResult>& optima() const { return optima_; }

 private:
  bool finish_climb(const std::atomic<bool>* cancel, int64_t threshold = 0) {
    if (!climber_.climb(cancel, threshold)) return false;
    optima_.push_back({climber_.key(), climber_.energy()});
    if (optima_.size() == 1 || climber_.energy() < best_.energy) best_ = optima_.back();
    return true;
  }

  Climber climber_;
  Random random_;
  ClimbResult best_;
  std::vector<ClimbResult> optima_;
};

// The best key of the chains: the lowest energy, the first chain's of equals.
const ClimbResult& best_of(const std::vector<Chain>& chains) {
  size_t best = 0;
  for (size_t i = 1; i < chains.size(); ++i) {
    if (chains[i].best().energy < chains[best].best().energy) best = i;
  }
  return chains[best].best();
}

// Runs `step` for every chain, two at a time on two threads where the
// platform has them and `threads` allows; false when one was cancelled.
template <class Step>
bool all_chains(Step& step, unsigned threads) {
  for (size_t i = 0; i < CHAINS; i += 2) {
    bool first = false;
    bool second = false;
#if ZIREL_SOLVER_THREADS
    if (threads > 1) {
      std::thread other([&] { second = step(i + 1); });
      first = step(i);
      other.join();
      if (!first || !second) return false;
      continue;
    }
#else
    (void)threads;
#endif
    first = step(i);
    second = first && step(i + 1);
    if (!first || !second) return false;
  }
  return true;
}

// CHAINS chains of climbs, from the frequency ranks (`starts` null) or each
// from the best key of the chain of the same place in `starts`; false when
// cancelled.
bool search(const Text& text, int64_t order_weight, const std::vector<Chain>* starts, uint64_t seed,
            const ProposeControl& control, uint32_t& done, uint32_t total,
            std::vector<Chain>& chains) {
  chains.clear();
  for (size_t i = 0; i < CHAINS; ++i) chains.emplace_back(text, order_weight, seed + i);
  auto first = [&](size_t i) {
    return chains[i].begin(starts != nullptr ? &(*starts)[i].best().key : nullptr, i,
                           control.cancel);
  };
  if (!all_chains(first, control.threads)) return false;
  for (size_t step = 0; step < CHAIN_STEPS; ++step) {
    if (control.progress != nullptr) control.progress(control.context, ++done, total);
    auto next = [&](size_t i) { return chains[i].next(chains[i].best().key, control.cancel); };
    if (!all_chains(next, control.threads)) return false;
  }
  return true;
}

// The energy of a key under the model alone.
int64_t model_energy(const Text& text, const Key& key) {
  Climber climber(text, 0);
  climber.set_key(key);
  return climber.energy();
}

}  // namespace

Proposal propose_table(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable* known, const LangModel& model,
                       const ProposeControl& control) {
  Proposal proposal;
  TokenVisitor walk{bytes};
  const RegionBytes region{bytes, loaded, region_size};
  proposal.end = walk_items(region, walk);
  proposal.glyph_items = walk.glyph_items;
  if (walk.glyph_items < PROPOSAL_LEAST_ITEMS) {
    proposal.too_little_text = true;
    return proposal;
  }
  Text text(model);
  read_text(walk, known, text);
  uint32_t done = 0;
  const uint32_t total = static_cast<uint32_t>(2 * CHAIN_STEPS + 1);

  // Climbs from the frequency ranks.
  std::vector<Chain> chains;
  if (!search(text, 0, nullptr, 1, control, done, total, chains)) {
    proposal.cancelled = true;
    return proposal;
  }
  Key best = best_of(chains).key;

  // Climbs again from their keys with the orders as a prior: where the kana
  // are in an order, the prior anchors the blocks. The prior's best key is
  // taken when the model alone finds its text likelier.
  std::vector<Chain> blind;
  blind.swap(chains);
  const int64_t order_weight = ORDER_BITS * model.cost_scale;
  if (!search(text, order_weight, &blind, 11, control, done, total, chains)) {
    proposal.cancelled = true;
    return proposal;
  }
  const Key ordered = best_of(chains).key;
  int64_t final_weight = order_weight;
  if (model_energy(text, ordered) < model_energy(text, best)) {
    best = ordered;
  } else {
    chains.swap(blind);
    final_weight = 0;
  }
  std::vector<ClimbResult> results;
  for (const Chain& chain : chains) {
    for (const ClimbResult& r : chain.optima())
      results.push_back({r.key, model_energy(text, r.key)});
  }

  // The cells: the best key's letters, each as sure as the climbs near the
  // best agree on it and as its best other choice costs more.
  std::vector<int64_t> energies;
  for (const ClimbResult& r : results) energies.push_back(r.energy);
  std::sort(energies.begin(), energies.end());
  const int64_t best_energy = energies.front();
  const int64_t near =
      std::max(best_energy + (best_energy < 0 ? -best_energy : best_energy) / NEAR_BEST,
               energies[std::min(energies.size(), LEAST_VOTERS) - 1]);
  Climber final_key(text, final_weight);
  final_key.set_key(best);
  for (uint8_t c : text.free) {
    const uint32_t symbol = model.symbols[best[c]];
    if (symbol < 0x20) continue;
    size_t voters = 0;
    size_t agree = 0;
    for (const ClimbResult& r : results) {
      if (r.energy > near) continue;
      ++voters;
      agree += r.key[c] == best[c];
    }
    const int64_t quarter_bits = final_key.margin(c) * 4 / (model.cost_scale * MARGIN_DIVISOR);
    const size_t last = sizeof MARGIN_CONFIDENCE / sizeof MARGIN_CONFIDENCE[0] - 1;
    const uint16_t by_margin = MARGIN_CONFIDENCE[quarter_bits > static_cast<int64_t>(last)
                                                     ? last
                                                     : static_cast<size_t>(quarter_bits)];
    const uint16_t by_agreement = static_cast<uint16_t>(agree * 1000 / voters);
    uint64_t confidence = std::min(by_margin, by_agreement);
    if (walk.glyph_items < SURE_ITEMS) confidence = confidence * walk.glyph_items / SURE_ITEMS;
    proposal.cells.push_back({c, symbol, static_cast<uint16_t>(confidence), walk.counts[c]});
  }
  if (control.progress != nullptr) control.progress(control.context, total, total);
  return proposal;
}

}  // namespace zirel
