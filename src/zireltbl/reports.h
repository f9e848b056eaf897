// What `zireltbl stats`, `search`, `text`, `uses` and `propose` write, made
// from an image's bytes in memory and the core's results (the census, the
// hits of a relative search, the marked text, the proposal, the header's
// refusal): the data for other programs (--tsv, text, uses, the proposed
// table), the same in every language, and the report for a person with its
// warnings and notes, in the language asked for (messages.h). The command
// line and the files are the front end's; these functions only turn bytes
// into texts and a status.
#ifndef ZIREL_ZIRELTBL_REPORTS_H_
#define ZIREL_ZIRELTBL_REPORTS_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/char_table.h"
#include "core/env.h"
#include "core/lang_model.h"
#include "core/region.h"
#include "core/relative_search.h"
#include "core/rom_check.h"
#include "core/session.h"
#include "core/solver.h"
#include "zireltbl/messages.h"

namespace zirel {

// What a command writes, and its exit status.
struct Report {
  std::string out;        // standard output
  std::string err;        // standard error, before standard output
  std::string err_after;  // standard error, once standard output is written
  int status = 0;
  // search_report: why the word cannot be searched (status 1, nothing
  // written); the front end words it.
  SearchRefusal refusal;
};

// Why the tools refuse an image with this header, in `language`: the
// refusal's kind worded with its value (core/rom_check.h). Call it only for
// a refused header.
std::string say_header_refusal(UiLanguage language, const HeaderRefusal& refusal);

// The warning for an image that ends inside the message region ("" when
// `end` is COMPLETE), with its line end; `what` says what the command's
// result is made of (Msg::CUT_COUNTS and its neighbours).
std::string image_cut_warning(UiLanguage language, const std::string& image_name,
                              const ImageBytes& image, DecodeEnd end, Msg what);

// The table a command was given, if any.
struct GivenTable {
  const CharTable* table = nullptr;  // null: none given
  std::string name;                  // as the user named it
};

// zireltbl stats: for a person, or with `tsv` one line per code used,
// sorted by code: XX<TAB>COUNT<TAB>TEXT<TAB>BYTES.
Report stats_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                    const GivenTable& table, bool tsv);

// At most this many hits are shown for a person.
constexpr size_t SHOWN_HITS = 50;

// zireltbl search: the hits of `word` for a person, or with `tsv` every hit
// in file order as OFFSET<TAB>XX=letter XX=letter ...
// For a person the hits that imply the same cells are one group: the
// cells, the number of hits and their first offsets, and the text around
// the first; agreeing groups (no cell that holds another text in the
// table) first, then those with more hits, then by offset. With `agree`
// (and a table) only the hits that agree with the table are kept, in both
// forms. With Implied::ALPHABET, the letters each row leaves out (below 00,
// above FF, on 7F or CD) are named on standard error. A word that
// prepare_search refuses gives status 1 and the reason in `refusal` only.
Report search_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                     const std::string& word, const SearchOptions& options, const GivenTable& table,
                     bool tsv, bool agree = false);

// zireltbl text: the message text as the extractor writes it after its
// legend, in UTF-8 with LF line ends, each glyph whose cell holds no text as
// its mark <$XX> (core/marked_text.h); with `offsets` every line begins with
// the file offset of its first item in hex and a tab.
Report text_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                   const CharTable& table, bool offsets);

// The most characters `uses` shows on either side of a use.
constexpr size_t MOST_USE_WIDTH = 200;

// zireltbl uses: every glyph item of `code`, in file order, one line each:
// OFFSET<TAB>BEFORE<TAB>USE<TAB>AFTER, USE the cell's text (a line end in
// it as \n) or its mark, BEFORE and AFTER the text of its line in `text` up
// to `width` characters on either side (a mark counts as one), cut at the
// line's ends. The number of uses follows on standard error.
Report uses_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                   uint8_t code, const CharTable& table, size_t width);

// zireltbl propose. For a person (tsv false), a text table: the cells of
// the given table first, as `zireltbl dump` writes them, then a line
// "# ..." saying how many cells were proposed and what share of the glyph
// items they cover (part of the table, the same in every language), then
// the proposed cells with a confidence of at least `min_confidence`, by
// code. With `tsv`, every proposed cell as XX<TAB>TEXT<TAB>CONFIDENCE<TAB>
// COUNT (confidence with two decimals). An image with too little text gets
// a sentence on standard error that points to `zireltbl search`, and
// status 0; a refused image status 1.
Report propose_report(UiLanguage language, const std::string& image_name, const ImageBytes& image,
                      const GivenTable& table, bool tsv, uint16_t min_confidence,
                      const LangModel& model, const ProposeControl& control = ProposeControl());

}  // namespace zirel

#endif  // ZIREL_ZIRELTBL_REPORTS_H_
