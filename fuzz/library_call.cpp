/*
 * Builds one library call from fuzz bytes, runs its entry points and judges the results with
 * vbxoracle. decodeLibraryCall reads header, shape, widths, lateral widths, samples and components
 * in that order, and refuses calls outside the accepted ranges or the work budget before any
 * samples are drawn. checkLibraryCall runs the direct, filter and inverse functions on a decoded
 * call and returns an empty string, or a text naming the first rule broken. encodeLibraryCall
 * writes the same order back, so a change in the decoder needs its match in the encoder.
 */
#include "library_call.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <sstream>

#include "fuzz_values.h"
#include "guarded_output.h"
#include "libftransform.h"

namespace vbxfuzz {

namespace {

using vbxoracle::Call;

// Header bits: the type code, a picture, lateral widths passed to types 0
// and 3, a long picture, and which of its extents is the long one; both top
// bits set make the lateral widths 0 (a case of its own in the coverings, and
// a rare draw otherwise).
constexpr std::uint8_t kPicture = 0x04, kPassLaterals = 0x08, kLongPicture = 0x10,
                       kLongRows = 0x20, kZeroLaterals = 0xC0;
constexpr unsigned kLongestVector = 3072;
// Components, and components plus basic-function visits, that a call may
// need: a sixteenth of the plug-in target's, since every call here runs three
// entry points and three checks, and the instrumented library takes about a
// microsecond per component and pass.
constexpr double kWorkBudget = 65536.0;

bool isVector(const Call& c) { return c.rows == 1 || c.columns == 1; }
unsigned axesOf(const Call& c) { return isVector(c) ? 1 : 2; }
bool usesLateral(int t) { return t == 1 || t == 2; }
// Code 0 means the kernel only for pictures. It works with truncated widths, so countAlong and
// accepted treat it apart from code 0 on a vector.
bool isKernel(const Call& c) { return c.typeCode == 0 && !isVector(c); }
std::size_t sampleCount(const Call& c) { return std::size_t{c.rows} * c.columns; }

// Samples along axis 0 (x: the columns, or the whole vector) and axis 1 (y).
unsigned lengthAlong(const Call& c, unsigned axis) {
  if (isVector(c)) return c.rows * c.columns;
  return axis == 0 ? c.columns : c.rows;
}

void decodeShape(ByteReader& bytes, std::uint8_t header, Call& c) {
  if ((header & kPicture) == 0) {
    // The length is 1 to 3072; here kLongRows turns the vector into a single column.
    const unsigned length = 1 + bytes.next16() % kLongestVector;
    c.rows = header & kLongRows ? length : 1;
    c.columns = header & kLongRows ? 1 : length;
    return;
  }
  if (header & kLongPicture) {
    // Each declarator is finished before the next, so the short side's byte is read first, as
    // putShape writes it. The sides are 2 to 5 and 2 to 2048.
    const unsigned shortSide = 2 + bytes.next() % 4u, longSide = 2 + bytes.next16() % 2047u;
    c.rows = header & kLongRows ? longSide : shortSide;
    c.columns = header & kLongRows ? shortSide : longSide;
    return;
  }
  c.rows = 2 + bytes.next() % 96u;
  c.columns = 2 + bytes.next() % 96u;
}

std::vector<double> decodeNumbers(ByteReader& bytes, std::size_t n, std::vector<double> bases) {
  const std::uint8_t kind = bytes.next();
  NumberDrawer drawer(bytes, kind, std::move(bases));
  std::vector<double> values(n);
  if (kind & kConstantPattern) {
    std::fill(values.begin(), values.end(), drawer.draw(0));
    return values;
  }
  for (std::size_t i = 0; i < n; ++i) values[i] = drawer.draw(i);
  return values;
}

// The count rule in double, so that no count overflows on the way.
double countAlong(const Call& c, unsigned axis) {
  const double span = static_cast<double>(lengthAlong(c, axis)) - 1.0;
  const double h = c.widths[axis];
  // For ten samples and h = 2.9 the kernel counts ceil(9 / 2) + 1 = 6, the plain rule ceil(9 /
  // 2.9) + 1 = 5. accepted refuses h below 1 before it asks for this count, since trunc would make
  // the divisor 0.
  if (isKernel(c)) return std::ceil(span / std::trunc(h)) + 1.0;
  const double elements = std::ceil(span / h);
  // Ten samples, h = 2 and lateral width 3 give 5 + 2 * 2 = 9.
  if (usesLateral(c.typeCode)) return elements + 2.0 * std::ceil(c.laterals[axis] / h);
  return elements + 1.0;
}

bool accepted(const Call& c) {
  const unsigned axes = axesOf(c);
  for (unsigned a = 0; a < axes; ++a)
    if (!(std::isfinite(c.widths[a]) && c.widths[a] > 0.0)) return false;
  if (isKernel(c) && (c.widths[0] < 1.0 || c.widths[1] < 1.0 ||
                      std::trunc(c.widths[0]) * std::trunc(c.widths[1]) >= 65536.0))
    return false;
  // Codes 0 and 3 skip this test, so their lateral widths may be negative, infinite or NaN even
  // when they are passed on.
  if (usesLateral(c.typeCode))
    for (unsigned a = 0; a < axes; ++a)
      if (!(std::isfinite(c.laterals[a]) && c.laterals[a] >= 0.0)) return false;
  for (unsigned a = 0; a < axes; ++a) {
    // A tiny width makes the quotient huge or infinite, and one sample with zero lateral width
    // under codes 1 and 2 gives 0 functions; both are refused here.
    const double k = countAlong(c, a);
    if (!(k >= 1.0 && k <= static_cast<double>(INT_MAX))) return false;
  }
  return true;
}

// Calls that need more work than that measure only the machine.
bool tooCostly(const Call& c) {
  // A 97 x 97 picture of code 3 with widths 2 has 49 * 49 = 2401 cells and 2 * 2 visits per
  // sample: 2401 + 9409 * 4 = 40037, within the budget. Code 1 with lateral widths 2 makes 4 * 4
  // visits, and 9409 * 16 = 150544 alone is too much.
  double cells = 1.0, visits = 1.0;
  for (unsigned a = 0; a < axesOf(c); ++a) {
    const double k = countAlong(c, a);
    const double steps = usesLateral(c.typeCode) ? std::ceil(c.laterals[a] / c.widths[a]) : 0.0;
    cells *= k;
    visits *= std::min(k, 2.0 + 2.0 * steps);
  }
  return cells > kWorkBudget ||
         cells + static_cast<double>(sampleCount(c)) * visits > kWorkBudget;
}

// --- Running the entry points ----------------------------------------------------

double vectorLateral(const LibraryCall& lc) {
  // The vector functions take the lateral width by value, so an absent one is passed as 0, while
  // pictures get a null pointer.
  return lc.passLaterals ? lc.call.laterals[0] : 0.0;
}

const double* pictureLaterals(const LibraryCall& lc) {
  return lc.passLaterals ? lc.call.laterals : nullptr;
}

void runDirect(const LibraryCall& lc, double* out) {
  const Call& c = lc.call;
  if (isVector(c))
    tesmo::directVector(lc.samples.data(), c.rows * c.columns, c.widths[0], vectorLateral(lc),
                        c.typeCode, out);
  else
    tesmo::directPicture(lc.samples.data(), c.rows, c.columns, c.widths, pictureLaterals(lc),
                         c.typeCode, out);
}

void runFilter(const LibraryCall& lc, double* out) {
  const Call& c = lc.call;
  if (isVector(c))
    tesmo::filterVector(lc.samples.data(), c.rows * c.columns, c.widths[0], vectorLateral(lc),
                        c.typeCode, out);
  else
    tesmo::filterPicture(lc.samples.data(), c.rows, c.columns, c.widths, pictureLaterals(lc),
                         c.typeCode, out);
}

void runInverse(const LibraryCall& lc, double* out) {
  const Call& c = lc.call;
  if (isVector(c))
    tesmo::inverseVector(out, c.rows * c.columns, c.widths[0], vectorLateral(lc), c.typeCode,
                         lc.components.data());
  else
    tesmo::inversePicture(out, c.rows, c.columns, c.widths, pictureLaterals(lc), c.typeCode,
                          lc.components.data());
}

// countComponents must give the count rule's number (the picture kernel
// counts with truncated widths of its own and is left out).
std::string checkCounts(const LibraryCall& lc, const vbxoracle::Extents& e) {
  const Call& c = lc.call;
  if (isKernel(c)) return "";
  const long long expected[2] = {e.x, e.y};
  for (unsigned a = 0; a < axesOf(c); ++a) {
    const double lateral = lc.passLaterals ? c.laterals[a] : 0.0;
    const int got = tesmo::countComponents(lengthAlong(c, a), c.widths[a], lateral, c.typeCode);
    if (got != expected[a])
      return "countComponents along axis " + std::to_string(a) + " is " + std::to_string(got) +
             ", the count rule gives " + std::to_string(expected[a]);
  }
  return "";
}

std::string named(const char* what, const std::string& broken) {
  // An empty text means that nothing is broken and must stay empty, so the prefix is added only to
  // a real message.
  return broken.empty() ? "" : std::string(what) + ": " + broken;
}

bool sameValues(const std::vector<double>& a, const double* b) {
  // Comparing bytes lets NaN inputs equal their copies; the empty case keeps a possibly null
  // data() away from memcmp.
  return a.empty() || std::memcmp(a.data(), b, a.size() * sizeof(double)) == 0;
}

bool sameCall(const Call& a, const Call& b) {
  return a.typeCode == b.typeCode && a.rows == b.rows && a.columns == b.columns &&
         std::memcmp(a.widths, b.widths, sizeof a.widths) == 0 &&
         std::memcmp(a.laterals, b.laterals, sizeof a.laterals) == 0;
}

std::string runChecks(const LibraryCall& lc) {
  const Call& c = lc.call;
  // c refers to the call whose width arrays the library is given, so only copies taken before the
  // runs can show a change.
  const Call before = c;
  const std::vector<double> samples = lc.samples, components = lc.components;
  const vbxoracle::Extents e = vbxoracle::componentExtents(c);
  const std::size_t n = sampleCount(c);

  // The counts come first because the component buffer below is sized by e; a library that counted
  // more would write past it.
  std::string broken = checkCounts(lc, e);
  if (!broken.empty()) return broken;

  GuardedOutput direct(static_cast<std::size_t>(e.x * e.y));
  runDirect(lc, direct.data());
  broken = named("direct", direct.damage());
  if (broken.empty())
    broken = named("direct", vbxoracle::checkDirect(c, samples.data(), direct.data()));
  if (!broken.empty()) return broken;

  GuardedOutput filtered(n);
  runFilter(lc, filtered.data());
  // The filter is judged as the inverse of the components that the direct run just wrote, so the
  // two entry points must agree with each other.
  broken = named("filter", filtered.damage());
  if (broken.empty())
    broken = named("filter", vbxoracle::checkInverse(c, direct.data(), filtered.data()));
  if (broken.empty())
    broken = named("filter",
                   vbxoracle::checkFilterOfConstant(c, samples.data(), filtered.data()));
  if (!broken.empty()) return broken;

  GuardedOutput inverse(n);
  runInverse(lc, inverse.data());
  broken = named("inverse", inverse.damage());
  if (broken.empty())
    broken = named("inverse", vbxoracle::checkInverse(c, components.data(), inverse.data()));
  if (!broken.empty()) return broken;

  if (!sameValues(samples, lc.samples.data()) || !sameValues(components, lc.components.data()) ||
      !sameCall(before, c))
    return "an input was changed";
  return "";
}

// --- Encoding, for the seeds -------------------------------------------------------

void put16(std::vector<std::uint8_t>& bytes, unsigned v) {
  bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  bytes.push_back(static_cast<std::uint8_t>(v));
}

void putNumbers(std::vector<std::uint8_t>& bytes, const double* v, std::size_t n) {
  const std::vector<std::uint8_t> drawn = drawnBytes(std::vector<double>(v, v + n));
  bytes.insert(bytes.end(), drawn.begin(), drawn.end());
}

void putShape(std::vector<std::uint8_t>& bytes, const Call& c) {
  if (isVector(c)) {
    put16(bytes, c.rows * c.columns - 1);
    return;
  }
  const bool longRows = c.rows > c.columns;
  const unsigned shortSide = longRows ? c.columns : c.rows,
                 longSide = longRows ? c.rows : c.columns;
  // A 3 x 500 picture becomes byte 1 and then 498 as bytes 1 and 242. In this layout only a short
  // side of 2 to 5 decodes to itself. headerOf must use the same limit of 97.
  if (longSide > 97) {
    bytes.push_back(static_cast<std::uint8_t>(shortSide - 2));
    put16(bytes, longSide - 2);
    return;
  }
  bytes.push_back(static_cast<std::uint8_t>(c.rows - 2));
  bytes.push_back(static_cast<std::uint8_t>(c.columns - 2));
}

// The two top bits stay clear: lateral widths of 0 are written as numbers, not asked for by the
// header.
std::uint8_t headerOf(const LibraryCall& lc) {
  const Call& c = lc.call;
  std::uint8_t header = static_cast<std::uint8_t>(c.typeCode & 3);
  if (lc.passLaterals) header |= kPassLaterals;
  if (isVector(c)) return c.columns == 1 && c.rows > 1 ? header | kLongRows : header;
  header |= kPicture;
  if (std::max(c.rows, c.columns) > 97) {
    header |= kLongPicture;
    if (c.rows > c.columns) header |= kLongRows;
  }
  return header;
}

}  // namespace

bool decodeLibraryCall(const std::uint8_t* data, std::size_t size, LibraryCall& out) {
  ByteReader bytes(data, size);
  const std::uint8_t header = bytes.next();
  LibraryCall lc;
  Call& c = lc.call;
  c.typeCode = header & 3;
  lc.passLaterals = usesLateral(c.typeCode) || (header & kPassLaterals) != 0;
  decodeShape(bytes, header, c);
  const unsigned axes = axesOf(c);
  // The spans are the bases for the widths, and the widths those for the lateral widths. A
  // quotient draw can so make h divide the span: span 9 and k = 3 give h = 3 when the nudge is 0,
  // right where the count rule steps.
  std::vector<double> spans;
  for (unsigned a = 0; a < axes; ++a) spans.push_back(lengthAlong(c, a) - 1.0);
  const std::vector<double> widths = decodeNumbers(bytes, axes, spans);
  std::vector<double> laterals = decodeNumbers(bytes, axes, widths);
  // The drawn numbers are replaced only after their bytes are read, so the samples start at the
  // same byte with or without these bits.
  if ((header & kZeroLaterals) == kZeroLaterals) std::fill(laterals.begin(), laterals.end(), 0.0);
  for (unsigned a = 0; a < axes; ++a) c.widths[a] = widths[a], c.laterals[a] = laterals[a];
  // A vector has one axis; filling the second entries gives settled values to the whole arrays,
  // which sameCall compares.
  if (axes == 1) c.widths[1] = c.widths[0], c.laterals[1] = c.laterals[0];
  // accepted has to run first, since tooCostly relies on finite positive widths. On refusal out
  // stays untouched, and past this line the budget bounds the sizes allocated below.
  if (!accepted(c) || tooCostly(c)) return false;
  lc.samples = decodeNumbers(bytes, sampleCount(c), {1.0});
  const vbxoracle::Extents e = vbxoracle::componentExtents(c);
  lc.components = decodeNumbers(bytes, static_cast<std::size_t>(e.x * e.y), {1.0});
  out = std::move(lc);
  return true;
}

std::vector<std::uint8_t> encodeLibraryCall(const LibraryCall& lc) {
  const Call& c = lc.call;
  std::vector<std::uint8_t> bytes{headerOf(lc)};
  putShape(bytes, c);
  putNumbers(bytes, c.widths, axesOf(c));
  putNumbers(bytes, c.laterals, axesOf(c));
  putNumbers(bytes, lc.samples.data(), lc.samples.size());
  putNumbers(bytes, lc.components.data(), lc.components.size());
  return bytes;
}

std::string checkLibraryCall(const LibraryCall& lc) {
  // An exception is turned into a text like any other broken rule, so the caller has one kind of
  // result to look at.
  try {
    return runChecks(lc);
  } catch (const std::exception& e) {
    return std::string("an entry point threw: ") + e.what();
  } catch (...) {
    return "an entry point threw";
  }
}

std::string describe(const LibraryCall& lc) {
  const Call& c = lc.call;
  std::ostringstream text;
  // 17 significant digits tell any two finite doubles apart, so a printed number can be copied
  // back exactly.
  text.precision(17);
  const unsigned axes = axesOf(c);
  text << "type code " << c.typeCode << ", " << c.rows << " x " << c.columns << ", widths";
  for (unsigned a = 0; a < axes; ++a) text << ' ' << c.widths[a];
  text << ", lateral widths";
  // The numbers still follow "(none)": they were decoded but are not passed to the library.
  if (!lc.passLaterals) text << " (none)";
  for (unsigned a = 0; a < axes; ++a) text << ' ' << c.laterals[a];
  auto list = [&](const char* name, const std::vector<double>& v) {
    text << '\n' << name << " [";
    for (std::size_t k = 0; k < v.size(); ++k) text << (k ? " " : "") << v[k];
    text << ']';
  };
  list("samples", lc.samples);
  list("components", lc.components);
  text << '\n';
  return text.str();
}

}  // namespace vbxfuzz
