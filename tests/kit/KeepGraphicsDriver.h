#pragma once
// LeakSanitizer names a leak's frames at exit, after the GL driver has been
// unloaded; keeping the driver's libraries mapped lets the suppressions file
// recognise their leaks (the graphics stack's own, never the game's). A test
// program that opens a window includes this; it registers itself once.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kit {

class KeepGraphicsDriverMapped : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* lib : {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libEGL_mesa.so.0", "libLLVM-15.so.1",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);  // a missing one is simply not kept
  }
};

inline ::testing::Environment* const kKeepGraphicsDriver =
    ::testing::AddGlobalTestEnvironment(new KeepGraphicsDriverMapped);

}  // namespace kit
