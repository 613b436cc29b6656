/*
 * Tests the zip-backed archive layer. makeZipArchives hands out one Archive per opened path, and
 * each Archive can list its entries, read one entry into memory, or extract the entries matching
 * names or patterns into a folder. Entries are looked up by their base name folded to lower case,
 * so folder parts inside the archive never reach the disk. Each test builds its archive in a
 * temporary folder with gamegen::zipArchive and watches the log sink the fixture hands in. Missing
 * files, refused names and unreadable archives are reported there rather than thrown.
 */
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "gamegen/zipwriter.h"
#include "state/lowercase.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using gamegen::Compression;
using gamegen::File;
using testing_support::TempDir;

// Used both to encrypt entries and to check that no log line ever contains it.
const std::string password = "Secret-Pass-word-123";

// Owns a temporary folder, the captured log lines and the archive set whose callback appends to
// them. Because log is declared before archives, it is built first and destroyed last, so it
// outlives every callback.
class ArchiveTest : public ::testing::Test {
 protected:
  // Writes a zip of the given entries under tmp and returns its path. Without pw the entries read
  // with no password set, which most tests rely on.
  fs::path writeZip(const std::string& name, const std::vector<File>& entries,
                    std::string_view pw = {}, Compression c = Compression::Deflate) {
    return tmp.write(name, gamegen::zipArchive(entries, pw, c));
  }
  // Creates tmp/out when absent and returns it, so a loop can remove the folder after each case
  // and get a fresh empty one next time.
  fs::path outFolder() {
    fs::create_directories(tmp / "out");
    return tmp / "out";
  }
  // Sorts the names so that comparisons do not depend on the order the directory lists them.
  std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // True when any captured line contains text as a substring.
  bool logged(const std::string& text) {
    for (const auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir tmp;
  std::vector<std::string> log;
  std::unique_ptr<plat::Archives> archives =
      plat::makeZipArchives([this](const std::string& l) { log.push_back(l); });
};

// Each case pairs an asked name with the lower-cased file that lands on disk and its content; the
// entries sit under backslash and slash folders in mixed case.
TEST_F(ArchiveTest, FindsEntriesByBaseNameWithoutRegardToCase) {
  auto zip =
      writeZip("sfx.dat",
               {{"Sub\\Door.WAV", "door"}, {"deep/er/Room1.PNG", "room"}, {"plain.ogg", "plain"}});
  struct Case {
    const char* asked;
    const char* file;
    const char* content;
  } cases[] = {
      {"door.wav", "door.wav", "door"},
      {"DOOR.wav", "door.wav", "door"},
      {"room1.png", "room1.png", "room"},
      {"Plain.OGG", "plain.ogg", "plain"},
  };
  // The returned reference belongs to the archive set and is reused across all cases.
  auto& a = archives->open(zip);
  for (const auto& c : cases) {
    auto out = outFolder();
    EXPECT_EQ(a.extract({c.asked}, out), 1) << c.asked;
    EXPECT_EQ(TempDir::read(out / c.file), c.content) << c.asked;
    EXPECT_EQ(a.read(c.asked), c.content) << c.asked;
    fs::remove_all(out);
  }
  EXPECT_EQ(a.extract({"sub\\door.wav"}, outFolder()), 0);  // a path is no base name
  EXPECT_EQ(a.read("missing.wav"), std::nullopt);
  // list gives the raw entry names in archive order, neither folded nor stripped of their folders.
  EXPECT_EQ(a.list(),
            (std::vector<std::string>{"Sub\\Door.WAV", "deep/er/Room1.PNG", "plain.ogg"}));
}

// The folder entry "dir/" is never written, and "*.*" also takes "noext", so it behaves like "*".
TEST_F(ArchiveTest, PatternsTakeAllOrAPrefix) {
  auto zip = writeZip(
      "gfx.dat",
      {{"Walk1.png", "1"}, {"walk2.png", "2"}, {"talk.png", "3"}, {"dir/", ""}, {"noext", "4"}});
  struct Case {
    std::vector<std::string> patterns;
    std::vector<std::string> files;
  } cases[] = {
      {{"*.*"}, {"noext", "talk.png", "walk1.png", "walk2.png"}},
      {{"*"}, {"noext", "talk.png", "walk1.png", "walk2.png"}},
      {{"walk*"}, {"walk1.png", "walk2.png"}},
      {{"talk.png", "WALK2.PNG", "talk.png"}, {"talk.png", "walk2.png"}},
      {{"nothing*"}, {}},
  };
  auto& a = archives->open(zip);
  for (const auto& c : cases) {
    auto out = outFolder();
    // The count is of files written: the repeated "talk.png" in the fourth case is written once,
    // giving 2.
    EXPECT_EQ(a.extract(c.patterns, out), static_cast<int>(c.files.size()));
    EXPECT_EQ(filesIn(out), c.files);
    fs::remove_all(out);
  }
  EXPECT_TRUE(log.empty());  // a folder entry is no refused name
}

// A game whose lists name a file that was never packed draws a blank room or plays nothing:
// the archive says which file it lacks, once however often the game asks.
TEST_F(ArchiveTest, AFileAskedForByNameThatIsNotThereIsLoggedOnce) {
  auto zip = writeZip("gfx.dat", {{"room.png", "r"}, {"walk1.png", "w"}});
  auto& a = archives->open(zip);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(a.extract({"room.png", "Hall.PNG", "walk*"}, outFolder()), 2);
  // A prefix pattern that matches nothing, here "nothing*", is not reported as missing.
  EXPECT_EQ(a.extract({"nothing*", "*.*"}, outFolder()), 2);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(zip.string()), std::string::npos) << log[0];
  // The line names the archive path and the asked name folded to lower case, in quotes.
  EXPECT_NE(log[0].find("'hall.png'"), std::string::npos) << log[0];
}

// Both entries fold to x.png. Each one counts, so extract reports 2, and the later entry
// overwrites both the earlier one and the file already there.
TEST_F(ArchiveTest, OverwritesAndTheLastEntryOfANameWins) {
  auto zip = writeZip("gfx.dat", {{"a/x.png", "first"}, {"b/X.PNG", "second"}});
  auto out = outFolder();
  tmp.write("out/x.png", "old");
  auto& a = archives->open(zip);
  EXPECT_EQ(a.extract({"x.png"}, out), 2);
  EXPECT_EQ(TempDir::read(out / "x.png"), "second");
  EXPECT_EQ(a.read("x.png"), "second");
  EXPECT_EQ(filesIn(out), std::vector<std::string>{"x.png"});
}

TEST_F(ArchiveTest, OpensEachPathOnce) {
  auto zip = writeZip("gfx.dat", {{"a.png", "a"}});
  auto& first = archives->open(zip);
  // The same file reached through a folder and back yields the very same Archive object.
  auto& again = archives->open(tmp / "sub" / ".." / "gfx.dat");
  EXPECT_EQ(&first, &again);
  // The open handle keeps serving the archive it opened.
  fs::remove(zip);
  // The read still succeeds after the file is removed, because the handle opened earlier is
  // reused.
  EXPECT_EQ(again.read("a.png"), "a");
}

TEST_F(ArchiveTest, EncryptedEntriesNeedThePassword) {
  auto zip = writeZip("music.dat", {{"theme.ogg", "music"}}, password);
  auto& a = archives->open(zip);
  auto out = outFolder();
  EXPECT_EQ(a.extract({"*.*"}, out), 0);  // no password set yet
  EXPECT_TRUE(filesIn(out).empty());
  // setPassword is set on the archive set and reaches the Archive opened before the call.
  archives->setPassword(password);
  EXPECT_EQ(a.extract({"*.*"}, out), 1);
  EXPECT_EQ(TempDir::read(out / "theme.ogg"), "music");
  // A plain archive ignores the password.
  auto plain = writeZip("game.dat", {{"game.001", "3.3"}});
  EXPECT_EQ(archives->open(plain).read("game.001"), "3.3");
  // Whichever archive logged, its line must not contain the password.
  for (const auto& l : log) EXPECT_EQ(l.find(password), std::string::npos) << l;
}

// Whether libzip's first test (one check byte of the encryption header) lets pw through.
bool passesCheckByte(const fs::path& zip, const std::string& pw) {
  // Opens the file with libzip, independently of the archive set, and tries entry 0 with pw. The
  // handle is closed at once because only whether it opened matters, and zip_discard drops the
  // archive without writing anything back.
  zip_t* za = zip_open(zip.c_str(), ZIP_RDONLY, nullptr);
  zip_file_t* f = zip_fopen_index_encrypted(za, 0, 0, pw.c_str());
  if (f) zip_fclose(f);
  zip_discard(za);
  return f != nullptr;
}

// For stored and for deflated entries, wrong passwords that pass libzip's header check must still
// yield no file, no read and nothing left in out. The right password given afterwards must then
// extract the full content.
TEST_F(ArchiveTest, AWrongPasswordLeavesNoFileEvenWhenItPassesTheCheckByte) {
  // Large enough that a garbled read fails only after data was written.
  std::string content(200000, '\0');
  // Varied bytes rather than one repeated value, so that a garbled decryption cannot match the
  // content by chance.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
  for (auto compression : {Compression::Store, Compression::Deflate}) {
    auto zip = writeZip(compression == Compression::Store ? "stored.dat" : "deflated.dat",
                        {{"Door.wav", content}}, password, compression);
    auto out = outFolder();
    auto& a = archives->open(zip);
    int passedCheck = 0;
    // About one wrong password in 256 passes the check byte; go on until a few have.
    for (int i = 0; i < 6000 && passedCheck < 3; ++i) {
      std::string wrong = "wrong-password-" + std::to_string(i);
      passedCheck += passesCheckByte(zip, wrong) ? 1 : 0;
      archives->setPassword(wrong);
      EXPECT_EQ(a.extract({"door.wav"}, out), 0) << wrong;
      EXPECT_EQ(a.read("door.wav"), std::nullopt) << wrong;
      // ASSERT ends the test at the first leftover file instead of reporting the same folder again
      // for every later password.
      ASSERT_TRUE(filesIn(out).empty()) << wrong;
    }
    // The loop stops once three have passed, so any count under three means 6000 attempts found
    // too few.
    EXPECT_EQ(passedCheck, 3) << "no wrong password got past the check byte";
    archives->setPassword(password);
    // The same Archive serves the right password after thousands of failed ones.
    EXPECT_EQ(a.extract({"door.wav"}, out), 1);
    EXPECT_TRUE(TempDir::read(out / "door.wav") == content);
    fs::remove_all(out);
  }
  for (const auto& l : log) EXPECT_EQ(l.find(password), std::string::npos) << l;
}

// The failed entry must leave the existing door.wav untouched and must leave no other file beside
// it.
TEST_F(ArchiveTest, AFailedEntryNeverReplacesTheFileThere) {
  auto zip =
      writeZip("sfx.dat", {{"door.wav", std::string(5000, 'd')}}, password, Compression::Store);
  auto out = outFolder();
  tmp.write("out/door.wav", "the good one");
  archives->setPassword("Not-The-Password-000");
  archives->open(zip).extract({"door.wav"}, out);
  EXPECT_EQ(TempDir::read(out / "door.wav"), "the good one");
  EXPECT_EQ(filesIn(out), std::vector<std::string>{"door.wav"});
}

TEST_F(ArchiveTest, ADamagedEntryFailsItsChecksumAndLeavesNoFile) {
  std::string bytes = gamegen::zipArchive(
      {{"door.wav", std::string(5000, 'd')}, {"ok.wav", "fine"}}, {}, Compression::Store);
  // With Store the entry's bytes appear raw in the archive, so the first run of 100 'd's starts
  // door.wav's data and 2500 bytes further lands inside it. Changing that one byte breaks
  // door.wav's checksum while ok.wav stays intact.
  bytes[bytes.find(std::string(100, 'd')) + 2500] = 'X';
  auto zip = tmp.write("sfx.dat", bytes);
  auto out = outFolder();
  auto& a = archives->open(zip);
  // Only ok.wav is written; the damaged entry is logged by name, and reading it gives nullopt.
  EXPECT_EQ(a.extract({"*.*"}, out), 1);
  EXPECT_EQ(filesIn(out), std::vector<std::string>{"ok.wav"});
  EXPECT_EQ(a.read("door.wav"), std::nullopt);
  EXPECT_TRUE(logged("door.wav"));
}

// Of the nine names, four keep a plain base name once their folder parts are dropped and are
// extracted flat. The other five have none and are refused and logged.
TEST_F(ArchiveTest, EntriesNeverEscapeTheFolder) {
  // An absolute entry name pointing inside tmp; the file must land in out, not at
  // tmp/abs-escape.txt.
  std::string absolute = (tmp / "abs-escape.txt").string();
  auto zip = writeZip("gfx.dat", {{"../up1.txt", "1"},
                                  {"../../up2.txt", "2"},
                                  {"..\\..\\up3.txt", "3"},
                                  {absolute, "4"},
                                  {"..", "5"},
                                  {"sub/..", "6"},
                                  {"sub\\.", "7"},
                                  {"bad\x01name.txt", "8"},
                                  {"c:drive.txt", "9"}});
  auto out = outFolder();
  auto& a = archives->open(zip);
  EXPECT_EQ(a.extract({"*.*"}, out), 4);
  // Folder parts are dropped: what has a plain base name lands flat inside the folder.
  EXPECT_EQ(filesIn(out),
            (std::vector<std::string>{"abs-escape.txt", "up1.txt", "up2.txt", "up3.txt"}));
  // Nothing was written beside out, and the next two checks look one folder above tmp.
  EXPECT_EQ(filesIn(tmp.path()), (std::vector<std::string>{"gfx.dat", "out"}));
  EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "up1.txt"));
  EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "up2.txt"));
  // Refused names are quoted in the log, with the control byte shown as '?'.
  for (const char* refused : {"'..'", "'sub/..'", "'sub\\.'", "'bad?name.txt'", "'c:drive.txt'"})
    EXPECT_TRUE(logged(refused)) << refused;
  EXPECT_EQ(a.read(".."), std::nullopt);
}

