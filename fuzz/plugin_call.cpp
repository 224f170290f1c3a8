/*
 * Turns fuzz bytes into a call of a plug-in and back, works out from the call alone what has to
 * happen, and compares the plug-in's behaviour with that. decodeCall reads a header, the forms of
 * the inputs and then their values; encodeCall writes the same layout, so the two have to change
 * together. checkCall runs an entry and reports the first broken promise as text, empty when there
 * is none, and checkValues hands the numbers to the oracle. Warnings and created arrays are
 * recorded in shared state, which checkCall clears before each run.
 */
#include "plugin_call.h"

#include "definition_oracle.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>

namespace vbxfuzz {

namespace {

using standin::ArrayClass;

// Indexed by the low three bits of an input's first byte. Double takes four of the eight places,
// so half of the byte values give it. classBits is the inverse and has to change with this table.
const ArrayClass kClasses[] = {ArrayClass::Double, ArrayClass::Double,  ArrayClass::Double,
                               ArrayClass::Double, ArrayClass::Single,  ArrayClass::Int32,
                               ArrayClass::Logical, ArrayClass::Char};

// Shape bytes from 0xC0 and value bytes from 0x80 take the modes of long
// arrays and of drawn doubles; below them the bytes keep the meaning they
// had before, so that the corpus decodes as it did.
constexpr std::uint8_t kLongShapes = 0xC0, kDrawnValues = 0x80;
// Used as a modulus, so a decoded long side is 0 to 3071; a call with a longer one does not come
// back from its bytes.
constexpr unsigned kLongest = 3072;
// Components, and components plus basic-function visits, that a call may
// need.
constexpr double kWorkBudget = 1048576.0;

std::size_t extent(ByteReader& bytes) { return bytes.next() % 65u; }

// Rows, columns, or a picture with a long side: up to 3072, so that an axis
// crosses the engine's blocks of 1024 positions.
void decodeLongShape(ByteReader& bytes, std::uint8_t mode, InputSpec& input) {
  // The low two bits choose the kind of shape. In the last kind, bit 2 tells which side is long:
  // 0xC3 makes it the columns, 0xC7 the rows.
  switch (mode & 3u) {
    case 0: input.rows = 1, input.columns = bytes.next16() % kLongest; break;
    case 1: input.rows = bytes.next16() % kLongest, input.columns = 1; break;
    case 2: input.rows = bytes.next(), input.columns = bytes.next(); break;
    default: {
      const std::size_t shortSide = 2 + bytes.next() % 8u, longSide = bytes.next16() % kLongest;
      input.rows = mode & 4u ? longSide : shortSide;
      input.columns = mode & 4u ? shortSide : longSide;
    }
  }
}

void decodeShape(ByteReader& bytes, InputSpec& input) {
  const std::uint8_t mode = bytes.next();
  if (mode >= kLongShapes) return decodeLongShape(bytes, mode, input);
  switch (mode % 8u) {
    case 0: input.rows = 0, input.columns = extent(bytes); break;
    case 1: input.rows = extent(bytes), input.columns = 0; break;
    case 2: input.rows = 1, input.columns = 1; break;
    case 3: input.rows = 1, input.columns = extent(bytes); break;
    case 4: input.rows = extent(bytes), input.columns = 1; break;
    default: input.rows = extent(bytes), input.columns = extent(bytes); break;
  }
}

// Drawn doubles (see NumberDrawer), one for every element or one for all.
void decodeDrawnValues(ByteReader& bytes, std::uint8_t mode, std::vector<double> bases,
                       InputSpec& input) {
  NumberDrawer drawer(bytes, mode, std::move(bases));
  if (mode & kConstantPattern) {
    std::fill(input.values.begin(), input.values.end(), drawer.draw(0));
    return;
  }
  for (std::size_t i = 0; i < input.values.size(); ++i) input.values[i] = drawer.draw(i);
}

// Value patterns: one byte per element, a constant, a ramp with a period of
// 11, or that ramp with a few elements set to edge values; or drawn doubles,
// where multiples and quotients take as bases the data's spans (n - 1) for
// the widths and the widths for the lateral widths.
void decodeValues(ByteReader& bytes, std::vector<double> bases, InputSpec& input) {
  const std::size_t n = input.rows * input.columns;
  // Such inputs take no bytes here, and encodeCall skips them by the same test. If the two
  // differed, every value after such an input would be read from the wrong place.
  if (input.arrayClass != ArrayClass::Double || n == 0) return;
  input.values.assign(n, 0.0);
  const std::uint8_t byte = bytes.next();
  if (byte >= kDrawnValues) return decodeDrawnValues(bytes, byte, std::move(bases), input);
  const unsigned mode = byte % 4u;
  if (mode == 0) {
    for (double& v : input.values) v = bytes.value();
    return;
  }
  if (mode == 1) {
    std::fill(input.values.begin(), input.values.end(), bytes.value());
    return;
  }
  const double base = bytes.value(), step = bytes.value();
  // Since 37 leaves 4 on division by 11, the factors of step run 0, 4, 8, 1, 5, 9, 2 and so on:
  // base 1 and step 0.5 give 1, 3, 5, 1.5.
  for (std::size_t i = 0; i < n; ++i)
    input.values[i] = base + step * static_cast<double>((i * 37u) % 11u);
  if (mode == 2) return;
  const unsigned sprinkled = bytes.next() % 8u;
  for (unsigned s = 0; s < sprinkled; ++s) {
    // The two bytes make a position, brought into range by the remainder: 1 and 4 make 260, which
    // is element 8 of 36. They are read in a statement of their own, so the value always follows
    // them. If a position comes up twice, the later value stays.
    const std::size_t high = bytes.next(), low = bytes.next();
    input.values[((high << 8) | low) % n] = bytes.value();
  }
}

// The spans of the data's axes, x (along the columns) first.
std::vector<double> spansOf(const InputSpec& x) {
  // A vector has one span, whichever way it lies: 1 x 20 gives {19}, while 8 x 9 gives {8, 7}.
  // Only the shape is used, so the widths can be decoded before the data's values.
  if (x.rows == 1 || x.columns == 1) return {static_cast<double>(x.rows * x.columns) - 1.0};
  return {static_cast<double>(x.columns) - 1.0, static_cast<double>(x.rows) - 1.0};
}

// Bases of the drawn multiples and quotients: the data's spans for the
// widths (input 2), the widths for the lateral widths (input 3).
std::vector<double> basesFor(const std::vector<InputSpec>& inputs, std::size_t i) {
  // With four inputs, valueOrder has the widths decoded before index 2 asks for them. With three,
  // index 2 is the type code, which is decoded first, while inputs[1] still has no values, and so
  // gets no bases.
  if (i == 1) return spansOf(inputs[0]);
  if (i == 2) return inputs[1].values;
  return {};
}

// The values come after every input's class and shape, the type code's (the
// last input) first, then the widths and the lateral widths, the data last:
// a change in the length of one input's values shifts only those decoded
// after it, and the data's never shifts the others.
std::vector<std::size_t> valueOrder(std::size_t inputCount) {
  // Three inputs give 2, 1, 0 and four give 3, 1, 2, 0. encodeCall walks the same order.
  std::vector<std::size_t> order;
  if (inputCount == 0) return order;
  order.push_back(inputCount - 1);
  for (std::size_t i = 1; i + 1 < inputCount; ++i) order.push_back(i);
  if (inputCount > 1) order.push_back(0);
  return order;
}

InputSpec decodeForm(ByteReader& bytes) {
  InputSpec input;
  const std::uint8_t kind = bytes.next();
  input.arrayClass = kClasses[kind & 7u];
  // Each flag needs both of its bits, so a quarter of the byte values set it, and 9 of 16 leave
  // the input real and full. The top bit is ignored.
  input.complex = (kind & 0x18u) == 0x18u;
  input.sparse = (kind & 0x60u) == 0x60u;
  decodeShape(bytes, input);
  return input;
}

std::uint8_t classBits(ArrayClass arrayClass) {
  switch (arrayClass) {
    case ArrayClass::Double: return 0;
    case ArrayClass::Single: return 4;
    case ArrayClass::Int32: return 5;
    case ArrayClass::Logical: return 6;
    case ArrayClass::Char: return 7;
  }
  return 0;
}

// --- What the call forms promise --------------------------------------------

bool isDouble(const InputSpec& a) { return a.arrayClass == ArrayClass::Double; }
bool isFullRealDouble(const InputSpec& a) { return isDouble(a) && !a.complex && !a.sparse; }
bool isFullRealVector(const InputSpec& a) {
  return isFullRealDouble(a) && std::min(a.rows, a.columns) == 1;
}
std::size_t lengthOf(const InputSpec& a) { return std::max(a.rows, a.columns); }

// The type code as the plug-ins read it: the first double, truncated toward
// zero; no int at all gives INT_MIN.
int typeCodeOf(const InputSpec& t) {
  const double v = t.values.empty() ? 0.0 : t.values[0];
  // The bounds lie just outside the int range because truncation comes first: -2147483648.5 still
  // fits. Written as a negation, the test also catches NaN, and it keeps the cast below from
  // overflowing, which would be undefined. 3.7 gives 3 and -0.5 gives 0.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int>(v);
}

// Also true for codes outside 0 to 3, such as 7 or INT_MIN: they are held to the four-input form
// until widthValueRefusal rejects the code itself.
bool usesLateral(int t) { return t != 0 && t != 3; }

bool isPicture(const InputSpec& x) { return x.rows != 1 && x.columns != 1; }

std::size_t axesOf(const InputSpec& x) { return isPicture(x) ? 2 : 1; }

struct Axis {
  std::size_t length;
  double width;
  double lateral;
};

// Axis 0 runs along the columns, axis 1 along the rows; a vector has one.
std::vector<Axis> axesOfCall(const CallSpec& call, int t) {
  const InputSpec& x = call.inputs[0];
  const std::vector<double>& h = call.inputs[1].values;
  // With three inputs, inputs[2] is the type code and must not be read as lateral widths. Widths
  // that are absent become 0, because tooCostly comes here with calls whose sizes nobody has
  // checked.
  const bool lateral = usesLateral(t) && call.inputs.size() > 3;
  auto lateralAt = [&](std::size_t k) {
    const std::vector<double>& l = call.inputs[2].values;
    return lateral && k < l.size() ? l[k] : 0.0;
  };
  if (!isPicture(x)) return {Axis{x.rows * x.columns, h.empty() ? 0.0 : h[0], lateralAt(0)}};
  return {Axis{x.columns, h.size() > 0 ? h[0] : 0.0, lateralAt(0)},
          Axis{x.rows, h.size() > 1 ? h[1] : 0.0, lateralAt(1)}};
}

// Components along an axis by the formula of the call forms: ceil((n-1)/h)+1
// for type codes 0 and 3 (h truncated first on the picture path of 0), and
// ceil((n-1)/h) + 2*ceil(l/h) for 1 and 2.
double componentsAlong(const Axis& axis, int t, bool pictureKernel) {
  // For 9 samples and width 2, code 3 gives ceil(8/2)+1 = 5; for 6 samples, width 2 and lateral
  // width 1, code 1 gives ceil(5/2)+2*ceil(1/2) = 5. The result stays a double, so that a huge
  // count can be compared with the limits before any cast.
  const double span = static_cast<double>(axis.length) - 1.0;
  const double h = pictureKernel ? std::trunc(axis.width) : axis.width;
  if (usesLateral(t)) return std::ceil(span / h) + 2.0 * std::ceil(axis.lateral / h);
  return std::ceil(span / h) + 1.0;
}

std::string inputCountText(int t) {
  const bool three = t == 0 || t == 3;
  const char* algebra = (t == 1 || t == 2) ? "Lukasiewicz algebra"
                        : t == 3           ? "standard real algebra"
                                           : "picture F-Transform";
  return std::string(three ? "Three" : "Four") +
         " input arguments required for F-Transform over " + algebra + ".";
}

std::string widthValueRefusal(const CallSpec& call, int t) {
  if (t < 0 || t > 3) return "Type code has to be 0, 1, 2 or 3.";
  const InputSpec& x = call.inputs[0];
  if (x.rows == 0 || x.columns == 0) return "Input data must not be empty.";
  const std::vector<Axis> axes = axesOfCall(call, t);
  for (const Axis& a : axes)
    if (!(std::isfinite(a.width) && a.width > 0.0))
      return "Partition element widths has to be positive and finite.";
  const bool kernel = t == 0 && axes.size() == 2;
  if (kernel && (axes[0].width < 1.0 || axes[1].width < 1.0))
    return "Partition element widths has to be at least 1 for picture F-Transform.";
  // The truncated widths are multiplied: 65535.9 and 1 pass, 65536 and 1 do not. The test above
  // already keeps a truncated width from being 0, by which componentsAlong would divide.
  if (kernel && std::trunc(axes[0].width) * std::trunc(axes[1].width) >= 65536.0)
    return "Partition element widths are too large for picture F-Transform.";
  if (usesLateral(t))
    for (const Axis& a : axes)
      if (!(std::isfinite(a.lateral) && a.lateral >= 0.0))
        return "Lateral triangle widths has to be non-negative and finite.";
  for (const Axis& a : axes) {
    const double k = componentsAlong(a, t, kernel);
    // A count of 0 is refused too: a single sample with lateral width 0 under code 1 gives
    // ceil(0)+2*0 = 0. Nine samples with width 1e-300 give about 8e300, far above the limit.
    if (!(k >= 1.0 && k <= 2147483647.0))
      return "Number of components out of range for the given widths.";
  }
  return "";
}

// The warning the call must get, in the order the checks run; empty for a
// call that must succeed.
std::string expectedRefusal(const CallSpec& call) {
  // A call with several faults gets the warning of the first check that fails, so moving a check
  // changes what is expected. judge compares the texts whole, so their spacing counts as well.
  const std::vector<InputSpec>& in = call.inputs;
  if (in.empty()) return "Three or four input arguments required for F-Transform.";
  const InputSpec& code = in.back();
  if (!isDouble(code) || code.complex || code.sparse || code.rows == 0 || code.columns == 0)
    return "Type code has to be a real number.";
  const int t = typeCodeOf(code);
  if (in.size() != (t == 0 || t == 3 ? 3u : 4u)) return inputCountText(t);
  const InputSpec& x = in[0];
  if (usesLateral(t)) {
    if (!isFullRealVector(in[2])) return "Lateral triangle widths has to be a real vector.";
    if (lengthOf(in[2]) != axesOf(x)) return "Wrong size of lateral triangle  widths.";
  }
  if (call.outputCount > 1) return "Too many output arguments.";
  if (!isFullRealDouble(x)) return "Input data has to be a real vector or matrix.";
  if (!isFullRealVector(in[1])) return "Partition element widths has to be a real vector.";
  if (lengthOf(in[1]) != axesOf(x)) return "Wrong size of partition element widths.";
  return widthValueRefusal(call, t);
}

struct Shape {
  std::size_t rows, columns;
};

// Only for calls that succeed, since the counts are cast without a range check. Rows come from
// axis 1 and columns from axis 0: 12 x 10 samples with widths 2 and 2 under code 0 give 7 x 6.
Shape promisedShape(const CallSpec& call, bool direct) {
  const InputSpec& x = call.inputs[0];
  if (!direct) return {x.rows, x.columns};
  const int t = typeCodeOf(call.inputs.back());
  const std::vector<Axis> axes = axesOfCall(call, t);
  const bool kernel = t == 0 && axes.size() == 2;
  if (axes.size() == 2)
    return {static_cast<std::size_t>(componentsAlong(axes[1], t, kernel)),
            static_cast<std::size_t>(componentsAlong(axes[0], t, kernel))};
  // A vector's width is not truncated, even under code 0: 15 samples with width 0.5 give 29
  // components. They lie the way the data does, and 1 x 1 data counts as a row.
  const std::size_t k = static_cast<std::size_t>(componentsAlong(axes[0], t, false));
  return x.rows == 1 ? Shape{1, k} : Shape{k, 1};
}

// --- Checking one call ---------------------------------------------------------

// A signalling NaN: no arithmetic yields it, and no input holds it.
double canary() {
  const std::uint64_t bits = 0x7ff0c0ffee00c0deULL;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string shapeText(std::size_t rows, std::size_t columns) {
  return std::to_string(rows) + " x " + std::to_string(columns);
}

std::string checkOutput(const mxArray* output, const Shape& promised) {
  const std::size_t rows = mxGetM(output), columns = mxGetN(output);
  if (rows != promised.rows || columns != promised.columns)
    return "output is " + shapeText(rows, columns) + ", promised " +
           shapeText(promised.rows, promised.columns);
  if (!standin::guardIntact(output)) return "written before or past the output's data";
  const double* values = mxGetPr(output);
  const std::size_t n = rows * columns;
  // checkCall has created arrays filled with the canary, so an element that still has its bits was
  // not written. The bits are compared because a NaN never equals itself.
  for (std::size_t i = 0; i < n; ++i)
    if (sameBits(values[i], canary())) return "output element " + std::to_string(i) + " unwritten";
  return "";
}

bool inputsUnchanged(const CallSpec& call, const std::vector<standin::Array>& arrays) {
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    const InputSpec& spec = call.inputs[i];
    // Sparse inputs and those without values are not compared. Of a complex input, only the real
    // part is.
    if (!isDouble(spec) || spec.sparse || spec.values.empty()) continue;
    const double* now = mxGetPr(arrays[i].get());
    for (std::size_t k = 0; k < spec.values.size(); ++k)
      if (!sameBits(now[k], spec.values[k])) return false;
  }
  return true;
}

// Looks at the record and the slots, not at the numbers. A refused call has to warn exactly once,
// assign nothing and leave no created array alive; a valid one has to stay silent and create a
// single array, its output.
std::string judge(const CallSpec& call, const std::vector<mxArray*>& slots) {
  const std::vector<std::string>& warnings = standin::warnings();
  for (std::size_t i = 1; i < slots.size(); ++i)
    if (slots[i] != nullptr) return "output slot " + std::to_string(i + 1) + " assigned";
  const std::string refusal = expectedRefusal(call);
  if (!refusal.empty()) {
    if (warnings.size() != 1 || warnings[0] != refusal)
      return "expected the single warning \"" + refusal + "\", got " +
             std::to_string(warnings.size()) + (warnings.empty() ? "" : ": \"" + warnings[0] + "\"");
    if (slots[0] != nullptr) return "refused call assigned output 1";
    if (standin::liveCreatedCount() != 0) return "refused call left a created array alive";
    return "";
  }
  if (!warnings.empty()) return "valid call warned \"" + warnings[0] + "\"";
  if (slots[0] == nullptr) return "valid call left output 1 unassigned";
  if (standin::createdCount() != 1 || standin::liveCreatedCount() != 1)
    return "valid call created " + std::to_string(standin::createdCount()) + " arrays";
  return "";
}

}  // namespace

CallSpec decodeCall(const std::uint8_t* data, std::size_t size) {
  ByteReader bytes(data, size);
  const std::uint8_t header = bytes.next();
  CallSpec call;
  // Both counts share one byte: 9 gives 9 % 6 = 3 inputs and 9 / 6 = 1 output. Every byte decodes,
  // to 0 to 5 inputs and 0 to 2 outputs.
  call.outputCount = (header / 6u) % 3u;
  const unsigned inputCount = header % 6u;
  for (unsigned i = 0; i < inputCount; ++i) call.inputs.push_back(decodeForm(bytes));
  for (std::size_t i : valueOrder(inputCount))
    decodeValues(bytes, basesFor(call.inputs, i), call.inputs[i]);
  return call;
}

namespace {

void put16(std::vector<std::uint8_t>& bytes, std::size_t v) {
  bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  bytes.push_back(static_cast<std::uint8_t>(v));
}

void encodeShape(std::vector<std::uint8_t>& bytes, const InputSpec& input) {
  const std::size_t rows = input.rows, columns = input.columns;
  if (rows <= 64 && columns <= 64) {
    bytes.insert(bytes.end(),
                 {5, static_cast<std::uint8_t>(rows), static_cast<std::uint8_t>(columns)});
  } else if (rows <= 255 && columns <= 255) {
    bytes.insert(bytes.end(), {kLongShapes | 2u, static_cast<std::uint8_t>(rows),
                               static_cast<std::uint8_t>(columns)});
  } else if (rows == 1 || columns == 1) {
    bytes.push_back(rows == 1 ? kLongShapes : kLongShapes | 1u);
    put16(bytes, rows * columns);
  } else {
    // 3 x 1100 becomes 0xC3, 1, 0x04, 0x4C, the short side being stored less 2. The shape comes
    // back only if the short side is 2 to 9 and the long one below 3072.
    const bool longRows = rows > columns;
    bytes.push_back(static_cast<std::uint8_t>(kLongShapes | 3u | (longRows ? 4u : 0u)));
    bytes.push_back(static_cast<std::uint8_t>((longRows ? columns : rows) - 2));
    put16(bytes, longRows ? rows : columns);
  }
}

// Palette bytes where every value has one; else drawn numbers: fractions
// p / q where every value is one (mutations then make other fractions), or
// the bits of each double (of the one value of a constant).
void encodeValues(std::vector<std::uint8_t>& bytes, const std::vector<double>& values) {
  if (std::all_of(values.begin(), values.end(), [](double v) { return byteOfValue(v) >= 0; })) {
    bytes.push_back(0);  // one byte per element
    for (double v : values) bytes.push_back(static_cast<std::uint8_t>(byteOfValue(v)));
    return;
  }
  const std::vector<std::uint8_t> drawn = drawnBytes(values);
  // The first of the drawn bytes holds the mode; setting kDrawnValues in it makes decodeValues
  // take the drawn branch.
  bytes.push_back(kDrawnValues | drawn[0]);
  bytes.insert(bytes.end(), drawn.begin() + 1, drawn.end());
}

}  // namespace

std::vector<std::uint8_t> encodeCall(const CallSpec& call) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(static_cast<std::uint8_t>(call.inputs.size() + 6u * call.outputCount));
  for (const InputSpec& input : call.inputs) {
    std::uint8_t kind = classBits(input.arrayClass);
    if (input.complex) kind |= 0x18u;
    if (input.sparse) kind |= 0x60u;
    bytes.push_back(kind);
    encodeShape(bytes, input);
  }
  for (std::size_t i : valueOrder(call.inputs.size())) {
    const InputSpec& input = call.inputs[i];
    if (isDouble(input) && input.rows * input.columns != 0) encodeValues(bytes, input.values);
  }
  return bytes;
}

