// What `zireltbl propose` writes, made from an image's bytes in memory: the
// table proposed from the text's own statistics (core/solver.h), as a text
// table that `zireltbl build` takes, or as tab-separated lines.
#ifndef ZIREL_CORE_PROPOSAL_REPORT_H_
#define ZIREL_CORE_PROPOSAL_REPORT_H_

#include <cstdint>
#include <string>

#include "core/image_report.h"
#include "core/lang_model.h"
#include "core/solver.h"

namespace zirel {

// The confidence a proposed cell needs by default to be written in the
// table, per mille: below it the proposal is too often wrong.
constexpr uint16_t DEFAULT_MIN_CONFIDENCE = 800;

// Reads a confidence written as a number from 0 to 1 ("0.8", ".75", "1")
// with at most three decimals, as per mille; false for anything else.
bool parse_confidence(const std::string& text, uint16_t* per_mille);

// zireltbl propose. For a person (tsv false), a text table: the cells of
// the given table first, as `zireltbl dump` writes them, then a line
// "# ..." saying how many cells were proposed and what share of the glyph
// items they cover, then the proposed cells with a confidence of at least
// `min_confidence`, by code. With `tsv`, every proposed cell as
// XX<TAB>TEXT<TAB>CONFIDENCE<TAB>COUNT (confidence with two decimals).
// An image with too little text gets a sentence on standard error that
// points to `zireltbl search`, and status 0; a refused image status 1.
Report propose_report(const std::string& image_name, const ImageBytes& image,
                      const GivenTable& table, bool tsv, uint16_t min_confidence,
                      const LangModel& model, const ProposeControl& control = ProposeControl());

}  // namespace zirel

#endif  // ZIREL_CORE_PROPOSAL_REPORT_H_
