// Leaks one array made by the host and exits as if all were well: under
// LeakSanitizer this must fail, or a leak in a plug-in would pass unseen.
#include "mex.h"

int main() {
  mxArray* forgotten = mxCreateDoubleMatrix(16, 16, mxREAL);
  return forgotten == nullptr ? 1 : 0;
}
