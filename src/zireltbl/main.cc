#include "os/real_env.h"
#include "zireltbl/zireltbl.h"

int main(int argc, char** argv) {
  zirel::RealEnv env;
  return zirel::run_zireltbl(argc, argv, env);
}
