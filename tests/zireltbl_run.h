// A run of zireltbl on the fake environment, as a new process would have it.
#ifndef ZIREL_TESTS_ZIRELTBL_RUN_H_
#define ZIREL_TESTS_ZIRELTBL_RUN_H_

#include <string>
#include <vector>

#include "fake_env.h"
#include "zireltbl/zireltbl.h"

namespace zirel {

struct Ran {
  int status;
  std::string out;
  std::string err;
};

// Runs zireltbl with `args` on `env`, as a new process: its output streams
// emptied, its standard input from the start.
inline Ran run_on(FakeEnv& env, std::vector<const char*> args) {
  env.out.clear();
  env.err.clear();
  env.input_read = 0;
  args.insert(args.begin(), "zireltbl");
  const int status = run_zireltbl(static_cast<int>(args.size()), args.data(), env);
  return {status, env.out, env.err};
}

}  // namespace zirel

#endif  // ZIREL_TESTS_ZIRELTBL_RUN_H_
