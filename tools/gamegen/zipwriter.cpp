#include "gamegen/zipwriter.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace gamegen {

namespace {

// A fixed date keeps plain archives the same from build to build.
constexpr time_t entryTime = 1577880000;  // 2020-01-01 12:00 UTC

// libzip writes nothing for an archive without entries; an end-of-directory record alone is a
// valid empty archive that every reader opens.
std::string emptyArchive() {
  std::string eocd = "PK\x05\x06";
  eocd.append(18, '\0');
  return eocd;
}

[[noreturn]] void fail(const std::string& what, zip_error_t* err) {
  throw std::runtime_error("zip archive: " + what + ": " + zip_error_strerror(err));
}

void addEntry(zip_t* za, const File& f, std::string_view password, Compression compression) {
  zip_source_t* src = zip_source_buffer(za, f.bytes.data(), f.bytes.size(), 0);
  if (!src) fail("'" + f.name + "'", zip_get_error(za));
  zip_int64_t idx = zip_file_add(za, f.name.c_str(), src, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
  if (idx < 0) {
    zip_source_free(src);
    fail("'" + f.name + "'", zip_get_error(za));
  }
  auto i = static_cast<zip_uint64_t>(idx);
  if (compression == Compression::Store) zip_set_file_compression(za, i, ZIP_CM_STORE, 0);
  // libzip (1.7) derives the check byte of traditional encryption from the source's time, not
  // from a time set on the entry: encrypted entries keep the time of writing.
  if (password.empty()) {
    zip_file_set_mtime(za, i, entryTime, 0);
  } else {
    std::string pw(password);
    if (zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, pw.c_str()) != 0)
      fail("encrypting '" + f.name + "'", zip_get_error(za));
  }
}

// The whole content of a source libzip has finished writing.
std::string sourceBytes(zip_source_t* src) {
  zip_stat_t st;
  if (zip_source_stat(src, &st) != 0 || zip_source_open(src) != 0)
    fail("reading back", zip_source_error(src));
  std::string bytes(st.size, '\0');
  zip_int64_t n = zip_source_read(src, bytes.data(), bytes.size());
  zip_source_close(src);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) fail("reading back", zip_source_error(src));
  return bytes;
}

}  // namespace

std::string zipArchive(const std::vector<File>& entries, std::string_view password,
                       Compression compression) {
  if (entries.empty()) return emptyArchive();
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!src) fail("buffer", &err);
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(src, zip_source_free);
  zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
  if (!za) fail("open", &err);
  zip_source_keep(src);  // the archive's close would free it otherwise; we still read from it
  try {
    for (const auto& f : entries) addEntry(za, f, password, compression);
  } catch (...) {
    zip_discard(za);
    throw;
  }
  if (zip_close(za) != 0) {
    std::string why = zip_strerror(za);
    zip_discard(za);
    throw std::runtime_error("zip archive: close: " + why);
  }
  return sourceBytes(src);
}

}  // namespace gamegen
