#include "core/env.h"
#include "core/run.h"

int main(int argc, char** argv) {
  RealPlatform platform;
  return run(argc, argv, platform);
}
