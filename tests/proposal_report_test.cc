// What zireltbl propose writes: the confidence read from the command line.
// (The command's whole runs are in zireltbl_propose_test.cc.)
#include "core/proposal_report.h"

#include <gtest/gtest.h>

#include <string>

namespace zirel {
namespace {

TEST(ProposalReportTest, AConfidenceIsANumberFromZeroToOne) {
  struct Case {
    const char* text;
    int per_mille;  // -1: refused
  };
  const Case cases[] = {
      {"0", 0},      {"1", 1000},     {"0.8", 800},   {".75", 750},  {"0.955", 955},
      {"1.0", 1000}, {"1.000", 1000}, {"0.", 0},      {"", -1},      {".", -1},
      {"1.5", -1},   {"2", -1},       {"0.9555", -1}, {"-0.5", -1},  {"0,8", -1},
      {"80%", -1},   {" 0.8", -1},    {"10", -1},     {"1.001", -1},
  };
  for (const Case& c : cases) {
    uint16_t per_mille = 12345;
    const bool ok = parse_confidence(c.text, &per_mille);
    EXPECT_EQ(ok, c.per_mille >= 0) << "'" << c.text << "'";
    if (ok) {
      EXPECT_EQ(per_mille, c.per_mille) << c.text;
    }
  }
}

}  // namespace
}  // namespace zirel
