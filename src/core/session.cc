/*
 * ImageSession holds fixed buffers for an image's header and message region, with the count of
 * bytes each holds, and hands them to the search, census, tracing and preview functions with those
 * counts. read fills the buffers from a file, take copies them from memory, and held only sets the
 * counts for bytes already in the buffers. items walks the region the way the decoder steps
 * through it: glyph and break bytes one at a time, escape-led control items by their size.
 */
#include "core/session.h"

#include <cstring>

namespace zirel {

Status ImageSession::read(Env& env, Env::File file) {
  // The counts are cleared first, so a failed read leaves an empty session.
  header_size_ = 0;
  region_loaded_ = 0;
  Status status = env.read_at(file, 0, header_, HEADER_BYTES, &header_size_);
  // The region is read only when the header passes; a refused header returns the header read's ok
  // status with region_loaded_ still 0.
  if (!status.ok() || check() != RomCheck::PASSED) return status;
  return env.read_at(file, REGION_FIRST, region_, REGION_READ_BYTES, &region_loaded_);
}

void ImageSession::take(const uint8_t* bytes, size_t size) {
  // The header is clamped to HEADER_BYTES whatever the size.
  header_size_ = size < HEADER_BYTES ? size : HEADER_BYTES;
  if (header_size_ != 0) std::memcpy(header_, bytes, header_size_);
  region_loaded_ = 0;
  // The region starts at file offset REGION_FIRST, so an image that ends at or before it loads no
  // region bytes.
  if (size > REGION_FIRST) {
    const size_t after = size - REGION_FIRST;
    region_loaded_ = after < REGION_READ_BYTES ? after : REGION_READ_BYTES;
    std::memcpy(region_, bytes + REGION_FIRST, region_loaded_);
  }
}

void ImageSession::held(size_t header_size, size_t region_loaded) {
  header_size_ = header_size < HEADER_BYTES ? header_size : HEADER_BYTES;
  region_loaded_ = region_loaded < REGION_READ_BYTES ? region_loaded : REGION_READ_BYTES;
}

Census ImageSession::census() const { return take_census(region_, region_loaded_, REGION_SIZE); }

SearchResult ImageSession::search(const SearchWord& word) const {
  return relative_search(region_, region_loaded_, REGION_SIZE, word);
}

std::vector<ImpliedCell> ImageSession::hit_cells(const SearchHit& hit,
                                                 const SearchWord& word) const {
  return zirel::hit_cells(region_, hit, word);
}

std::string ImageSession::hit_preview(const SearchHit& hit, const std::vector<ImpliedCell>& cells,
                                      const SearchWord& word, const CharTable* table,
                                      size_t context) const {
  return zirel::hit_preview(region_, hit, cells, word, table, context);
}

TracedText ImageSession::traced(const CharTable& table) const {
  return decode_region_traced(region_, region_loaded_, REGION_SIZE, table);
}

size_t ImageSession::items(uint64_t from, uint64_t to, RegionItem* out, size_t max) const {
  const RegionBytes r = region();
  // from and to are file offsets; one below the region's start yields no items.
  if (from < REGION_FIRST) return 0;
  size_t pos = static_cast<size_t>(from - REGION_FIRST);
  // A to at or before from, or one past the region's end, walks on to the region's end.
  const size_t end = to > from && to - REGION_FIRST < REGION_SIZE
                         ? static_cast<size_t>(to - REGION_FIRST)
                         : REGION_SIZE;
  size_t n = 0;
  for (; n < max && pos < end && pos < r.item_end(); ++n) {
    RegionItem& item = out[n];
    item.offset = static_cast<uint32_t>(REGION_FIRST + pos);
    const uint8_t first = region_[pos];
    if (first == ESCAPE_BYTE) {
      const int code = r.byte_after(pos);
      const size_t size = control_item_size(code);
      item.kind = ItemKind::CONTROL;
      item.code = code == END_OF_FILE ? 0 : static_cast<uint8_t>(code);
      item.size = static_cast<uint8_t>(size);
      // held is smaller than size when the control item runs past the loaded bytes.
      item.held = static_cast<uint8_t>(region_loaded_ - pos < size ? region_loaded_ - pos : size);
      // Advancing by the whole size keeps a control item's argument bytes from being read as
      // items.
      pos += size;
    } else {
      item.kind = first == BREAK_BYTE ? ItemKind::BREAK : ItemKind::GLYPH;
      item.code = first;
      item.size = 1;
      item.held = 1;
      pos += 1;
    }
  }
  return n;
}

}  // namespace zirel
