// The image session: an image held once, read through Env or taken from
// memory, its items, and the view's text with its line starts and its
// edits written in place, against the plain run and the plain walk.
#include "core/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/session_view.h"
#include "fake_env.h"
#include "image_maker.h"
#include "plain_walk.h"
#include "test_support.h"

namespace zirel {
namespace {

const uint8_t* bytes_in(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

std::unique_ptr<ImageSession> taken(const std::string& image) {
  std::unique_ptr<ImageSession> session(new ImageSession);
  session->take(bytes_in(image), image.size());
  return session;
}

// An image whose region holds text_like_region(region_size, seed): the whole
// region (and the byte after it) when `cut` is 0, else only `cut` bytes of it.
std::string made_image(uint32_t seed, size_t cut) {
  const std::vector<uint8_t> region =
      testdata::text_like_region(cut != 0 ? cut : REGION_READ_BYTES, seed);
  std::string image = good_image(REGION_FIRST);
  image.append(region.begin(), region.end());
  return image;
}

// The lines of `output` as SessionView gives them: 0, then after each 0x0A
// that is not the last byte.
std::vector<uint32_t> plain_line_starts(const std::string& output) {
  std::vector<uint32_t> starts;
  if (output.empty()) return starts;
  starts.push_back(0);
  for (size_t i = 0; i + 1 < output.size(); ++i) {
    if (output[i] == '\n') starts.push_back(static_cast<uint32_t>(i + 1));
  }
  return starts;
}

// The view must be what a full run with the view's table writes.
void expect_view_is_the_run(const SessionView& view, const ImageSession& image,
                            const CharTable& table, const std::string& what) {
  const CharTable marked = view_table(table);
  const HeldRun run = run_held_to_string(image, &marked);
  ASSERT_EQ(view.output(), run.output) << what;
  EXPECT_EQ(view.text().outcome, run.text.outcome) << what;
  EXPECT_EQ(view.text().text_start, run.text.text_start) << what;
  const std::vector<uint32_t> starts(view.line_starts(), view.line_starts() + view.line_count());
  EXPECT_EQ(starts, plain_line_starts(run.output)) << what;
}

TEST(SessionTest, ReadThroughEnvHoldsWhatTheExtractorReads) {
  struct Case {
    const char* what;
    std::string image;
    size_t header_size;
    size_t region_loaded;  // after read; take holds the region of any image
  };
  std::string refused = made_image(3, 100);
  refused[0x21] = 'X';
  const Case cases[] = {
      {"a whole image", made_image(1, 0), HEADER_BYTES, REGION_READ_BYTES},
      {"an image cut in the region", made_image(2, 777), HEADER_BYTES, 777},
      {"an image cut before the region", good_image(REGION_FIRST - 5), HEADER_BYTES, 0},
      {"a refused image: no region read", refused, HEADER_BYTES, 0},
      {"a file shorter than a header", good_image(0x30), 0x30, 0},
      {"an empty file", "", 0, 0},
  };
  for (const Case& c : cases) {
    FakeEnv env;
    env.files["rom.z64"] = c.image;
    Env::File file;
    ASSERT_TRUE(env.open_file("rom.z64", &file).ok());
    std::unique_ptr<ImageSession> read(new ImageSession);
    EXPECT_TRUE(read->read(env, file).ok()) << c.what;
    EXPECT_EQ(read->header_size(), c.header_size) << c.what;
    EXPECT_EQ(read->region().loaded, c.region_loaded) << c.what;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->region().bytes), c.region_loaded),
              c.image.substr(c.image.size() > REGION_FIRST ? REGION_FIRST : c.image.size(),
                             c.region_loaded))
        << c.what;
    const std::unique_ptr<ImageSession> from_memory = taken(c.image);
    EXPECT_EQ(from_memory->header_size(), c.header_size) << c.what;
    EXPECT_EQ(from_memory->check(), read->check()) << c.what;
    if (read->check() == RomCheck::PASSED) {
      EXPECT_EQ(from_memory->region().loaded, c.region_loaded) << c.what;
    }
  }
}

