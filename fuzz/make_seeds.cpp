// Writes the seed corpora. For the plug-ins: calls of every form, valid ones
// of every type code and shape kind, and one of each way to be refused; for
// the library: vectors and pictures of every type code with fractional
// widths. Run by hand when a byte format changes:
//   make_seeds fuzz/corpus fuzz/corpus-library
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "library_call.h"
#include "plugin_call.h"

namespace {

using standin::ArrayClass;
using vbxfuzz::CallSpec;
using vbxfuzz::InputSpec;

// NaN can stand in a seed because sameInput compares bytes; under == a NaN would never match
// itself and the seed would be rejected.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Expects rows * columns values. decodeValues fills exactly that many for a double input, so any
// other count makes the seed fail in decodesBack. The class and the flags keep the defaults of
// InputSpec.
InputSpec doubles(std::size_t rows, std::size_t columns, std::vector<double> values) {
  InputSpec in;
  in.rows = rows;
  in.columns = columns;
  in.values = std::move(values);
  return in;
}

InputSpec scalar(double v) { return doubles(1, 1, {v}); }

// Fractions in [0, 1] with no pattern a width could line up with.
std::vector<double> unitValues(std::size_t n, double offset = 0.0) {
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Subtracting the floor keeps the fraction: with offset 0, i = 1 gives 0.618, i = 2 gives
    // 1.236 and so 0.236, i = 3 gives 1.854 and so 0.854. Nothing random enters, so each run
    // writes the same seeds.
    const double x = 0.6180339887498949 * static_cast<double>(i) + offset;
    v[i] = x - std::floor(x);
  }
  return v;
}

std::vector<double> ones(std::size_t n) { return std::vector<double>(n, 1.0); }

// Values around [0, 1], from -1 to 2, every third one -0.5 or 1.5: for the
// Lukasiewicz algebra a function reached with degree 0 moves such a value.
std::vector<double> aroundUnit(std::size_t n) {
  std::vector<double> v = unitValues(n, 0.125);
  // Multiples of 3 alternate between even and odd, so i = 0 gives 1.5, i = 3 gives -0.5 and i = 6
  // gives 1.5 again. The others stretch [0, 1) to [-1, 2): i = 1 starts from 0.743 and becomes
  // about 1.229.
  for (std::size_t i = 0; i < n; ++i) v[i] = i % 3 == 0 ? (i % 2 ? -0.5 : 1.5) : 3.0 * v[i] - 1.0;
  return v;
}

// 1, 2, ..., n.
std::vector<double> ramp(std::size_t n) {
  std::vector<double> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i + 1);
  return v;
}

// Ordinary values, positive and negative.
std::vector<double> ordinaryValues(std::size_t n) {
  std::vector<double> v = unitValues(n, 0.25);
  // Maps [0, 1) to [-15, 25); the first value, made from 0.25, is -5.
  for (double& x : v) x = 40.0 * x - 15.0;
  return v;
}
// v is copied, not moved: the order in which arguments are evaluated is unspecified, so a move
// could empty it before v.size() is read.
InputSpec row(std::vector<double> v) { return doubles(1, v.size(), v); }

// Whole and quarter values with some structure, all of them encodable.
InputSpec samples(std::size_t rows, std::size_t columns) {
  std::vector<double> v(rows * columns);
  // The remainder is 0 to 149, so the values go from -8 to 29.25. With 8 rows, i = 1 gives 29 and
  // so -0.75, while i = 8 gives 232 + 7 = 239, then 89 and so 14.25. With 0 rows the loop does not
  // run, and nothing is divided by rows.
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = -8.0 + 0.25 * static_cast<double>((i * 29 + (i / rows) * 7) % 150);
  return doubles(rows, columns, v);
}

InputSpec withFlags(InputSpec in, bool complex, bool sparse) {
  in.complex = complex;
  in.sparse = sparse;
  return in;
}

// Leaves the values empty, as decodeValues does for a class other than double, so such an input
// survives the round trip with its class and shape alone.
InputSpec ofClass(ArrayClass c, std::size_t rows, std::size_t columns) {
  InputSpec in;
  in.arrayClass = c;
  in.rows = rows;
  in.columns = columns;
  return in;
}

