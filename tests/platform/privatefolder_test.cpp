/*
 * Tests plat::makePrivateFolder, plat::removeFilesIn and plat::removeTree. The first two report
 * success as an empty string, and removeTree returns a list of failure messages that is empty on
 * success. Each test builds a fresh TempDir, lays out files, folders and symbolic links, calls one
 * function and then checks the permission bits and which entries survive. A symbolic link is never
 * followed: given as the target it is refused, and found inside a folder it is removed as an entry
 * while its target stays.
 */
#include "platform/privatefolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Returns only the permission bits of the path itself, not of a link's target, because lstat does
// not follow links.
mode_t modeOf(const fs::path& p) {
  // If lstat fails, st stays zeroed, so a missing path reads as mode 0 rather than 0700.
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(PrivateFolder, CreatesOrTightensToOwnerOnly) {
  TempDir dir;
  // A folder that did not exist is created with owner-only access, 0700.
  EXPECT_EQ(plat::makePrivateFolder(dir / "new"), "");
  EXPECT_EQ(modeOf(dir / "new"), 0700u);

  fs::create_directory(dir / "open");
  // Sets 0777 explicitly, because create_directory's mode is reduced by the umask.
  chmod((dir / "open").c_str(), 0777);
  // An existing folder is tightened to 0700 rather than refused.
  EXPECT_EQ(plat::makePrivateFolder(dir / "open"), "");
  EXPECT_EQ(modeOf(dir / "open"), 0700u);
}

TEST(PrivateFolder, RefusesASymbolicLinkAndLeavesItsTargetAlone) {
  TempDir dir;
  fs::create_directory(dir / "elsewhere");
  chmod((dir / "elsewhere").c_str(), 0755);
  fs::create_directory_symlink(dir / "elsewhere", dir / "link");
  std::string err = plat::makePrivateFolder(dir / "link");
  EXPECT_NE(err, "");
  // The error message names the path that was passed in.
  EXPECT_NE(err.find((dir / "link").string()), std::string::npos) << err;
  // The target keeps 0755, which shows that no chmod went through the link.
  EXPECT_EQ(modeOf(dir / "elsewhere"), 0755u);

  dir.write("plain", "x");
  EXPECT_NE(plat::makePrivateFolder(dir / "plain"), "");
  // A regular file, and a path whose parent folder is missing, both give an error.
  EXPECT_NE(plat::makePrivateFolder(dir / "no" / "parent"), "");
}

TEST(PrivateFolder, RemovesFilesButKeepsSubfoldersAndLinkTargets) {
  TempDir dir;
  dir.write("scratch/a.png", "a");
  dir.write("scratch/.hidden", "h");
  dir.write("scratch/music/song.ogg", "s");
  dir.write("outside.txt", "keep");
  fs::create_symlink(dir / "outside.txt", dir / "scratch" / "link.txt");
  fs::create_directory_symlink(dir / "scratch" / "music", dir / "scratch" / "musiclink");

  EXPECT_EQ(plat::removeFilesIn(dir / "scratch"), "");
  EXPECT_FALSE(fs::exists(dir / "scratch" / "a.png"));
  EXPECT_FALSE(fs::exists(dir / "scratch" / ".hidden"));
  // Checks with symlink_status so that a link left dangling would still count as existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "scratch" / "link.txt")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "scratch" / "musiclink")));
  // Subfolders are not descended into, so their files stay.
  EXPECT_EQ(TempDir::read(dir / "scratch" / "music" / "song.ogg"), "s");
  EXPECT_EQ(TempDir::read(dir / "outside.txt"), "keep");
}

TEST(PrivateFolder, EmptyingAMissingFolderIsNoFailureButALinkIsNotFollowed) {
  TempDir dir;
  // A folder that does not exist counts as already empty.
  EXPECT_EQ(plat::removeFilesIn(dir / "missing"), "");
  dir.write("real/file", "f");
  fs::create_directory_symlink(dir / "real", dir / "link");
  // A link to a folder is refused, and nothing behind it is touched.
  EXPECT_NE(plat::removeFilesIn(dir / "link"), "");
  EXPECT_TRUE(fs::exists(dir / "real" / "file"));
}

// ---- Removing a whole tree ---------------------------------------------------------------------

TEST(PrivateFolder, RemovingATreeTakesEverythingAndFollowsNoLink) {
  TempDir dir;
  for (const char* f :
       {"scratch/a.png", "scratch/fonts/f.pn1", "scratch/ani/x/y/z.png", "scratch/music/.hidden"})
    dir.write(f, "x");
  dir.write("outside/keep.txt", "keep");
  fs::create_directory_symlink(dir / "outside", dir / "scratch" / "fonts" / "out");
  fs::create_symlink(dir / "outside" / "keep.txt", dir / "scratch" / "keep.txt");
  EXPECT_TRUE(plat::removeTree(dir / "scratch").empty());
  // The root folder itself is gone, not only its contents.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "scratch")));
  // Links inside the tree are removed without touching what they point to.
  EXPECT_EQ(TempDir::read(dir / "outside" / "keep.txt"), "keep");
}

TEST(PrivateFolder, RemovingATreeGoesOnPastAFailure) {
  TempDir dir;
  // Folders nested deeper than any the engine makes are left with a note, whoever runs the
  // test (root passes every permission, so a locked folder would fail nothing).
  fs::path deep = dir / "scratch" / "a";
  // Builds a chain of 80 nested "d" folders under scratch/a.
  for (int i = 0; i < 80; ++i) deep /= "d";
  fs::create_directories(deep);
  for (const char* f : {"scratch/a.png", "scratch/b/c.png", "scratch/z.png"}) dir.write(f, "x");
  std::vector<std::string> failures = plat::removeTree(dir / "scratch");
  ASSERT_GE(failures.size(), 1u);
  // The first failure reports the depth limit.
  EXPECT_NE(failures.front().find("nested too deep"), std::string::npos) << failures.front();
  for (const char* gone : {"scratch/a.png", "scratch/b", "scratch/z.png"})
    EXPECT_FALSE(fs::exists(dir / gone)) << gone;
  // scratch/a remains because it still holds the deep branch, while entries both before and after
  // it in the tree are removed.
  EXPECT_TRUE(fs::exists(dir / "scratch" / "a")) << "what holds the deep branch stays";
}

TEST(PrivateFolder, RemovingAMissingTreeIsNoFailureAndALinkIsNotATree) {
  TempDir dir;
  EXPECT_TRUE(plat::removeTree(dir / "missing").empty());
  dir.write("real/file", "f");
  fs::create_directory_symlink(dir / "real", dir / "link");
  // A link given as the root yields exactly one failure.
  EXPECT_EQ(plat::removeTree(dir / "link").size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "real" / "file"));
}

}  // namespace
