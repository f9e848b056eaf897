#include "core/run.h"

#include "core/char_table.h"
#include "core/decoder.h"
#include "core/env.h"
#include "core/output.h"
#include "core/rom_check.h"
#include "core/session.h"

namespace zirel {

namespace {

// "V1.1" is the tool's fixed title text, not the release's version (VERSION).
const char BANNER[] =
    "-- N64 Zirel Message Converter V1.1 --\n"
    "Writes the message text of a Zirel ROM image as Shift_JIS text.\n"
    "Character codes are looked up in zirel.tbl in the current directory.\n";

const char USAGE[] = " usage:N64ZIRELCNV.EXE {Zirel.n64 romfile} > {outputfile}\n";

const char TABLE_NOT_FOUND[] = "table data not found.\n";

// "ROMデータが途中で終わっています。" (the ROM data ends part way), on a line
// of its own after the text decoded so far, without a line end after it.
const char TRUNCATED_MESSAGE[] =
    "\n"
    "ROM"
    "\x83\x66\x81\x5B\x83\x5E\x82\xAA\x93\x72\x92\x86\x82\xC5\x8F\x49"
    "\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";

const char WRITE_FAILED[] = "n64zirelcnv: cannot write standard output\n";

// Storage for one run, fixed in size: the table file's bytes and the table,
// the image's header and its message region with the byte after it.
struct RunStorage {
  uint8_t table_file[TABLE_FILE_BYTES];
  CharTable table;
  ImageSession image;
};
RunStorage storage;

// Ends the run: delivers all pending output, and turns a failed delivery
// into status 1, said on standard error since standard output failed.
int end_run(Output& out, Env& env, RunOutcome how, RunOutcome* outcome) {
  if (!out.finish()) {
    env.write_error(WRITE_FAILED);
    how = RunOutcome::OUTPUT_FAILED;
  }
  if (outcome != nullptr) *outcome = how;
  return exit_status(how);
}

RunOutcome refusal(RomCheck check) {
  switch (check) {
    case RomCheck::FORMAT:
      return RunOutcome::REFUSED_FORMAT;
    case RomCheck::TITLE:
      return RunOutcome::REFUSED_TITLE;
    default:
      return RunOutcome::REFUSED_VERSION;
  }
}

// The image's part of a run: the header's checks, then the text.
RunText write_image_text(const ImageSession& image, const CharTable& table, Output& out) {
  RunText text;
  const RomCheck check = check_rom_image(image.header(), image.header_size(), out);
  if (check != RomCheck::PASSED) {
    text.outcome = refusal(check);
    text.text_start = out.written();
    return text;
  }
  const RegionBytes region = image.region();
  const DecodeEnd end = decode_messages(region.bytes, region.loaded, table, out, &text.text_start);
  text.text_size = out.written() - text.text_start;
  if (end == DecodeEnd::TRUNCATED) {
    out.write(TRUNCATED_MESSAGE, sizeof TRUNCATED_MESSAGE - 1);
    text.outcome = RunOutcome::TRUNCATED;
  }
  return text;
}

}  // namespace

int exit_status(RunOutcome outcome) {
  return outcome == RunOutcome::COMPLETED || outcome == RunOutcome::USAGE ? 0 : 1;
}

RunText run_held(const ImageSession& image, const CharTable* table, Output& out) {
  out.write(BANNER);
  if (table == nullptr) {
    out.write(TABLE_NOT_FOUND);
    RunText text;
    text.outcome = RunOutcome::TABLE_NOT_OPENED;
    text.text_start = out.written();
    return text;
  }
  return write_image_text(image, *table, out);
}

int run(int argc, const char* const* argv, Env& env, RunOutcome* outcome) {
  Output out(env);
  out.write(BANNER);
  if (argc < 2) {
    out.write(USAGE);
    return end_run(out, env, RunOutcome::USAGE, outcome);
  }

  const char* rom_path = argv[1];
  Env::File rom;
  if (!env.open_file(rom_path, &rom).ok()) {
    out.write("file ");
    out.write(rom_path);
    out.write(" not found.\n");
    return end_run(out, env, RunOutcome::IMAGE_NOT_OPENED, outcome);
  }
  Env::File table_file;
  if (!env.open_file(TABLE_FILE_NAME, &table_file).ok()) {
    out.write(TABLE_NOT_FOUND);
    return end_run(out, env, RunOutcome::TABLE_NOT_OPENED, outcome);
  }

  // A read error counts as the end of the file: the bytes that arrived are
  // used, as the table's or the image's end.
  size_t table_size = 0;
  env.read_at(table_file, 0, storage.table_file, sizeof storage.table_file, &table_size);
  load_char_table(storage.table_file, table_size, storage.table);

  // The image: its header, and its region when the header passes. A read
  // error counts as the end of the file here too.
  storage.image.read(env, rom);
  const RunText text = write_image_text(storage.image, storage.table, out);
  return end_run(out, env, text.outcome, outcome);
}

}  // namespace zirel
