// What `zireltbl stats` and `zireltbl search` write, made from an image's
// bytes in memory: the counts of the codes and the coverage of a table, and
// the hits of a relative search. The command line and the files are the
// front end's; these functions only turn bytes into texts and a status.
#ifndef ZIREL_CORE_IMAGE_REPORT_H_
#define ZIREL_CORE_IMAGE_REPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/char_table.h"
#include "core/decoder.h"
#include "core/relative_search.h"

namespace zirel {

// The bytes of an image that the commands read: its header and its message
// region, as the extractor reads them.
struct ImageBytes {
  const uint8_t* header;   // the first header_size bytes of the file
  size_t header_size;      // HEADER_BYTES, or fewer for a shorter file
  const uint8_t* region;   // the bytes from REGION_FIRST on
  size_t region_loaded;    // how many the file has (0 when it ends before)
};

// What a command writes, and its exit status.
struct Report {
  std::string out;  // standard output
  std::string err;  // standard error, before standard output
  std::string err_after;  // standard error, once standard output is written
  int status = 0;
  // search_report: why the word cannot be searched (status 1, nothing
  // written); the front end words it.
  SearchRefusal refusal;
};

// Why the extractor refuses an image with this header, in English, naming
// the byte order of a byte-swapped or little-endian image; empty when the
// header passes.
std::string header_refusal(const uint8_t* header, size_t n);

// The warning for an image that ends inside the message region ("" when
// `end` is COMPLETE); `what` says what the command's result is made of, as
// in "the counts are those of".
std::string image_cut_warning(const std::string& image_name, const ImageBytes& image,
                              DecodeEnd end, const char* what);

// A count as the reports write it: 1234567 as "1,234,567".
std::string grouped_count(uint64_t n);

// The table a command was given, if any.
struct GivenTable {
  const CharTable* table = nullptr;  // null: none given
  std::string name;                  // as the user named it
};

// zireltbl stats: for a person, or with `tsv` one line per code used,
// sorted by code: XX<TAB>COUNT<TAB>TEXT<TAB>BYTES.
Report stats_report(const std::string& image_name, const ImageBytes& image,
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
Report search_report(const std::string& image_name, const ImageBytes& image,
                     const std::string& word, const SearchOptions& options,
                     const GivenTable& table, bool tsv, bool agree = false);

// zireltbl text: the message text as the extractor writes it after its
// legend, in UTF-8 with LF line ends, each glyph whose cell holds no text as
// its mark <$XX> (core/marked_text.h); with `offsets` every line begins with
// the file offset of its first item in hex and a tab.
Report text_report(const std::string& image_name, const ImageBytes& image,
                   const CharTable& table, bool offsets);

// The most characters `uses` shows on either side of a use.
constexpr size_t MOST_USE_WIDTH = 200;

// zireltbl uses: every glyph item of `code`, in file order, one line each:
// OFFSET<TAB>BEFORE<TAB>USE<TAB>AFTER, USE the cell's text (a line end in
// it as \n) or its mark, BEFORE and AFTER the text of its line in `text` up
// to `width` characters on either side (a mark counts as one), cut at the
// line's ends. The number of uses follows on standard error.
Report uses_report(const std::string& image_name, const ImageBytes& image, uint8_t code,
                   const CharTable& table, size_t width);

}  // namespace zirel

#endif  // ZIREL_CORE_IMAGE_REPORT_H_
