/*
 * Tests how the platform code finds the user's documents folder. xdgDocumentsDir gets a table of
 * user-dirs.dirs texts, parsed against the home folder /home/u. A fixture points $HOME and
 * $XDG_CONFIG_HOME at a temporary folder, so findDocumentsFolder can be checked against real
 * directories on disk. A last test checks that SystemFolders finds the running test program's
 * folder and a per-user temporary root.
 */
#include "platform/files/systemfolders.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/scopedenv.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// One parse case: the user-dirs.dirs text and the folder it should yield, or nullopt when it
// should yield none.
struct XdgCase {
  const char* name;
  const char* text;
  std::optional<std::string> expected;  // relative to /home/u unless absolute
};

const XdgCase xdgCases[] = {
    {"the default form", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/u/Documents"},
    {"a translated name",
     "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
     "/home/u/Dokumente"},
    {"an absolute path", "XDG_DOCUMENTS_DIR=\"/data/docs\"", "/data/docs"},
    {"escaped quote and blanks", "  XDG_DOCUMENTS_DIR = \"$HOME/My \\\"Docs\\\"\"",
     "/home/u/My \"Docs\""},
    {"the home folder itself", "XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/u"},
    {"the last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"",
     "/home/u/b"},
    {"a relative path is not allowed", "XDG_DOCUMENTS_DIR=\"Documents\"", std::nullopt},
    {"$HOMEX is not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEX/a\"", std::nullopt},
    {"a commented line", "#XDG_DOCUMENTS_DIR=\"$HOME/a\"", std::nullopt},
    {"an unterminated quote", "XDG_DOCUMENTS_DIR=\"$HOME/a", std::nullopt},
    {"no such line", "XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt},
    {"an empty file", "", std::nullopt},
};

TEST(XdgDocumentsDir, ReadsTheUserDirsFile) {
  for (const auto& c : xdgCases) {
    // The text is passed in directly rather than read from disk, and /home/u is the folder that
    // $HOME in it expands to.
    auto got = plat::xdgDocumentsDir(c.text, "/home/u");
    if (!c.expected) {
      // Each check carries the case's name, since one test loops over every row and the failing
      // row must be identifiable.
      EXPECT_FALSE(got.has_value()) << c.name;
    } else {
      ASSERT_TRUE(got.has_value()) << c.name;
      // Comparing after lexically_normal keeps a result that only differs in spelling, such as a
      // doubled separator, from failing the case.
      EXPECT_EQ(got->lexically_normal(), fs::path(*c.expected)) << c.name;
    }
  }
}

// Points $HOME and $XDG_CONFIG_HOME at a test folder and puts them back afterwards.
class DocumentsFolder : public testing::Test {
 protected:
  // findDocumentsFolder then reads cfg/user-dirs.dirs below the temporary folder, because
  // XDG_CONFIG_HOME points there.
  void SetUp() override {
    env.set("HOME", dir.path().string());
    env.set("XDG_CONFIG_HOME", (dir / "cfg").string());
  }
  TempDir dir;
  testing_support::ScopedEnv env;
};

TEST_F(DocumentsFolder, TakesTheXdgFolderWhenItExists) {
  // Documents exists as well, so this shows that the XDG entry is preferred over it.
  dir.write("cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  fs::create_directories(dir / "Dokumente");
  fs::create_directories(dir / "Documents");
  EXPECT_EQ(plat::findDocumentsFolder(), dir / "Dokumente");
}

TEST_F(DocumentsFolder, FallsBackToDocumentsThenHome) {
  dir.write("cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/missing\"\n");
  // The XDG entry names a folder that does not exist and there is no Documents yet, so the home
  // folder itself is returned.
  EXPECT_EQ(plat::findDocumentsFolder(), dir.path());
  fs::create_directories(dir / "Documents");
  EXPECT_EQ(plat::findDocumentsFolder(), dir / "Documents");
}

TEST(SystemFolders, ProgramFolderHoldsTheRunningProgram) {
  plat::SystemFolders folders;
  fs::path program = folders.programFolder();
  // The test binary is expected to be named test_platform and to sit in the program folder.
  EXPECT_TRUE(fs::exists(program / "test_platform")) << program;
  // One temporary root per user, under the system's temporary folder.
  EXPECT_NE(folders.tempRoot().filename().string().find(std::to_string(geteuid())),
            std::string::npos);
}

}  // namespace