// Calls with too few inputs, a code outside 0 to 3, no data or an unusable width are answered with
// false early, as expectedRefusal refuses them anyway.
bool tooCostly(const CallSpec& call) {
  if (call.inputs.size() < 3) return false;
  const InputSpec& x = call.inputs[0];
  const int t = typeCodeOf(call.inputs.back());
  if (t < 0 || t > 3 || x.rows * x.columns == 0) return false;
  const bool kernel = t == 0 && isPicture(x);
  double cells = 1.0, visits = 1.0;
  for (const Axis& a : axesOfCall(call, t)) {
    if (!(std::isfinite(a.width) && a.width > 0.0)) return false;
    const double k = componentsAlong(a, t, kernel && a.width >= 1.0);
    const double lateralSteps =
        usesLateral(t) && std::isfinite(a.lateral) && a.lateral >= 0.0
            ? std::ceil(a.lateral / a.width)
            : 0.0;
    cells *= k;
    // Counts two elements per axis and sample, plus two for each lateral step, but no more than
    // exist. 64 x 64 samples with widths 16 and 4 under code 0 have 5 * 17 = 85 cells and 2 * 2 =
    // 4 visits; 85 + 4096 * 4 = 16469 is within the budget.
    visits *= std::min(k, 2.0 + 2.0 * lateralSteps);
  }
  const double samples = static_cast<double>(x.rows * x.columns);
  return cells > kWorkBudget || cells + samples * visits > kWorkBudget;
}

