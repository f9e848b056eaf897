// The settings of a proposal (core/solver.h) as the tools take them: the
// confidence a proposed cell needs to be written in a table.
#ifndef ZIREL_CORE_PROPOSAL_REPORT_H_
#define ZIREL_CORE_PROPOSAL_REPORT_H_

#include <cstdint>
#include <string>

namespace zirel {

// The confidence a proposed cell needs by default to be written in the
// table, per mille: below it the proposal is too often wrong.
constexpr uint16_t DEFAULT_MIN_CONFIDENCE = 800;

// Reads a confidence written as a number from 0 to 1 ("0.8", ".75", "1")
// with at most three decimals, as per mille; false for anything else.
bool parse_confidence(const std::string& text, uint16_t* per_mille);

}  // namespace zirel

#endif  // ZIREL_CORE_PROPOSAL_REPORT_H_
