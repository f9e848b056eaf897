// zireltbl: the character table zirel.tbl made from a text table (build) and
// written back as one (dump). The work on the table is the core's
// (core/table_text.h); this part reads the command line and goes through
// `Env` for every file and stream, so that a whole run can be tested in
// memory.
//
// The command line: a command, its operands, and options anywhere
// (`--name=value` or `--name value`; a flag takes no value), `--` before
// operands that begin with "-". `-` alone is an operand: standard input as
// the file read, standard output as the table written.
//
// Exit status: 0 done, 1 an input missing or refused or an output that could
// not be written, 2 a wrong command line (the usage on standard error).
#ifndef ZIREL_ZIRELTBL_ZIRELTBL_H_
#define ZIREL_ZIRELTBL_ZIRELTBL_H_

#include "core/env.h"

namespace zirel {

// Runs zireltbl on the process's arguments; returns the exit status.
int run_zireltbl(int argc, const char* const* argv, Env& env);

}  // namespace zirel

#endif  // ZIREL_ZIRELTBL_ZIRELTBL_H_