std::string checkCall(Entry entry, bool direct, const CallSpec& call, std::vector<double>* output) {
  std::vector<standin::Array> arrays;
  std::vector<const mxArray*> inputs;
  for (const InputSpec& in : call.inputs) {
    arrays.push_back(
        standin::makeAny(in.arrayClass, in.rows, in.columns, in.complex, in.sparse, in.values));
    inputs.push_back(arrays.back().get());
  }
  // A host always offers at least one slot (for `ans`), all empty.
  std::vector<mxArray*> slots(static_cast<std::size_t>(std::max(call.outputCount, 1)) + 1,
                              nullptr);
  // Done right before the entry runs, so that the warnings and arrays judge counts belong to this
  // call alone. The fill has to be set before the entry creates its output.
  standin::clearRecord();
  standin::setCreateFill(canary());
  entry(call.outputCount, slots.data(), static_cast<int>(inputs.size()), inputs.data());

  // slots has one place more than a host would offer, so an assignment just past the offered ones
  // lands there and judge reports it.
  std::string broken = judge(call, slots);
  if (broken.empty() && slots[0] != nullptr)
    broken = checkOutput(slots[0], promisedShape(call, direct));
  if (broken.empty() && !inputsUnchanged(call, arrays)) broken = "an input was changed";
  if (broken.empty() && output != nullptr && slots[0] != nullptr) {
    const double* values = mxGetPr(slots[0]);
    output->assign(values, values + mxGetM(slots[0]) * mxGetN(slots[0]));
  }
  for (mxArray* slot : slots) mxDestroyArray(slot);
  if (broken.empty() && standin::guardBreaches() != 0)
    broken = "written before or past an output's data";
  return broken;
}

