// The library's own answer for data written by a test in Octave, so that
// the Octave plug-ins can be compared with it value for value.
//
//   vbx_reference direct|filter TYPECODE ROWS COLUMNS H1 H2 L1 L2 IN OUT
//
// IN holds ROWS*COLUMNS doubles in column-major order; OUT receives the
// components (direct) or the filtered samples (filter) as raw doubles.
// Vectors use H1 and L1 only.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "libftransform.h"
#include "matrix_helpers.h"
#include "picture_ftransform.h"

namespace {

// The parsed command line. For pictures, index 0 of widths and lateral belongs to the axis along
// the columns and index 1 to the axis along the rows.
struct Request {
  bool direct;
  int typeCode;
  unsigned rows, columns;
  double widths[2], lateral[2];
};

// For the other type codes L1 and L2 must still be on the command line, but 0 or a null pointer
// goes to the library in their place.
bool usesLateral(int t) { return t == 1 || t == 2; }

// Sizes the buffer for the direct transform. The library gets no buffer length, so this count has
// to match what directVector or directPicture writes for the same request.
std::size_t componentCount(const Request& r) {
  if (r.rows == 1 || r.columns == 1)
    return static_cast<std::size_t>(tesmo::countComponents(
        r.rows * r.columns, r.widths[0], usesLateral(r.typeCode) ? r.lateral[0] : 0.0,
        r.typeCode));
  // Pictures with type code 0 are counted by whole node distances: the casts cut a width of 2.5
  // down to 2.
  if (r.typeCode == 0) {
    using Kernel = tesmo::PictureFTransform<double, double>;
    // The braces widen the first factor to size_t, so the product is not formed in a narrower
    // type.
    return std::size_t{Kernel::componentsAlong(r.rows, static_cast<std::uint32_t>(r.widths[1]))} *
           Kernel::componentsAlong(r.columns, static_cast<std::uint32_t>(r.widths[0]));
  }
  const double* lateral = usesLateral(r.typeCode) ? r.lateral : nullptr;
  // Both factors are cast before multiplying, so the product of the two axis counts is computed in
  // size_t.
  return static_cast<std::size_t>(tesmo::countComponentsY(r.rows, r.widths, lateral, r.typeCode)) *
         static_cast<std::size_t>(tesmo::countComponentsX(r.columns, r.widths, lateral, r.typeCode));
}

// Picks one of four library calls from the mode and the shape. A filter result is as long as the
// samples, while a direct result is as long as componentCount says.
std::vector<double> compute(const Request& r, const std::vector<double>& samples) {
  std::vector<double> output(r.direct ? componentCount(r) : samples.size());
  const bool vector = r.rows == 1 || r.columns == 1;
  const double lateral = usesLateral(r.typeCode) ? r.lateral[0] : 0.0;
  const double* lateralPair = usesLateral(r.typeCode) ? r.lateral : nullptr;
  // Used for vectors only, where one factor is 1 and the product is therefore the length.
  const unsigned length = r.rows * r.columns;
  if (r.direct && vector)
    tesmo::directVector(samples.data(), length, r.widths[0], lateral, r.typeCode, output.data());
  else if (r.direct)
    tesmo::directPicture(samples.data(), r.rows, r.columns, r.widths, lateralPair, r.typeCode,
                         output.data());
  else if (vector)
    tesmo::filterVector(samples.data(), length, r.widths[0], lateral, r.typeCode, output.data());
  else
    tesmo::filterPicture(samples.data(), r.rows, r.columns, r.widths, lateralPair, r.typeCode,
                         output.data());
  return output;
}

}  // namespace

// Exit status 2 means a wrong number of arguments, and 1 means that the input could not be read in
// full or that writing failed.
int main(int argc, char** argv) {
  // Ten arguments plus the program name.
  if (argc != 11) {
    std::cerr << "usage: vbx_reference direct|filter TYPECODE ROWS COLUMNS H1 H2 L1 L2 IN OUT\n";
    return 2;
  }
  Request r;
  r.direct = std::strcmp(argv[1], "direct") == 0;
  r.typeCode = std::atoi(argv[2]);
  r.rows = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
  r.columns = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
  r.widths[0] = std::strtod(argv[5], nullptr);
  r.widths[1] = std::strtod(argv[6], nullptr);
  r.lateral[0] = std::strtod(argv[7], nullptr);
  r.lateral[1] = std::strtod(argv[8], nullptr);

  // One factor is widened first so that the product is taken in size_t.
  std::vector<double> samples(std::size_t{r.rows} * r.columns);
  std::ifstream in(argv[9], std::ios::binary);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(double)));
  // A short read sets the fail state as a missing file does: a 6 by 5 request needs 240 bytes, and
  // fewer end here.
  if (!in) {
    std::cerr << "cannot read " << samples.size() << " doubles from " << argv[9] << "\n";
    return 1;
  }
  const std::vector<double> output = compute(r, samples);
  std::ofstream out(argv[10], std::ios::binary);
  out.write(reinterpret_cast<const char*>(output.data()),
            static_cast<std::streamsize>(output.size() * sizeof(double)));
  return out ? 0 : 1;
}
