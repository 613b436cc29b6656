/*
 * Tests the text-file helpers. splitlines breaks text at CR, LF or CRLF. readtextfile and
 * writetextfile convert lines through a Windows code page, and writing ends every line with CRLF.
 * writefileatomic replaces a file through a temporary and a final rename. A failed read or write
 * raises FileError, and a failed atomic write leaves neither a temporary nor a changed target.
 */
#include "state/textfile.h"

#include <gtest/gtest.h>

#include "state/errors.h"
#include "support/tempdir.h"

namespace {

using testing_support::TempDir;
using Lines = std::vector<std::string>;

// Counts the directory's entries, used to show that no temporary file is left behind.
int entries(const TempDir& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
  return n;
}

TEST(TextFile, SplitsOnEveryLineEnd) {
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"\r\n", {""}},
  };
  // A final line end adds no empty line, so "a\n\n" gives "a" and one empty line.
  for (const Case& c : cases) EXPECT_EQ(eng::splitlines(c.text), c.lines) << c.text;
}

TEST(TextFile, ReadsInTheCodePageAndWritesCrLf) {
  TempDir dir;
  auto file = dir.write("a.txt", "Caf\xE9\nx\r\n");
  EXPECT_EQ(eng::readtextfile(file, 1252), (Lines{"Café", "x"}));
  // The last line also gets CRLF, so the empty second line becomes a bare CRLF.
  eng::writetextfile(file, {"Łódź", ""}, 1250);
  EXPECT_EQ(TempDir::read(file),
            "\xA3\xF3"
            "d\x9F\r\n\r\n");
  EXPECT_EQ(eng::readtextfile(file, 1250), (Lines{"Łódź", ""}));
}

TEST(TextFile, UnreadableFileIsAFileError) {
  TempDir dir;
  EXPECT_THROW(eng::readtextfile(dir / "none.txt", 1252), eng::FileError);
  EXPECT_THROW(eng::readtextfile(dir.path(), 1252), eng::FileError);  // a folder is no empty file
}

TEST(TextFile, AtomicWriteReplacesAndLeavesNoTemporary) {
  TempDir dir;
  auto file = dir.write("save.000", "old");
  eng::writefileatomic(file, "new contents");
  EXPECT_EQ(TempDir::read(file), "new contents");
  EXPECT_EQ(entries(dir), 1);  // no temporary left behind
}

// The rename is the last step; when it fails the old entry stays and the temporary goes.
TEST(TextFile, FailedWriteKeepsTheOldEntry) {
  TempDir dir;
  dir.write("save.000/keep", "old");
  // The target is a folder holding a file, so the final rename fails.
  EXPECT_THROW(eng::writefileatomic(dir / "save.000", "new"), eng::FileError);
  EXPECT_EQ(TempDir::read(dir / "save.000/keep"), "old");
  EXPECT_EQ(entries(dir), 1);  // no temporary left behind
}

TEST(TextFile, WriteIntoMissingFolderFailsCleanly) {
  TempDir dir;
  EXPECT_THROW(eng::writetextfile(dir / "no/such/file.txt", {"x"}, 1252), eng::FileError);
}

}  // namespace