namespace {

vbxoracle::Call oracleCall(const CallSpec& call) {
  const InputSpec& x = call.inputs[0];
  vbxoracle::Call c;
  c.typeCode = typeCodeOf(call.inputs.back());
  c.rows = static_cast<unsigned>(x.rows);
  c.columns = static_cast<unsigned>(x.columns);
  const std::vector<Axis> axes = axesOfCall(call, c.typeCode);
  for (std::size_t a = 0; a < axes.size(); ++a) {
    c.widths[a] = axes[a].width;
    c.laterals[a] = axes[a].lateral;
  }
  return c;
}

}  // namespace

bool mustSucceed(const CallSpec& call) { return expectedRefusal(call).empty(); }

// Only for a call that succeeds, with both outputs already checked for their shape: the oracle
// gets bare pointers and no lengths.
std::string checkValues(const CallSpec& call, const std::vector<double>& direct,
                        const std::vector<double>& filtered) {
  const vbxoracle::Call c = oracleCall(call);
  const double* samples = call.inputs[0].values.data();
  std::string broken = vbxoracle::checkDirect(c, samples, direct.data());
  if (!broken.empty()) return "vbx_direct: " + broken;
  // The filter is judged by the components the direct plug-in returned, so an error in those is
  // not blamed on it.
  broken = vbxoracle::checkInverse(c, direct.data(), filtered.data());
  if (broken.empty()) broken = vbxoracle::checkFilterOfConstant(c, samples, filtered.data());
  return broken.empty() ? "" : "vbx_filter: " + broken;
}

std::string describe(const CallSpec& call) {
  // Indexed by the numeric value of ArrayClass, so the names have to stand in the order of its
  // enumerators.
  static const char* const classNames[] = {"double", "single", "int32", "logical", "char"};
  std::ostringstream text;
  text.precision(17);
  text << call.inputs.size() << " inputs, " << call.outputCount << " outputs requested\n";
  for (std::size_t i = 0; i < call.inputs.size(); ++i) {
    const InputSpec& in = call.inputs[i];
    text << "  input " << i + 1 << ": " << classNames[static_cast<int>(in.arrayClass)]
         << (in.complex ? " complex" : "") << (in.sparse ? " sparse" : "") << ' '
         << shapeText(in.rows, in.columns);
    if (!in.values.empty()) {
      text << " [";
      for (std::size_t k = 0; k < in.values.size(); ++k) text << (k ? " " : "") << in.values[k];
      text << ']';
    }
    text << '\n';
  }
  return text.str();
}

}  // namespace vbxfuzz