bool sameInput(const InputSpec& a, const InputSpec& b) {
  // The sizes are compared before the bytes, so memcmp never reads past the shorter vector.
  // Comparing bytes also tells -0.0 from 0.0, which the seed with a lateral width of -0 depends
  // on.
  return a.arrayClass == b.arrayClass && a.complex == b.complex && a.sparse == b.sparse &&
         a.rows == b.rows && a.columns == b.columns && a.values.size() == b.values.size() &&
         std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(double)) == 0;
}

// The bytes must decode to the very call they were made from.
bool decodesBack(const CallSpec& c, const std::vector<std::uint8_t>& bytes) {
  const CallSpec back = vbxfuzz::decodeCall(bytes.data(), bytes.size());
  if (back.outputCount != c.outputCount || back.inputs.size() != c.inputs.size()) return false;
  for (std::size_t i = 0; i < c.inputs.size(); ++i)
    if (!sameInput(back.inputs[i], c.inputs[i])) return false;
  return true;
}

// The inputs go in calling order: the data, the widths, the lateral widths where the form has
// them, and the type code last.
CallSpec call(std::vector<InputSpec> inputs, int outputs = 1) {
  CallSpec c;
  c.inputs = std::move(inputs);
  c.outputCount = outputs;
  return c;
}

// The name becomes the file name, so it has to be unique within its list; a second seed of the
// same name would overwrite the first.
struct Seed {
  std::string name;
  CallSpec call;
};

