// The text-table reader for the page: parse_table_text on a text table the
// page holds, with the result laid out for the page to read as numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/table_text.h"
#include "table_problem_web.h"

namespace {

using zirel::TABLE_FILE_BYTES;
using zirel::TableTextResult;
using zirel::TextEncoding;
using zirel::WebProblem;

// What zirel_parse_table_text returns: the table file's bytes, then where
// the problems are (WebProblem records), how many, and how many errors the
// text has (those not listed too).
struct WebTableResult {
  uint8_t table[TABLE_FILE_BYTES];
  uint32_t problems_at;
  uint32_t problem_count;
  uint32_t error_count;
};
static_assert(offsetof(WebTableResult, problems_at) == 512, "the page reads this layout");

WebTableResult web_result;
TableTextResult parsed;
std::vector<WebProblem> problems;
std::vector<uint32_t> problem_lines;

}  // namespace

extern "C" __attribute__((export_name("zirel_parse_table_text"))) const WebTableResult*
zirel_parse_table_text(const uint8_t* text, size_t n) {
  parsed = zirel::parse_table_text(text, n, TextEncoding::AUTO);
  for (size_t i = 0; i < TABLE_FILE_BYTES; ++i) web_result.table[i] = parsed.table[i];
  zirel::web_problems(parsed.problems, problems, problem_lines);
  web_result.problems_at = zirel::web_address(problems.data());
  web_result.problem_count = static_cast<uint32_t>(problems.size());
  web_result.error_count = static_cast<uint32_t>(parsed.error_count);
  return &web_result;
}
