// Gateway of vbx_filter: the base class's check, and an output of the
// data's size.
#pragma once

#include "mex_ftransform.h"

class MexFTransformFilter : public MexFTransform {
 public:
  using MexFTransform::MexFTransform;
  ~MexFTransformFilter() override;

  // The array for output 1, of the size of X. Only after a passed check.
  mxArray* createOutput() const;
};
