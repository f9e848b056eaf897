// The harness of the end-to-end tests: the built tool run as a process in a
// temporary directory. The command that starts the tool comes from the
// environment variable ZIREL_TOOL (a path, or a path behind a launcher).
#ifndef ZIREL_TESTS_E2E_SUPPORT_H_
#define ZIREL_TESTS_E2E_SUPPORT_H_

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/decoder.h"
#include "core/run.h"
#include "expected_texts.h"
#include "test_support.h"

namespace zirel {

inline std::string tool_command() {
  const char* tool = std::getenv("ZIREL_TOOL");
  return tool != nullptr ? tool : "";
}

inline std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A temporary directory, removed with everything in it at the end.
// The names in a directory, but . and ..
inline std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

class Sandbox {
 public:
  Sandbox() {
    char name[] = "/tmp/zirel-e2e-XXXXXX";
    dir_ = mkdtemp(name);
  }
  ~Sandbox() { std::system(("rm -rf " + shell_quoted(dir_)).c_str()); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Standard error that begins with wine's own words ("wine: " when a process
// of wine's fails beside the tool, "wine client error" when the connection
// to wineserver breaks under load) is wine's failure, not the tool's: the
// tools begin every line they write there with their own name.
inline bool launcher_failed(const std::string& err) {
  return err.rfind("wine: ", 0) == 0 || err.rfind("wine client error", 0) == 0;
}

// Runs the shell command `tool` in `cwd` with `args`; standard output goes
// to a file unless `stdout_redirect` says otherwise (for example
// "> /dev/full"); standard input is `stdin_path`.
//
// A run that wrote nothing at all, on neither stream, and was not stopped by
// a time limit (status 124), cannot be the tool's: it always writes its
// banner, or failing that a line on standard error. It is a launcher that
// did not start the tool, as wine does now and then, and is tried again,
// `retries` times at most; so is a run that wrote nothing on standard
// output and only wine's own words on standard error.
inline Result run_command(const std::string& tool, const std::string& cwd,
                          const std::vector<std::string>& args,
                          const std::string& stdout_redirect = "", int retries = 0,
                          const std::string& stdin_path = "/dev/null") {
  Result r;
  for (int attempt = 0; attempt <= retries; ++attempt) {
    Sandbox capture;
    std::string command = "cd " + shell_quoted(cwd) + " && " + tool;
    for (const std::string& arg : args) command += " " + shell_quoted(arg);
    command +=
        stdout_redirect.empty() ? " > " + shell_quoted(capture.path("out")) : " " + stdout_redirect;
    command += " 2> " + shell_quoted(capture.path("err")) + " < " + shell_quoted(stdin_path);
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(capture.path("out"));
    r.err = read_file(capture.path("err"));
    const bool wine_failed = r.out.empty() && launcher_failed(r.err);
    if ((!r.out.empty() || !r.err.empty() || r.status == 124) && !wine_failed) break;
    if (attempt < retries) {
      std::fprintf(stderr, "note: %s (status %d), run again: %.300s\n",
                   wine_failed ? "wine failed beside the tool" : "no output at all", r.status,
                   command.c_str());
    }
  }
  return r;
}

// Runs the tool (ZIREL_TOOL, behind `launcher`) as run_command does, with
// ZIREL_TOOL_RETRIES retries (none unless set; the runs under wine set it).
inline Result run_tool(const std::string& cwd, const std::vector<std::string>& args,
                       const std::string& stdout_redirect = "", const std::string& launcher = "",
                       const std::string& stdin_path = "/dev/null") {
  const char* retries = std::getenv("ZIREL_TOOL_RETRIES");
  return run_command(launcher + tool_command(), cwd, args, stdout_redirect,
                     retries != nullptr ? std::atoi(retries) : 0, stdin_path);
}

// Runs the tool (ZIREL_TOOL) in `cwd` with `args`, its standard output
// into a pipe read by the shell command `reader` (`head -c 10`, or `true`,
// which reads nothing and ends at once), standard input /dev/null: the
// tool's own exit status and standard error; `out` stays empty.
//
// A run whose standard error begins with wine's own words (launcher_failed)
// is wine's failure, not the tool's, and is tried again,
// ZIREL_TOOL_RETRIES times at most.
inline Result run_into_pipe(const std::string& cwd, const std::vector<std::string>& args,
                            const std::string& reader) {
  const char* retries_set = std::getenv("ZIREL_TOOL_RETRIES");
  const int retries = retries_set != nullptr ? std::atoi(retries_set) : 0;
  Result r;
  for (int attempt = 0; attempt <= retries; ++attempt) {
    Sandbox capture;
    std::string command = "cd " + shell_quoted(cwd) + " && { " + tool_command();
    for (const std::string& arg : args) command += " " + shell_quoted(arg);
    command += " 2> " + shell_quoted(capture.path("err")) + " < /dev/null; echo $? > " +
               shell_quoted(capture.path("status")) + "; } | " + reader + " > /dev/null";
    std::system(command.c_str());
    const std::string status = read_file(capture.path("status"));
    r.status = status.empty() ? -1 : std::atoi(status.c_str());
    r.err = read_file(capture.path("err"));
    if (!launcher_failed(r.err)) break;
    if (attempt < retries) {
      std::fprintf(stderr, "note: wine failed beside the tool, run again: %.300s\n", r.err.c_str());
    }
  }
  return r;
}

// An image whose region holds `text` and then only code 0x04 (no action),
// ending with `last` at REGION_LAST and `after` beyond it.
inline std::string image_with_text(const std::string& text, const std::string& last = "",
                                   const std::string& after = "x") {
  std::string image = good_image(REGION_LAST + 1 + after.size());
  image.replace(REGION_FIRST, text.size(), text);
  size_t at = REGION_FIRST + text.size();
  const size_t last_at = REGION_LAST + 1 - last.size();
  for (; at + 2 <= last_at; at += 2) image.replace(at, 2, "\x7F\x04");
  if (at < last_at) image[at] = '\xFF';  // one glyph, empty in the tables here
  image.replace(last_at, last.size(), last);
  image.replace(REGION_LAST + 1, after.size(), after);
  return image;
}

// The banner: the first three lines of any output.
inline std::string banner() {
  static std::string text;
  if (text.empty()) {
    Sandbox box;
    text = run_tool(box.dir(), {}).out;
    text.resize(text.size() - USAGE_TEXT.size());
  }
  return text;
}

// A test with its own directory to run the tool in.
class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(tool_command().empty()) << "ZIREL_TOOL names no tool"; }
  // A directory with the ASCII table and the given image as "rom.z64".
  void prepare(const std::string& image) {
    write_file(box_.path(TABLE_FILE_NAME), ascii_table_file());
    write_file(box_.path("rom.z64"), image);
  }
  Result run_on(const std::vector<std::string>& args, const std::string& redirect = "",
                const std::string& launcher = "", const std::string& stdin_path = "/dev/null") {
    return run_tool(box_.dir(), args, redirect, launcher, stdin_path);
  }
  Sandbox box_;
};

}  // namespace zirel

#endif  // ZIREL_TESTS_E2E_SUPPORT_H_
