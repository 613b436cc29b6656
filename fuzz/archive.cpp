// The game's archives are read from its data folder: whatever the bytes, opening, listing,
// reading and unpacking must end without a crash, and every name unpacked is a plain file name
// inside the target folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "scratchfolder.h"

namespace fs = std::filesystem;

// libzip keeps a few bytes on some damaged encrypted entries, inside the library where no call
// of ours can free them; they would end every run, so leaks are not counted here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = fuzzfiles::scratchfolder("archive");
  const fs::path file = folder / "game.zip";
  const fs::path out = folder / "out";
  {
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    o.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  auto archives = plat::makeZipArchives([](const std::string&) {});
  archives->setPassword("fuzzpassword");
  plat::Archive& a = archives->open(file);
  for (const std::string& name : a.list()) {
    if (auto plain = plat::entryFileName(name))
      if (plain->empty() || plain->find('/') != std::string::npos || *plain == "..") std::abort();
    a.read(name);
  }
  fs::remove_all(out);
  fs::create_directories(out);
  a.extract({"*"}, out);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path() != file && entry.path() != out && entry.path().parent_path() != out)
      std::abort();
  return 0;
}
