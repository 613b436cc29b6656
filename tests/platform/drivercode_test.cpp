// Which code a crash handler takes for the X11 graphics driver's: a fault there, while the
// program's connection to the X server has ended, ends the program as a lost display does (the
// driver read a reply that never came); a fault anywhere else stays a crash. Measured: the
// driver faults inside libGLX_mesa while the window is made, or inside a DRI driver
// (swrast_dri.so, iris_dri.so …) or Gallium when it draws. The table gives /proc/self/maps
// lines as the kernel writes them, and faulting addresses inside, at the edges and outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/sdl/xdisplaywatch.h"
#include "support/casename.h"

namespace {

struct DriverLineCase {
  const char* name;
  const char* line;
  std::uintptr_t address;
  bool driver;
};

void PrintTo(const DriverLineCase& c, std::ostream* os) { *os << c.name; }

class DriverCode : public ::testing::TestWithParam<DriverLineCase> {};

TEST_P(DriverCode, OnlyTheDriversCodeCounts) {
  const DriverLineCase& c = GetParam();
  EXPECT_EQ(plat::driverCodeLine(c.line, c.address), c.driver) << c.line;
}

constexpr std::uintptr_t kInside = 0x7f1200001234;

const DriverLineCase kDriverLines[] = {
    {"GLX of Mesa", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libGLX_mesa.so.0",
     kInside, true},
    {"the GL dispatch",
     "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libGL.so.1.7.0", kInside, true},
    {"GLX dispatch", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libGLX.so.0",
     kInside, true},
    {"a DRI driver",
     "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/dri/swrast_dri.so", kInside,
     true},
    {"another DRI driver",
     "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/x86_64-linux-gnu/dri/iris_dri.so",
     kInside, true},
    {"Xlib", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libX11.so.6.4.0", kInside,
     true},
    {"XCB", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libxcb.so.1.1.0", kInside,
     true},
    {"EGL", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libEGL_mesa.so.0", kInside,
     true},
    {"glapi", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libglapi.so.0", kInside,
     true},
    {"Gallium", "7f1200000000-7f1200100000 r-xp 00002000 08:01 1234 /usr/lib/libgallium-24.2.so",
     kInside, true},
    {"at the mapping's start", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /usr/lib/libX11.so.6",
     0x7f1200000000, true},
    {"just past its end", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /usr/lib/libX11.so.6",
     0x7f1200100000, false},
    {"just before its start", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /usr/lib/libX11.so.6",
     0x7f11ffffffff, false},
    {"the driver's data, not its code",
     "7f1200000000-7f1200100000 rw-p 0 08:01 1 /usr/lib/libGL.so.1", kInside, false},
    {"the engine's own code", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /opt/game/tavrikengine",
     kInside, false},
    {"SDL", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /usr/lib/libSDL2-2.0.so.0", kInside, false},
    {"the C library", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /usr/lib/libc.so.6", kInside,
     false},
    {"an anonymous mapping", "7f1200000000-7f1200100000 r-xp 00000000 00:00 0 ", kInside, false},
    {"the vdso", "7f1200000000-7f1200100000 r-xp 00000000 00:00 0 [vdso]", kInside, false},
    {"a folder named like a driver", "7f1200000000-7f1200100000 r-xp 0 08:01 1 /libGL/game.so",
     kInside, false},
};

INSTANTIATE_TEST_SUITE_P(DriverCode, DriverCode, ::testing::ValuesIn(kDriverLines),
                         testing_support::NameFrom<&DriverLineCase::name>{});

}  // namespace
