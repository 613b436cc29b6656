// The folders of src/ depend one way, in the order of the README's layout table, and the core
// (everything but src/platform and the program entry) names no library header, clock, wait,
// random source, environment, direct file access, thread, atomic or lock. The core includes only
// the interfaces at the top of src/platform, never a backend's folder (only the program entry puts
// those together) nor the test doubles (only tests and tools include those). Known exceptions,
// while code is being moved, are listed in exceptions.txt beside this file, each with its reason; a
// line there that nothing needs any more fails too, so the list only shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "includescan.h"
#include "support/casename.h"

namespace {

namespace fs = std::filesystem;
using layout::Finding;

// Three parent_path calls climb from this source file to tests/layout, then tests, then the source
// root. The tree that is checked is therefore the one this file was compiled from, wherever the
// test binary runs.
const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();
// The list of known exceptions lives beside this test and is read by readexceptions in tree().
const fs::path kExceptions = fs::path(__FILE__).parent_path() / "exceptions.txt";

// Reads a whole file as one string. Binary mode hands the bytes to the scanner without newline
// translation, so line numbers and carriage returns match the file on disk. A file that cannot be
// opened streams nothing and comes back as an empty string, not an error.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only these five extensions count as sources, compared case-sensitively. A file ending in .cc or
// .H is neither scanned for includes nor for unnamed suites.
bool issource(const fs::path& p) {
  std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c" || ext == ".inc";
}

// The tree as it stands: the README's order, every finding under src/, the known exceptions.
struct Tree {
  // Read from the README before any file is scanned, because scanfile needs it to judge each
  // include.
  layout::Order order;
  // Kept apart so that the README test reports only table problems and the exceptions test reports
  // only problems of exceptions.txt.
  std::vector<std::string> tableerrors, exceptionerrors;
  std::vector<std::string> folders;          // the folders of src/
  std::vector<std::string> platformfolders;  // the folders of src/platform
  // Every finding of every source under src/, excused or not, in sorted file order. The
  // stale-exception check needs the excused ones too.
  std::vector<Finding> findings;
  // Only the well-formed lines that readexceptions returns; the malformed ones are in
  // exceptionerrors.
  std::vector<layout::Exception> exceptions;
  // Kept whole so the platform test can search it for each folder's entry.
  std::string readme;

  // Matches on file and what alone, ignoring reason, line number and the kind of finding. One line
  // such as "src/a.cpp -> <random>" therefore excuses every finding of that text in that file, on
  // any line, whether it breaks the folder order or is a name only src/platform may use.
  bool excused(const Finding& f) const {
    return std::any_of(exceptions.begin(), exceptions.end(), [&](const layout::Exception& e) {
      return e.file == f.file && e.what == f.what;
    });
  }
};

// Built once and shared by all the tests below. The tests only read it, so their run order does
// not matter.
const Tree& tree() {
  // A function-local static initialised by an immediately called lambda. The walk and scan run on
  // the first call only, and C++ makes that initialisation happen once even if tests ran
  // concurrently.
  static const Tree t = [] {
    Tree t;
    t.readme = slurp(kRoot / "README.md");
    // Must come before the scan loop, since every scanfile call below takes this order.
    t.order = layout::readorder(t.readme, t.tableerrors);
    std::vector<fs::path> files;
    // Walks src/ at every depth. Directories are collected at two depths only, and files at any
    // depth. std::filesystem throws if src/ does not exist, which fails every test that calls
    // tree().
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
      // Only a direct child of src/ is a top-level folder. Comparing parent paths works because
      // every entry's path is built from kRoot / "src".
      if (entry.is_directory() && entry.path().parent_path() == kRoot / "src")
        t.folders.push_back(entry.path().filename().string());
      // Same test one level down: src/platform/sdl counts, src/platform/sdl/detail does not.
      if (entry.is_directory() && entry.path().parent_path() == kRoot / "src" / "platform")
        t.platformfolders.push_back(entry.path().filename().string());
      // Headers and sources at any depth are scanned, including those inside src/platform.
      if (entry.is_regular_file() && issource(entry.path())) files.push_back(entry.path());
    }
    // The directory iterator's order is unspecified. Sorting makes the findings, and so the
    // failure messages, come in the same order on every machine.
    std::sort(files.begin(), files.end());
    std::sort(t.folders.begin(), t.folders.end());
    std::sort(t.platformfolders.begin(), t.platformfolders.end());
    for (const fs::path& file : files) {
      // lexically_relative plus generic_string gives "src/world/a.cpp" with forward slashes on
      // every platform. That is the form scanfile's rules and the lines of exceptions.txt are
      // written in, so excused() can compare strings directly.
      std::string rel = file.lexically_relative(kRoot).generic_string();
      // Appended in file order, and within a file in the order scanfile returns.
      for (Finding& f : layout::scanfile(rel, slurp(file), t.order)) t.findings.push_back(f);
    }
    // Read after the scan, independently of it. Whether each line is still needed is judged later
    // against findings.
    t.exceptions = layout::readexceptions(slurp(kExceptions), t.exceptionerrors);
    return t;
  }();
  return t;
}