TEST(SessionTest, ItemsAreThoseOfThePlainWalkWithTheirBytes) {
  for (const size_t cut : {size_t{5000}, size_t{5001}, size_t{5002}, size_t{0}}) {
    const std::string image = made_image(9, cut);
    const std::unique_ptr<ImageSession> session = taken(image);
    const RegionBytes r = session->region();
    const zirel_test::PlainWalk plain = zirel_test::plain_walk(r.bytes, r.loaded, REGION_SIZE);
    std::vector<RegionItem> items(plain.items.size() + 5);
    const size_t n = session->items(REGION_FIRST, 0, items.data(), items.size());
    ASSERT_EQ(n, plain.items.size()) << cut;
    for (size_t i = 0; i < n; ++i) {
      const zirel_test::PlainItem& p = plain.items[i];
      const RegionItem& item = items[i];
      ASSERT_EQ(item.offset, REGION_FIRST + p.pos) << i;
      EXPECT_EQ(static_cast<int>(item.kind), static_cast<int>(p.kind)) << i;
      EXPECT_EQ(item.size, p.size) << i;
      EXPECT_EQ(item.code,
                p.kind == zirel_test::Kind::CONTROL ? (p.code < 0 ? 0 : p.code) : r.bytes[p.pos])
          << i;
      EXPECT_EQ(item.held, std::min(p.size, r.loaded - p.pos)) << i;
    }
    // From an item inside the region up to the start of a later one.
    if (n > 30) {
      const size_t got = session->items(items[10].offset, items[20].offset, items.data(), 100);
      EXPECT_EQ(got, 10u);
      EXPECT_EQ(items[0].offset, REGION_FIRST + plain.items[10].pos);
    }
  }
  const std::unique_ptr<ImageSession> session = taken(made_image(9, 100));
  RegionItem item;
  EXPECT_EQ(session->items(REGION_FIRST - 1, 0, &item, 1), 0u) << "before the region";
  EXPECT_EQ(session->items(REGION_FIRST + 100, 0, &item, 1), 0u) << "after the image's end";
}

TEST(SessionTest, AViewMarksEmptyCellsInTheUserDefinedArea) {
  const CharTable view = view_table(CharTable{});
  for (unsigned code = 0; code < 256; ++code) {
    // Code point U+E000 + code in Shift_JIS: the user-defined area from F040.
    const unsigned pointer = 8836 + code;
    const unsigned lead = pointer / 188, trail = pointer % 188;
    EXPECT_EQ(view.cells[code].text[0], lead + (lead < 0x1F ? 0x81 : 0xC1)) << code;
    EXPECT_EQ(view.cells[code].text[1], trail + (trail < 0x3F ? 0x40 : 0x41)) << code;
  }
  CharTable table{};
  table.cells[0x41].text[0] = 'A';
  EXPECT_EQ(view_table(table).cells[0x41].length(), 1u) << "a cell with text keeps it";
}

// A random cell: empty, one byte, two bytes, holding 0x0A or a full-width
// character.
TableCell random_cell(std::mt19937& random) {
  TableCell cell{};
  switch (random() % 6) {
    case 0:
      break;
    case 1:
      cell.text[0] = static_cast<uint8_t>(0x21 + random() % 0x5E);
      break;
    case 2:
      cell.text[0] = 0x0A;
      break;
    case 3:
      cell.text[0] = 'x';
      cell.text[1] = 0x0A;
      break;
    default:
      cell.text[0] = static_cast<uint8_t>(0x82 + random() % 2);
      cell.text[1] = static_cast<uint8_t>(0x9F + random() % 0x50);
  }
  return cell;
}

