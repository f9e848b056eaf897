/*
 * Parses a model file into a LangModel. It checks the magic, the trailing checksum, the version
 * and all sizes before any table is read, so no read after the size check can run short. Trigram
 * costs are first set for every triple from back-off plus bigram, then the listed trigrams
 * overwrite theirs. Last, the whole table is copied into two transposed layouts.
 */
#include "core/lang_model.h"

namespace zirel {

namespace {

// The symbols a model has at most: the trigram records hold one byte each.
constexpr size_t MAX_SYMBOLS = 256;

// FNV-1a over n bytes: the checksum the file ends with, covering everything before it, the magic
// included.
uint64_t fnv1a64(const uint8_t* bytes, size_t n) {
  uint64_t h = 0xCBF29CE484222325u;
  for (size_t i = 0; i < n; ++i) {
    h ^= bytes[i];
    h *= 0x100000001B3u;
  }
  return h;
}

// Reads little-endian integers from a byte range, remembering a read past
// its end instead of making it.
struct Reader {
  const uint8_t* bytes;
  size_t size;
  size_t at = 0;
  bool short_read = false;

  // Once a read would pass the end, short_read stays set and every later read fails too, so
  // several fields can be read and then checked once.
  bool has(size_t n) {
    if (size - at < n) short_read = true;
    return !short_read;
  }
  // A short read returns 0 and does not advance; otherwise the n bytes are put together lowest
  // first.
  uint64_t le(size_t n) {
    if (!has(n)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
    at += n;
    return v;
  }
  uint16_t u16() { return static_cast<uint16_t>(le(2)); }
  uint32_t u32() { return static_cast<uint32_t>(le(4)); }
};

}  // namespace

int LangModel::index_of(uint32_t symbol) const {
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (symbols[i] == symbol) return static_cast<int>(i);
  }
  return -1;
}

bool load_lang_model(const uint8_t* bytes, size_t size, LangModel& model, std::string& error) {
  model = LangModel();
  if (size < 4 || bytes[0] != 'Z' || bytes[1] != 'R' || bytes[2] != 'L' || bytes[3] != 'M') {
    error = "not a language model (it does not begin with ZRLM)";
    return false;
  }
  // Twelve bytes at least: four of magic and the eight-byte checksum, which is read from the end
  // and compared with the hash of everything before it.
  if (size < 12 || fnv1a64(bytes, size - 8) != Reader{bytes + size - 8, 8}.le(8)) {
    error =
        "the language model is damaged (its checksum does not match); rebuild it with "
        "scripts/gen-model.py";
    return false;
  }
  Reader in{bytes, size - 8};
  in.at = 4;
  // A header cut short reads as zeros, so it fails the version test rather than a size test.
  const uint16_t version = in.u16();
  const size_t n = in.u16();
  const uint32_t trigrams = in.u32();
  model.cost_scale = in.u32();
  if (version != LANG_MODEL_VERSION) {
    error = "the language model is version " + std::to_string(version) + "; this program reads " +
            "version " + std::to_string(LANG_MODEL_VERSION);
    return false;
  }
  const uint32_t text_size = in.u32();
  // has(text_size) also fails when an earlier header field ran short, since the flag is sticky.
  if (n < 3 || n > MAX_SYMBOLS || model.cost_scale == 0 || !in.has(text_size)) {
    error = "the language model's sizes are out of range";
    return false;
  }
  model.sources.assign(reinterpret_cast<const char*>(bytes + in.at), text_size);
  in.at += text_size;
  // Everything that follows has a size known now: check it once.
  const size_t rest = n * 6 + n * 2 + 2 * n * n * 2 + static_cast<size_t>(trigrams) * 5;
  if (!in.has(rest) || in.size - in.at != rest) {
    error = "the language model's sizes do not match its length";
    return false;
  }
  model.symbols.resize(n);
  model.emission.resize(n);
  for (size_t i = 0; i < n; ++i) {
    model.symbols[i] = in.u32();
    model.emission[i] = in.u16();
  }
  if (model.index_of(SYMBOL_MESSAGE) < 0 || model.index_of(SYMBOL_LINE) < 0 ||
      model.index_of(SYMBOL_KANJI) < 0) {
    error = "the language model lacks the boundary or kanji symbols";
    return false;
  }
  model.letter_costs.resize(n);
  for (size_t i = 0; i < n; ++i) model.letter_costs[i] = in.u16();
  std::vector<uint16_t> bigram(n * n);
  for (uint16_t& c : bigram) c = in.u16();
  std::vector<uint16_t> backoff(n * n);
  for (uint16_t& c : backoff) c = in.u16();
  // Every trigram the file does not list backs off to its bigram.
  model.trigram_costs.resize(n * n * n);
  // ab is a*n + b, so ab % n is b; a back-off of 40000 plus a bigram of 30000 makes 70000, stored
  // capped as 65535.
  for (size_t ab = 0; ab < n * n; ++ab) {
    const size_t b = ab % n;
    for (size_t c = 0; c < n; ++c) {
      const uint32_t sum = static_cast<uint32_t>(backoff[ab]) + bigram[b * n + c];
      model.trigram_costs[ab * n + c] = static_cast<uint16_t>(sum > 0xFFFF ? 0xFFFF : sum);
    }
  }
  size_t last = 0;
  for (uint32_t t = 0; t < trigrams; ++t) {
    const size_t a = static_cast<size_t>(in.le(1));
    const size_t b = static_cast<size_t>(in.le(1));
    const size_t c = static_cast<size_t>(in.le(1));
    const uint16_t cost = in.u16();
    const size_t at = (a * n + b) * n + c;
    // A strictly rising flat index keeps the list sorted and free of repeats; the model is reset
    // because its tables are already partly filled.
    if (a >= n || b >= n || c >= n || (t > 0 && at <= last)) {
      error = "the language model's trigrams are out of range or out of order";
      model = LangModel();
      return false;
    }
    model.trigram_costs[at] = cost;
    last = at;
  }
  // For n = 3 the triple (1, 2, 0) sits at 15 in trigram_costs, at 5 in costs_by_middle and at 19
  // in costs_by_first.
  model.costs_by_middle.resize(n * n * n);
  model.costs_by_first.resize(n * n * n);
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = 0; b < n; ++b) {
      for (size_t c = 0; c < n; ++c) {
        const uint16_t cost = model.trigram_costs[(a * n + b) * n + c];
        model.costs_by_middle[(a * n + c) * n + b] = cost;
        model.costs_by_first[(b * n + c) * n + a] = cost;
      }
    }
  }
  return true;
}

}  // namespace zirel
