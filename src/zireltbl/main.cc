#include "os/real_env.h"
#include "zireltbl/zireltbl.h"

int main(int argc, char** argv) {
  // zireltbl's messages are UTF-8, in English or Japanese.
  zirel::Utf8Console console;
  zirel::RealEnv env;
  return zirel::run_zireltbl(argc, argv, env);
}
