// The language model built into the programs: the bytes of
// data/ja-model.bin, embedded at build time (cmake/lang_model.cmake).
#include "core/lang_model.h"

namespace zirel {

namespace {

const uint8_t MODEL[] = {
#include "ja_model_data.inc"
};

}  // namespace

const uint8_t* embedded_lang_model(size_t* size) {
  *size = sizeof MODEL;
  return MODEL;
}

}  // namespace zirel
