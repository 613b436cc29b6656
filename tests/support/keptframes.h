// The frames the OpenGL tests read back from the window, kept as pictures for a developer to look
// at, and only when asked for: the environment variable ENGINE_TEST_FRAMES names a folder (made
// when missing) that each frame is written into as NAME.png, a later run writing over it. Unset
// or empty, nothing is written, so that a test run leaves no files behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kKeptFramesVariable = "ENGINE_TEST_FRAMES";

// Writes the frame of width × height ARGB pixels, drawn opaque, as NAME.png into the folder that
// ENGINE_TEST_FRAMES names; nothing when it is unset or empty. A folder it names that cannot be
// written to fails the test: the frames were asked for.
void keepframe(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace testing_support
