/*
 * Makes incompressible test bytes from a seeded generator, and times one shell run of unzip's test
 * mode over a list of archives to give the benchmarks their baseline.
 */
#include "support/benchmedia.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace testing_support {

std::string noise(size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(size, '\0');
  for (auto& b : bytes) b = static_cast<char>(gen());
  return bytes;
}

double unziptestseconds(const std::filesystem::path& folder,
                        const std::vector<std::string>& archives, const std::string& password) {
  std::string cmd;
  for (const std::string& name : archives)
    cmd += "unzip -tqq -P '" + password + "' '" + (folder / name).string() + "' >/dev/null && ";
  // The && chain stops at the first archive that unzip fails on. The closing true lets an empty
  // list succeed without testing anything.
  cmd += "true";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace testing_support