// The findings of one kind that no exception allows, one a line.
std::string unexcused(bool order) {
  std::string out;
  for (const Finding& f : tree().findings)
    if (f.order == order && !tree().excused(f)) out += "  " + f.text() + "\n";
  return out;
}

TEST(Layout, ReadmeTableGivesEverySourceFolderAOneWayOrder) {
  const Tree& t = tree();
  // Each problem of the table is its own failure. Testing goes on, so a missing row and a cycle
  // are reported in the same run.
  for (const std::string& e : t.tableerrors) ADD_FAILURE() << "README.md layout table: " << e;
  // Every folder under src/ needs a row. A row for a folder that no longer exists is not caught
  // here.
  for (const std::string& folder : t.folders)
    EXPECT_TRUE(t.order.count(folder))
        << "src/" << folder << " has no row in the README's layout table";
  // findcycle returns "" for an order that runs one way. Otherwise the message shows the circle,
  // e.g. "a -> b -> c -> a".
  EXPECT_EQ(layout::findcycle(t.order), "") << "the README's order runs in a circle";
}

// The scanner tells a backend's folder from the doubles by name alone: the README says which
// folder of src/platform holds what, so a new one is placed on purpose.
TEST(Layout, ReadmeDescribesEveryFolderOfThePlatform) {
  // Looks for the exact text with backticks and a trailing slash. For the folder sdl the README
  // must contain `src/platform/sdl/`; a bare mention without the backticks or the slash does not
  // count.
  const Tree& t = tree();
  for (const std::string& folder : t.platformfolders)
    EXPECT_TRUE(t.readme.find("`src/platform/" + folder + "/`") != std::string::npos)
        << "src/platform/" << folder << "/ is not described in the README's layout";
}

TEST(Layout, IncludesKeepTheFolderOrder) {
  // With a broken table the order findings would be noise, so this test stops here. The README
  // test above reports the table errors themselves.
  ASSERT_TRUE(tree().tableerrors.empty());
  // true selects findings against the order, the platform's folders or the layout.
  std::string found = unexcused(true);
  if (!found.empty())
    ADD_FAILURE() << "includes against the README's layout, its folder order or the folders of "
                     "src/platform (fix them, or list them with a reason in "
                     "tests/layout/exceptions.txt while the code moves):\n"
                  << found;
}

TEST(Layout, CoreNamesNoLibraryClockRandomSourceOrFileAccess) {
  // Unlike the include test, this one runs whatever state the README table is in.
  std::string found = unexcused(false);
  if (!found.empty())
    ADD_FAILURE() << "what only src/platform may name (fix them, or list them with a reason in "
                     "tests/layout/exceptions.txt while the code moves):\n"
                  << found;
}

TEST(Layout, EveryKnownExceptionIsWellFormedAndStillNeeded) {
  const Tree& t = tree();
  // Each malformed line, an unknown reason marker or a duplicate, is its own failure. The text
  // from readexceptions already begins with "line N:".
  for (const std::string& e : t.exceptionerrors) ADD_FAILURE() << "exceptions.txt " << e;
  std::string stale;
  // An exception is stale when no finding at all, excused or not, has its file and what. A line
  // whose code was fixed or moved then fails the run until it is removed.
  for (const layout::Exception& e : t.exceptions) {
    bool used = std::any_of(t.findings.begin(), t.findings.end(),
                            [&](const Finding& f) { return f.file == e.file && f.what == e.what; });
    // The line number comes from readexceptions, so the message points at the line to delete.
    if (!used) stale += "  line " + std::to_string(e.line) + ": " + e.file + " -> " + e.what + "\n";
  }
  if (!stale.empty())
    ADD_FAILURE() << "tests/layout/exceptions.txt lists what the code no longer does: remove "
                     "these lines:\n"
                  << stale;
}

// Scans every source under tests/, this file included. Its own three instantiations must therefore
// carry a name generator. The texts of the Suites cases below sit in string literals, which the
// "mentions in comments and texts" case shows are not counted.
TEST(Layout, EveryParameterisedSuiteNamesItsCases) {
  std::string found;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "tests")) {
    // Only tests/ is walked here; tools and src/ are not checked for unnamed suites.
    if (!entry.is_regular_file() || !issource(entry.path())) continue;
    // Same relative form as in tree(), so the findings read "tests/…: …".
    std::string rel = entry.path().lexically_relative(kRoot).generic_string();
    for (const Finding& f : layout::unnamedsuites(rel, slurp(entry.path())))
      found += "  " + f.text() + "\n";
  }
  if (!found.empty())
    ADD_FAILURE() << "suites whose case names would change from run to run:\n" << found;
}