// a.png is a link to outside.txt, and another link sits at b.png.part. After extraction
// outside.txt still reads "keep", a.png is a regular file with the new content, and the .part link
// is gone.
TEST_F(ArchiveTest, LinksInTheFolderAreReplacedNeverWrittenThrough) {
  auto zip = writeZip("gfx.dat", {{"a.png", "new a"}, {"b.png", "new b"}});
  auto outside = tmp.write("outside.txt", "keep");
  auto out = outFolder();
  fs::create_symlink(outside, out / "a.png");
  fs::create_symlink(outside, out / "b.png.part");
  EXPECT_EQ(archives->open(zip).extract({"*.*"}, out), 2);
  EXPECT_EQ(TempDir::read(outside), "keep");
  EXPECT_FALSE(fs::is_symlink(out / "a.png"));
  EXPECT_EQ(TempDir::read(out / "a.png"), "new a");
  EXPECT_EQ(TempDir::read(out / "b.png"), "new b");
  EXPECT_FALSE(fs::exists(fs::symlink_status(out / "b.png.part")));
}

// For a missing, non-zip, half-cut or empty file, open still returns an Archive, which reports
// itself not open and yields nothing.
TEST_F(ArchiveTest, AMissingOrDamagedArchiveIsNotFatal) {
  std::string whole = gamegen::zipArchive({{"a.png", "a"}});
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
  } cases[] = {
      {"missing.dat", std::nullopt},
      {"garbage.dat", std::string("this is no zip archive at all")},
      {"truncated.dat", whole.substr(0, whole.size() / 2)},
      {"empty.dat", std::string()},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the one-line count below covers this path only.
    log.clear();
    fs::path path = tmp / c.name;
    if (c.bytes) tmp.write(c.name, *c.bytes);
    auto& a = archives->open(path);
    EXPECT_FALSE(a.isOpen()) << c.name;
    EXPECT_EQ(a.extract({"*.*"}, outFolder()), 0) << c.name;
    EXPECT_TRUE(a.list().empty()) << c.name;
    EXPECT_EQ(a.read("a.png"), std::nullopt) << c.name;
    // Opening the same path again and asking for a file adds no second line, so the failure is
    // logged once per path.
    archives->open(path).extract({"a.png"}, outFolder());
    EXPECT_EQ(log.size(), 1u) << c.name;
    EXPECT_TRUE(logged(c.name)) << c.name;
    // No case leaves any file in the shared out folder.
    EXPECT_TRUE(filesIn(outFolder()).empty()) << c.name;
  }
}

