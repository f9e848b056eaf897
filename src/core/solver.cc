#include "core/solver.h"

#include <algorithm>
#include <array>

#include "core/control_codes.h"
#include "core/cp932.h"
#include "core/item_walk.h"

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

class Solver {
 public:
  Solver(const LangModel& model, const TokenVisitor& text, const CharTable* known,
         const ProposeControl& control)
      : model_(model), n_(model.size()), counts_(text.counts), control_(control) {
    symbol_line_ = static_cast<uint16_t>(model.index_of(SYMBOL_LINE));
    symbol_message_ = static_cast<uint16_t>(model.index_of(SYMBOL_MESSAGE));
    const int other = model.index_of(SYMBOL_OTHER);
    symbol_other_ = static_cast<uint16_t>(other >= 0 ? other : model.index_of(SYMBOL_KANJI));
    for (size_t s = 0; s < n_; ++s) {
      const uint32_t symbol = model.symbols[s];
      if (is_symbol_class(symbol)) {
        classes_.push_back(static_cast<uint16_t>(s));
      } else if (symbol >= 0x20) {
        letters_.push_back(static_cast<uint16_t>(s));
      }
    }
    owner_.assign(n_, -1);
    key_.fill(NO_SYMBOL);
    key_[TOKEN_LINE] = symbol_line_;
    key_[TOKEN_MESSAGE] = symbol_message_;
    key_[TOKEN_PLACEHOLDER] = symbol_other_;
    take_known(known);
    for (size_t c = 0; c < 256; ++c) {
      if (counts_[c] != 0 && key_[c] == NO_SYMBOL) free_.push_back(static_cast<uint8_t>(c));
    }
    count_trigrams(text.tokens);
    make_orders();
  }

  const std::vector<uint8_t>& free_codes() const { return free_; }

  // Runs the whole search; false when cancelled.
  bool solve() {
    const size_t blind_climbs = 6;
    const size_t ordered_climbs = 6;
    total_steps_ = static_cast<uint32_t>(blind_climbs + ordered_climbs);
    std::vector<std::array<uint16_t, TOKENS>> keys;
    std::array<uint16_t, TOKENS> best{};
    int64_t best_energy = 0;
    for (size_t r = 0; r < blind_climbs; ++r) {
      start_from_ranks(r);
      if (!climb()) return false;
      keys.push_back(key_);
      if (r == 0 || energy_ < best_energy) {
        best_energy = energy_;
        best = key_;
      }
      step();
    }
    set_key(best);
    if (ordered_share() >= 10) {
      order_weight_ = ORDER_BITS * model_.cost_scale;
      keys.clear();
      for (size_t r = 0; r < ordered_climbs; ++r) {
        set_key(best);
        if (r > 0) perturb(r);
        if (!climb()) return false;
        keys.push_back(key_);
        if (r == 0 || energy_ < best_energy) {
          best_energy = energy_;
          best = key_;
        }
        step();
      }
    }
    set_key(best);
    for (uint8_t c : free_) {
      size_t agree = 0;
      for (const auto& k : keys) agree += k[c] == best[c];
      agreement_[c] = static_cast<uint16_t>(agree * 1000 / keys.size());
    }
    return true;
  }

  uint16_t symbol_of(uint8_t code) const { return key_[code]; }
  uint16_t agreement(uint8_t code) const { return agreement_[code]; }

 private:
  void take_known(const CharTable* known) {
    if (known == nullptr) return;
    for (size_t c = 0; c < 256; ++c) {
      const TableCell& cell = known->cells[c];
      if (cell.length() == 0 || !is_glyph_byte(static_cast<uint8_t>(c))) continue;
      known_[c] = true;
      uint16_t sjis = cell.text[0];
      if (cell.length() == 2) sjis = static_cast<uint16_t>(sjis << 8 | cell.text[1]);
      const uint32_t cp = cp932_char(sjis);
      int s = cp == 0 ? -1 : model_.index_of(cp);
      if (s < 0 && cp != 0 && is_kanji(cp)) s = model_.index_of(SYMBOL_KANJI);
      if (s < 0) s = symbol_other_;
      key_[c] = static_cast<uint16_t>(s);
      if (!is_symbol_class(model_.symbols[static_cast<size_t>(s)])) owner_[static_cast<size_t>(s)] = static_cast<int16_t>(c);
    }
  }