// ---- The scanner on small texts ----------------------------------------------------------------

// The order of the README at the time of writing, so these cases do not move with the table.
layout::Order fixedorder() {
  // Shell is at the top and platform at the bottom with nothing. Each folder lists every folder
  // below it, not only the next one. The siblings render and input do not list each other, which
  // the "siblings include neither" case relies on.
  return {{"shell", {"render", "input", "scripting", "world", "gamefiles", "state", "platform"}},
          {"render", {"scripting", "world", "gamefiles", "state", "platform"}},
          {"input", {"scripting", "world", "gamefiles", "state", "platform"}},
          {"scripting", {"world", "gamefiles", "state", "platform"}},
          {"world", {"gamefiles", "state", "platform"}},
          {"gamefiles", {"state", "platform"}},
          {"state", {"platform"}},
          {"platform", {}}};
}

// One case of the scanner: a path, a text, and the exact findings expected.
struct ScanCase {
  // Also serves as the test's name through NameFrom below, and as the printed value through
  // PrintTo.
  const char* name;
  // The path alone decides which rules apply. Its folder under src/ selects the row of the order;
  // src/platform, the program entry src/shell/tavrikengine.cpp, and paths outside src/ such as
  // tests/ or tools/ each get their own rules.
  const char* file;
  // Lines are counted from 1 at each "\n". A backslash-continued line keeps its first line's
  // number, as the "lines continued with a backslash" case expects.
  const char* text;
  // Compared as an ordered list, so the order in which scanfile returns findings is part of what
  // each case fixes. On one line that is the order of appearance, e.g. "3:rand(" before
  // "3:srand(".
  std::vector<std::string> found;  // "line:what"
};

// A failing case is named by its name, not by a dump of its bytes.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class Scanner : public ::testing::TestWithParam<ScanCase> {};

