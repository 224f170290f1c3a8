// libFuzzer target: every input becomes one call of each plug-in on the
// stand-in host (see plugin_call.h), and the values of a call that must
// succeed are held against the definitions; a broken promise stops the run
// with the call written out.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "oracle_tally.h"
#include "plugin_call.h"

namespace {

struct LoadedPlugin {
  const char* name;
  bool direct;
  vbxfuzz::Entry entry;
};

LoadedPlugin plugins[] = {{"vbx_direct", true, nullptr}, {"vbx_filter", false, nullptr}};

// The plug-ins are loaded the way a MEX host loads them, each with its own
// copy of the library, before the first input so that their coverage counts.
vbxfuzz::Entry load(const char* path) {
  void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
    std::exit(2);
  }
  void* entry = dlsym(handle, "mexFunction");
  if (entry == nullptr) {
    std::fprintf(stderr, "no mexFunction in %s\n", path);
    std::exit(2);
  }
  return reinterpret_cast<vbxfuzz::Entry>(entry);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plugins[0].entry = load(VBX_DIRECT_PLUGIN);
  plugins[1].entry = load(VBX_FILTER_PLUGIN);
  vbxfuzz::reportTallyAtExit();
  return 0;
}

namespace {

[[noreturn]] void report(const char* who, const std::string& broken,
                         const vbxfuzz::CallSpec& call) {
  std::fprintf(stderr, "\n%s broke its promise: %s\n%s\n", who, broken.c_str(),
               vbxfuzz::describe(call).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vbxfuzz::CallSpec call = vbxfuzz::decodeCall(data, size);
  if (vbxfuzz::tooCostly(call)) return 0;
  std::vector<double> outputs[2];
  for (int p = 0; p < 2; ++p) {
    const std::string broken =
        vbxfuzz::checkCall(plugins[p].entry, plugins[p].direct, call, &outputs[p]);
    if (!broken.empty()) report(plugins[p].name, broken, call);
  }
  if (!vbxfuzz::mustSucceed(call)) return 0;
  const std::string broken = vbxfuzz::checkValues(call, outputs[0], outputs[1]);
  if (!broken.empty()) report("The pair of plug-ins", broken, call);
  return 0;
}
