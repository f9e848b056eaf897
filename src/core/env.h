// The operating system as the programs see it: input files opened and read,
// whole files read and written, standard input, output and error, and what a
// name is. The core and both front ends ask the system only through `Env`.
// `RealEnv` (os/real_env.h) is the real one, on POSIX or Windows; the page has
// its own; tests use a fake that keeps files and streams in memory.
//
// Every operation that can fail returns a `Status`: ok, or the reason in plain
// English, in the same words on every system (the `reason` constants below),
// so that messages built from them are the same everywhere.
#ifndef ZIREL_CORE_ENV_H_
#define ZIREL_CORE_ENV_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/output.h"

namespace zirel {

// The reasons a system operation fails, as messages show them.
namespace reason {
constexpr const char NO_SUCH_FILE[] = "no such file";
constexpr const char PERMISSION_DENIED[] = "permission denied";
constexpr const char A_DIRECTORY[] = "a directory";
constexpr const char NOT_A_REGULAR_FILE[] = "not a regular file";
constexpr const char NOT_A_DIRECTORY_IN_PATH[] = "a name in the path is not a directory";
constexpr const char NO_SPACE[] = "no space left on the device";
constexpr const char READ_ONLY[] = "the file system is read-only";
constexpr const char IO_ERROR[] = "input/output error";
constexpr const char NOT_AVAILABLE[] = "not available here";
// Standard output is a pipe whose reader has closed it (`| head`): what
// is left to write is wanted by no one.
constexpr const char OUTPUT_CLOSED[] = "the reader of the output closed it";
}  // namespace reason

// The outcome of a system operation: ok, or why it failed. The reason is one
// of the fixed texts above, never owned memory, so a status costs nothing.
class Status {
 public:
  Status() = default;  // ok
  static Status failure(const char* why) {
    Status status;
    status.reason_ = why;
    return status;
  }
  bool ok() const { return reason_ == nullptr; }
  // Why it failed; "" when it did not.
  const char* reason() const { return reason_ != nullptr ? reason_ : ""; }
  // Whether it failed for the reason `why` (one of the texts above).
  bool is(const char* why) const { return reason_ != nullptr && std::strcmp(reason_, why) == 0; }

 private:
  const char* reason_ = nullptr;
};

// What a name stands for on the system.
// The language a person reads a program's messages in.
enum class UiLanguage : uint8_t { ENGLISH, JAPANESE };

// The language that the POSIX locale variables ask for: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, Japanese
// when it starts with "ja" (ja_JP.UTF-8, ja), English otherwise and when
// none is set. A null pointer is a variable that is not set.
UiLanguage language_of_locale(const char* lc_all, const char* lc_messages, const char* lang);

enum class PathKind : uint8_t { MISSING, REGULAR_FILE, DIRECTORY, OTHER };
struct PathInfo {
  PathKind kind = PathKind::MISSING;
  uint64_t size = 0;  // bytes, for a regular file
};

struct Env : OutputSink {
  // An open input file.
  using File = int;

  // Opens `path` for reading, never for writing, and stores the open file in
  // `*file`. Fails for any name that is not a readable regular file: missing,
  // no permission, a directory (A_DIRECTORY), a FIFO or a device
  // (NOT_A_REGULAR_FILE). Never blocks.
  virtual Status open_file(const char* path, File* file) = 0;

  // Reads up to `n` bytes from `offset` on into `buffer` and stores how many
  // arrived in `*got`: fewer than `n` at the end of the file, or when a read
  // error (the status) cut the reading short.
  virtual Status read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                         size_t* got) = 0;

  // Closes a file `open_file` opened. A run that ends with the process may
  // leave its files open.
  virtual void close_file(File /*file*/) {}

  // OutputSink::write: writes bytes to standard output unchanged.

  // Writes bytes to standard output unchanged, as `write` does, and says why
  // it failed: OUTPUT_CLOSED when the reader has closed it (a pipe whose
  // reader is gone), another reason for any other failure. An environment
  // that cannot tell keeps this default.
  virtual Status write_output(const uint8_t* bytes, size_t n) {
    return write(bytes, n) ? Status() : Status::failure(reason::IO_ERROR);
  }

  // Writes a text on standard error.
  virtual void write_error(const char* text) = 0;

  // The language of the person running the program, for its messages: on
  // POSIX the locale variables (language_of_locale), on Windows the user's
  // interface language. An environment that cannot tell keeps English.
  virtual UiLanguage ui_language() { return UiLanguage::ENGLISH; }

  // Whether standard error is a terminal, where a long command shows how far
  // it has come. False by default (a file, a pipe, the page).
  virtual bool error_is_terminal() { return false; }

  // A clock for progress only: milliseconds from some fixed moment on; 0
  // where there is none.
  virtual uint64_t milliseconds() { return 0; }

  // The operations below are the file system's beyond reading named files.
  // An environment without one (the page) keeps these defaults, which fail
  // with NOT_AVAILABLE.

  // Reads what standard input has next, up to `n` bytes, into `buffer`;
  // `*got` is 0 at its end (or when the process has none).
  virtual Status read_standard_input(uint8_t* /*buffer*/, size_t /*n*/, size_t* got) {
    *got = 0;
    return Status::failure(reason::NOT_AVAILABLE);
  }

  // Writes `n` bytes as the file `path`: into a new temporary file beside it,
  // which then takes the place of `path` (an existing file too) in one step.
  // On failure `path` is as it was and no temporary file is left. A directory
  // is refused (A_DIRECTORY).
  virtual Status write_file(const char* /*path*/, const uint8_t* /*bytes*/, size_t /*n*/) {
    return Status::failure(reason::NOT_AVAILABLE);
  }

  // What `path` is (following links). A name that does not exist is
  // MISSING, not a failure.
  virtual Status path_info(const char* /*path*/, PathInfo* /*info*/) {
    return Status::failure(reason::NOT_AVAILABLE);
  }

  // Whether `a` and `b` name the same file, whatever the names (another
  // spelling, a link): the same device and inode, or the same volume and file
  // ID on Windows. False when either does not exist.
  virtual Status same_file(const char* /*a*/, const char* /*b*/, bool* same) {
    *same = false;
    return Status::failure(reason::NOT_AVAILABLE);
  }
};

// The two below (env.cc) build strings; the extractor, which reads into
// fixed buffers, does not use them.

// Reads the whole regular file `path` into `*bytes`, through `open_file`
// and `read_at`.
Status read_file(Env& env, const char* path, std::string* bytes);

// Reads standard input to its end into `*bytes`.
Status read_all_standard_input(Env& env, std::string* bytes);

}  // namespace zirel

#endif  // ZIREL_CORE_ENV_H_
