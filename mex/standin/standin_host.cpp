/*
 * Plays the MEX host in memory: plug-ins call the mx and mex functions, while tests use the
 * standin functions to build inputs, plant hooks and read back what happened. Both sides meet in
 * one HostRecord, which logs warnings, requests and the created arrays still alive, and which
 * grows until reset or clearRecord empties it. Created arrays carry guard doubles that are checked
 * on destruction, so guardBreaches covers only arrays already destroyed; guardIntact looks at one
 * still alive.
 */
#include "standin_host.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <utility>

using standin::ArrayClass;

struct mxArray {
  ArrayClass arrayClass = ArrayClass::Double;
  bool complex = false;
  bool sparse = false;
  bool created = false;  // made by mxCreateDoubleMatrix
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::vector<double> real;       // doubles: dense elements (+ guards), or stored sparse values
  std::size_t dataOffset = 0;     // created arrays: the guard doubles before the data
  std::vector<double> imaginary;  // complex doubles only
  std::vector<unsigned char> bytes;  // elements of the other classes
};

namespace {

constexpr std::size_t kGuardCount = 4;
// Beyond any memory a test machine has: refused at once rather than tried.
constexpr std::size_t kMostCreatedElements = std::size_t{1} << 32;
constexpr std::uint64_t kGuardBits = 0x7ff4dead0000beefULL;  // a signalling NaN no arithmetic yields

double fromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Compares bits because the guards are NaN, which == finds unequal even to itself.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct HostRecord {
  std::vector<std::string> warnings;
  std::size_t created = 0;
  std::set<const mxArray*> live;
  std::map<const mxArray*, std::size_t> dataRequests;
  std::map<const mxArray*, std::size_t> extentRequests;
  double fill = 0.0;
  std::size_t guardBreaches = 0;
  std::function<void()> createHook;
  std::function<void()> createdDataHook;
  std::function<void(const char*)> warningHook;
};

HostRecord& record() {
  static HostRecord host;
  return host;
}

std::size_t elementCount(std::size_t rows, std::size_t columns) {
  // Tests by division, as the product itself could wrap to a small number; a columns of 0 skips
  // the division.
  if (columns != 0 && rows > std::numeric_limits<std::size_t>::max() / columns)
    throw std::bad_alloc();
  return rows * columns;
}

std::size_t elementSize(ArrayClass arrayClass) {
  switch (arrayClass) {
    case ArrayClass::Double: return 8;
    case ArrayClass::Single: return 4;
    case ArrayClass::Int32: return 4;
    case ArrayClass::Logical: return 1;
    case ArrayClass::Char: return 2;
  }
  return 8;
}

// A created array holds kGuardCount guard doubles on each side of its data,
// so that a write just before or just past the data changes a guard.
void layOutCreated(mxArray* array, std::size_t n, double fill) {
  array->dataOffset = kGuardCount;
  // For n = 3 this makes 11 doubles: guards at 0 to 3, data at 4 to 6, guards at 7 to 10.
  array->real.assign(kGuardCount + n + kGuardCount, fill);
  for (std::size_t i = 0; i < kGuardCount; ++i) {
    array->real[i] = fromBits(kGuardBits);
    array->real[kGuardCount + n + i] = fromBits(kGuardBits);
  }
}

// A dense array built by the make functions holds no doubles outside its extents and so passes.
bool guardOk(const mxArray* array) {
  const std::size_t begin = array->dataOffset, end = begin + array->rows * array->columns;
  for (std::size_t i = 0; i < array->real.size(); ++i)
    if ((i < begin || i >= end) && !sameBits(array->real[i], fromBits(kGuardBits))) return false;
  return true;
}

}  // namespace

extern "C" {

std::size_t mxGetM(const mxArray* array) {
  ++record().extentRequests[array];
  return array->rows;
}

std::size_t mxGetN(const mxArray* array) {
  ++record().extentRequests[array];
  return array->columns;
}

double* mxGetPr(const mxArray* array) {
  HostRecord& host = record();
  // Counted before the hook runs, so a request whose hook throws still shows.
  ++host.dataRequests[array];
  if (array->created && host.createdDataHook) host.createdDataHook();
  if (array->arrayClass != ArrayClass::Double || array->real.empty()) return nullptr;
  // The offset puts a created array's pointer past its leading guards; other arrays have an offset
  // of 0.
  return const_cast<double*>(array->real.data() + array->dataOffset);
}

bool mxIsDouble(const mxArray* array) { return array->arrayClass == ArrayClass::Double; }

bool mxIsComplex(const mxArray* array) { return array->complex; }

bool mxIsSparse(const mxArray* array) { return array->sparse; }

mxArray* mxCreateDoubleMatrix(mwSize rows, mwSize columns, mxComplexity flag) {
  HostRecord& host = record();
  // Runs before anything is made, so a hook that throws leaves no array and no count behind.
  if (host.createHook) host.createHook();
  const std::size_t n = elementCount(rows, columns);
  if (n > kMostCreatedElements) throw std::bad_alloc();
  // The unique_ptr frees the array if the layout or the entry in live throws; ownership is
  // released only once the array is recorded.
  auto array = std::make_unique<mxArray>();
  array->created = true;
  array->rows = rows;
  array->columns = columns;
  layOutCreated(array.get(), n, host.fill);
  if (flag == mxCOMPLEX) {
    array->complex = true;
    array->imaginary.assign(n, 0.0);
  }
  host.live.insert(array.get());
  ++host.created;
  return array.release();
}

void mxDestroyArray(mxArray* array) {
  if (array == nullptr) return;
  HostRecord& host = record();
  if (array->created) {
    if (!guardOk(array)) ++host.guardBreaches;
    host.live.erase(array);
  }
  // A later array may get the same address and must not inherit these counts.
  host.dataRequests.erase(array);
  host.extentRequests.erase(array);
  delete array;
}

void mexWarnMsgTxt(const char* text) {
  HostRecord& host = record();
  // A hook that throws keeps the text out of the record. The text is copied below, so the caller's
  // buffer may go away on return.
  if (host.warningHook) host.warningHook(text);
  host.warnings.emplace_back(text);
}

}  // extern "C"