  static bool is_kanji(uint32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF);
  }
  static uint32_t cp932_char(uint16_t code) { return cp932_to_unicode(code); }

  void count_trigrams(const std::vector<uint16_t>& tokens) {
    // Distinct token trigrams with their counts, sorted so that the order
    // of the sums is the same everywhere.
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
      trigrams_.push_back(t);
      i = j;
    }
    touching_.assign(256, {});
    for (size_t i = 0; i < trigrams_.size(); ++i) {
      const Trigram& t = trigrams_[i];
      for (size_t k = 0; k < 3; ++k) {
        if (t.t[k] >= 256) continue;
        if ((k >= 1 && t.t[k - 1] == t.t[k]) || (k == 2 && t.t[0] == t.t[2])) continue;
        if (key_[t.t[k]] != NO_SYMBOL && known_[t.t[k]]) continue;
        touching_[t.t[k]].push_back(static_cast<uint32_t>(i));
      }
    }
    current_.assign(trigrams_.size(), 0);
  }

  void make_orders() {
    order_.assign(n_ * n_, 0);
    for (const char32_t* order : ORDERS) {
      std::vector<int> run;
      for (const char32_t* p = order; *p != 0; ++p) run.push_back(model_.index_of(*p));
      for (size_t i = 0; i < run.size(); ++i) {
        for (size_t gap = 0; gap < 3 && i + 1 + gap < run.size(); ++gap) {
          const int a = run[i];
          const int b = run[i + 1 + gap];
          if (a < 0 || b < 0) continue;
          uint8_t& w = order_[static_cast<size_t>(a) * n_ + static_cast<size_t>(b)];
          w = std::max(w, ORDER_WEIGHT[gap]);
        }
      }
    }
    // Neighbours in the layout: the codes the text uses or the table holds,
    // 7F and CD left out (no glyph has them).
    int last = -1;
    next_.fill(-1);
    prev_.fill(-1);
    for (int c = 0; c < 256; ++c) {
      if (!is_glyph_byte(static_cast<uint8_t>(c)) || (counts_[c] == 0 && !known_[c])) continue;
      if (last >= 0) {
        next_[static_cast<size_t>(last)] = c;
        prev_[static_cast<size_t>(c)] = last;
      }
      last = c;
    }
  }

  uint16_t trigram_cost(const Trigram& t) const {
    return model_.cost(key_[t.t[0]], key_[t.t[1]], key_[t.t[2]]);
  }

  int64_t order_of_pair(int a, int b) const {
    if (a < 0 || b < 0) return 0;
    return order_[static_cast<size_t>(key_[static_cast<size_t>(a)]) * n_ +
                  key_[static_cast<size_t>(b)]];
  }

  // The order prior around codes a and b (b may be -1), each pair once.
  int64_t order_around(int a, int b) const {
    int64_t sum = order_of_pair(prev_[static_cast<size_t>(a)], a) +
                  order_of_pair(a, next_[static_cast<size_t>(a)]);
    if (b >= 0) {
      if (prev_[static_cast<size_t>(b)] != a) sum += order_of_pair(prev_[static_cast<size_t>(b)], b);
      if (next_[static_cast<size_t>(b)] != a) sum += order_of_pair(b, next_[static_cast<size_t>(b)]);
    }
    return sum;
  }

  // The change in energy when code a takes symbol sa (and code b symbol
  // sb); made when `commit`, else only measured.
  int64_t change(uint8_t a, uint16_t sa, int b, uint16_t sb, bool commit) {
    const uint16_t old_a = key_[a];
    const uint16_t old_b = b >= 0 ? key_[static_cast<size_t>(b)] : 0;
    int64_t delta = 0;
    if (order_weight_ != 0) delta -= order_weight_ * order_around(a, b);
    key_[a] = sa;
    if (b >= 0) key_[static_cast<size_t>(b)] = sb;
    if (order_weight_ != 0) delta += order_weight_ * order_around(a, b);
    delta += static_cast<int64_t>(counts_[a]) * (model_.emission[sa] - model_.emission[old_a]);
    for (uint32_t i : touching_[a]) {
      const uint16_t cost = trigram_cost(trigrams_[i]);
      delta += static_cast<int64_t>(trigrams_[i].count) * (cost - current_[i]);
      if (commit) current_[i] = cost;
    }
    if (b >= 0) {
      const size_t bb = static_cast<size_t>(b);
      delta += static_cast<int64_t>(counts_[bb]) * (model_.emission[sb] - model_.emission[old_b]);
      for (uint32_t i : touching_[bb]) {
        const Trigram& t = trigrams_[i];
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

  // Takes `key` for the free codes and sums its energy.
  void set_key(const std::array<uint16_t, TOKENS>& key) {
    for (uint8_t c : free_) {
      if (key_[c] != NO_SYMBOL && owner_[key_[c]] == c) owner_[key_[c]] = -1;
    }
    for (uint8_t c : free_) key_[c] = key[c];
    for (uint8_t c : free_) {
      if (!is_symbol_class(model_.symbols[key_[c]])) owner_[key_[c]] = c;
    }
    energy_ = 0;
    for (size_t i = 0; i < trigrams_.size(); ++i) {
      current_[i] = trigram_cost(trigrams_[i]);
      energy_ += static_cast<int64_t>(trigrams_[i].count) * current_[i];
    }
    for (uint8_t c : free_) energy_ += static_cast<int64_t>(counts_[c]) * model_.emission[key_[c]];
    if (order_weight_ != 0) {
      for (int c = 0; c < 256; ++c) {
        if (next_[static_cast<size_t>(c)] >= 0) energy_ -= order_weight_ * order_of_pair(c, next_[static_cast<size_t>(c)]);
      }
    }
  }

  // The free codes by frequency take the free letters by their own
  // frequency in the model; codes beyond the letters are kanji. Start r > 0
  // swaps some codes with codes of near rank.
  void start_from_ranks(size_t r) {
    std::vector<uint8_t> codes = free_;
    std::stable_sort(codes.begin(), codes.end(),
                     [this](uint8_t a, uint8_t b) { return counts_[a] > counts_[b]; });
    std::vector<uint16_t> letters;
    for (uint16_t s : letters_) {
      if (owner_[s] < 0 || !known_[static_cast<size_t>(owner_[s])]) letters.push_back(s);
    }
    std::stable_sort(letters.begin(), letters.end(), [this](uint16_t a, uint16_t b) {
      return model_.letter_costs[a] < model_.letter_costs[b];
    });
    std::array<uint16_t, TOKENS> key = key_;
    const uint16_t kanji = static_cast<uint16_t>(model_.index_of(SYMBOL_KANJI));
    for (size_t i = 0; i < codes.size(); ++i) key[codes[i]] = i < letters.size() ? letters[i] : kanji;
    if (r > 0) {
      Random random(r);
      for (size_t k = 0; k < codes.size(); ++k) {
        const size_t i = random.below(codes.size());
        const size_t span = 2 + r * 2;
        const size_t j = std::min(codes.size() - 1, i + 1 + random.below(span));
        std::swap(key[codes[i]], key[codes[j]]);
      }
    }
    set_key(key);
  }

  // Random swaps among the free codes.
  void perturb(size_t r) {
    Random random(r * 7919);
    if (free_.size() < 2) return;
    for (size_t k = 0; k < free_.size() / 8 + 2; ++k) {
      const uint8_t a = free_[random.below(free_.size())];
      const uint8_t b = free_[random.below(free_.size())];
      if (a != b && key_[a] != key_[b]) change(a, key_[b], b, key_[a], true);
    }
  }

  // Best-improvement moves code by code until none lowers the energy.
  bool climb() {
    for (size_t sweep = 0; sweep < 50; ++sweep) {
      if (control_.cancel != nullptr && control_.cancel->load()) return false;
      bool improved = false;
      for (uint8_t a : free_) {
        int64_t best = 0;
        int b_best = -1;
        uint16_t s_best = NO_SYMBOL;
        for (uint8_t b : free_) {
          if (b == a || key_[b] == key_[a]) continue;
          const int64_t d = change(a, key_[b], b, key_[a], false);
          if (d < best) {
            best = d;
            b_best = b;
            s_best = key_[b];
          }
        }
        for (uint16_t s : letters_) {
          if (owner_[s] >= 0) continue;
          const int64_t d = change(a, s, -1, 0, false);
          if (d < best) {
            best = d;
            b_best = -1;
            s_best = s;
          }
        }
        for (uint16_t s : classes_) {
          if (s == key_[a]) continue;
          const int64_t d = change(a, s, -1, 0, false);
          if (d < best) {
            best = d;
            b_best = -1;
            s_best = s;
          }
        }
        if (best < 0) {
          change(a, s_best, b_best, b_best >= 0 ? key_[a] : 0, true);
          improved = true;
        }
      }
      if (!improved) break;
    }
    return true;
  }

  // Per cent of the neighbouring free codes whose letters follow each
  // other in an order.
  size_t ordered_share() const {
    size_t pairs = 0;
    size_t ordered = 0;
    for (uint8_t c : free_) {
      const int n = next_[c];
      if (n < 0 || counts_[static_cast<size_t>(n)] == 0) continue;
      ++pairs;
      ordered += order_of_pair(c, n) == ORDER_WEIGHT[0];
    }
    return pairs == 0 ? 0 : ordered * 100 / pairs;
  }

  void step() {
    ++steps_;
    if (control_.progress != nullptr) control_.progress(control_.context, steps_, total_steps_);
  }

  const LangModel& model_;
  const size_t n_;
  const std::array<uint64_t, 256> counts_;
  const ProposeControl& control_;
  uint16_t symbol_line_ = 0;
  uint16_t symbol_message_ = 0;
  uint16_t symbol_other_ = 0;
  std::vector<uint16_t> letters_;  // symbols of one character
  std::vector<uint16_t> classes_;  // class symbols
  std::vector<int16_t> owner_;     // per symbol: the code that has it, or -1
  std::array<uint16_t, TOKENS> key_{};
  std::array<bool, 256> known_{};
  std::array<uint16_t, 256> agreement_{};
  std::vector<uint8_t> free_;
  std::vector<Trigram> trigrams_;
  std::vector<std::vector<uint32_t>> touching_;
  std::vector<uint16_t> current_;
  std::vector<uint8_t> order_;  // [a][b]: weight of b after a in an order
  std::array<int, 256> next_{};
  std::array<int, 256> prev_{};
  int64_t energy_ = 0;
  int64_t order_weight_ = 0;
  uint32_t steps_ = 0;
  uint32_t total_steps_ = 1;
};

}  // namespace

Proposal propose_table(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable* known, const LangModel& model,
                       const ProposeControl& control) {
  Proposal proposal;
  TokenVisitor text{bytes};
  const RegionBytes region{bytes, loaded, region_size};
  proposal.end = walk_items(region, text);
  proposal.glyph_items = text.glyph_items;
  if (text.glyph_items < PROPOSAL_LEAST_ITEMS) {
    proposal.too_little_text = true;
    return proposal;
  }
  Solver solver(model, text, known, control);
  if (!solver.solve()) {
    proposal.cancelled = true;
    return proposal;
  }
  for (uint8_t c : solver.free_codes()) {
    const uint32_t symbol = model.symbols[solver.symbol_of(c)];
    if (symbol < 0x20) continue;
    proposal.cells.push_back({c, symbol, solver.agreement(c), text.counts[c]});
  }
  return proposal;
}

}  // namespace zirel