// Codes 0 and 3 take three inputs, 1 and 2 take four. picture_kernel has 12 x 10 samples and
// widths 2 and 2, so its components need ceil(9/2)+1 = 6 columns and ceil(11/2)+1 = 7 rows.
// picture_lukasiewicz_lower, 7 x 6 with widths 2 and 3 and lateral widths 1 and 2, needs
// ceil(5/2)+2*ceil(1/2) = 5 columns and ceil(6/3)+2*ceil(2/3) = 4 rows.
std::vector<Seed> seeds() {
  // A seed meant for one refusal has to pass the checks that come before it in expectedRefusal.
  // empty_data is 0 x 5, which counts as a picture, so it needs two widths to reach the test for
  // empty data. type_code_out_of_range needs four inputs, since code 7 is held to the four-input
  // form.
  return {
      {"picture_standard", call({samples(8, 9), row({2, 3}), scalar(3)})},
      {"picture_kernel", call({samples(12, 10), row({2, 2}), scalar(0)})},
      {"picture_kernel_width_one", call({samples(3, 3), row({1, 1}), scalar(0)})},
      {"picture_kernel_two_by_two", call({samples(2, 2), row({1, 1}), scalar(0)})},
      {"picture_kernel_fractional", call({samples(11, 13), row({2.5, 3.7}), scalar(0)})},
      {"picture_lukasiewicz_lower", call({samples(7, 6), row({2, 3}), row({1, 2}), scalar(1)})},
      {"picture_lukasiewicz_upper", call({samples(9, 5), row({1.5, 2}), row({0.5, 3}), scalar(2)})},
      {"picture_large", call({samples(64, 64), row({4, 16}), scalar(3)})},
      {"picture_large_kernel", call({samples(64, 64), row({16, 4}), scalar(0)})},
      {"row_upper", call({samples(1, 20), scalar(3), scalar(2), scalar(2)})},
      {"column_standard", call({samples(15, 1), scalar(2.5), scalar(3)})},
      {"column_vector_kernel_code", call({samples(15, 1), scalar(0.5), scalar(0)})},
      {"single_sample", call({scalar(7), scalar(1), scalar(0)}, 0)},
      {"type_code_fraction", call({samples(5, 6), row({2, 2}), scalar(3.7)})},
      {"type_code_minus_half", call({samples(5, 6), row({2, 2}), scalar(-0.5)})},
      {"type_code_row", call({samples(5, 6), row({2, 2}), row({3, 1})})},
      {"no_inputs", call({})},
      {"two_inputs", call({samples(4, 4), scalar(3)})},
      {"five_inputs", call({samples(4, 4), row({1, 1}), row({1, 1}), row({1, 1}), scalar(1)})},
      {"sparse_data", call({withFlags(samples(6, 6), false, true), row({2, 2}), scalar(3)})},
      {"complex_data", call({withFlags(samples(6, 6), true, false), row({2, 2}), scalar(3)})},
      {"int32_data", call({ofClass(ArrayClass::Int32, 6, 6), row({2, 2}), scalar(3)})},
      {"char_type_code", call({samples(6, 6), row({2, 2}), ofClass(ArrayClass::Char, 1, 1)})},
      {"empty_data", call({doubles(0, 5, {}), row({2, 2}), scalar(3)})},
      {"square_widths", call({samples(6, 6), doubles(2, 2, {2, 2, 2, 2}), scalar(3)})},
      {"nan_type_code", call({samples(6, 6), row({2, 2}), scalar(kNaN)})},
      {"type_code_out_of_range", call({samples(6, 6), row({2, 2}), row({1, 1}), scalar(7)})},
      {"lateral_wrong_size", call({samples(6, 6), row({2, 2}), scalar(1), scalar(1)})},
      {"two_outputs", call({samples(6, 6), row({2, 2}), scalar(3)}, 2)},
      {"negative_width", call({samples(6, 6), row({-1, 2}), scalar(3)})},
      {"kernel_width_below_one", call({samples(6, 6), row({0.5, 2}), scalar(0)})},
      {"kernel_width_too_large", call({samples(6, 6), row({65536, 1}), scalar(0)})},
      {"infinite_lateral", call({samples(6, 6), row({2, 2}), row({kInf, 1}), scalar(2)})},
      {"tiny_width", call({samples(1, 9), scalar(1e-300), scalar(3)})},
      {"huge_width", call({samples(6, 6), row({1e300, 2147483648.0}), scalar(3)})},
      {"zero_lateral_single_sample", call({scalar(1), scalar(1), scalar(0), scalar(1)})},
      // Found by the fuzz target: a lateral width of -0 acted unlike 0.
      {"regression_negative_zero_lateral_width",
       call({doubles(6, 7,
                     {-8,    -0.75, 6.5,   13.75, 14.25, 21.5,  28.75, -1.5,  -0.75, 6.5,  13.75,
                      14.25, 21.5,  28.75, -1.5,  7.75,  13,    15,    29.25, -1,    6.25, -3.5,
                      -1.75, 5.5,   14.5,  21.75, 29,    -1.25, 6,     13.25, 20.5,  -8,   -0.75,
                      6.5,   13.75, 21,    28.25, -2,    0,     -0.5,  -0.0,  1}),
             row({0.001, 0.75}), row({-0.0, 31.75}), doubles(2, 1, {1, 0})})},
      // Longer than the engine's blocks of 1024 positions, and drawn values.
      // The widths are eighths (written as fractions p / q, which mutations
      // turn into other fractions): finding the decimal ones that round
      // badly is left to the fuzzer.
      {"row_long_standard", call({row(ordinaryValues(1500)), scalar(2.125), scalar(3)})},
      {"column_long_lower",
       call({doubles(1300, 1, unitValues(1300)), scalar(3.125), scalar(1.875), scalar(1)})},
      {"picture_wide_upper", call({doubles(3, 1100, unitValues(3300)), row({4.375, 1.375}),
                                   row({2.625, 0.375}), scalar(2)})},
      {"picture_fractional_standard",
       call({doubles(40, 33, ordinaryValues(1320)), row({1.125, 2.625}), scalar(3)})},
      {"row_unit_lower", call({row(unitValues(200)), scalar(0.875), scalar(1.75), scalar(1)})},
      {"row_unit_upper", call({row(unitValues(150)), scalar(1.125), scalar(0), scalar(2)})},
      // Rounding at element ends, as the plug-ins once got it wrong: a sample
      // on a node dropped, the domain's end one element past the last, the
      // trapezoid walk stopped before the plateau.
      {"regression_node_sample_ones", call({row(ones(10)), scalar(0.6), scalar(3)})},
      {"regression_node_sample_ramp", call({row(ramp(10)), scalar(1.0 / 3.0), scalar(3)})},
      {"regression_node_sample_picture",
       call({doubles(40, 40, ones(1600)), row({1.2, 1}), scalar(3)})},
      {"regression_domain_end_row",
       call({row(std::vector<double>(64, 0.5)), scalar(0.7), scalar(0), scalar(2)})},
      {"regression_domain_end_picture",
       call({doubles(64, 3, unitValues(192)), row({1, 0.7}), row({0, 0}), scalar(1)})},
      {"regression_trapezoid_walk",
       call({row(unitValues(60)), scalar(0.7), scalar(2.1), scalar(2)})},
      // Lukasiewicz data outside [0, 1]: which functions each walk reaches
      // shows in the values. Widths where the rounding bites, axes whose
      // degrees sum below 1, and a lateral width whose runs take the
      // virtual walk.
      {"row_outside_unit_lower",
       call({row(aroundUnit(60)), scalar(0.7), scalar(2.1), scalar(1)})},
      {"picture_outside_unit_upper", call({doubles(9, 11, aroundUnit(99)), row({0.7, 1.1}),
                                           row({1.3, 0.6}), scalar(2)})},
      {"picture_outside_unit_wide_lateral", call({doubles(5, 3, aroundUnit(15)), row({0.6, 1}),
                                                  row({0.9, 23.1}), scalar(1)})},
  };
}

