// A game folder written once for a whole suite of cases, and engines started on it, each on the
// documents and scratch folders of a case's own folder: engines of one case share them, so that
// an engine started anew finds the saves the one before it wrote.
#pragma once

#include <filesystem>
#include <memory>

#include "support/headless.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace testing_support {

class SharedGameFolder {
 public:
  explicit SharedGameFolder(const TestGame& game);

  // A new engine on the game, with the documents and scratch folders below `casefolder` (made
  // when missing) and a fake video player whose every video lasts `videoseconds`.
  std::unique_ptr<HeadlessEngine> start(const std::filesystem::path& casefolder,
                                        double videoseconds) const;

 private:
  TempDir folder_;
  HeadlessOptions options_;
};

}  // namespace testing_support
