// The OS layer on the real system, in a temporary directory: what each kind
// of name gives, in the words every message uses, whole files read and
// written through a temporary file, and whether two names are one file.
#include "os/real_env.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// This program is linked with --wrap=fstat: every fstat of the OS layer
// comes here, and fails while `fstat_fails` is set, after filling the
// result with the mode of a directory, as a failed call may leave anything
// there.
namespace {
int fstat_fails = 0;
}  // namespace

extern "C" int __real_fstat(int fd, struct stat* info);
extern "C" int __wrap_fstat(int fd, struct stat* info) {
  if (fstat_fails == 0) return __real_fstat(fd, info);
  std::memset(info, 0, sizeof *info);
  info->st_mode = S_IFDIR | 0755;
  errno = fstat_fails;
  return -1;
}

namespace zirel {

namespace {

// The number of open descriptors of this process.
int open_descriptors() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++count;
    closedir(d);
  }
  return count;
}

class RealEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/zirel-real-env.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string names() const {
    const std::string command = "ls -A '" + dir_ + "'";
    std::string list;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, p) != nullptr) list += buffer;
      pclose(p);
    }
    return list;
  }

  std::string dir_;
  RealEnv env_;
};

TEST_F(RealEnvTest, OpeningNamesOfEveryKind) {
  put("file", "abc");
  ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  put("plain", "x");
  struct Case {
    std::string name;
    const char* reason;  // "" for a file that opens
  } cases[] = {
      {path("file"), ""},
      {path("missing"), reason::NO_SUCH_FILE},
      {path("dir"), reason::A_DIRECTORY},
      {path("fifo"), reason::NOT_A_REGULAR_FILE},
      {path("plain/below"), reason::NOT_A_DIRECTORY_IN_PATH},
      {"", reason::NO_SUCH_FILE},
  };
  for (const Case& c : cases) {
    Env::File file = -1;
    const Status status = env_.open_file(c.name.c_str(), &file);
    EXPECT_STREQ(status.reason(), c.reason) << c.name;
    EXPECT_EQ(status.ok(), *c.reason == '\0') << c.name;
    if (status.ok()) env_.close_file(file);
  }
}

// What the open file is, when the system cannot say: that reason, not a
// guess from what the failed call left behind; and the file is closed.
TEST_F(RealEnvTest, AFailedLookAtTheOpenFileGivesItsReason) {
  put("file", "abc");
  const int before = open_descriptors();
  fstat_fails = EIO;
  Env::File file = -1;
  const Status status = env_.open_file(path("file").c_str(), &file);
  fstat_fails = 0;
  EXPECT_STREQ(status.reason(), reason::IO_ERROR);
  EXPECT_EQ(open_descriptors(), before);
  ASSERT_TRUE(env_.open_file(path("file").c_str(), &file).ok());
  env_.close_file(file);
}

TEST_F(RealEnvTest, ReadsAtAnOffsetAndWholeFiles) {
  put("file", "0123456789");
  Env::File file = -1;
  ASSERT_TRUE(env_.open_file(path("file").c_str(), &file).ok());
  uint8_t buffer[8];
  size_t got = 99;
  EXPECT_TRUE(env_.read_at(file, 6, buffer, sizeof buffer, &got).ok());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), "6789");
  EXPECT_TRUE(env_.read_at(file, 100, buffer, sizeof buffer, &got).ok());
  EXPECT_EQ(got, 0u);
  env_.close_file(file);

  const std::string big(200000, 'z');
  put("big", big);
  std::string bytes;
  EXPECT_TRUE(read_file(env_, path("big").c_str(), &bytes).ok());
  EXPECT_EQ(bytes, big);
  EXPECT_STREQ(read_file(env_, path("nothing").c_str(), &bytes).reason(), reason::NO_SUCH_FILE);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(RealEnvTest, WritingAFileReplacesItWholeAndLeavesNothingBehind) {
  put("out", "the old contents, longer than the new");
  const uint8_t bytes[] = {'n', 'e', 'w', 0};
  ASSERT_TRUE(env_.write_file(path("out").c_str(), bytes, sizeof bytes).ok());
  std::string read;
  ASSERT_TRUE(read_file(env_, path("out").c_str(), &read).ok());
  EXPECT_EQ(read, std::string("new\0", 4));
  EXPECT_EQ(names(), "out\n");

  ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
  EXPECT_STREQ(env_.write_file(path("dir").c_str(), bytes, 1).reason(), reason::A_DIRECTORY);
  EXPECT_STREQ(env_.write_file(path("no/out").c_str(), bytes, 1).reason(), reason::NO_SUCH_FILE);
  EXPECT_EQ(names(), "dir\nout\n");
}

TEST_F(RealEnvTest, WhatANameIs) {
  put("file", "12345");
  ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  struct Case {
    std::string name;
    PathKind kind;
    uint64_t size;
  } cases[] = {
      {path("file"), PathKind::REGULAR_FILE, 5},  {path("dir"), PathKind::DIRECTORY, 0},
      {path("fifo"), PathKind::OTHER, 0},         {path("missing"), PathKind::MISSING, 0},
      {path("file/below"), PathKind::MISSING, 0},
  };
  for (const Case& c : cases) {
    PathInfo info;
    info.size = 77;
    ASSERT_TRUE(env_.path_info(c.name.c_str(), &info).ok()) << c.name;
    EXPECT_EQ(info.kind, c.kind) << c.name;
    EXPECT_EQ(info.size, c.size) << c.name;
  }
}

TEST_F(RealEnvTest, TheSameFileUnderOtherNames) {
  put("a", "x");
  put("b", "x");
  ASSERT_EQ(symlink("a", path("link").c_str()), 0);
  ASSERT_EQ(link(path("a").c_str(), path("hard").c_str()), 0);
  ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
  struct Case {
    std::string first;
    std::string second;
    bool same;
  } cases[] = {
      {path("a"), path("a"), true},        {path("a"), dir_ + "/./dir/../a", true},
      {path("a"), path("link"), true},     {path("hard"), path("link"), true},
      {path("a"), path("b"), false},       {path("missing"), path("missing"), false},
      {path("a"), path("missing"), false},
  };
  for (const Case& c : cases) {
    bool same = !c.same;
    EXPECT_TRUE(env_.same_file(c.first.c_str(), c.second.c_str(), &same).ok());
    EXPECT_EQ(same, c.same) << c.first << " " << c.second;
  }
}

}  // namespace

}  // namespace zirel
