#include "mex_ftransform_direct.h"

#include <cstddef>

#include "component_count.h"
#include "libftransform.h"
#include "matrix_helpers.h"

namespace {

int vectorComponents(const MexFTransform& call) {
  const int typeCode = vbx::typeCodeOf(call.getTypeCode());
  const double lateralWidth = vbx::vectorLateralWidth(call, typeCode);
  const double elementWidth = vbx::firstElementWidth(call);
  return tesmo::countComponents(vbx::sampleCount(call.getData()), elementWidth, lateralWidth,
                                typeCode);
}

// The picture kernel counts its nodes with the widths truncated toward zero;
// sizing from the widths themselves would leave it writing past the output
// when a width is not a whole number. The check has put the count in range.
std::size_t kernelComponents(std::size_t length, double elementWidth) {
  return static_cast<std::size_t>(tesmo::detail::componentCount(
      tesmo::detail::AxisOf::picture, static_cast<unsigned>(length), elementWidth, 0.0, 0));
}

mxArray* createPictureOutput(const MexFTransform& call) {
  const int typeCode = vbx::typeCodeOf(call.getTypeCode());
  const double* widths = mxGetPr(call.getElementWidths());
  const std::size_t rows = mxGetM(call.getData());
  const std::size_t columns = mxGetN(call.getData());
  // Code 0 takes no lateral widths. widths[1] belongs to the rows and widths[0] to the columns;
  // swapped, they would give the array the wrong extents. A width of 2.9 counts as 2 here.
  if (typeCode == 0)
    return mxCreateDoubleMatrix(kernelComponents(rows, widths[1]),
                                kernelComponents(columns, widths[0]), mxREAL);
  const double* lateral = vbx::pictureLateralWidths(call, typeCode);
  // The count along y becomes the number of rows, the one along x the number of columns.
  const int componentsY =
      tesmo::countComponentsY(static_cast<unsigned>(rows), widths, lateral, typeCode);
  const int componentsX =
      tesmo::countComponentsX(static_cast<unsigned>(columns), widths, lateral, typeCode);
  return mxCreateDoubleMatrix(componentsY, componentsX, mxREAL);
}

}  // namespace

MexFTransformDirect::~MexFTransformDirect() {}

mxArray* MexFTransformDirect::createOutput() const {
  if (mxGetM(getData()) == 1) return mxCreateDoubleMatrix(1, vectorComponents(*this), mxREAL);
  if (mxGetN(getData()) == 1) return mxCreateDoubleMatrix(vectorComponents(*this), 1, mxREAL);
  return createPictureOutput(*this);
}
