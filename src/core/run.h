// The tool from banner to exit status.
//
// Order of a run: the banner; with no argument the usage text (status 0);
// open the ROM image named by the first argument ("file %s not found.",
// status 1); open `zirel.tbl` in the current directory ("table data not
// found.", status 1); load the character table; check the image's header
// (a refusal ends the run with status 1); decode the message region (an image
// that ends inside the region gets a Japanese note and status 1); status 0.
// Further arguments are ignored.
//
// Everything goes to standard output, buffered, and is delivered whole
// however the run ends. When standard output cannot take it, the status is 1
// and one line says so on standard error.
#ifndef ZIREL_CORE_RUN_H_
#define ZIREL_CORE_RUN_H_

#include <cstdint>

namespace zirel {

struct CharTable;
class ImageSession;
class Output;
struct Env;

// How a run ended, for callers that show it in their own words (the page).
// The numbers are fixed: the page's script knows them.
enum class RunOutcome : uint8_t {
  COMPLETED = 0,         // the whole region was decoded (status 0)
  USAGE = 1,             // no argument: the usage text (status 0)
  IMAGE_NOT_OPENED = 2,  // "file %s not found." (status 1)
  TABLE_NOT_OPENED = 3,  // "table data not found." (status 1)
  REFUSED_FORMAT = 4,    // the header's byte order check refused it (status 1)
  REFUSED_TITLE = 5,     // not an image of Zirel (status 1)
  REFUSED_VERSION = 6,   // a later release (status 1)
  TRUNCATED = 7,         // the image ends inside the region (status 1)
  OUTPUT_FAILED = 8,     // standard output could not take the text (status 1)
};

// The table file, looked up in the current directory.
constexpr const char* TABLE_FILE_NAME = "zirel.tbl";

// Runs the tool on the process's arguments; returns the exit status, and
// stores how the run ended in `*outcome` when `outcome` is not null.
int run(int argc, const char* const* argv, Env& env, RunOutcome* outcome = nullptr);

// How a run on a held image ended and where its decoded text stands in its
// output (after translation, counted from the output's first byte). When
// the image is refused or no table was found there is no text: text_start
// is where it would have started, text_size 0.
struct RunText {
  RunOutcome outcome = RunOutcome::COMPLETED;
  uint64_t text_start = 0;
  uint64_t text_size = 0;
};

// A run on an image already held, as `run` makes it once the image is
// open: the banner, then "table data not found." when `table` is null, or
// the image's checks and text with `table`. Writes to `out` and leaves it
// unfinished (OUTPUT_FAILED is the caller's to find with `finish`).
RunText run_held(const ImageSession& image, const CharTable* table, Output& out);

// The status a run's outcome gives: 0 for COMPLETED and USAGE, else 1.
int exit_status(RunOutcome outcome);

}  // namespace zirel

#endif  // ZIREL_CORE_RUN_H_
