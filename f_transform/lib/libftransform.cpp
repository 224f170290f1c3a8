#include "libftransform.h"

#include "matrix_helpers.h"

namespace tesmo {

int countComponents(unsigned length, double elementWidth, double lateralWidth, int typeCode) {
  refptr::CountedPtr<FuzzyCovering> covering(
      makeCovering(length, elementWidth, lateralWidth, typeCode));
  return covering->count();
}

}  // namespace tesmo
