#include "plugin_call.h"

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

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const double kEdgeValues[] = {
    0.0,     -0.0,     1.0,      -1.0,          0.5,           -0.5,         2.0,
    3.0,     4.0,      5.0,      6.0,           -2.0,          -3.0,         0.25,
    0.75,    1.5,      2.5,      2.9,           3.2,           3.7,          3.999,
    0.999,   7.0,      10.0,     16.0,          31.0,          32.0,         33.0,
    63.0,    64.0,     65.0,     100.0,         1000.0,        65535.0,      65536.0,
    1e-300,  -1e-300,  1e300,    -1e300,        kNaN,          -kNaN,        kInf,
    -kInf,   2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967295.0, 4294967296.0,
    9007199254740992.0, 1e-3, 1e-6, 4.9406564584124654e-324, 1.7976931348623157e308, 1e10,
    -1e10,   0.1,      1.0 / 3.0, 8.0,          12.0,          0.125,        -0.25,
    1.25,    -6.0,
};
constexpr std::size_t kEdgeCount = std::size(kEdgeValues);
static_assert(kEdgeCount == 64, "the grid takes the other 192 bytes");

const ArrayClass kClasses[] = {ArrayClass::Double, ArrayClass::Double,  ArrayClass::Double,
                               ArrayClass::Double, ArrayClass::Single,  ArrayClass::Int32,
                               ArrayClass::Logical, ArrayClass::Char};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::uint8_t next() { return position < size ? data[position++] : 0; }
  double value() { return valueOfByte(next()); }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

std::size_t extent(ByteReader& bytes) { return bytes.next() % 65u; }

void decodeShape(ByteReader& bytes, InputSpec& input) {
  switch (bytes.next() % 8u) {
    case 0: input.rows = 0, input.columns = extent(bytes); break;
    case 1: input.rows = extent(bytes), input.columns = 0; break;
    case 2: input.rows = 1, input.columns = 1; break;
    case 3: input.rows = 1, input.columns = extent(bytes); break;
    case 4: input.rows = extent(bytes), input.columns = 1; break;
    default: input.rows = extent(bytes), input.columns = extent(bytes); break;
  }
}

// Value patterns: one byte per element, a constant, a ramp with a period of
// 11, or that ramp with a few elements set to edge values.
void decodeValues(ByteReader& bytes, InputSpec& input) {
  const std::size_t n = input.rows * input.columns;
  if (input.arrayClass != ArrayClass::Double || n == 0) return;
  input.values.assign(n, 0.0);
  const unsigned mode = bytes.next() % 4u;
  if (mode == 0) {
    for (double& v : input.values) v = bytes.value();
    return;
  }
  if (mode == 1) {
    std::fill(input.values.begin(), input.values.end(), bytes.value());
    return;
  }
  const double base = bytes.value(), step = bytes.value();
  for (std::size_t i = 0; i < n; ++i)
    input.values[i] = base + step * static_cast<double>((i * 37u) % 11u);
  if (mode == 2) return;
  const unsigned sprinkled = bytes.next() % 8u;
  for (unsigned s = 0; s < sprinkled; ++s) {
    const std::size_t high = bytes.next(), low = bytes.next();
    input.values[((high << 8) | low) % n] = bytes.value();
  }
}

InputSpec decodeInput(ByteReader& bytes) {
  InputSpec input;
  const std::uint8_t kind = bytes.next();
  input.arrayClass = kClasses[kind & 7u];
  input.complex = (kind & 0x18u) == 0x18u;
  input.sparse = (kind & 0x60u) == 0x60u;
  decodeShape(bytes, input);
  decodeValues(bytes, input);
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
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
  return static_cast<int>(v);
}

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
  if (kernel && std::trunc(axes[0].width) * std::trunc(axes[1].width) >= 65536.0)
    return "Partition element widths are too large for picture F-Transform.";
  if (usesLateral(t))
    for (const Axis& a : axes)
      if (!(std::isfinite(a.lateral) && a.lateral >= 0.0))
        return "Lateral triangle widths has to be non-negative and finite.";
  for (const Axis& a : axes) {
    const double k = componentsAlong(a, t, kernel);
    if (!(k >= 1.0 && k <= 2147483647.0))
      return "Number of components out of range for the given widths.";
  }
  return "";
}

