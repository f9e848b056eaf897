// The text-table reader for the page: parse_table_text on a text table the
// page holds, with the result laid out for the page to read as numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/table_text.h"

namespace {

using zirel::TABLE_FILE_BYTES;
using zirel::TableTextProblem;
using zirel::TableTextResult;
using zirel::TextEncoding;

// One problem: its line (0: the whole text), 1 for an error or 0 for a
// warning, where its message (UTF-8, English) is in module memory, and its
// TableTextKind with the value its words need, for the page to word a
// problem of the whole text in its own language.
struct WebProblem {
  uint32_t line;
  uint32_t is_error;
  uint32_t message_at;
  uint32_t message_size;
  uint32_t kind;
  uint32_t value;
};

// What zirel_parse_table_text returns: the table file's bytes, then where
// the problems are (WebProblem records), how many, and how many errors the
// text has (those not listed too).
struct WebTableResult {
  uint8_t table[TABLE_FILE_BYTES];
  uint32_t problems_at;
  uint32_t problem_count;
  uint32_t error_count;
};
static_assert(offsetof(WebTableResult, problems_at) == 512 && sizeof(WebProblem) == 24,
              "the page reads this layout");

WebTableResult web_result;
TableTextResult parsed;
std::vector<WebProblem> problems;

uint32_t address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

extern "C" __attribute__((export_name("zirel_parse_table_text"))) const WebTableResult*
zirel_parse_table_text(const uint8_t* text, size_t n) {
  parsed = zirel::parse_table_text(text, n, TextEncoding::AUTO);
  for (size_t i = 0; i < TABLE_FILE_BYTES; ++i) web_result.table[i] = parsed.table[i];
  problems.clear();
  for (const TableTextProblem& p : parsed.problems) {
    problems.push_back({static_cast<uint32_t>(p.line), p.is_error ? 1u : 0u,
                        address(p.message.data()), static_cast<uint32_t>(p.message.size()),
                        static_cast<uint32_t>(p.kind), static_cast<uint32_t>(p.value)});
  }
  web_result.problems_at = address(problems.data());
  web_result.problem_count = static_cast<uint32_t>(problems.size());
  web_result.error_count = static_cast<uint32_t>(parsed.error_count);
  return &web_result;
}
