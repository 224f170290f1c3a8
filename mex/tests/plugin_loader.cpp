/*
 * Opens a plug-in with dlopen, looks up mexFunction and runs it as a host would, handing back what
 * the call left. Each call clears the host record and offers null output slots, then gives slot 0
 * to the result and destroys whatever else was assigned. The two shared plug-ins are loaded on
 * first use and stay loaded until the program exits.
 */
#include "plugin_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

Plugin::Plugin(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)), entry(nullptr) {
  if (handle == nullptr) throw std::runtime_error(std::string("cannot load ") + path);
  entry = reinterpret_cast<Entry>(dlsym(handle, "mexFunction"));
  if (entry == nullptr) throw std::runtime_error(std::string("no mexFunction in ") + path);
}

Plugin::~Plugin() { dlclose(handle); }

CallResult Plugin::call(const std::vector<const mxArray*>& inputs, int outputCount) const {
  standin::clearRecord();
  // A host always offers at least one slot (for `ans`), all empty.
  std::vector<mxArray*> slots(static_cast<std::size_t>(std::max(outputCount, 1)) + 1, nullptr);
  // The entry wants a pointer to assignable pointers, which the const `inputs` cannot give, so it
  // gets a copy.
  std::vector<const mxArray*> arguments(inputs);
  entry(outputCount, slots.data(), static_cast<int>(inputs.size()), arguments.data());
  CallResult result;
  result.output.reset(slots[0]);
  // Copied, because the next call clears the record.
  result.warnings = standin::warnings();
  for (std::size_t i = 1; i < slots.size(); ++i)
    if (slots[i] != nullptr) {
      result.otherSlotsUntouched = false;
      mxDestroyArray(slots[i]);
    }
  return result;
}

const Plugin& directPlugin() {
  static const Plugin plugin(VBX_DIRECT_PLUGIN);
  return plugin;
}

const Plugin& filterPlugin() {
  static const Plugin plugin(VBX_FILTER_PLUGIN);
  return plugin;
}

const Plugin& pluginFor(Which which) {
  return which == Which::Direct ? directPlugin() : filterPlugin();
}

void PrintTo(Which which, std::ostream* os) {
  *os << (which == Which::Direct ? "vbx_direct" : "vbx_filter");
}

std::vector<double> valuesOf(const mxArray* array) {
  const double* data = mxGetPr(array);
  const std::size_t n = mxGetM(array) * mxGetN(array);
  return data == nullptr ? std::vector<double>() : std::vector<double>(data, data + n);
}
