// A small stand-in for the MEX host's C interface: just the calls the
// plug-ins make, so that they can be built and tested without MATLAB or
// Octave. The plug-in sources compile unchanged against this header and
// against a real host's.
#pragma once

#include <cstddef>

typedef std::size_t mwSize;

enum mxComplexity { mxREAL = 0, mxCOMPLEX = 1 };

struct mxArray;

#if defined(_WIN32)
#define STANDIN_MEX_API
#else
#define STANDIN_MEX_API __attribute__((visibility("default")))
#endif

extern "C" {

STANDIN_MEX_API std::size_t mxGetM(const mxArray* array);
STANDIN_MEX_API std::size_t mxGetN(const mxArray* array);
// The real doubles of a double array; null for other classes and for empty
// arrays. A sparse array gives its stored (non-zero) values.
STANDIN_MEX_API double* mxGetPr(const mxArray* array);
STANDIN_MEX_API bool mxIsDouble(const mxArray* array);
STANDIN_MEX_API bool mxIsComplex(const mxArray* array);
STANDIN_MEX_API bool mxIsSparse(const mxArray* array);
// A new rows x columns double array filled with 0 (or with the test's fill).
// More than 2^32 elements raise std::bad_alloc, as a host raises its
// out-of-memory error from here.
STANDIN_MEX_API mxArray* mxCreateDoubleMatrix(mwSize rows, mwSize columns, mxComplexity flag);
STANDIN_MEX_API void mxDestroyArray(mxArray* array);
STANDIN_MEX_API void mexWarnMsgTxt(const char* text);

// The one entry point of every plug-in, called once per call by the host.
void mexFunction(int outputCount, mxArray* outputs[], int inputCount, const mxArray* inputs[]);
}
