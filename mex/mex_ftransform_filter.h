// Gateway of vbx_filter: the base class's check, nothing added.
#pragma once

#include "mex_ftransform.h"

class MexFTransformFilter : public MexFTransform {
 public:
  using MexFTransform::MexFTransform;
  ~MexFTransformFilter() override;
};
