// vbx_filter(X, H, T) and vbx_filter(X, H, L, T): X rebuilt by the inverse
// F-transform of its own components, of the size of X.
#include "libftransform.h"
#include "mex.h"
#include "mex_ftransform_filter.h"

namespace {

// The type code is read once and also decides, through the helpers, which lateral width is handed
// over with it.
void filter(const MexFTransform& call, mxArray* output) {
  const mxArray* data = call.getData();
  const int typeCode = vbx::typeCodeOf(call.getTypeCode());
  if (vbx::isVector(data)) {
    tesmo::filterVector(mxGetPr(data), vbx::sampleCount(data), vbx::firstElementWidth(call),
                        vbx::vectorLateralWidth(call, typeCode), typeCode, mxGetPr(output));
  } else {
    tesmo::filterPicture(mxGetPr(data), static_cast<unsigned>(mxGetM(data)),
                         static_cast<unsigned>(mxGetN(data)), mxGetPr(call.getElementWidths()),
                         vbx::pictureLateralWidths(call, typeCode), typeCode, mxGetPr(output));
  }
}

}  // namespace

MexFTransformFilter::~MexFTransformFilter() {}

// Takes the size from the data argument, so it may run only after checkArguments has accepted the
// call. Data of 100 by 200 gives a real 100 by 200 matrix, which is the room filter needs.
mxArray* MexFTransformFilter::createOutput() const {
  return mxCreateDoubleMatrix(mxGetM(getData()), mxGetN(getData()), mxREAL);
}

extern "C" VBX_EXPORT void mexFunction(int outputCount, mxArray* outputs[], int inputCount,
                                       const mxArray* inputs[]) {
  MexFTransformFilter call(outputCount, outputs, inputCount, inputs);
  if (!call.checkArguments()) return;
  // Created before the guarded call because the library writes into an existing buffer and does
  // not allocate the result itself.
  mxArray* const output = call.createOutput();
  vbx::runGuarded(outputs, output, [&call, output] { filter(call, output); });
}
