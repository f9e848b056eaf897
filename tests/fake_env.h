// An environment held in memory: named files, directories and other kinds
// of names, links (another name for a file), standard input, output and
// error as strings, failures on demand, and a log of the names opened, so
// that whole runs of both programs are checked without touching the disk.
#ifndef ZIREL_TESTS_FAKE_ENV_H_
#define ZIREL_TESTS_FAKE_ENV_H_

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/env.h"

namespace zirel {

struct FakeEnv : Env {
  std::map<std::string, std::string> files;  // regular files: name -> bytes
  std::set<std::string> directories;
  std::set<std::string> others;              // FIFOs, devices
  std::map<std::string, std::string> links;  // name -> the name it stands for
  std::string input;                         // standard input
  size_t input_read = 0;                     // how much of it has been read
  std::map<std::string, const char*> open_fails;   // name -> reason
  std::map<std::string, const char*> write_fails;  // name -> reason
  std::vector<std::string> opened;  // every name asked for, in order
  std::vector<std::string> handles;
  std::string out;
  std::string err;
  bool output_fails = false;
  // Why standard output fails when it does (the reader closed it, say).
  const char* output_fail_reason = reason::IO_ERROR;
  int output_writes = 0;
  int reads = 0;
  // The language of the person running the program.
  UiLanguage language = UiLanguage::ENGLISH;

  // The name a name stands for, through links.
  std::string resolved(std::string name) const {
    for (int hops = 0; hops < 40 && links.count(name) != 0; ++hops) name = links.at(name);
    return name;
  }

  PathKind kind_of(const std::string& name) const {
    if (files.count(name) != 0) return PathKind::REGULAR_FILE;
    if (directories.count(name) != 0) return PathKind::DIRECTORY;
    if (others.count(name) != 0) return PathKind::OTHER;
    return PathKind::MISSING;
  }

  Status open_file(const char* path, File* file) override {
    opened.push_back(path);
    const std::string name = resolved(path);
    if (open_fails.count(name) != 0) return Status::failure(open_fails.at(name));
    switch (kind_of(name)) {
      case PathKind::MISSING: return Status::failure(reason::NO_SUCH_FILE);
      case PathKind::DIRECTORY: return Status::failure(reason::A_DIRECTORY);
      case PathKind::OTHER: return Status::failure(reason::NOT_A_REGULAR_FILE);
      case PathKind::REGULAR_FILE: break;
    }
    handles.push_back(name);
    *file = static_cast<File>(handles.size() - 1);
    return Status();
  }

  Status read_at(File file, uint64_t offset, uint8_t* buffer, size_t n,
                 size_t* got) override {
    ++reads;
    const std::string& bytes = files.at(handles.at(static_cast<size_t>(file)));
    *got = offset >= bytes.size() ? 0 : std::min<size_t>(n, bytes.size() - offset);
    if (*got > 0) std::memcpy(buffer, bytes.data() + offset, *got);
    return Status();
  }

  UiLanguage ui_language() override { return language; }

  bool write(const uint8_t* bytes, size_t n) override {
    ++output_writes;
    if (output_fails) return false;
    out.append(reinterpret_cast<const char*>(bytes), n);
    return true;
  }

  Status write_output(const uint8_t* bytes, size_t n) override {
    return write(bytes, n) ? Status() : Status::failure(output_fail_reason);
  }

  void write_error(const char* text) override { err += text; }

  // Standard error as a terminal, and a clock that moves on by `tick_ms`
  // each time it is read.
  bool error_terminal = false;
  uint64_t clock_ms = 0;
  uint64_t tick_ms = 0;
  bool error_is_terminal() override { return error_terminal; }
  uint64_t milliseconds() override { return clock_ms += tick_ms; }

  Status read_standard_input(uint8_t* buffer, size_t n, size_t* got) override {
    *got = std::min(n, input.size() - input_read);
    if (*got > 0) std::memcpy(buffer, input.data() + input_read, *got);
    input_read += *got;
    return Status();
  }

  // As a rename does: a link named `path` is replaced, not followed; a name
  // in a directory that does not exist fails.
  Status write_file(const char* path, const uint8_t* bytes, size_t n) override {
    const std::string name = path;
    if (write_fails.count(name) != 0) return Status::failure(write_fails.at(name));
    if (kind_of(resolved(name)) == PathKind::DIRECTORY) {
      return Status::failure(reason::A_DIRECTORY);
    }
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos && slash > 0 &&
        kind_of(resolved(name.substr(0, slash))) != PathKind::DIRECTORY) {
      return Status::failure(reason::NO_SUCH_FILE);
    }
    links.erase(name);
    files[name].assign(reinterpret_cast<const char*>(bytes), n);
    return Status();
  }

  Status path_info(const char* path, PathInfo* info) override {
    const std::string name = resolved(path);
    info->kind = kind_of(name);
    info->size = info->kind == PathKind::REGULAR_FILE ? files.at(name).size() : 0;
    return Status();
  }

  Status same_file(const char* a, const char* b, bool* same) override {
    const std::string name = resolved(a);
    *same = kind_of(name) != PathKind::MISSING && name == resolved(b);
    return Status();
  }
};

}  // namespace zirel

#endif  // ZIREL_TESTS_FAKE_ENV_H_
