#include "platform/archives/ziparchives.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>

namespace plat {

namespace {

constexpr size_t chunkSize = 64 * 1024;

// Lower-case of ASCII and of the Latin-1 capitals as UTF-8 (U+00C0..U+00DE but the
// multiplication sign), for callers that bring no helper of their own.
std::string latinFold(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = out[i];
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char n = out[i + 1];
      if (n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
      ++i;
    }
  }
  return out;
}

std::string_view baseName(std::string_view entry) {
  auto cut = entry.find_last_of("/\\");
  return cut == std::string_view::npos ? entry : entry.substr(cut + 1);
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == ':') return false;
  return true;
}

// "*" and "*.*" take everything, "name*" every name that begins with name, anything else the
// one name; both sides already lower-cased.
bool patternMatches(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  if (!pattern.empty() && pattern.back() == '*') {
    pattern.remove_suffix(1);
    return name.substr(0, pattern.size()) == pattern;
  }
  return name == pattern;
}

void wipe(std::string& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

// Reads one entry to its end through sink, so that libzip's checksum test at the end of the
// data has run; false (with the reason in why) when anything failed on the way.
template <class Sink>
bool readEntry(zip_t* za, zip_uint64_t index, const std::string& password, Sink&& sink,
               std::string& why) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, index, 0, &st) != 0) {
    why = zip_strerror(za);
    return false;
  }
  bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
  zip_file_t* zf = encrypted ? zip_fopen_index_encrypted(
                                   za, index, 0, password.empty() ? nullptr : password.c_str())
                             : zip_fopen_index(za, index, 0);
  if (!zf) {
    why = zip_strerror(za);
    return false;
  }
  std::string buffer(chunkSize, '\0');
  zip_uint64_t total = 0;
  bool ok = true;
  for (;;) {
    zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
    if (n < 0) {
      why = zip_file_strerror(zf);
      ok = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<zip_uint64_t>(n);
    if (!sink(buffer.data(), static_cast<size_t>(n))) {
      why = std::strerror(errno);
      ok = false;
      break;
    }
  }
  zip_fclose(zf);
  if (ok && (st.valid & ZIP_STAT_SIZE) && total != st.size) {
    why = "the entry is shorter than its stated size";
    ok = false;
  }
  return ok;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

class ZipArchive final : public Archive {
 public:
  ZipArchive(std::string label, zip_t* za, const std::string& password, const LogFn& log,
             const NameFoldFn& fold)
      : label_(std::move(label)), za_(za), password_(password), log_(log), fold_(fold) {}
  ~ZipArchive() override {
    if (za_) zip_discard(za_);
  }
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool isOpen() const override { return za_ != nullptr; }

  std::vector<std::string> list() const override {
    std::vector<std::string> names;
    for (zip_uint64_t i = 0; i < entryCount(); ++i)
      if (const char* n = zip_get_name(za_, i, 0)) names.emplace_back(n);
    return names;
  }

  int extract(const std::vector<std::string>& patterns,
              const std::filesystem::path& folder) override {
    std::vector<std::string> wanted;
    for (const auto& p : patterns) wanted.push_back(fold_(p));
    int written = 0;
    std::vector<bool> found(wanted.size(), false);
    const auto& files = fileNames();
    for (size_t i = 0; i < files.size(); ++i) {
      if (!files[i]) continue;
      bool take = false;
      for (size_t k = 0; k < wanted.size(); ++k)
        if (patternMatches(wanted[k], *files[i])) found[k] = take = true;
      if (take) written += unpack(i, folder, *files[i]) ? 1 : 0;
    }
    for (size_t k = 0; k < wanted.size(); ++k)
      if (!found[k]) reportmissing(wanted[k]);
    return written;
  }

  std::optional<std::string> read(std::string_view name) override {
    std::string wanted = fold_(name);
    std::optional<zip_uint64_t> found;
    // The last entry of that name wins, as it does when entries are unpacked over each other.
    const auto& files = fileNames();
    for (size_t i = 0; i < files.size(); ++i)
      if (files[i] == wanted) found = i;
    if (!found) return std::nullopt;
    std::string content, why;
    auto sink = [&](const char* data, size_t size) {
      content.append(data, size);
      return true;
    };
    if (!readEntry(za_, *found, password_, sink, why)) {
      log_(label_ + ": '" + wanted + "' could not be read: " + why);
      return std::nullopt;
    }
    return content;
  }

 private:
  zip_uint64_t entryCount() const {
    if (!za_) return 0;
    zip_int64_t n = zip_get_num_entries(za_, 0);
    return n > 0 ? static_cast<zip_uint64_t>(n) : 0;
  }

  // The file name of every entry, worked out once (a refused name is logged that once).
  const std::vector<std::optional<std::string>>& fileNames() {
    if (!names_) {
      names_.emplace();
      for (zip_uint64_t i = 0; i < entryCount(); ++i) names_->push_back(fileNameOf(i));
    }
    return *names_;
  }

  // The file name entry i unpacks to; nothing for folders and refused names.
  std::optional<std::string> fileNameOf(zip_uint64_t i) {
    // libzip shows a name without the UTF-8 flag as code page 437, whose glyphs hide control
    // bytes; the bytes as stored decide whether the name is refused.
    const char* shown = zip_get_name(za_, i, 0);
    const char* raw = zip_get_name(za_, i, ZIP_FL_ENC_RAW);
    if (!shown || !raw) return std::nullopt;
    std::string_view entry(raw);
    if (!entry.empty() && (entry.back() == '/' || entry.back() == '\\')) return std::nullopt;
    auto file = entryFileName(entry, fold_) ? entryFileName(shown, fold_) : std::nullopt;
    if (!file)
      log_(label_ + ": entry '" + printable(entry) + "' has no usable file name and is skipped");
    return file;
  }

  // Writes name.part and renames it over name only once the whole entry was read and checked.
  bool unpack(zip_uint64_t i, const std::filesystem::path& folder, const std::string& file) {
    std::filesystem::path target = folder / file;
    std::filesystem::path part = folder / (file + ".part");
    ::unlink(part.c_str());
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      log_(label_ + ": '" + file + "' could not be written to " + folder.string() + ": " +
           std::strerror(errno));
      return false;
    }
    std::string why;
    auto sink = [fd](const char* data, size_t size) { return writeAll(fd, data, size); };
    bool ok = readEntry(za_, i, password_, sink, why);
    if (::close(fd) != 0 && ok) {
      why = std::strerror(errno);
      ok = false;
    }
    if (ok && ::rename(part.c_str(), target.c_str()) != 0) {
      why = std::strerror(errno);
      ok = false;
    }
    if (!ok) {
      ::unlink(part.c_str());
      log_(label_ + ": '" + file + "' could not be unpacked: " + why);
    }
    return ok;
  }

  // A file asked for by its name that the archive does not hold is a fault of the game (its
  // lists name a file that was never packed): said once per name, since the game asks again
  // each time it needs the file. Patterns with "*" may rightly match nothing.
  void reportmissing(const std::string& name) {
    if (!za_ || name.find('*') != std::string::npos) return;
    if (missing_.insert(name).second)
      log_(label_ + ": the archive holds no file '" + printable(name) + "'");
  }

  // Entry names go into log lines; control characters are shown as "?".
  static std::string printable(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
  }

  std::string label_;
  zip_t* za_;
  const std::string& password_;
  const LogFn& log_;
  const NameFoldFn& fold_;
  std::optional<std::vector<std::optional<std::string>>> names_;
  std::set<std::string> missing_;
};

