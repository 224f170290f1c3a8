// vbx_direct(X, H, T) and vbx_direct(X, H, L, T): the direct F-transform
// components of a vector or of a picture.
#include "libftransform.h"
#include "mex.h"
#include "mex_ftransform_direct.h"

namespace {

// Writes straight into the data of output, which must already have room for all components because
// no length is passed on.
void computeComponents(const MexFTransform& call, mxArray* output) {
  const mxArray* data = call.getData();
  const int typeCode = vbx::typeCodeOf(call.getTypeCode());
  if (vbx::isVector(data)) {
    tesmo::directVector(mxGetPr(data), vbx::sampleCount(data), vbx::firstElementWidth(call),
                        vbx::vectorLateralWidth(call, typeCode), typeCode, mxGetPr(output));
  } else {
    // Rows go before columns, and the widths go as a pointer to the pair, where the vector call
    // takes single numbers.
    tesmo::directPicture(mxGetPr(data), static_cast<unsigned>(mxGetM(data)),
                         static_cast<unsigned>(mxGetN(data)), mxGetPr(call.getElementWidths()),
                         vbx::pictureLateralWidths(call, typeCode), typeCode, mxGetPr(output));
  }
}

}  // namespace

extern "C" VBX_EXPORT void mexFunction(int outputCount, mxArray* outputs[], int inputCount,
                                       const mxArray* inputs[]) {
  MexFTransformDirect call(outputCount, outputs, inputCount, inputs);
  // Nothing has been allocated yet at this point, so a refused call can simply return.
  if (!call.checkArguments()) return;
  mxArray* const output = call.createOutput();
  // The lambda defers the library call so that it runs under runGuarded, which also receives the
  // output array.
  vbx::runGuarded(outputs, output, [&call, output] { computeComponents(call, output); });
}