// The fold handed to makeZipArchives is used for entry names, for asked names and for the names
// written to disk.
TEST_F(ArchiveTest, NamesAreFoldedByTheHelperHandedIn) {
  // The engine's own helper knows Cyrillic capitals, which the built-in fold leaves alone.
  plat::NameFoldFn fold = [](std::string_view s) { return eng::lowercase(s); };
  // Replacing archives destroys the earlier set, which had opened nothing.
  archives = plat::makeZipArchives([this](const std::string& l) { log.push_back(l); }, fold);
  auto zip = writeZip("sfx.dat", {{"Sub/\xD0\x94OOR.WAV", "door"}});
  auto& a = archives->open(zip);
  EXPECT_EQ(a.extract({"\xD0\x94oor.wav"}, outFolder()), 1);
  // The file on disk is the helper's folding of the entry's base name, not the asked name as
  // given.
  EXPECT_EQ(filesIn(tmp / "out"), std::vector<std::string>{"\xD0\xB4oor.wav"});
  EXPECT_EQ(a.read("\xD0\xB4OOR.wav"), "door");
}

// Keeps the part after the last slash or backslash, lower-cased. Gives nullopt for folder entries,
// empty and dot names, control characters and a drive prefix such as "c:".
TEST(EntryFileName, IsTheLowerCasedBaseNameOrNothing) {
  struct Case {
    const char* entry;
    std::optional<std::string> file;
  } cases[] = {
      {"Sub\\Door.WAV", "door.wav"}, {"a/b\\C.Png", "c.png"},   {"ÄÖÜ.PNG", "äöü.png"},
      {"x..y.png", "x..y.png"},      {"dir/", std::nullopt},    {"", std::nullopt},
      {".", std::nullopt},           {"a/..", std::nullopt},    {"tab\there", std::nullopt},
      {"del\x7f", std::nullopt},     {"c:x.png", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::entryFileName(c.entry), c.file) << c.entry;
}

}  // namespace
