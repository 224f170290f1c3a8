// Loads a plug-in the way a MEX host does (dlopen, then mexFunction) and
// runs calls on the stand-in host, collecting what each call left behind.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "standin_host.h"

struct CallResult {
  standin::Array output;              // output 1, when the call assigned it
  std::vector<std::string> warnings;  // sent during the call
  bool otherSlotsUntouched = true;    // output slots beyond the first stay empty
};

class Plugin {
 public:
  explicit Plugin(const char* path);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // One call with these inputs, asking for `outputCount` outputs. The host
  // record is cleared first; fill and hooks stay.
  CallResult call(const std::vector<const mxArray*>& inputs, int outputCount = 1) const;

 private:
  using Entry = void (*)(int, mxArray**, int, const mxArray**);
  void* handle;
  Entry entry;
};

const Plugin& directPlugin();
const Plugin& filterPlugin();

// Either plug-in, for tests that run on both.
enum class Which { Direct, Filter };
const Plugin& pluginFor(Which which);
void PrintTo(Which which, std::ostream* os);

// Column-major values of an array of doubles.
std::vector<double> valuesOf(const mxArray* array);
