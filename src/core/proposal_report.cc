/*
 * Turns a decimal confidence text into per mille, digit by digit, and rejects anything outside 0
 * to 1 or with more than three decimals.
 */
#include "core/proposal_report.h"

namespace zirel {

bool parse_confidence(const std::string& text, uint16_t* per_mille) {
  size_t at = 0;
  unsigned whole = 0;
  bool digits = false;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    whole = whole * 10 + static_cast<unsigned>(text[at] - '0');
    // The whole part fails as soon as it passes 1, so no long digit string can overflow.
    if (whole > 1) return false;
    digits = true;
    ++at;
  }
  unsigned fraction = 0;
  unsigned places = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++places > 3) return false;
      fraction = fraction * 10 + static_cast<unsigned>(text[at] - '0');
      digits = true;
      ++at;
    }
  }
  if (!digits || at != text.size()) return false;
  // Pads the fraction to three places: ".75" gives 75, then 750; "1.5" gives 1500 and fails below.
  while (places < 3) {
    fraction *= 10;
    ++places;
  }
  const unsigned value = whole * 1000 + fraction;
  if (value > 1000) return false;
  *per_mille = static_cast<uint16_t>(value);
  return true;
}

}  // namespace zirel