class ZipArchives final : public Archives {
 public:
  ZipArchives(LogFn log, NameFoldFn fold)
      : log_(log ? std::move(log) : [](const std::string&) {}),
        fold_(fold ? std::move(fold) : latinFold) {}
  ~ZipArchives() override {
    open_.clear();
    wipe(password_);
  }

  void setPassword(std::string_view password) override {
    wipe(password_);
    password_.assign(password);
  }

  Archive& open(const std::filesystem::path& path) override {
    std::string key = path.lexically_normal().string();
    auto it = open_.find(key);
    if (it != open_.end()) return *it->second;
    int err = 0;
    zip_t* za = zip_open(key.c_str(), ZIP_RDONLY, &err);
    if (!za) {
      zip_error_t ze;
      zip_error_init_with_code(&ze, err);
      log_(key + ": the archive could not be opened: " + zip_error_strerror(&ze));
      zip_error_fini(&ze);
    }
    auto archive = std::make_unique<ZipArchive>(key, za, password_, log_, fold_);
    return *open_.emplace(key, std::move(archive)).first->second;
  }

 private:
  LogFn log_;
  NameFoldFn fold_;
  std::string password_;
  std::map<std::string, std::unique_ptr<ZipArchive>> open_;
};

}  // namespace

std::optional<std::string> entryFileName(std::string_view entry, const NameFoldFn& fold) {
  std::string_view base = baseName(entry);
  if (!isPlainName(base)) return std::nullopt;
  return fold ? fold(base) : latinFold(base);
}

std::unique_ptr<Archives> makeZipArchives(LogFn log, NameFoldFn fold) {
  return std::make_unique<ZipArchives>(std::move(log), std::move(fold));
}

}  // namespace plat