// The warning the call must get, in the order the checks run; empty for a
// call that must succeed.
std::string expectedRefusal(const CallSpec& call) {
  const std::vector<InputSpec>& in = call.inputs;
  if (in.empty()) return "Three or four input arguments required for F-Transform.";
  const InputSpec& code = in.back();
  if (!isDouble(code) || code.sparse || code.rows == 0 || code.columns == 0)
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

Shape promisedShape(const CallSpec& call, bool direct) {
  const InputSpec& x = call.inputs[0];
  if (!direct) return {x.rows, x.columns};
  const int t = typeCodeOf(call.inputs.back());
  const std::vector<Axis> axes = axesOfCall(call, t);
  const bool kernel = t == 0 && axes.size() == 2;
  if (axes.size() == 2)
    return {static_cast<std::size_t>(componentsAlong(axes[1], t, kernel)),
            static_cast<std::size_t>(componentsAlong(axes[0], t, kernel))};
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
  if (!standin::guardIntact(output)) return "written past the end of the output";
  const double* values = mxGetPr(output);
  const std::size_t n = rows * columns;
  for (std::size_t i = 0; i < n; ++i)
    if (sameBits(values[i], canary())) return "output element " + std::to_string(i) + " unwritten";
  return "";
}

bool inputsUnchanged(const CallSpec& call, const std::vector<standin::Array>& arrays) {
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    const InputSpec& spec = call.inputs[i];
    if (!isDouble(spec) || spec.sparse || spec.values.empty()) continue;
    const double* now = mxGetPr(arrays[i].get());
    for (std::size_t k = 0; k < spec.values.size(); ++k)
      if (!sameBits(now[k], spec.values[k])) return false;
  }
  return true;
}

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

double valueOfByte(std::uint8_t byte) {
  if (byte < kEdgeCount) return kEdgeValues[byte];
  return -16.0 + 0.25 * static_cast<double>(byte - kEdgeCount);
}

int byteOfValue(double value) {
  for (int b = 0; b < 256; ++b)
    if (sameBits(valueOfByte(static_cast<std::uint8_t>(b)), value)) return b;
  return -1;
}

CallSpec decodeCall(const std::uint8_t* data, std::size_t size) {
  ByteReader bytes(data, size);
  const std::uint8_t header = bytes.next();
  CallSpec call;
  call.outputCount = (header / 6u) % 3u;
  const unsigned inputCount = header % 6u;
  for (unsigned i = 0; i < inputCount; ++i) call.inputs.push_back(decodeInput(bytes));
  return call;
}

std::vector<std::uint8_t> encodeCall(const CallSpec& call) {
  std::vector<std::uint8_t> bytes;
  bytes.push_back(static_cast<std::uint8_t>(call.inputs.size() + 6u * call.outputCount));
  for (const InputSpec& input : call.inputs) {
    std::uint8_t kind = classBits(input.arrayClass);
    if (input.complex) kind |= 0x18u;
    if (input.sparse) kind |= 0x60u;
    bytes.push_back(kind);
    bytes.push_back(5);  // rows x columns, both given
    bytes.push_back(static_cast<std::uint8_t>(input.rows));
    bytes.push_back(static_cast<std::uint8_t>(input.columns));
    if (!isDouble(input) || input.rows * input.columns == 0) continue;
    bytes.push_back(0);  // one byte per element
    for (double v : input.values) bytes.push_back(static_cast<std::uint8_t>(byteOfValue(v)));
  }
  return bytes;
}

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
    visits *= std::min(k, 2.0 + 2.0 * lateralSteps);
  }
  const double samples = static_cast<double>(x.rows * x.columns);
  return cells > 1048576.0 || cells + samples * visits > 1048576.0;
}

std::string checkCall(Entry entry, bool direct, const CallSpec& call) {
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
  standin::clearRecord();
  standin::setCreateFill(canary());
  entry(call.outputCount, slots.data(), static_cast<int>(inputs.size()), inputs.data());

  std::string broken = judge(call, slots);
  if (broken.empty() && slots[0] != nullptr)
    broken = checkOutput(slots[0], promisedShape(call, direct));
  if (broken.empty() && !inputsUnchanged(call, arrays)) broken = "an input was changed";
  for (mxArray* slot : slots) mxDestroyArray(slot);
  if (broken.empty() && standin::guardBreaches() != 0) broken = "written past an output's end";
  return broken;
}

std::string describe(const CallSpec& call) {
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
