// What the loading benchmarks share: media bytes that do not compress, as pictures and sounds
// mostly do not, and Debian's `unzip -t` as the baseline measured in the same run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

std::string noise(size_t size, unsigned seed);

// Seconds `unzip -tqq -P password` takes over the archives of the folder, one after another;
// -1 when unzip is missing or reports a fault.
double unziptestseconds(const std::filesystem::path& folder,
                        const std::vector<std::string>& archives, const std::string& password);

}  // namespace testing_support
