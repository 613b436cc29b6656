/*
 * The game is written once into folder_ by the constructor. Each start copies the resulting
 * options and replaces the documents and temp folders with ones below the case's folder, adding a
 * fake video player.
 */
#include "support/sharedgame.h"

#include "support/fakevideo.h"

namespace testing_support {

SharedGameFolder::SharedGameFolder(const TestGame& game) : options_(writetestgame(folder_, game)) {}

std::unique_ptr<HeadlessEngine> SharedGameFolder::start(const std::filesystem::path& casefolder,
                                                        double videoseconds) const {
  // Works on a copy so start can stay const, and one case's folders never leak into options_ for
  // the next.
  HeadlessOptions options = options_;
  options.documents = casefolder / "documents";
  options.temp = casefolder / "temp";
  std::filesystem::create_directories(options.documents);
  std::filesystem::create_directories(options.temp);
  options.video = fakevideoof(videoseconds);
  return std::make_unique<HeadlessEngine>(options);
}

}  // namespace testing_support