namespace standin {

HostError::~HostError() = default;

namespace {

Array makeArray(ArrayClass arrayClass, std::size_t rows, std::size_t columns) {
  Array array(new mxArray);
  array->arrayClass = arrayClass;
  array->rows = rows;
  array->columns = columns;
  const std::size_t n = elementCount(rows, columns);
  if (arrayClass == ArrayClass::Double)
    array->real.assign(n, 0.0);
  else
    array->bytes.assign(n * elementSize(arrayClass), 0);
  return array;
}

void copyValues(std::vector<double>& target, const std::vector<double>& values) {
  // No values means that the zeros already there stay; any other count must match the shape
  // exactly.
  if (values.empty()) return;
  if (values.size() != target.size()) throw std::invalid_argument("wrong number of values");
  target = values;
}

}  // namespace

Array makeDouble(std::size_t rows, std::size_t columns, const std::vector<double>& values) {
  Array array = makeArray(ArrayClass::Double, rows, columns);
  copyValues(array->real, values);
  return array;
}

Array makeScalar(double value) { return makeDouble(1, 1, {value}); }

Array makeRow(const std::vector<double>& values) { return makeDouble(1, values.size(), values); }

Array makeColumn(const std::vector<double>& values) {
  return makeDouble(values.size(), 1, values);
}

Array makeComplex(std::size_t rows, std::size_t columns, const std::vector<double>& real,
                  const std::vector<double>& imaginary) {
  Array array = makeDouble(rows, columns, real);
  array->complex = true;
  array->imaginary.assign(array->real.size(), 0.0);
  copyValues(array->imaginary, imaginary);
  return array;
}

Array makeSparse(std::size_t rows, std::size_t columns, const std::vector<double>& values) {
  // The dense array is built first for its check of the value count. Then only the non-zero values
  // are kept, in the given order and without their positions: {0, 5, 0, 7} is stored as {5, 7}.
  // NaN counts as non-zero.
  Array dense = makeDouble(rows, columns, values);
  Array array(new mxArray);
  array->sparse = true;
  array->rows = rows;
  array->columns = columns;
  for (double v : dense->real)
    if (v != 0.0) array->real.push_back(v);
  if (array->real.empty()) array->real.push_back(0.0);  // room for one value, as hosts keep
  return array;
}

Array makeOfClass(ArrayClass arrayClass, std::size_t rows, std::size_t columns) {
  return makeArray(arrayClass, rows, columns);
}

Array makeAny(ArrayClass arrayClass, std::size_t rows, std::size_t columns, bool complex,
              bool sparse, const std::vector<double>& values) {
  Array array = arrayClass != ArrayClass::Double ? makeOfClass(arrayClass, rows, columns)
                : sparse                          ? makeSparse(rows, columns, values)
                                                  : makeDouble(rows, columns, values);
  // Set here for the other classes as well, which do not go through makeSparse and whose values
  // are ignored.
  array->sparse = sparse;
  if (complex) {
    array->complex = true;
    // One for each stored real value, so a sparse array gets fewer than rows x columns when zeros
    // were dropped.
    array->imaginary.assign(array->real.size(), 0.0);
  }
  return array;
}

// Allocates no elements, so extents far beyond memory can be tried; mxGetPr gives null for it.
Array makeShapeOnly(std::size_t rows, std::size_t columns) {
  Array array(new mxArray);
  array->rows = rows;
  array->columns = columns;
  return array;
}

void reset() { record() = HostRecord{}; }

// Unlike reset, this keeps the fill and the hooks. Emptying live only forgets the arrays: one
// created earlier can still be destroyed, and its guards are still checked then.
void clearRecord() {
  HostRecord& host = record();
  host.warnings.clear();
  host.created = 0;
  host.live.clear();
  host.dataRequests.clear();
  host.extentRequests.clear();
  host.guardBreaches = 0;
}

// A reference into the record: later warnings appear in it and reset or clearRecord empties it, so
// copy what has to last.
const std::vector<std::string>& warnings() { return record().warnings; }

std::size_t createdCount() { return record().created; }

std::size_t liveCreatedCount() { return record().live.size(); }

std::size_t dataRequests(const mxArray* array) {
  const auto& requests = record().dataRequests;
  const auto found = requests.find(array);
  return found == requests.end() ? 0 : found->second;
}

std::size_t extentRequests(const mxArray* array) {
  const auto& requests = record().extentRequests;
  const auto found = requests.find(array);
  return found == requests.end() ? 0 : found->second;
}

// Takes effect for arrays created later; the guards keep their own bits.
void setCreateFill(double value) { record().fill = value; }

bool guardIntact(const mxArray* array) { return guardOk(array); }

std::size_t guardBreaches() { return record().guardBreaches; }

// An empty function turns the hook off, as mxCreateDoubleMatrix tests it before calling.
void setCreateHook(std::function<void()> hook) { record().createHook = std::move(hook); }

void setCreatedDataHook(std::function<void()> hook) {
  record().createdDataHook = std::move(hook);
}

void setWarningHook(std::function<void(const char*)> hook) {
  record().warningHook = std::move(hook);
}

}  // namespace standin
