/*
 * Keeps decoded pictures in numbered slots that stay put while they live. load decodes a file
 * through decodePicture and logs each failing kind or file once. add takes the first slot that is
 * not live, so an index freed by remove is handed out again. It also scans the alpha once, and the
 * alpha queries report that scan only while knowalpha_ is set. Each slot also holds a shared
 * pointer of device data, which add, remove and dropdevicedata reset.
 */
#include "platform/image.h"

#include "platform/imagedecode.h"

namespace plat {

void ImageList::logonce(const std::string& what, const std::string& text) {
  // A picture that fails is asked for again on later frames; one line each is enough.
  if (log_ && logged_.insert(what).second) log_(text);
}

int ImageList::load(const std::string& key, const std::filesystem::path& file) {
  DecodeResult r = decodePicture(file);
  // An unsupported kind is checked before the missing picture, because decodePictureBytes returns
  // that case with no picture and no error text.
  if (!r.unsupported.empty()) {
    logonce("kind " + r.unsupported,
            "pictures of the kind " + r.unsupported + " are not supported (" + file.string() + ")");
    return -1;
  }
  if (!r.picture) {
    logonce("file " + file.string(), "cannot load picture " + file.string() + ": " + r.error);
    return -1;
  }
  return add(key, std::move(*r.picture));
}

namespace {

// The longest run of rows opaque from edge to edge, and whether every pixel is opaque or clear.
void scanalpha(const Picture& p, std::array<int, 2>& rows, bool& binary) {
  // rows holds {first row, number of rows} of the longest run; {0, 0} means no row is opaque
  // throughout.
  rows = {0, 0};
  binary = true;
  int first = -1;
  // The extra pass at y == height counts as not opaque and closes a run that reaches the bottom.
  // For example, with height 4 and rows 1 to 3 opaque, the run opens at y = 1 and closes at y = 4
  // as {1, 3}.
  for (int y = 0; y <= p.height; ++y) {
    bool opaque = y < p.height;
    for (int x = 0; y < p.height && x < p.width; ++x) {
      const uint32_t a = p.pixels[size_t(y) * size_t(p.width) + size_t(x)] >> 24;
      opaque = opaque && a == 0xFF;
      binary = binary && (a == 0 || a == 0xFF);
    }
    if (opaque && first < 0) first = y;
    if (!opaque && first >= 0) {
      // Strictly longer only, so of two equal runs the upper one is kept.
      if (y - first > rows[1]) rows = {first, y - first};
      first = -1;
    }
  }
}

}  // namespace

int ImageList::add(const std::string& key, Picture picture) {
  if (picture.width <= 0 || picture.height <= 0) return -1;
  size_t slot = 0;
  while (slot < entries_.size() && entries_[slot].live) ++slot;
  if (slot == entries_.size()) entries_.emplace_back();
  Entry& e = entries_[slot];
  e.key = key;
  e.picture = std::move(picture);
  e.opaquerows = {0, 0};
  e.binaryalpha = false;
  // The scan indexes width*height pixels, so it runs only when the buffer has exactly that many.
  // Otherwise the entry keeps {0, 0} and non-binary alpha.
  if (e.picture.pixels.size() == size_t(e.picture.width) * size_t(e.picture.height))
    scanalpha(e.picture, e.opaquerows, e.binaryalpha);
  // Device data left by an earlier picture in this slot must not be drawn for the new one.
  e.device.reset();
  e.live = true;
  return static_cast<int>(slot);
}

void ImageList::remove(int index) {
  if (!valid(index)) return;
  entries_[index] = Entry{};
}

void ImageList::clear() { entries_.clear(); }

bool ImageList::valid(int index) const {
  return index >= 0 && index < static_cast<int>(entries_.size()) && entries_[index].live;
}

int ImageList::find(const std::string& key) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].live && entries_[i].key == key) return static_cast<int>(i);
  return -1;
}

int ImageList::width(int index) const { return valid(index) ? entries_[index].picture.width : 0; }

int ImageList::height(int index) const { return valid(index) ? entries_[index].picture.height : 0; }

std::string ImageList::key(int index) const { return valid(index) ? entries_[index].key : ""; }

const Picture* ImageList::picture(int index) const {
  return valid(index) ? &entries_[index].picture : nullptr;
}

std::array<int, 2> ImageList::opaqueRows(int index) const {
  return knowalpha_ && valid(index) ? entries_[index].opaquerows : std::array<int, 2>{0, 0};
}

bool ImageList::binaryAlpha(int index) const {
  return knowalpha_ && valid(index) && entries_[index].binaryalpha;
}

int ImageList::count() const {
  int n = 0;
  // Counts live slots only; entries_.size() also counts freed slots waiting for reuse.
  for (const Entry& e : entries_) n += e.live ? 1 : 0;
  return n;
}

std::shared_ptr<void>* ImageList::devicedata(int index) {
  return valid(index) ? &entries_[index].device : nullptr;
}

void ImageList::dropdevicedata() {
  // Runs over every slot, live or not, so no device data survives.
  for (Entry& e : entries_) e.device.reset();
}

}  // namespace plat
