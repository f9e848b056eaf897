// zirel_core_probe: the core's census, relative search and line offsets on
// files, as plain text, for the page's tests to compare the page against.
// Not installed.
//
//   zirel_core_probe census IMAGE [TABLE]
//       "counts N0 N1 ... N255" and "coverage SHARE" ("null": no table or
//       no glyph items)
//   zirel_core_probe search IMAGE WORD ORDER ALPHABET IMPLIED
//       ORDER gojuon|unicode|alphabet|pattern, ALPHABET the letters ("-" for
//       none), IMPLIED word|alphabet; one hit a line, "OFFSET\tXX=L XX=L ..."
//       with OFFSET in decimal
//   zirel_core_probe lines IMAGE [TABLE]
//       for each line of the standard output of the extractor's run on
//       IMAGE with TABLE, its offset (decimal) or -1
// A refused image: "refused\tKIND VALUE" (its HeaderRefusalKind and value,
// numbers), status 1; a word that cannot be searched: "error\tREASON",
// status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/census.h"
#include "core/char_table.h"
#include "core/hex.h"
#include "core/relative_search.h"
#include "core/session.h"
#include "core/session_view.h"
#include "core/utf8.h"

using namespace zirel;

namespace {

std::vector<uint8_t> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zirel_core_probe census|search|lines ...\n");
    return 2;
  }
  const std::string command = argv[1];
  const std::vector<uint8_t> bytes = read_file(argv[2]);
  const std::unique_ptr<ImageSession> image(new ImageSession);
  image->take(bytes.data(), bytes.size());
  CharTable table{};
  const char* table_path =
      command == "census" || command == "lines" ? (argc > 3 ? argv[3] : nullptr) : nullptr;
  if (table_path != nullptr) {
    const std::vector<uint8_t> t = read_file(table_path);
    load_char_table(t.data(), t.size(), table);
  }
  if (command == "lines") {
    for (int64_t offset : held_line_offsets(*image, table_path != nullptr ? &table : nullptr)) {
      std::printf("%s\n", std::to_string(offset).c_str());
    }
    return 0;
  }
  const HeaderRefusal refusal = header_refusal(image->header(), image->header_size());
  if (refusal.kind != HeaderRefusalKind::NONE) {
    std::printf("refused\t%u %u\n", static_cast<unsigned>(refusal.kind),
                static_cast<unsigned>(refusal.value));
    return 1;
  }
  if (command == "census") {
    const Census census = image->census();
    std::string counts = "counts";
    for (uint64_t n : census.counts) counts += " " + std::to_string(n);
    std::printf("%s\ncoverage ", counts.c_str());
    const Coverage coverage = census_coverage(census, table);
    if (table_path == nullptr || coverage.share < 0)
      std::printf("null\n");
    else
      std::printf("%.17g\n", coverage.share);
    return 0;
  }
  if (command == "search" && argc == 7) {
    zirel::SearchOptions options;
    const std::string order = argv[4];
    search_order_named(order, &options.order);
    if (std::string(argv[5]) != "-") options.alphabet = argv[5];
    options.implied =
        std::string(argv[6]) == "alphabet" ? zirel::Implied::ALPHABET : zirel::Implied::WORD;
    zirel::SearchWord word;
    zirel::SearchRefusal refusal;
    if (!zirel::prepare_search(argv[3], options, word, refusal)) {
      // The refusal's kind and values, as numbers: KIND LETTER COUNT ORDER.
      std::printf("error\t%u %u %u %u\n", static_cast<unsigned>(refusal.kind),
                  static_cast<unsigned>(refusal.letter), static_cast<unsigned>(refusal.count),
                  static_cast<unsigned>(refusal.order));
      return 1;
    }
    const zirel::SearchResult result = image->search(word);
    for (const zirel::SearchHit& hit : result.hits) {
      std::string line = std::to_string(REGION_FIRST + hit.pos) + "\t";
      bool first = true;
      for (const zirel::ImpliedCell& cell : image->hit_cells(hit, word)) {
        if (!first) line += ' ';
        first = false;
        line += hex_byte(cell.code);
        line += '=';
        zirel::append_utf8(line, cell.letter);
      }
      std::printf("%s\n", line.c_str());
    }
    return 0;
  }
  std::fprintf(stderr, "usage: zirel_core_probe census|search|lines ...\n");
  return 2;
}