TEST(SessionTest, AnEditShowsWhatAFullRunWritesWrittenInPlaceWhenItKeepsLengths) {
  std::mt19937 random(20);
  struct Case {
    const char* what;
    std::string image;
  };
  std::string refused = made_image(6, 2000);
  refused[0x08] = 0x37;
  const Case cases[] = {
      {"a cut image", made_image(4, 30000)},
      {"an image cut inside an item's arguments", made_image(5, 4099)},
      {"a whole image", made_image(7, 0)},
      {"a refused image", refused},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<ImageSession> image = taken(c.image);
    SessionView view;
    CharTable table{};
    for (auto& cell : table.cells) cell = random_cell(random);
    view.show(*image, &table);
    expect_view_is_the_run(view, *image, table, std::string(c.what) + ": first show");
    size_t in_place = 0;
    const int rounds = c.image.size() > REGION_FIRST + 100000 ? 6 : 40;
    for (int round = 0; round < rounds; ++round) {
      if (round == 3) view.prepare_edits(*image);
      const unsigned kind = random() % 4;
      for (int k = 1 + random() % 3; k > 0; --k) {
        TableCell& cell = table.cells[random() % 256];
        if (kind == 0) {
          cell = random_cell(random);  // any change: lengths may change
        } else {
          // A full-width character where there was one or a mark.
          if (cell.length() != 0 && (cell.length() != 2 || cell.text[1] == 0x0A)) continue;
          cell.text[0] = static_cast<uint8_t>(0x88 + random() % 8);
          cell.text[1] = static_cast<uint8_t>(0x40 + random() % 0x3C);
        }
      }
      const bool written_in_place = view.show(*image, &table);
      in_place += written_in_place;
      const std::string what = std::string(c.what) + ", round " + std::to_string(round);
      expect_view_is_the_run(view, *image, table, what);
      if (kind != 0 && image->check() == RomCheck::PASSED) {
        EXPECT_TRUE(written_in_place) << what;
      }
    }
    if (image->check() == RomCheck::PASSED) {
      EXPECT_GT(in_place, 0u) << c.what;
    }
  }
}

TEST(SessionTest, AViewWithoutATableSaysSoAndHasNoTextToEdit) {
  const std::unique_ptr<ImageSession> image = taken(made_image(8, 500));
  SessionView view;
  CharTable table{};
  EXPECT_FALSE(view.show(*image, nullptr));
  EXPECT_EQ(view.text().outcome, RunOutcome::TABLE_NOT_OPENED);
  EXPECT_EQ(view.status(), 1);
  EXPECT_EQ(view.line_count(), 4u);  // the banner's three lines and the message
  // The next show with a table runs in full.
  EXPECT_FALSE(view.show(*image, &table));
  expect_view_is_the_run(view, *image, table, "after no table");
  EXPECT_EQ(view.text().outcome, RunOutcome::TRUNCATED);
}

TEST(SessionTest, HeldLineOffsetsGoToTheItemsThatWroteTheLines) {
  const std::string image = made_image(11, 20000);
  const std::unique_ptr<ImageSession> session = taken(image);
  CharTable table = ascii_table();
  const HeldRun run = run_held_to_string(*session, &table);
  const std::vector<int64_t> offsets = held_line_offsets(*session, &table);
  ASSERT_EQ(offsets.size(), plain_line_starts(run.output).size());
  // The lines of the text, and only those, have an item; each item line
  // starts at or after the one before.
  const TracedText traced = session->traced(table);
  const std::vector<int64_t> text_lines = line_offsets(traced.text, 0, traced);
  std::vector<int64_t> with_item;
  for (int64_t offset : offsets) {
    if (offset >= 0) with_item.push_back(offset);
  }
  EXPECT_EQ(with_item, text_lines);
  ASSERT_FALSE(with_item.empty());
  for (size_t i = 1; i < with_item.size(); ++i) EXPECT_LE(with_item[i - 1], with_item[i]);
}

}  // namespace
}  // namespace zirel
