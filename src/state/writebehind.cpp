/*
 * Wraps the registry's file writer, which may be absent. With a writer, writes are queued, reads
 * ask it for known content, and the settle calls flush it and log the failures it hands back.
 * Without one, writes go straight through the file service and no content is known. Listing a
 * folder and unpacking into it first flush that folder's writes, so both see the files the game
 * asked for.
 */
#include "state/writebehind.h"

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/filewriter.h"
#include "platform/registry.h"
#include "state/konsole.h"

namespace eng {

namespace {

plat::FileWriter* writer() { return plat::services().writer; }

void logfailure(const std::string& error) { syslog(error + "; the file keeps what it held"); }

void logfailures(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) logfailure(error);
}

}  // namespace

bool writefilelater(const std::filesystem::path& file, std::string bytes) {
  if (plat::FileWriter* w = writer()) {
    // The bytes move into the writer's queue.
    w->write(file, std::move(bytes));
    return true;
  }
  std::string error;
  // Without a writer the write happens here, before returning.
  if (plat::services().files->writeAtomic(file, bytes, error)) return true;
  logfailure(error);
  return false;
}

std::optional<std::string> knowncontent(const std::filesystem::path& file) {
  if (plat::FileWriter* w = writer()) return w->content(file);
  return std::nullopt;
}

void settlefolder(const std::filesystem::path& folder) {
  if (plat::FileWriter* w = writer()) {
    w->flush(folder);
    // Taken after the flush, so failures of the writes just waited for are logged now.
    logfailures(w->takeFailures());
  }
}

void settlewrites() {
  if (plat::FileWriter* w = writer()) {
    w->flush();
    logfailures(w->takeFailures());
  }
}

void settlebefore(const std::filesystem::path& file) {
  // Everything is flushed before forgetting, so no queued write can land after the direct write;
  // forgetting sends later reads to the disk.
  settlewrites();
  if (plat::FileWriter* w = writer()) w->forget(file);
}

void reportwritefailures() {
  if (plat::FileWriter* w = writer()) logfailures(w->pollFailures());
}

std::vector<std::string> listfolder(const std::filesystem::path& folder) {
  // Settling first makes the listing include files that were still queued.
  settlefolder(folder);
  return plat::services().files->list(folder);
}

int unpackinto(plat::Archive& archive, const std::vector<std::string>& patterns,
               const std::filesystem::path& folder) {
  settlefolder(folder);
  return archive.extract(patterns, folder);
}

}  // namespace eng
