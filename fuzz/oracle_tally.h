// With VBX_FUZZ_TALLY set, a fuzz target prints at exit how many values its
// oracle compared and skipped: a run that checks nothing should not look
// like a clean one.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "definition_oracle.h"

namespace vbxfuzz {

inline void printTally() {
  const vbxoracle::Tally& t = vbxoracle::tally();
  std::fprintf(stderr,
               "oracle: %llu values compared, %llu skipped, %llu filters of a constant, %llu "
               "Lukasiewicz values against the walk's terms\n",
               t.compared, t.skipped, t.constantCalls, t.reachCompared);
}

inline void reportTallyAtExit() {
  if (std::getenv("VBX_FUZZ_TALLY") != nullptr) std::atexit(printTally);
}

}  // namespace vbxfuzz
