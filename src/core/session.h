// One image held once: its header and its message region, as the extractor
// reads them, read from a file through `Env` in two reads or taken from
// memory, and what the tools ask of it: the header's check, the census, the
// relative search, the traced decode and the items at an offset. The run
// on a held image is run.h's (`run_held`), the view's text and its edits
// session_view.h's. Nobody else slices an image.
//
// The bytes are held in fixed storage (the region is 1.3 MB): a session is
// made once and lives long (static in the extractor, on the heap elsewhere),
// and holding another image reuses it.
#ifndef ZIREL_CORE_SESSION_H_
#define ZIREL_CORE_SESSION_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/census.h"
#include "core/char_table.h"
#include "core/decoder.h"
#include "core/env.h"
#include "core/item_walk.h"
#include "core/region.h"
#include "core/relative_search.h"
#include "core/rom_check.h"

namespace zirel {

// The bytes of an image that the commands read: its header and its message
// region, as the extractor reads them.
struct ImageBytes {
  const uint8_t* header;  // the first header_size bytes of the file
  size_t header_size;     // HEADER_BYTES, or fewer for a shorter file
  const uint8_t* region;  // the bytes from REGION_FIRST on
  size_t region_loaded;   // how many the file has (0 when it ends before)
};

// The kinds of the region's items. The numbers are fixed: the page reads them.
enum class ItemKind : uint8_t { GLYPH = 0, BREAK = 1, CONTROL = 2 };

// One item of the region, as the walk sees it.
struct RegionItem {
  uint32_t offset;  // file offset of its first byte
  ItemKind kind;
  uint8_t code;  // a glyph's or break's byte; a control item's code byte
                 // (0 when the image lacks it)
  uint8_t size;  // bytes the item takes: 1, or 2 + its arguments
  uint8_t held;  // of those, the bytes the image has
};

class ImageSession {
 public:
  ImageSession() = default;
  ImageSession(const ImageSession&) = delete;
  ImageSession& operator=(const ImageSession&) = delete;

  // Reads the image in `file`: its header, and when the header passes the
  // checks, its message region (the extractor reads no more of a refused
  // image). A read error ends the reading: the bytes that arrived are held,
  // as the image's end, and the status says why.
  Status read(Env& env, Env::File file);

  // Holds the image whose `size` bytes are at `bytes`.
  void take(const uint8_t* bytes, size_t size);

  // For a caller that writes the bytes in place (the page): where the first
  // HEADER_BYTES bytes go and where the REGION_READ_BYTES from REGION_FIRST
  // on go; then `held` says how many of each it wrote (more count as all).
  uint8_t* header_room() { return header_; }
  uint8_t* region_room() { return region_; }
  void held(size_t header_size, size_t region_loaded);

  const uint8_t* header() const { return header_; }
  size_t header_size() const { return header_size_; }
  // The bytes from REGION_FIRST on that the image has (0 when it ends
  // before), at most REGION_READ_BYTES; none for a refused image read from
  // a file.
  RegionBytes region() const { return RegionBytes{region_, region_loaded_, REGION_SIZE}; }
  ImageBytes bytes() const { return ImageBytes{header_, header_size_, region_, region_loaded_}; }

  // The header's check: PASSED, or the first check that refuses it.
  RomCheck check() const { return classify_rom_header(header_, header_size_); }

  // The census of the region.
  Census census() const;
  // A relative search, and the cells and preview of one of its hits.
  SearchResult search(const SearchWord& word) const;
  std::vector<ImpliedCell> hit_cells(const SearchHit& hit, const SearchWord& word) const;
  std::string hit_preview(const SearchHit& hit, const std::vector<ImpliedCell>& cells,
                          const SearchWord& word, const CharTable* table, size_t context) const;
  // The region's text with `table`, as the decoder writes it, with its marks.
  TracedText traced(const CharTable& table) const;

  // Stores in `out` the items from file offset `from` (an item's first
  // byte) on, up to file offset `to` (not included; 0: the region's end),
  // at most `max` of them; returns how many it stored. An offset outside
  // the region gives none.
  size_t items(uint64_t from, uint64_t to, RegionItem* out, size_t max) const;

 private:
  uint8_t header_[HEADER_BYTES];
  size_t header_size_ = 0;
  uint8_t region_[REGION_READ_BYTES];
  size_t region_loaded_ = 0;
};

}  // namespace zirel

#endif  // ZIREL_CORE_SESSION_H_
