// Feeds arbitrary bytes to the save-game reader: it may only return a save game or raise the
// save-file error, whatever the file holds. An input whose first byte is odd gets a valid
// header put in front of it, so that the fuzzer spends its time on the tagged records.
#include "gamefiles/saveparse.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes;
  if (data[0] & 1) {
    bytes =
        "\"none\"\r\n\"none\"\r\n1;1000;1\r\n1\r\n0\r\n-1\r\n3\r\n0\r\n0\r\n0\r\nend\r\n0\r\n0\r\n"
        "\r\nnext\r\nnext\r\nnext\r\nnext\r\nnext\r\nend\r\n";
  }
  bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    eng::parsesavegame(bytes, 1252);
  } catch (const eng::SaveFileError&) {
  }
  return 0;
}
