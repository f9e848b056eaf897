// The proposed table: a key recovered from text of known letters, given
// cells kept, the same proposal every time, confidence that means something,
// too little text, progress and cancelling.
#include "core/solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "core/census.h"
#include "model_text.h"

namespace zirel {
namespace {

// Glyph items in the shared model text; enough that the proposal is not refused as too little
// text.
constexpr size_t ITEMS = 30000;

const ModelText& text() {
  // Built once with seed 7 and shared by every test, so all scores are measured on the same text.
  static const ModelText t = model_text(builtin_model(), ITEMS, 7);
  return t;
}

// Two threads by default, so the single-thread test compares across thread counts.
Proposal propose(const CharTable* known, unsigned threads = 2) {
  ProposeControl control;
  control.threads = threads;
  return propose_table(text().region.data(), text().region.size(), text().region.size(), known,
                       builtin_model(), control);
}

// The proposal with no cells given, computed once and reused by several tests.
const Proposal& blind() {
  static const Proposal p = propose(nullptr);
  return p;
}

struct Score {
  // Counted over every code whose true letter is nonzero in text().truth, whether proposed or not.
  uint64_t items = 0;     // glyph items of letters (kanji left out)
  uint64_t right = 0;     // of those, in a cell proposed right with confidence >= least
  uint64_t proposed = 0;  // glyph items whose cell was proposed with confidence >= least
  uint64_t proposed_right = 0;
};

Score score(const Proposal& p, uint16_t least) {
  Score s;
  const Census census =
      take_census(text().region.data(), text().region.size(), text().region.size());
  // Sums item counts per code from the census of the whole region.
  for (size_t c = 0; c < 256; ++c) {
    if (text().truth[c] != 0) s.items += census.counts[c];
  }
  for (const ProposedCell& cell : p.cells) {
    // Cells below the confidence floor count in neither proposed nor right.
    if (cell.confidence < least) continue;
    s.proposed += cell.count;
    if (text().truth[cell.code] == cell.code_point) {
      s.proposed_right += cell.count;
      s.right += cell.count;
    }
  }
  return s;
}

TEST(SolverTest, RecoversTheKeyOfTextTheModelFits) {
  const Proposal& p = blind();
  ASSERT_FALSE(p.too_little_text);
  ASSERT_FALSE(p.cancelled);
  EXPECT_EQ(p.glyph_items, text().glyph_items);
  // 800 is the confidence floor used for both recall and precision below.
  const Score s = score(p, 800);
  // At least 90 percent of letter items fall in cells proposed right; cross-multiplied to stay in
  // integers.
  EXPECT_GE(s.right * 100, s.items * 90) << s.right << " of " << s.items;
  EXPECT_GE(s.proposed_right * 100, s.proposed * 95) << s.proposed_right << " of " << s.proposed;
  // Kanji codes get no cell: which kanji they are is the user's.
  for (const ProposedCell& cell : p.cells) EXPECT_FALSE(text().kanji[cell.code]) << int(cell.code);
  // Cells come by code, each once, with their glyph items.
  for (size_t i = 1; i < p.cells.size(); ++i) EXPECT_LT(p.cells[i - 1].code, p.cells[i].code);
}

// Run on one thread and compared field by field with the cached two-thread proposal.
TEST(SolverTest, TheSameProposalEveryTimeOnOneThreadOrTwo) {
  const Proposal again = propose(nullptr, 1);
  ASSERT_EQ(again.cells.size(), blind().cells.size());
  for (size_t i = 0; i < again.cells.size(); ++i) {
    const ProposedCell& x = again.cells[i];
    const ProposedCell& y = blind().cells[i];
    EXPECT_EQ(x.code, y.code);
    EXPECT_EQ(x.code_point, y.code_point) << int(x.code);
    EXPECT_EQ(x.confidence, y.confidence) << int(x.code);
    EXPECT_EQ(x.count, y.count);
  }
}

TEST(SolverTest, ConfidentCellsAreRightMoreOftenThanTheRest) {
  const Score all = score(blind(), 0);
  const Score sure = score(blind(), 900);
  ASSERT_GT(sure.proposed, 0u);
  // Cross-multiplied ratios: sure precision at least all precision; e.g. 500 right of 520 sure
  // against 900 of 1000 gives 500*1000=500000 >= 900*520=468000.
  EXPECT_GE(sure.proposed_right * all.proposed, all.proposed_right * sure.proposed);
  // A code seen a few times is less sure than the most frequent ones.
  uint16_t most = 0;
  uint64_t most_count = 0;
  for (const ProposedCell& cell : blind().cells) {
    // The comma keeps the count and confidence of the most frequent cell together; on a tie the
    // first such cell stays.
    if (cell.count > most_count) most_count = cell.count, most = cell.confidence;
  }
  for (const ProposedCell& cell : blind().cells) {
    if (cell.count <= 2) {
      EXPECT_LE(cell.confidence, most) << int(cell.code);
    }
  }
}

// The codes of some letters in the text's table.
std::vector<uint8_t> codes_of(std::u32string letters) {
  // Codes are taken in order, each whose true letter appears in letters.
  std::vector<uint8_t> codes;
  for (size_t c = 0; c < 256; ++c) {
    if (text().truth[c] != 0 &&
        letters.find(static_cast<char32_t>(text().truth[c])) != std::u32string::npos) {
      codes.push_back(static_cast<uint8_t>(c));
    }
  }
  return codes;
}

TEST(SolverTest, GivenCellsAreNeverChangedAndTheirLettersNotProposedAgain) {
  // Two right cells and a wrong one: the code of の given as ん.
  CharTable known = truth_table(text(), codes_of(U"かア"));
  // at(0) throws if の has no code in the text.
  const uint8_t no = codes_of(U"の").at(0);
  const uint16_t sjis_n = cp932_from_unicode(U'ん');
  // The Shift_JIS code of ん goes into the cell high byte first, making a two-byte cell for the
  // code of の.
  known.cells[no].text[0] = static_cast<uint8_t>(sjis_n >> 8);
  known.cells[no].text[1] = static_cast<uint8_t>(sjis_n);
  const Proposal p = propose(&known);
  ASSERT_FALSE(p.cells.empty());
  for (const ProposedCell& cell : p.cells) {
    // A given cell is never in the proposal, so every proposed code has an empty known cell.
    EXPECT_EQ(known.cells[cell.code].length(), 0u) << "proposed a given cell " << int(cell.code);
    EXPECT_NE(cell.code_point, U'ん') << "ん is given, proposed again for " << int(cell.code);
    EXPECT_NE(cell.code_point, U'か');
    EXPECT_NE(cell.code_point, U'ア');
  }
}

TEST(SolverTest, RightCellsGivenMakeTheProposalNoWorse) {
  // The cells of two words a user knows.
  const std::vector<uint8_t> codes = codes_of(U"ファイルばあい");
  const CharTable known = truth_table(text(), codes);
  const Score with = score(propose(&known), 800);
  const Score without = score(blind(), 800);
  const Census census =
      take_census(text().region.data(), text().region.size(), text().region.size());
  uint64_t given = 0;
  for (uint8_t c : codes) given += census.counts[c];
  // Given codes are no longer proposed, so their items are added back before comparing with the
  // blind count.
  EXPECT_GE(with.right + given, without.right);
  // Precision with given cells may fall at most one percent below the blind precision, compared by
  // cross-multiplication.
  EXPECT_GE(with.proposed_right * without.proposed,
            without.proposed_right * with.proposed * 99 / 100);
}

TEST(SolverTest, TooLittleTextGivesNoCells) {
  const ModelText little = model_text(builtin_model(), 300, 3);
  const Proposal p = propose_table(little.region.data(), little.region.size(), little.region.size(),
                                   nullptr, builtin_model());
  EXPECT_TRUE(p.too_little_text);
  EXPECT_TRUE(p.cells.empty());
  // glyph_items is still counted when the text is too little, so it reports how much text there
  // was.
  EXPECT_EQ(p.glyph_items, 300u);
}

TEST(SolverTest, ProgressRisesToItsTotalAndCancellingStops) {
  struct Seen {
    std::vector<uint32_t> done;
    uint32_t total = 0;
    std::atomic<bool>* cancel = nullptr;
  } seen;
  std::atomic<bool> cancel{false};
  ProposeControl control;
  control.context = &seen;
  control.progress = [](void* context, uint32_t done, uint32_t total) {
    Seen& s = *static_cast<Seen*>(context);
    s.done.push_back(done);
    s.total = total;
    // Cancel is raised from inside the callback once done reaches 2, so the stop is tested
    // mid-run.
    if (s.cancel != nullptr && done >= 2) s.cancel->store(true);
  };
  // PROPOSAL_LEAST_ITEMS plus 500 items: enough to propose, small enough to run quickly twice.
  const ModelText small = model_text(builtin_model(), PROPOSAL_LEAST_ITEMS + 500, 5);
  const Proposal p = propose_table(small.region.data(), small.region.size(), small.region.size(),
                                   nullptr, builtin_model(), control);
  ASSERT_FALSE(seen.done.empty());
  // Progress rises strictly and ends exactly at its total on a run that is not cancelled.
  for (size_t i = 1; i < seen.done.size(); ++i) EXPECT_GT(seen.done[i], seen.done[i - 1]);
  EXPECT_EQ(seen.done.back(), seen.total);
  EXPECT_FALSE(p.cancelled);

  // seen is cleared and cancel wired into both the callback and the control only for the second
  // run.
  seen = Seen();
  seen.cancel = &cancel;
  control.cancel = &cancel;
  const Proposal stopped = propose_table(small.region.data(), small.region.size(),
                                         small.region.size(), nullptr, builtin_model(), control);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_TRUE(stopped.cells.empty());
  // After cancel is set at done 2, at most one more progress step is reported.
  EXPECT_LE(seen.done.back(), 3u);
}

}  // namespace
}  // namespace zirel