// Checks only each finding's line and what. The why text and the order flag are not compared here.
TEST_P(Scanner, FindsWhatBreaksTheRulesAndNothingElse) {
  const ScanCase& c = GetParam();
  std::vector<std::string> got;
  // fixedorder() stands in for the README's table, so these cases do not depend on README.md.
  for (const Finding& f : layout::scanfile(c.file, c.text, fixedorder()))
    got.push_back(std::to_string(f.line) + ":" + f.what);
  // Any extra finding fails as surely as a missing one, which is how the cases for our own clock,
  // time and sleep members prove they are not flagged.
  EXPECT_EQ(got, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scanner,
    ::testing::Values(
        ScanCase{"includes to the right and beside",
                 "src/world/a.cpp",
                 "#include \"world/a.h\"\n#include \"state/b.h\"\n#include \"platform/c.h\"\n"
                 "#include \"local.h\"\n#include <vector>\n",
                 {}},
        ScanCase{"includes to the left",
                 "src/world/a.cpp",
                 "#include \"state/b.h\"\n#  include \"scripting/fetch.h\"\n#include \"shell/x.h\"",
                 {"2:scripting/fetch.h", "3:shell/x.h"}},
        ScanCase{"siblings include neither",
                 "src/render/a.cpp",
                 "#include \"input/mouse.h\"",
                 {"1:input/mouse.h"}},
        ScanCase{"platform includes only itself",
                 "src/platform/a.cpp",
                 "#include \"platform/b.h\"\n#include \"state/c.h\"\n#include <SDL.h>",
                 {"2:state/c.h"}},
        ScanCase{"an include outside src",
                 "src/state/a.cpp",
                 "#include \"gamegen/gamegen.h\"\n#include \"../x.h\"",
                 {"1:gamegen/gamegen.h", "2:../x.h"}},
        ScanCase{"a folder the table does not know", "src/audio/a.cpp", "", {"1:audio"}},
        ScanCase{"library and standard headers of the platform",
                 "src/state/a.cpp",
                 "#include <SDL2/SDL.h>\n#include <AL/al.h>\n#include <zip.h>\n#include <zipper>\n"
                 "#include <fstream>\n#include <chrono>\n#include <random>\n#include <ctime>\n"
                 "#include <thread>\n#include \"pugixml.hpp\"\n#include <libavcodec/avcodec.h>\n"
                 "#include <mutex>\n#include <condition_variable>",
                 {"1:<SDL2/SDL.h>", "2:<AL/al.h>", "3:<zip.h>", "5:<fstream>", "6:<chrono>",
                  "7:<random>", "8:<ctime>", "9:<thread>", "10:<pugixml.hpp>",
                  "11:<libavcodec/avcodec.h>", "12:<mutex>", "13:<condition_variable>"}},
        ScanCase{
            "forbidden names in code",
            "src/gamefiles/a.cpp",
            "auto t = time(nullptr);\nstd::ofstream out(f);\nint r = std::rand() + ::srand(1);\n"
            "localtime_r(&s, &tm);\nusing namespace std::chrono;\nstd::random_device d;\n"
            "const char* h = getenv(\"HOME\");\nstd::ifstream in(f); std::fstream io(f);",
            {"1:time(", "2:std::ofstream", "3:rand(", "3:srand(", "4:localtime", "5:std::chrono",
             "6:random_device", "7:getenv", "8:std::ifstream", "8:std::fstream"}},
        ScanCase{"file system calls, but not paths",
                 "src/world/a.cpp",
                 "fs::path p = dir / \"x\";\nif (fs::exists(p)) {}\n"
                 "std::filesystem::rename(a, b, ec);\nauto n = p.filename();\n"
                 "for (auto& e : fs::directory_iterator(d)) {}\nfs::create_directories(d);",
                 {"2:std::filesystem call", "3:std::filesystem call", "5:std::filesystem call",
                  "6:std::filesystem call"}},
        ScanCase{"our own members and namespaces named like them",
                 "src/world/a.cpp",
                 "x = clock.time();\ny = clock->time(1);\nz = eng::time();\nint settime(int);\n"
                 "int runtime = 1;\nint randomness = 2;\nint chronology = 3;",
                 {}},
        ScanCase{"comments and literals are no code",
                 "src/state/a.cpp",
                 "// time(nullptr) and std::ofstream\n/* rand()\n   getenv */ int n = 1'000;\n"
                 "const char* s = \"time(\\\"x\\\") rand()\"; char q = '\"'; char r = '\\'';\n"
                 "auto raw = R\"x(getenv(\"HOME\") )\" time( )x\";\nint late = time(0);",
                 {"6:time("}},
        ScanCase{"an include in a comment is no include",
                 "src/world/a.cpp",
                 "// #include \"scripting/fetch.h\"\n/*\n#include <SDL.h>\n*/",
                 {}},
        ScanCase{"the program entry puts the platform together",
                 "src/shell/tavrikengine.cpp",
                 "#include <SDL.h>\n#include \"platform/sdl/sdlwindow.h\"\nauto e = getenv(\"X\");",
                 {}},
        ScanCase{"the rest of the shell is core",
                 "src/shell/startup.cpp",
                 "#include <SDL.h>\nauto e = getenv(\"X\");",
                 {"1:<SDL.h>", "2:getenv"}},
        ScanCase{"a test double from the core",
                 "src/render/a.cpp",
                 "#include \"platform/canvas.h\"\n#include \"platform/doubles/canvasrecord.h\"",
                 {"2:platform/doubles/canvasrecord.h"}},
        ScanCase{
            "a tool drives the engine on the doubles",
            "tools/shootframe_lib.cpp",
            "#include \"platform/doubles/fakeclock.h\"\n#include \"platform/sdl/sdlwindow.h\"\n"
            "#include \"shell/startup.h\"",
            {}},
        ScanCase{"a backend from the core",
                 "src/shell/connect.cpp",
                 "#include \"platform/video.h\"\n#include \"platform/ffmpeg/videoffmpeg.h\"\n"
                 "#include \"platform/sdl/sdlwindow.h\"",
                 {"2:platform/ffmpeg/videoffmpeg.h", "3:platform/sdl/sdlwindow.h"}},
        ScanCase{"the program entry puts no test double in",
                 "src/shell/tavrikengine.cpp",
                 "#include \"platform/sdl/sdlwindow.h\"\n"
                 "#include \"platform/doubles/recordingwindow.h\"",
                 {"2:platform/doubles/recordingwindow.h"}},
        ScanCase{"a backend builds on its own folder, the interfaces and other backends",
                 "src/platform/sdl/sdlwindow.cpp",
                 "#include \"platform/sdl/canvassdl.h\"\n#include \"sdlevents.h\"\n"
                 "#include \"platform/window.h\"\n#include \"platform/openal/sound_openal.h\"\n"
                 "#include \"platform/doubles/canvasnull.h\"",
                 {"5:platform/doubles/canvasnull.h"}},
        ScanCase{"the interfaces at the top include no backend",
                 "src/platform/canvas.cpp",
                 "#include \"platform/image.h\"\n#include \"platform/pictures/imagecodecs.h\"\n"
                 "#include \"platform/doubles/canvasnull.h\"",
                 {"2:platform/pictures/imagecodecs.h", "3:platform/doubles/canvasnull.h"}},
        ScanCase{"the doubles build on each other",
                 "src/platform/doubles/canvasrecord.h",
                 "#include \"platform/doubles/canvasnull.h\"\n#include \"platform/canvas.h\"",
                 {}},
        ScanCase{"project headers in angle brackets keep the rules",
                 "src/state/a.cpp",
                 "#include <platform/sdl/sdlwindow.h>\n#include <shell/startup.h>\n"
                 "#include <platform/doubles/fakeclock.h>\n#include <platform/registry.h>\n"
                 "#include <state/records.h>\n#include <vector>\n#include <GL/gl.h>\n"
                 "#  include <gamefiles/loader.h>",
                 {"1:platform/sdl/sdlwindow.h", "2:shell/startup.h",
                  "3:platform/doubles/fakeclock.h", "7:<GL/gl.h>", "8:gamefiles/loader.h"}},
        ScanCase{"a path that climbs out of its folder and back",
                 "src/state/a.cpp",
                 "#include \"state/../shell/startup.h\"\n#include \"state/./records.h\"\n"
                 "#include <state/../platform/sdl/sdlwindow.h>\n#include \"../shell/x.h\"",
                 {"1:state/../shell/startup.h", "3:state/../platform/sdl/sdlwindow.h",
                  "4:../shell/x.h"}},
        ScanCase{"a test includes every folder in angle brackets",
                 "tests/shell/a_test.cpp",
                 "#include <platform/doubles/fakeclock.h>\n#include <platform/sdl/sdlwindow.h>\n"
                 "#include <shell/startup.h>",
                 {}},
        ScanCase{
            "the program entry puts no test double in, in angle brackets either",
            "src/shell/tavrikengine.cpp",
            "#include <platform/sdl/sdlwindow.h>\n#include <platform/doubles/recordingwindow.h>",
            {"2:platform/doubles/recordingwindow.h"}},
        ScanCase{
            "thread, file, clock and random headers of the C and C++ libraries",
            "src/state/a.cpp",
            "#include <atomic>\n#include <pthread.h>\n#include <semaphore>\n#include <latch>\n"
            "#include <barrier>\n#include <stop_token>\n#include <stdatomic.h>\n"
            "#include <threads.h>\n#include <semaphore.h>\n#include <sys/stat.h>\n"
            "#include <dirent.h>\n#include <sys/file.h>\n#include <sys/mman.h>\n"
            "#include <ftw.h>\n#include <sys/statvfs.h>\n#include <sys/times.h>\n"
            "#include <sys/timeb.h>\n#include <sys/random.h>\n#include <cstdio>\n"
            "#include <cstdlib>\n#include <filesystem>\n#include <sys/types.h>\n"
            "#include <atomicops>",
            {"1:<atomic>", "2:<pthread.h>", "3:<semaphore>", "4:<latch>", "5:<barrier>",
             "6:<stop_token>", "7:<stdatomic.h>", "8:<threads.h>", "9:<semaphore.h>",
             "10:<sys/stat.h>", "11:<dirent.h>", "12:<sys/file.h>", "13:<sys/mman.h>", "14:<ftw.h>",
             "15:<sys/statvfs.h>", "16:<sys/times.h>", "17:<sys/timeb.h>", "18:<sys/random.h>"}},
        ScanCase{
            "the libraries' other headers",
            "src/render/a.cpp",
            "#include <jerror.h>\n#include <jconfig.h>\n#include <jmorecfg.h>\n"
            "#include <turbojpeg.h>\n#include <tiff.h>\n#include <tiffconf.h>\n"
            "#include <tiffvers.h>\n#include <tiffio.hxx>\n#include <zconf.h>\n"
            "#include <pngconf.h>\n#include <pnglibconf.h>\n#include <libpng16/png.h>\n"
            "#include <GLES2/gl2.h>\n#include <GLES3/gl3.h>\n#include <KHR/khrplatform.h>\n"
            "#include <opj_config.h>\n#include <X11/Xlib.h>\n#include \"render/tiffnames.h\"",
            {"1:<jerror.h>", "2:<jconfig.h>", "3:<jmorecfg.h>", "4:<turbojpeg.h>", "5:<tiff.h>",
             "6:<tiffconf.h>", "7:<tiffvers.h>", "8:<tiffio.hxx>", "9:<zconf.h>", "10:<pngconf.h>",
             "11:<pnglibconf.h>", "12:<libpng16/png.h>", "13:<GLES2/gl2.h>", "14:<GLES3/gl3.h>",
             "15:<KHR/khrplatform.h>", "16:<opj_config.h>", "17:<X11/Xlib.h>"}},
        ScanCase{
            "file calls of the C library and POSIX",
            "src/gamefiles/a.cpp",
            "std::rename(a.c_str(), b.c_str());\nif (std::remove(p.c_str()) != 0) {}\n"
            "::remove((dir / \"x\").c_str());\nstruct stat st; ::stat(p, &st); lstat(p, &st);\n"
            "DIR* d = opendir(p); readdir(d);\nint fd = ::open(p, O_RDONLY); ::close(fd);\n"
            "unlink(p); mkdir(p, 0700);\nif (remove(\n  path)) {}\nstruct stat s2;\n"
            "if (fstat(fd, &st) == 0) {}\nchar* r = realpath(p, nullptr);",
            {"1:rename(", "2:remove(", "3:remove(", "4:stat", "5:POSIX file call",
             "6:POSIX file call", "7:POSIX file call", "8:remove(", "10:stat", "11:stat",
             "12:POSIX file call"}},
        ScanCase{
            "members and algorithms named like file calls",
            "src/world/a.cpp",
            "v.erase(std::remove(v.begin(), v.end(), 0), v.end());\n"
            "list->remove(id); items.remove(x);\nfiles.rename(a, b, error);\n"
            "int32_t stat{}; r.stat = 2; x = p->stat + 1; y = q.stat(1);\n"
            "int statline(int); auto s = stats(1);\narchive.open(p); open(p); close(f);\n"
            "auto n = std::remove_if(b, e, f);\nauto s = std::remove(\n  v.begin(), v.end(), x);\n"
            "std::string where = opendirectory(x); w = f(g(x), std::remove(a, b, h(1)));",
            {}},
        ScanCase{
            "clocks, waits, random sources and the environment of the C library",
            "src/state/a.cpp",
            "clock_t c = std::clock();\ndouble s = double(::clock()) / CLOCKS_PER_SEC;\n"
            "std::tm* g = std::gmtime(&t); mktime(&tm);\n"
            "sleep(1); usleep(5); std::this_thread::sleep_for(d);\nlong r = random(); srandom(4);\n"
            "double d = drand48(); rand_r(&seed);\n"
            "std::mt19937 gen(1); std::uniform_int_distribution<int> dist(0, 5);\n"
            "setenv(\"A\", \"b\", 1); extern char** environ;\nconst char* t = ctime(&now);",
            {"1:clock(", "2:clock(", "3:C time call", "4:sleep(", "4:std:: thread or lock",
             "5:random(", "6:C random call", "7:std random engine", "8:setenv", "9:C time call"}},
        ScanCase{"our own clocks, waits and random sources",
                 "src/state/a.cpp",
                 "auto ms = clock->monotonicMs(); const plat::Clock& clock = c;\n"
                 "plat::RandomSource* random = plat::services().random;\n"
                 "int k = random->below(3) + rng.random() + eng::random();\n"
                 "void sleepless(); timer.sleep(10); int statue = 1;\n"
                 "int mtx_count = 0; bool environment = true; double mytime = lifetime(2);\n"
                 "auto d = dist(gen); std::string engine_name; sem_count = 1;",
                 {}},
        ScanCase{
            "threads and atomics of the standard library and POSIX",
            "src/state/a.cpp",
            "std::atomic<int> n{0};\nstd::lock_guard<std::mutex> g(m);\nstd::jthread t([] {});\n"
            "pthread_mutex_lock(&m);\nsem_post(&s); __atomic_load_n(&x, 0);\n"
            "auto f = std::async(work);\nstd::atomic_flag busy;\nstd::call_once(once, init);",
            {"1:std:: thread or lock", "2:std:: thread or lock", "3:std:: thread or lock",
             "4:POSIX thread call", "5:POSIX thread call", "6:std:: thread or lock",
             "7:std:: thread or lock", "8:std:: thread or lock"}},
        ScanCase{"the machine's files behind the registry's back",
                 "src/gamefiles/a.cpp",
                 "plat::Files& f = plat::systemFiles();\n"
                 "plat::services().files->read(p, bytes, error);",
                 {"1:systemFiles"}},
        ScanCase{"waits beside a sleep of our own on the line",
                 "src/state/a.cpp",
                 "timer.sleep(10); usleep(5);\nclock->sleep(1); ::nanosleep(&ts, nullptr);\n"
                 "int sleepy = 0; clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, nullptr);\n"
                 "timer.sleep(2); int nanosleeps = sleepy;",
                 {"1:sleep(", "2:sleep(", "3:sleep("}},
        ScanCase{"the names a file gives std::filesystem",
                 "src/world/a.cpp",
                 "namespace x = std::filesystem;\nnamespace y = x;\nif (x::exists(p)) {}\n"
                 "y::remove_all(d);\nauto n = x::path(p).filename();\nnamespace c = std::chrono;\n"
                 "namespace disk = ::std::filesystem;\nauto s = disk::file_size(p);\n"
                 "bool b = c::exists(q);",
                 {"3:std::filesystem call", "4:std::filesystem call", "6:std::chrono",
                  "8:std::filesystem call"}},
        ScanCase{"std::filesystem used bare",
                 "src/world/a.cpp",
                 "using namespace std::filesystem;\nif (exists(p)) {}\nauto q = path(p) / \"x\";\n"
                 "for (auto& e : directory_iterator(d)) {}",
                 {"2:std::filesystem call", "4:std::filesystem call"}},
        ScanCase{
            "includes through a macro, include_next and import",
            "src/state/a.cpp",
            "#define HEADER <fstream>\n#include HEADER\n#  include_next <fstream>\n"
            "#import \"shell/x.h\"\n#include\tPLATFORM(sound.h)",
            {"2:#include HEADER", "3:<fstream>", "4:shell/x.h", "5:#include PLATFORM(sound.h)"}},
        ScanCase{"an include through a macro in the platform, and in a test",
                 "src/platform/a.cpp",
                 "#include SDL_HEADER\n#include <SDL.h>",
                 {"1:#include SDL_HEADER"}},
        ScanCase{"a test includes what it likes", "tests/a_test.cpp", "#include GTEST_HEADER", {}},
        ScanCase{
            "lines continued with a backslash",
            "src/state/a.cpp",
            "#include \\\n  <fstream>\n#\\\ninclude \"shell/x.h\"\nauto e = get\\\nenv(\"HOME\");\n"
            "using namespace std::chr\\ \nono;\nint late = time(0);\n"
            "// a comment goes on \\\nrand();\nint early = rand();",
            {"1:<fstream>", "3:shell/x.h", "5:getenv", "7:std::chrono", "9:time(", "12:rand("}},
        ScanCase{"other programs",
                 "src/world/a.cpp",
                 "std::system(\"rm x\");\nint r = system(cmd.c_str()); ::system(\"y\");\n"
                 "pid_t p = fork(); execvp(f, a);\nposix_spawn(&p, f, nullptr, nullptr, a, e);\n"
                 "settings.system(1); eng::system(); int systematic = 0; bool forked = spawned;",
                 {"1:system(", "2:system(", "3:process call", "4:process call"}},
        ScanCase{"the platform's own mutex",
                 "src/state/a.cpp",
                 "#include \"platform/guardedmutex.h\"\nplat::GuardedMutex lock;\n"
                 "plat::GuardedHold hold(lock);\nGuardedPlanner planner;",
                 {"1:platform/guardedmutex.h", "2:GuardedMutex", "3:GuardedMutex"}},
        ScanCase{"a real backend from the core",
                 "src/shell/startup.cpp",
                 "#include \"platform/clock/systemclock.h\"\n"
                 "#include \"platform/files/asyncfilewriter.h\"\n"
                 "namespace plat { class SystemClock; }\nauto s = plat::makeSoundSystem(log);\n"
                 "plat::FileInstanceLock lock; plat::SystemFolders f;\n"
                 "plat::Clock& c = *plat::services().clock; plat::FileWriter* w = nullptr;",
                 {"1:platform/clock/systemclock.h", "2:platform/files/asyncfilewriter.h",
                  "3:real backend", "4:real backend", "5:real backend"}},
        ScanCase{"the program entry makes the real backends",
                 "src/shell/tavrikengine.cpp",
                 "#include \"platform/clock/systemclock.h\"\n#include \"platform/guardedmutex.h\"\n"
                 "plat::SystemClock clock;\nauto s = plat::makeSoundSystem(log);",
                 {}},
        ScanCase{"C library names in comments and literals are no code",
                 "src/state/a.cpp",
                 "// ::stat(p) opendir(d) std::remove(p)\n"
                 "const char* s = \"sleep(1) std::atomic<int> random()\";\n/* pthread_create */",
                 {}}),
    testing_support::NameFrom<&ScanCase::name>{});

// One case of the README reader: a table text, the exact errors expected, and the cycle findcycle
// should then report.
struct TableCase {
  const char* name;
  // A markdown table text. A row's folder cell and its may-include entries are written in
  // backticks, with or without the src/ prefix and a trailing slash.
  const char* readme;
  // Compared in full, message text included.
  std::vector<std::string> errors;
  // "" when the order runs one way.
  std::string cycle;
};

// A parameterised fixture with no members of its own.
class Table : public ::testing::TestWithParam<TableCase> {};

TEST_P(Table, ReadsTheMayIncludeColumn) {
  const TableCase& c = GetParam();
  std::vector<std::string> errors;
  // Errors accumulate in the vector passed in, and an order is returned even when there are
  // errors. The cycle check below then runs on whatever was read.
  layout::Order order = layout::readorder(c.readme, errors);
  EXPECT_EQ(errors, c.errors);
  EXPECT_EQ(layout::findcycle(order), c.cycle);
}

// "one way" shows that `src/c/` with a slash names the same folder as `c`, that "nothing outside
// itself" adds no entry, and that a row outside src/ such as `tools` is neither an error nor part
// of the order. "a folder without a row" shows that an empty cell, as for b, is fine, while an
// unknown entry such as zz is an error. A cycle is written from a back to a.
INSTANTIATE_TEST_SUITE_P(
    Cases, Table,
    ::testing::Values(
        TableCase{"one way",
                  "# x\n\n| folder | what | may include |\n|---|---|---|\n"
                  "| `src/a` | top | `b`, `src/c` |\n| `src/b` | mid | `c` |\n"
                  "| `src/c/` | bottom | nothing outside itself |\n| `tools` | t | `src/` |\n",
                  {},
                  ""},
        TableCase{"a circle",
                  "| folder | may include |\n|---|---|\n| `src/a` | `b` |\n| `src/b` | `c` |\n"
                  "| `src/c` | `a` |\n",
                  {},
                  "a -> b -> c -> a"},
        TableCase{"a folder without a row",
                  "| folder | may include |\n|---|---|\n| `src/a` | `b`, `zz` |\n| `src/b` | |\n",
                  {"src/a may include \"zz\", which has no row"},
                  ""},
        TableCase{"no column",
                  "| folder | what |\n|---|---|\n| `src/a` | `b` |\n",
                  {"no layout table with a \"may include\" column"},
                  ""}),
    testing_support::NameFrom<&TableCase::name>{});

// One text of a test file and where its unnamed instantiations are.
struct SuiteCase {
  const char* name;
  // Scanned under the fixed path tests/a_test.cpp.
  const char* text;
  std::vector<int> lines;  // the lines of the instantiations without a name generator
};

class Suites : public ::testing::TestWithParam<SuiteCase> {};

// Only the line of each finding is checked, not its what or why.
TEST_P(Suites, FindsInstantiationsWithoutANameGenerator) {
  std::vector<int> got;
  // The path is fixed because unnamedsuites uses it only to fill each finding's file.
  for (const Finding& f : layout::unnamedsuites("tests/a_test.cpp", GetParam().text))
    got.push_back(f.line);
  // Compared as ordered lists, and the typed case expects {4, 2}. The results are therefore not
  // sorted by line, and the order unnamedsuites gives them in is part of what is tested.
  EXPECT_EQ(got, GetParam().lines);
}

// Commas inside braces and inside a string do not end an argument: in the braced-table case the
// generator after Values(C{"a, b", {1, 2}}) is still seen, and so is a lambda generator.
// TYPED_TEST_SUITE with two arguments is flagged and with three is not, while
// INSTANTIATE_TYPED_TEST_SUITE_P with three is flagged. Mentions in comments, strings or a longer
// macro name such as MY_INSTANTIATE_TEST_SUITE_P are not instantiations.
INSTANTIATE_TEST_SUITE_P(
    Cases, Suites,
    ::testing::Values(
        SuiteCase{"values without a generator",
                  "INSTANTIATE_TEST_SUITE_P(Cases, S,\n  ::testing::Values(C{1, 2}, C{3, 4}));",
                  {1}},
        SuiteCase{
            "a generator after a braced table",
            "INSTANTIATE_TEST_SUITE_P(Cases, S, ::testing::Values(C{\"a, b\", {1, 2}}),\n"
            "  NameFrom<&C::name>{});\n"
            "INSTANTIATE_TEST_SUITE_P(K, S, ValuesIn(t), [](const auto& i) { return f(i, 1); });",
            {}},
        SuiteCase{"typed suites",
                  "using T = Types<int>;\nTYPED_TEST_SUITE(A, T);\n"
                  "TYPED_TEST_SUITE(B, T, Names);\n"
                  "INSTANTIATE_TYPED_TEST_SUITE_P(P, C, T);",
                  {4, 2}},
        SuiteCase{"mentions in comments and texts",
                  "// INSTANTIATE_TEST_SUITE_P(A, B, C)\nauto s = \"TYPED_TEST_SUITE(A, B)\";\n"
                  "#define MY_INSTANTIATE_TEST_SUITE_P(x) x",
                  {}}),
    testing_support::NameFrom<&SuiteCase::name>{});

// readexceptions on a text of six lines: a comment and a blank line, two good entries, one without
// an arrow and one repeating the first.
TEST(LayoutExceptions, LinesNeedAnArrowAndAReasonAndComeOnce) {
  std::vector<std::string> errors;
  auto list = layout::readexceptions(
      "# comment\n\nsrc/a.cpp -> state/b.h  # moving\nsrc/a.cpp -> <random>\n"
      "src/a.cpp state/b.h # no arrow\nsrc/a.cpp -> state/b.h  # again\n",
      errors);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].file, "src/a.cpp");
  EXPECT_EQ(list[0].what, "state/b.h");
  EXPECT_EQ(list[0].reason, "moving");
  EXPECT_EQ(list[1].what, "<random>");
  EXPECT_EQ(errors, (std::vector<std::string>{"line 4: no reason after \"#\"",
                                              "line 5: not of the form \"file -> what  # reason\"",
                                              "line 6: listed twice"}));
}

}  // namespace
