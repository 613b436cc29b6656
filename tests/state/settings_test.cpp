/*
 * Checks the settings file helpers. readsetting finds a key's value in a "key = value" file,
 * writesetting replaces or appends that key's lines and writes CR LF and Windows-1252, and
 * parentdir cuts the last component off a path. Each case uses its own temporary folder, so no
 * file carries over from one case to the next.
 */
#include "state/settings.h"

#include <string>

#include <gtest/gtest.h>

#include "state/mainvars.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using testing_support::FileSizeLimit;
using testing_support::TempDir;

namespace {

struct ReadCase {
  const char* name;
  const char* file;  // nullptr: no file
  const char* key;
  const char* value;
};

// A key matches only as "key =", with one blank before "=". The value starts two characters after
// "=", so "a =55" gives "5". A missing key or file gives "-1", the same as a stored -1.
const ReadCase readCases[] = {
    {"missing file", nullptr, "a", "-1"},
    {"missing key", "b = 2\r\n", "a", "-1"},
    {"a value of -1", "a = -1\r\n", "a", "-1"},
    {"plain value", "V-Sync = 1\r\n", "V-Sync", "1"},
    {"the last line wins", "a = 1\r\nb = 2\r\na = 3\r\n", "a", "3"},
    {"LF line ends", "a = 1\nb = 2\n", "b", "2"},
    {"value with blanks and =", "a = x = y \r\n", "a", "x = y "},
    {"no blank after = loses a character", "a =55\r\n", "a", "5"},
    {"one character after = is lost whole", "a =5\r\n", "a", ""},
    {"nothing after =", "a =\r\n", "a", ""},
    {"a letter after = is skipped whole",
     "a =\xE9"
     "5\r\n",
     "a", "5"},
    {"a longer key does not match", "ab = 1\r\n", "a", "-1"},
    {"case counts", "a = 1\r\n", "A", "-1"},
    {"no blank before =", "a= 1\r\n", "a", "-1"},
};

TEST(ReadSetting, FindsTheLastLineOfTheKey) {
  for (const auto& c : readCases) {
    TempDir dir;
    if (c.file) dir.write("config.cfg", c.file);
    EXPECT_EQ(eng::readsetting("config.cfg", dir.path(), c.key), c.value) << c.name;
  }
}

struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* key;
  const char* value;
  const char* after;
};

// Every line of the key is rewritten, other lines keep their text, a missing key is appended at
// the end, and LF line ends come back as CR LF.
const WriteCase writeCases[] = {
    {"creates a missing file", nullptr, "a", "5", "a = 5\r\n"},
    {"replaces every line of the key", "a = 1\r\nb = 2\r\na = 3\r\n", "a", "5",
     "a = 5\r\nb = 2\r\na = 5\r\n"},
    {"appends a missing key", "b = 2\r\n", "a", "5", "b = 2\r\na = 5\r\n"},
    {"keeps other lines as they are", "# note\r\nab = 1\r\nA = 2\r\n", "a", "x",
     "# note\r\nab = 1\r\nA = 2\r\na = x\r\n"},
    {"ends LF files with CR LF", "b = 2\n", "b", "3", "b = 3\r\n"},
    {"an empty value", "a = 1\r\n", "a", "", "a = \r\n"},
};

TEST(WriteSetting, ReplacesOrAppendsTheKeysLines) {
  for (const auto& c : writeCases) {
    TempDir dir;
    if (c.before) dir.write("nums.sav", c.before);
    EXPECT_TRUE(eng::writesetting("nums.sav", dir.path(), c.key, c.value)) << c.name;
    EXPECT_EQ(TempDir::read(dir / "nums.sav"), c.after) << c.name;
    // Nothing is left behind but the file itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << c.name;
  }
}

// UTF-8 input is stored as Windows-1252, where ü and ß take one byte each, and is read back as
// UTF-8.
TEST(WriteSetting, ReadsBackWhatItWrote) {
  TempDir dir;
  EXPECT_TRUE(eng::writesetting("strings.sav", dir.path(), "name",
                                "Gr\xC3\xBC\xC3\x9F"
                                "e"));
  EXPECT_EQ(eng::readsetting("strings.sav", dir.path(), "name"),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(TempDir::read(dir / "strings.sav"),
            "name = Gr\xFC\xDF"
            "e\r\n");  // Windows-1252
}

// FileSizeLimit lets the file grow only 4 bytes past the original, so the longer write fails. The
// original must stay, one console line must name the file, and no extra file may remain.
TEST(WriteSetting, AFailedWriteKeepsTheOriginalAndSaysSo) {
  eng::resetstate();
  TempDir dir;
  const std::string original = "a = 1\r\nb = 2\r\n";
  dir.write("nums.sav", original);
  bool written;
  {
    FileSizeLimit limit(original.size() + 4);
    testing::internal::CaptureStderr();  // the console line is also written there
    written = eng::writesetting("nums.sav", dir.path(), "a", std::string(100, 'x'));
    testing::internal::GetCapturedStderr();
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(TempDir::read(dir / "nums.sav"), original);
  ASSERT_EQ(eng::state().konsole.liste.size(), 1u);
  EXPECT_NE(eng::state().konsole.liste[0].find("nums.sav"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // A folder that does not exist makes the write fail, and the folder is not created.
  EXPECT_FALSE(eng::writesetting("nums.sav", dir / "missing", "a", "1"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A trailing slash is dropped before cutting, and a bare name or an empty path gives "".
TEST(ParentDir, CutsTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/game/tavrikengine", "/opt/game"},
      {"/opt/game/", "/opt/game"},
      {"tavrikengine", ""},
      {"", ""},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(eng::parentdir(path), parent) << path;
}

}  // namespace
