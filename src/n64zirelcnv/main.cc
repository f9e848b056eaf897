/*
 * Builds the real system environment and returns run's result for the arguments as the exit
 * status.
 */
#include "core/run.h"
#include "os/real_env.h"

int main(int argc, char** argv) {
  zirel::RealEnv env;
  return zirel::run(argc, argv, env);
}
