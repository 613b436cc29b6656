// The fuzz targets' view of their input: lines as the text-file reader gives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzlines {

// Split at LF, a CR before it dropped. The bytes are used as they come, so broken UTF-8 reaches
// the parser too.
inline std::vector<std::string> split(const uint8_t* data, size_t size) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      if (!out.back().empty() && out.back().back() == '\r') out.back().pop_back();
      out.emplace_back();
    } else {
      out.back() += static_cast<char>(data[i]);
    }
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

}  // namespace fuzzlines
