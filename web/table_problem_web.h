// A text table's problem as the page reads it: a fixed record of numbers,
// the pieces of the line it quotes as UTF-8 bytes in module memory and the
// lines it names as 32-bit numbers there, never words. The page words it
// from its kind and values (js/core-words.mjs).
#ifndef ZIREL_WEB_TABLE_PROBLEM_WEB_H_
#define ZIREL_WEB_TABLE_PROBLEM_WEB_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/table_text.h"

namespace zirel {

// One problem: its line (0: the whole text), 1 for an error or 0 for a
// warning, its TableTextKind, then its values (TableTextProblem's), then
// where its two quoted pieces and its lines are and their sizes. The page
// reads this layout (js/problem-record.mjs).
struct WebProblem {
  uint32_t line;
  uint32_t is_error;
  uint32_t kind;
  uint32_t code;
  uint32_t value;
  uint32_t value2;
  uint32_t group;
  uint32_t blank_first;
  uint32_t blank_last;
  uint32_t text_at;
  uint32_t text_size;
  uint32_t text2_at;
  uint32_t text2_size;
  uint32_t lines_at;
  uint32_t line_count;
};
static_assert(sizeof(WebProblem) == 60, "the page reads this layout");

inline uint32_t web_address(const void* p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// The records of `problems`, into `out`; their lines into `lines`. The
// records point into `problems` and `lines`, which must outlive them.
inline void web_problems(const std::vector<TableTextProblem>& problems,
                         std::vector<WebProblem>& out, std::vector<uint32_t>& lines) {
  out.clear();
  lines.clear();
  for (const TableTextProblem& p : problems) {
    for (size_t line : p.lines) lines.push_back(static_cast<uint32_t>(line));
  }
  size_t at = 0;
  for (const TableTextProblem& p : problems) {
    out.push_back({static_cast<uint32_t>(p.line), p.is_error ? 1u : 0u,
                   static_cast<uint32_t>(p.kind), p.code, static_cast<uint32_t>(p.value),
                   static_cast<uint32_t>(p.value2), static_cast<uint32_t>(p.group),
                   static_cast<uint32_t>(p.blank_first), static_cast<uint32_t>(p.blank_last),
                   web_address(p.text.data()), static_cast<uint32_t>(p.text.size()),
                   web_address(p.text2.data()), static_cast<uint32_t>(p.text2.size()),
                   web_address(lines.data() + at), static_cast<uint32_t>(p.lines.size())});
    at += p.lines.size();
  }
}

}  // namespace zirel

#endif  // ZIREL_WEB_TABLE_PROBLEM_WEB_H_
