// The image list: pictures decoded to CPU memory under text keys. Sizes are known as soon as
// a picture is loaded, with or without a graphics device; a canvas makes its textures from
// the pixels when a picture is first drawn and keeps them in the entry's device slot.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"

namespace plat {

// Row-major 32-bit pixels, alpha in the top byte, then red, green, blue.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

class ImageList {
 public:
  explicit ImageList(LogFn log = nullptr) : log_(std::move(log)) {}

  // Decodes a picture file and adds it under the key; the new index, or -1 when the file
  // is missing or undecodable (logged once per file) or of a kind the engine does not read
  // (logged once per kind).
  int load(const std::string& key, const std::filesystem::path& file);
  // Adds a picture made in memory; -1 for an empty one.
  int add(const std::string& key, Picture picture);
  // Frees an entry; its index is handed out again by a later load or add.
  void remove(int index);
  void clear();

  bool valid(int index) const;
  // First index holding the key, or -1.
  int find(const std::string& key) const;
  // The picture's true size however the device splits it; 0 for an invalid index.
  int width(int index) const;
  int height(int index) const;
  std::string key(int index) const;
  const Picture* picture(int index) const;
  // The longest run of rows that are opaque from edge to edge, as {first row, row count}; {0, 0}
  // when no row is. Whatever a picture is drawn over does not show through these rows.
  std::array<int, 2> opaqueRows(int index) const;
  // Whether every pixel is either opaque or fully clear (no soft edges).
  bool binaryAlpha(int index) const;
  // Off, the two above know nothing of any picture ({0, 0} and false), so that nothing is left
  // undrawn for being covered: a canvas without its shortcuts draws everything as asked.
  void knowAlpha(bool on) { knowalpha_ = on; }
  // Number of live entries.
  int count() const;

  // The device's textures for an entry (null until first drawn), dropped with the entry.
  std::shared_ptr<void>* devicedata(int index);
  // Drops every entry's textures: the device that made them is going away.
  void dropdevicedata();

 private:
  struct Entry {
    std::string key;
    Picture picture;
    std::array<int, 2> opaquerows{0, 0};
    bool binaryalpha = false;
    std::shared_ptr<void> device;
    bool live = false;
  };
  void logonce(const std::string& what, const std::string& text);

  std::vector<Entry> entries_;
  bool knowalpha_ = true;
  std::set<std::string> logged_;
  LogFn log_;
};

}  // namespace plat
