// The table proposed from the image alone: which character each glyph code
// stands for, read from the text's own statistics.
//
// For a one-byte table this is the decipherment of a simple substitution.
// The region's items (the one item walk) become a stream of codes with the
// line breaks and message boundaries (control items) between them; a key
// gives each code a symbol of the language model (a kana, ー, a punctuation
// mark, a digit, or the class kanji, Latin letter or other), and the key
// whose text the model finds most likely is searched for:
//   1. chains of climbs from the codes' frequency ranks, each climb moving a
//      code to a free symbol or swapping two codes' symbols while the text's
//      cost falls; a chain's first climb anneals (it also takes moves that
//      cost a little, less and less), each next one starts from the chain's
//      best key kicked (a few swaps of codes of near frequency);
//   2. the same again from each chain's best with the orders games keep
//      kana in as a prior (neighbouring codes on neighbouring letters of
//      gojuon, of its voiced or small blocks, or of Unicode cost less), so
//      ordered blocks are anchored and holes and offsets left to the model;
//      that key is taken when the model alone finds its text likelier;
//   3. the cells: the best key's symbol for every code, with a confidence
//      from how far the optima near the best agree on it and how much the
//      best other choice for it costs.
// Cells given as known are never changed and are read as context. A code
// whose symbol is a class gets no cell: which kanji it is, is the user's.
//
// Everything is integer arithmetic with fixed seeds: the same bytes, table
// and model give the same proposal on every platform and build.
#ifndef ZIREL_CORE_SOLVER_H_
#define ZIREL_CORE_SOLVER_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/char_table.h"
#include "core/decoder.h"
#include "core/lang_model.h"

namespace zirel {

// Fewer glyph items than this are too little text for a proposal.
constexpr uint64_t PROPOSAL_LEAST_ITEMS = 2000;

struct ProposedCell {
  uint8_t code;
  uint32_t code_point;  // the proposed character
  uint16_t confidence;  // per mille: 0 to 1000
  uint64_t count;       // the code's glyph items
};

struct Proposal {
  std::vector<ProposedCell> cells;  // by code; every proposed cell
  uint64_t glyph_items = 0;         // all glyph items of the region
  DecodeEnd end = DecodeEnd::COMPLETE;
  bool too_little_text = false;  // below PROPOSAL_LEAST_ITEMS: no cells
  bool cancelled = false;        // stopped by the cancel flag: no cells
};

// How a caller follows and stops a proposal.
struct ProposeControl {
  // Called now and then with the work done so far out of `total`.
  void (*progress)(void* context, uint32_t done, uint32_t total) = nullptr;
  void* context = nullptr;
  // Read between steps; when it turns true the proposal stops, cancelled.
  const std::atomic<bool>* cancel = nullptr;
  // Climbs run two at a time when this is 2 and the platform has threads;
  // the proposal is the same either way.
  unsigned threads = 1;
};

// Proposes cells for the glyph codes of a region (`loaded` bytes the image
// has from the region's start on, of a region of `region_size` bytes)
// whose cell in `known` is empty (`known` may be null: every cell is free).
Proposal propose_table(const uint8_t* bytes, size_t loaded, size_t region_size,
                       const CharTable* known, const LangModel& model,
                       const ProposeControl& control = ProposeControl());

}  // namespace zirel

#endif  // ZIREL_CORE_SOLVER_H_
