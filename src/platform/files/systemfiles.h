// The machine's file system behind the file service. The engine reaches it through the registry
// (plat::services().files, systemFiles() at the start); tests that stand in for the disk build
// on this class.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace plat {

// The machine's file system.
class SystemFiles : public Files {
 public:
  bool read(const std::filesystem::path& file, std::string& bytes, std::string& error) override;
  bool writeAtomic(const std::filesystem::path& file, std::string_view bytes,
                   std::string& error) override;
  bool makeFolder(const std::filesystem::path& folder, std::string& error) override;
  std::vector<std::string> list(const std::filesystem::path& folder) override;
  bool isFile(const std::filesystem::path& file) override;
  bool exists(const std::filesystem::path& path) override;
  bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override;
  void removeStaleTemporaries(const std::filesystem::path& folder,
                              const std::function<bool(std::string_view)>& ours) override;
};

}  // namespace plat