vbxfuzz::LibraryCall libraryCall(int typeCode, unsigned rows, unsigned columns,
                                 std::vector<double> widths, std::vector<double> laterals,
                                 std::vector<double> samples) {
  vbxfuzz::LibraryCall c;
  c.call.typeCode = typeCode;
  c.call.rows = rows;
  c.call.columns = columns;
  // A single entry serves both axes: {2.25} gives 2.25 twice, while {2.5, 1.5} gives 2.5 for the
  // columns' axis and 1.5 for the rows'. Neither list may be empty, as size() - 1 would then wrap
  // round.
  for (std::size_t a = 0; a < 2; ++a) {
    c.call.widths[a] = widths[std::min(a, widths.size() - 1)];
    c.call.laterals[a] = laterals[std::min(a, laterals.size() - 1)];
  }
  // Codes 0 and 3 use no lateral widths; the {0} that the list gives for them only fills the
  // fields.
  c.passLaterals = typeCode == 1 || typeCode == 2;
  c.samples = std::move(samples);
  // Has to come after c.call is filled, because the extents, and with them the number of
  // components, are computed from it. The offset 0.5 below makes the components differ from
  // samples made with offset 0.
  const vbxoracle::Extents e = vbxoracle::componentExtents(c.call);
  c.components = unitValues(static_cast<std::size_t>(e.x * e.y), 0.5);
  return c;
}

// The same call with components around [0, 1] for the inverse.
vbxfuzz::LibraryCall outsideUnit(vbxfuzz::LibraryCall c) {
  c.components = aroundUnit(c.components.size());
  return c;
}

// Some names, such as picture_standard and picture_kernel, also occur among the plug-in seeds, so
// the two lists need separate folders; in a shared one the later files would replace the earlier.
struct LibrarySeed {
  std::string name;
  vbxfuzz::LibraryCall call;
};

// Binary fractions for the widths here too.
std::vector<LibrarySeed> librarySeeds() {
  // The number of samples has to be rows * columns, as in 20 x 30 with 600 values or 3 x 1200 with
  // 3600. A vector may lie either way: vector_kernel_code is 50 x 1.
  return {
      {"vector_standard", libraryCall(3, 1, 200, {2.25}, {0}, ordinaryValues(200))},
      {"vector_kernel_code", libraryCall(0, 50, 1, {1.5}, {0}, ordinaryValues(50))},
      {"vector_lower", libraryCall(1, 1, 100, {0.875}, {1.625}, unitValues(100))},
      {"vector_upper_long", libraryCall(2, 1, 1500, {3.25}, {2.125}, unitValues(1500))},
      {"vector_standard_long", libraryCall(3, 1, 3000, {7.5}, {0}, ordinaryValues(3000))},
      {"vector_constant", libraryCall(3, 1, 90, {1.625}, {0}, std::vector<double>(90, 2.5))},
      {"vector_lower_constant",
       libraryCall(1, 1, 80, {1.375}, {0.375}, std::vector<double>(80, 0.25))},
      {"picture_standard", libraryCall(3, 20, 30, {2.5, 1.5}, {0}, ordinaryValues(600))},
      {"picture_kernel", libraryCall(0, 30, 20, {3, 4.5}, {0}, ordinaryValues(600))},
      {"picture_lower", libraryCall(1, 16, 12, {1.5, 2}, {1, 0.5}, unitValues(192))},
      {"picture_upper", libraryCall(2, 12, 16, {2, 0.75}, {0, 3}, unitValues(192))},
      {"picture_long_standard", libraryCall(3, 3, 1200, {5.5, 1}, {0}, ordinaryValues(3600))},
      {"picture_long_lower", libraryCall(1, 1100, 2, {1, 2.5}, {0.5, 1}, unitValues(2200))},
      // Rounding at element ends, as the library once got it wrong.
      {"regression_node_sample_ones", libraryCall(3, 1, 50, {2.8}, {0}, ones(50))},
      {"regression_node_sample_picture", libraryCall(3, 40, 40, {1.2, 1}, {0}, ones(1600))},
      {"regression_domain_end_vector",
       libraryCall(2, 1, 64, {0.7}, {0}, std::vector<double>(64, 0.5))},
      {"regression_domain_end_picture",
       libraryCall(1, 64, 3, {1, 0.7}, {0, 0}, unitValues(192))},
      {"regression_trapezoid_walk", libraryCall(2, 1, 60, {0.7}, {2.1}, unitValues(60))},
      {"regression_trapezoid_walk_wide", libraryCall(1, 1, 60, {0.6}, {16.8}, unitValues(60))},
      // Lukasiewicz data and components outside [0, 1].
      {"vector_outside_unit_lower",
       outsideUnit(libraryCall(1, 1, 60, {0.7}, {2.1}, aroundUnit(60)))},
      {"picture_outside_unit_upper",
       outsideUnit(libraryCall(2, 9, 11, {0.7, 1.1}, {1.3, 0.6}, aroundUnit(99)))},
      {"picture_outside_unit_wide_lateral",
       outsideUnit(libraryCall(1, 4, 16, {0.7, 1}, {23.1, 0.5}, aroundUnit(64)))},
  };
}

