// Gateway of vbx_direct: sizes the output by the number of components.
#pragma once

#include "mex_ftransform.h"

class MexFTransformDirect : public MexFTransform {
 public:
  using MexFTransform::MexFTransform;
  ~MexFTransformDirect() override;

  // The array for output 1: 1 x K for a row (1 x 1 included), K x 1 for a
  // column, Ky x Kx for a picture. Only after a passed check.
  mxArray* createOutput() const;
};
