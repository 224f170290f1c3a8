// F-transform of a picture with integer node distances over a MatrixMask of
// precomputed integer weights.
//
// A picture is xCount lines of yCount contiguous samples: sample (x, y) at
// x*yCount + y. Component (t, u) of the node at (t*xStep, u*yStep) is at
// t*yComponents + u. Instances: Sample and Component each double or int.
#pragma once

#include <cstdint>

#include "matrix_mask.h"

namespace tesmo {

template <class Sample, class Component>
class PictureFTransform {
 public:
  // Components along one axis: ceil((count - 1) / step) + 1; 0 for count 0.
  static std::uint32_t componentsAlong(std::uint32_t count, std::uint32_t step);

  // Operations; both steps must be at least 1. Every picture of at least one
  // sample gives the weighted means; the caller's arrays have sampleCount
  // samples and componentCount components.
  void direct(const Sample* samples, std::uint32_t xCount, std::uint32_t yCount,
              Component* componentValues, std::uint32_t xStep, std::uint32_t yStep);
  void filter(const Sample* samples, std::uint32_t xCount, std::uint32_t yCount,
              std::uint32_t xStep, std::uint32_t yStep, Sample* output);
  void inverse(Sample* output, std::uint32_t xCount, std::uint32_t yCount,
               const Component* componentValues, std::uint32_t xStep, std::uint32_t yStep);

  // One line of `length` samples along y.
  void direct(const Sample* samples, std::uint32_t length, Component* componentValues,
              std::uint32_t step);
  void filter(const Sample* samples, std::uint32_t length, std::uint32_t step, Sample* output);
  void inverse(Sample* output, std::uint32_t length, const Component* componentValues,
               std::uint32_t step);

  // Building blocks of the operations, run on fields already set.
  void createMask();
  void deleteMask();
  // Table kernels: direct needs at least 3 components along each axis,
  // inverse at least 2. The operations take them only when one table of
  // xSpan*ySpan weights is no larger than the picture.
  void computeComponents();
  void computeInverse();

  const Sample* samples = nullptr;
  Sample* output = nullptr;
  Component* componentValues = nullptr;
  std::uint32_t xCount = 0;
  std::uint32_t yCount = 0;
  std::uint32_t sampleCount = 0;
  std::uint32_t xComponents = 0;
  std::uint32_t yComponents = 0;
  std::uint32_t componentCount = 0;
  std::uint32_t xSpan = 0;
  std::uint32_t ySpan = 0;
  std::uint32_t spanArea = 0;
  MatrixMask* mask = nullptr;

 private:
  void setSizes(std::uint32_t xCount, std::uint32_t yCount, std::uint32_t xStep,
                std::uint32_t yStep);
  bool tablesFit() const;
  bool directKernelCovers() const;
  bool inverseKernelCovers() const;
  // Weighted means by direct evaluation, for the shapes the tables miss.
  void directByFormula();
  void inverseByFormula();
  // Runs `run` between createMask and deleteMask when the tables are needed.
  template <class Run>
  void withMask(bool needed, Run run);
  void runDirect();
  void runInverse();
};

extern template class PictureFTransform<double, double>;
extern template class PictureFTransform<double, int>;
extern template class PictureFTransform<int, double>;
extern template class PictureFTransform<int, int>;

}  // namespace tesmo