// Writes the elements as raw memory and takes size() as the byte count, so T has to be one byte
// wide.
template <class T>
void write(const std::filesystem::path& file, const std::vector<T>& bytes) {
  // Binary mode keeps bytes that look like line ends from being translated. The stream is a
  // temporary, so the file is closed when the statement ends.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Compares the fields that libraryCall sets. A new field needs a comparison here as well, or its
// loss in the encoding would go unnoticed.
bool sameLibraryCall(const vbxfuzz::LibraryCall& a, const vbxfuzz::LibraryCall& b) {
  auto same = [](const std::vector<double>& x, const std::vector<double>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
  };
  const std::vector<double> widthsA(a.call.widths, a.call.widths + 2),
      widthsB(b.call.widths, b.call.widths + 2), lateralsA(a.call.laterals, a.call.laterals + 2),
      lateralsB(b.call.laterals, b.call.laterals + 2);
  return a.call.typeCode == b.call.typeCode && a.call.rows == b.call.rows &&
         a.call.columns == b.call.columns && a.passLaterals == b.passLaterals &&
         same(widthsA, widthsB) && same(lateralsA, lateralsB) && same(a.samples, b.samples) &&
         same(a.components, b.components);
}

// Returns the exit status for main: 0 after going through the whole list, 1 at the first seed that
// does not survive the round trip. Files written before that seed stay in the folder.
int writeLibrarySeeds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const LibrarySeed& seed : librarySeeds()) {
    const std::vector<std::uint8_t> bytes = vbxfuzz::encodeLibraryCall(seed.call);
    vbxfuzz::LibraryCall back;
    // decodeLibraryCall can reject the bytes; || then stops, and back is not compared.
    if (!vbxfuzz::decodeLibraryCall(bytes.data(), bytes.size(), back) ||
        !sameLibraryCall(back, seed.call)) {
      std::fprintf(stderr, "%s does not decode back\n", seed.name.c_str());
      return 1;
    }
    write(folder / seed.name, bytes);
  }
  std::printf("%zu library seeds written to %s\n", librarySeeds().size(), folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_seeds PLUGIN_FOLDER [LIBRARY_FOLDER]\n");
    return 1;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  for (const Seed& seed : seeds()) {
    const std::vector<std::uint8_t> bytes = vbxfuzz::encodeCall(seed.call);
    // Tested before writing, because encodeCall also accepts calls that no bytes can express. Six
    // inputs and one output would give the header 12, which reads back as no inputs and two
    // outputs.
    if (!decodesBack(seed.call, bytes)) {
      std::fprintf(stderr, "%s does not decode back\n", seed.name.c_str());
      return 1;
    }
    write(folder / seed.name, bytes);
  }
  std::printf("%zu seeds written to %s\n", seeds().size(), folder.c_str());
  // The library seeds are written only when a second folder is given, and only after every plug-in
  // seed has decoded back.
  return argc == 3 ? writeLibrarySeeds(argv[2]) : 0;
}
