// libFuzzer target: every input becomes one round of the library's entry
// points (see library_call.h); a broken promise stops the run with the call
// written out.
#include <cstdio>
#include <cstdlib>

#include "library_call.h"
#include "oracle_tally.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vbxfuzz::reportTallyAtExit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vbxfuzz::LibraryCall call;
  if (!vbxfuzz::decodeLibraryCall(data, size, call)) return 0;
  const std::string broken = vbxfuzz::checkLibraryCall(call);
  if (broken.empty()) return 0;
  std::fprintf(stderr, "\nThe library broke its promise: %s\n%s\n", broken.c_str(),
               vbxfuzz::describe(call).c_str());
  std::abort();
}
