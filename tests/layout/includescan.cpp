#include "includescan.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

namespace layout {

namespace {

// The file that puts the real platform together: it alone outside src/platform names the
// libraries' implementations.
const char* const kProgramEntry = "src/shell/tavrikengine.cpp";

bool isword(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in{std::string(text)};
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

bool insrc(const std::string& path) { return path.rfind("src/", 0) == 0; }

// "src/world/x.cpp" -> "world"; "" for a path outside the folders of src/.
std::string folderof(const std::string& path) {
  if (!insrc(path)) return {};
  size_t slash = path.find('/', 4);
  return slash == std::string::npos ? std::string() : path.substr(4, slash - 4);
}

// ---- The folders of src/platform ---------------------------------------------------------------

// The folder of src/platform that holds the test and headless doubles; each other folder in it
// holds a backend on a library.
const char* const kDoubles = "doubles";

// "src/platform/sdl/x.cpp" and "platform/sdl/x.h" -> "sdl"; "" for the top of src/platform and
// for what lies outside it.
std::string platformfolder(const std::string& path) {
  std::string_view p = path;
  if (p.rfind("src/", 0) == 0) p.remove_prefix(4);
  if (p.rfind("platform/", 0) != 0) return {};
  p.remove_prefix(9);
  size_t slash = p.find('/');
  return slash == std::string_view::npos ? std::string() : std::string(p.substr(0, slash));
}

// Why the file may not include that header of src/platform; null when it may. The core sees
// only the interfaces at the top, which include no backend themselves; the program entry puts
// the backends together. The doubles are for what drives the engine from outside src/: the
// tests and the tools that run it headless, never the program nor the engine itself.
const char* platformrule(const std::string& path, const std::string& target) {
  const std::string to = platformfolder(target);
  if (to.empty()) return nullptr;
  const bool inplatform = folderof(path) == "platform";
  if (inplatform && platformfolder(path) == to) return nullptr;
  if (to == kDoubles)
    return insrc(path) ? "a test double: only tests and tools include src/platform/doubles"
                       : nullptr;
  if (iscorefile(path))
    return "a backend: the core includes only the interfaces at the top of src/platform";
  if (inplatform && platformfolder(path).empty())
    return "a backend: the interfaces at the top of src/platform include none";
  return nullptr;
}

// ---- What the core may not name ----------------------------------------------------------------

struct Header {
  const char* name;
  bool prefix;  // every header whose path starts with name
  const char* why;
};

const char* const kLibrary = "a library header: only src/platform uses the libraries";
const char* const kClock = "a clock: time comes from the platform's clock";
const char* const kRandom = "a random source: numbers come from the platform's random source";
const char* const kFiles = "direct file access: files go through src/platform";
const char* const kThreads = "threads and their locks live in src/platform";

const Header kHeaders[] = {
    {"SDL", true, kLibrary},           {"X11/", true, kLibrary},
    {"AL/", true, kLibrary},           {"sndfile", true, kLibrary},
    {"libopenmpt", true, kLibrary},    {"zip.h", false, kLibrary},
    {"zipconf", true, kLibrary},       {"pugixml", true, kLibrary},
    {"libav", true, kLibrary},         {"libsw", true, kLibrary},
    {"openjpeg", true, kLibrary},      {"stb", true, kLibrary},
    {"GL/", true, kLibrary},           {"EGL/", true, kLibrary},
    {"png.h", false, kLibrary},        {"jpeglib.h", false, kLibrary},
    {"zlib.h", false, kLibrary},       {"zconf.h", false, kLibrary},
    {"pngconf.h", false, kLibrary},    {"pnglibconf.h", false, kLibrary},
    {"libpng", true, kLibrary},        {"jerror.h", false, kLibrary},
    {"jconfig.h", false, kLibrary},    {"jmorecfg.h", false, kLibrary},
    {"turbojpeg.h", false, kLibrary},  {"tiff.h", false, kLibrary},
    {"tiffconf.h", false, kLibrary},   {"tiffvers.h", false, kLibrary},
    {"tiffio", true, kLibrary},        {"opj_", true, kLibrary},
    {"GLES", true, kLibrary},          {"KHR/", true, kLibrary},
    {"X11/", true, kLibrary},          {"fstream", false, kFiles},
    {"fcntl.h", false, kFiles},        {"unistd.h", false, kFiles},
    {"sys/stat.h", false, kFiles},     {"sys/statvfs.h", false, kFiles},
    {"sys/file.h", false, kFiles},     {"sys/mman.h", false, kFiles},
    {"dirent.h", false, kFiles},       {"ftw.h", false, kFiles},
    {"chrono", false, kClock},         {"ctime", false, kClock},
    {"time.h", false, kClock},         {"sys/time.h", false, kClock},
    {"sys/times.h", false, kClock},    {"sys/timeb.h", false, kClock},
    {"random", false, kRandom},        {"sys/random.h", false, kRandom},
    {"thread", false, kThreads},       {"mutex", false, kThreads},
    {"shared_mutex", false, kThreads}, {"condition_variable", false, kThreads},
    {"future", false, kThreads},       {"atomic", false, kThreads},
    {"stdatomic.h", false, kThreads},  {"semaphore", false, kThreads},
    {"semaphore.h", false, kThreads},  {"latch", false, kThreads},
    {"barrier", false, kThreads},      {"stop_token", false, kThreads},
    {"pthread.h", false, kThreads},    {"threads.h", false, kThreads},
};

const Header* forbiddenheader(const std::string& name) {
  for (const Header& h : kHeaders)
    if (h.prefix ? name.rfind(h.name, 0) == 0 : name == h.name) return &h;
  return nullptr;
}

struct Name {
  const char* name;  // as written in findings and in the list of exceptions
  std::regex pattern;
  const char* why;
  // Texts, split by "|", one of which every line it matches holds, to skip the others quickly;
  // the name's own word when none is given.
  const char* needle = nullptr;
  // A match counts only when the call it opens takes one argument: std::remove(path) of
  // <cstdio> removes a file, std::remove(first, last, value) of <algorithm> moves elements.
  bool onearg = false;
};

// A call of a free function: bare, std:: or global, but not a member (x.time(), x->time()) nor
// a function of one of our own namespaces (eng::time()). A function of our own named like one
// of the C library's (a member called without "this->", a declaration) looks the same: name
// it otherwise.
std::string callof(const std::string& f) {
  return "(^|[^\\w.>:]|\\bstd::|(^|[^\\w:])::)" + f + "\\s*\\(";
}
std::regex call(const std::string& f) { return std::regex(callof(f)); }

// A call of a C or POSIX function whose name our own code may well use too (open, close, read,
// access): only written with the global "::", as the platform's code calls them.
std::string globalcallof(const std::string& f) { return "(^|[^\\w:])::" + f + "\\s*\\("; }

// What of std::filesystem asks the disk. Paths are values the core may build; asking the file
// system about them is not.
const char* const kFilesystemCalls =
    "(exists|is_regular_file|is_directory|is_symlink|is_empty|is_other|is_fifo|is_socket|"
    "is_block_file|is_character_file|status|symlink_status|file_size|hard_link_count|"
    "last_write_time|create_director(y|ies)|rename|remove(_all)?|copy(_file|_symlink)?|"
    "(recursive_)?directory_iterator|resize_file|permissions|space|(weakly_)?canonical|"
    "absolute|relative|proximate|temp_directory_path|current_path|read_symlink|"
    "create_(directory_|hard_)?(sym)?link|equivalent)";

const char* const kWait = "a wait: only the platform's frame timer and threads wait";
const char* const kEnvironment = "the environment: settings reach the core through src/platform";
const char* const kProgram = "another program: only src/platform starts one";
const char* const kBackend =
    "only the program entry makes the real backends; the engine reaches them through the registry";

const std::vector<Name>& names() {
  static const std::vector<Name> table = {
      {"std::ifstream", std::regex("\\bstd::ifstream\\b"), kFiles},
      {"std::ofstream", std::regex("\\bstd::ofstream\\b"), kFiles},
      {"std::fstream", std::regex("\\bstd::fstream\\b"), kFiles},
      {"fopen", std::regex("\\bfopen\\b"), kFiles},
      {"rename(", call("rename"), kFiles},
      {"remove(", call("remove"), kFiles, nullptr, true},
      // A member or field named stat (record.stat, stat{}) is no call of it.
      {"stat", std::regex(callof("(l|f)?stat(at|x|vfs|64)?") + "|\\bstruct\\s+stat(64)?\\b"),
       kFiles},
      {"POSIX file call",
       std::regex(callof("(mkdirat|mkdir|rmdir|unlinkat|unlink|chdir|getcwd|realpath|chmod|"
                         "chown|lchown|readlink|symlink|mkstemp|mkdtemp|tmpfile|tmpnam|tempnam|"
                         "freopen|fdopen|fopen64|popen|flock|openat|creat|opendir|fdopendir|"
                         "readdir|closedir|scandir|nftw|ftw)") +
                  "|" +
                  globalcallof("(open|close|read|write|access|truncate|ftruncate|link|dup2?|"
                               "lseek)")),
       kFiles,
       "mkdir|rmdir|unlink|chdir|getcwd|realpath|chmod|chown|readlink|symlink|mkstemp|mkdtemp|"
       "tmpfile|tmpnam|tempnam|open|flock|creat|dir|ftw|::close|::read|::write|::access|"
       "::truncate|::ftruncate|::link|::dup|::lseek"},
      {"std::chrono", std::regex("\\bstd::chrono\\b"), kClock},
      {"time(", call("time"), kClock},
      {"localtime", std::regex("\\blocaltime\\w*"), kClock},
      {"gettimeofday", std::regex("\\bgettimeofday\\b"), kClock},
      {"clock_gettime", std::regex("\\bclock_gettime\\b"), kClock},
      // Our own clocks are objects (clock->monotonicMs()): the C library's clock() is known by
      // its qualification or by the type and the constant its value needs.
      {"clock(",
       std::regex("\\bstd::clock\\b|(^|[^\\w:])::clock\\s*\\(|\\bclock_t\\b|\\bCLOCKS_PER_SEC\\b"),
       kClock, "clock|CLOCKS_PER_SEC"},
      {"C time call",
       std::regex("\\b(gmtime|mktime|timegm|asctime|timespec_get)\\w*|" + callof("ctime(_r)?")),
       kClock, "gmtime|mktime|timegm|asctime|timespec_get|ctime"},
      {"sleep(", std::regex(callof("(u|nano)?sleep") + "|\\bclock_nanosleep\\b"), kWait, "sleep"},
      {"rand(", call("rand"), kRandom},
      {"srand(", call("srand"), kRandom},
      {"random(", call("s?random"), kRandom},
      {"C random call",
       std::regex("\\b([dejlmns]rand48(_r)?|seed48|lcong48|rand_r|arc4random\\w*|getrandom|"
                  "getentropy)\\b"),
       kRandom, "rand|getentropy"},
      {"std random engine",
       std::regex("\\bstd::(mt19937(_64)?|minstd_rand0?|ranlux\\w*|knuth_b|\\w+_engine|"
                  "\\w+_distribution|seed_seq)\\b"),
       kRandom, "mt19937|minstd|ranlux|knuth_b|_engine|_distribution|seed_seq"},
      {"random_device", std::regex("\\brandom_device\\b"), kRandom},
      {"getenv", std::regex("\\b(secure_)?getenv\\b"), kEnvironment},
      {"setenv", std::regex("\\b(setenv|unsetenv|putenv|clearenv|environ)\\b"), kEnvironment,
       "env|environ"},
      // A header the core includes may bring <thread> or <atomic> along: the names count too.
      {"std:: thread or lock",
       std::regex("\\bstd::(j?thread|this_thread|async|atomic\\w*|\\w*mutex|lock_guard|"
                  "unique_lock|scoped_lock|shared_lock|condition_variable\\w*|"
                  "counting_semaphore|binary_semaphore|latch|barrier|promise|(shared_)?future|"
                  "packaged_task|stop_token|stop_source|call_once|once_flag)\\b"),
       kThreads,
       "thread|async|atomic|mutex|lock|condition_variable|semaphore|latch|barrier|promise|"
       "future|packaged_task|stop_|once"},
      {"POSIX thread call",
       std::regex("\\b(pthread_\\w+|sem_(init|wait|trywait|timedwait|post|open|close|destroy|"
                  "unlink|getvalue)|__(atomic|sync)_\\w+|thrd_(create|join|detach|sleep|yield|"
                  "exit|current)|mtx_(init|lock|timedlock|trylock|unlock|destroy)|"
                  "cnd_(init|signal|broadcast|wait|timedwait|destroy))\\b"),
       kThreads, "pthread_|sem_|__atomic_|__sync_|thrd_|mtx_|cnd_"},
      // The mutex whose guarded fields clang checks is a lock like any other.
      {"GuardedMutex", std::regex("\\bGuarded(Mutex|Hold)\\b"), kThreads, "Guarded"},
      {"system(", call("system"), kProgram},
      {"process call",
       std::regex(callof("(fork|vfork|exec(l|lp|le|v|vp|vpe|ve)|fexecve|posix_spawnp?)")), kProgram,
       "fork|exec|spawn"},
      {"systemFiles", std::regex("\\bsystemFiles\\s*\\("),
       "the machine's files: the engine reaches the file service through the registry"},
      // Declared in the backends' folders, which the core does not include; named here too, so
      // that a declaration of its own does not bring one in either.
      {"real backend",
       std::regex("\\b(SystemClock|SystemFolders|SystemFiles|FileInstanceLock|AsyncFileWriter|"
                  "makeSoundSystem|OpenALSound|makeZipArchives|makeFfmpegVideoPlayer|SdlWindow|"
                  "SdlMessageBoxes|findDocumentsFolder)\\b"),
       kBackend,
       "System|FileInstanceLock|AsyncFileWriter|makeSoundSystem|OpenALSound|makeZipArchives|"
       "makeFfmpegVideoPlayer|Sdl|findDocumentsFolder"},
  };
  return table;
}

// Whether the call whose "(" ends just before `from` takes one argument: something before its
// ")" and no comma outside brackets. Blanked comments and literals hide no bracket or comma.
bool oneargument(std::string_view code, size_t from) {
  int depth = 0;
  bool any = false;
  for (size_t k = from; k < code.size(); ++k) {
    char c = code[k];
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth-- == 0) return any;
    } else if (c == ',' && depth == 0) {
      return false;
    } else if (c == ';' && depth == 0) {
      return any;  // a statement ends: the text was cut short
    }
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') any = true;
  }
  return any;
}

// Whether a line holds one of the "|"-separated needles.
bool holdsneedle(const std::string& line, std::string_view needles) {
  while (true) {
    size_t bar = needles.find('|');
    if (line.find(needles.substr(0, bar)) != std::string::npos) return true;
    if (bar == std::string_view::npos) return false;
    needles.remove_prefix(bar + 1);
  }
}

// #include, GCC's #include_next and #import (which includes a header once).
const std::regex kInclude(R"(^\s*#\s*(?:include|include_next|import)\s*([<"])([^>"]*)[>"])");
// An include whose header a macro names.
const std::regex kMacroInclude(R"(^\s*#\s*(?:include|include_next|import)\b\s*([^<"\s]\S*))");

// The names the file gives std::filesystem ("namespace files = std::filesystem;", or an alias of
// an alias, declared after it), besides "fs" and "filesystem", which always count.
std::set<std::string> filesystemaliases(const std::string& code) {
  static const std::regex kAlias(R"(\bnamespace\s+(\w+)\s*=\s*([\w:\s]*\w)\s*;)");
  std::set<std::string> names = {"fs", "filesystem"};
  for (auto m = std::sregex_iterator(code.begin(), code.end(), kAlias); m != std::sregex_iterator();
       ++m) {
    const std::string target = (*m)[2];
    size_t last = target.find_last_of(": \t\r\n");
    if (names.count(target.substr(last == std::string::npos ? 0 : last + 1))) names.insert((*m)[1]);
  }
  return names;
}

// The calls of std::filesystem that ask the disk, through any of the file's names for it, or
// bare where the file is "using namespace" it.
Name filesystemcalls(const std::string& code) {
  std::string spaces;
  for (const std::string& alias : filesystemaliases(code))
    spaces += (spaces.empty() ? "" : "|") + alias;
  std::string pattern = "\\b(" + spaces + ")::" + kFilesystemCalls + "\\b";
  const bool bare = std::regex_search(
      code, std::regex("\\busing\\s+namespace\\s+[\\w:\\s]*\\b(" + spaces + ")\\s*;"));
  if (bare) pattern += "|" + callof(kFilesystemCalls);
  return {"std::filesystem call", std::regex(pattern), kFiles, bare ? "" : "::"};
}

// The text with its continued lines (a "\\" at the end of a line) joined, as the compiler joins
// them before anything else reads the text: "#include \\" and "<fstream>" on the next line are one
// include, "std::chr\\" and "ono" one name. A joined line is followed by as many empty lines as it
// swallowed, so that every line keeps its number, and a joined one the number of its first.
std::string splice(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t swallowed = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      size_t k = i + 1;
      while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;  // GCC allows them
      if (k < text.size() && text[k] == '\r') ++k;
      if (k < text.size() && text[k] == '\n') {
        ++swallowed;
        i = k;
        continue;
      }
    }
    if (text[i] == '\n') {
      out.append(swallowed + 1, '\n');
      swallowed = 0;
      continue;
    }
    out += text[i];
  }
  out.append(swallowed, '\n');
  return out;
}

// Blanks text[from, to) but its line breaks.
void blank(std::string& out, size_t from, size_t to) {
  for (size_t k = from; k < to && k < out.size(); ++k)
    if (out[k] != '\n') out[k] = ' ';
}

// True when the quote at i separates digits (1'000) rather than opening a character literal.
bool digitseparator(std::string_view text, size_t i) {
  size_t b = i;
  while (b > 0 && (isword(text[b - 1]) || text[b - 1] == '.')) --b;
  return b < i && text[b] >= '0' && text[b] <= '9';
}

}  // namespace

std::string Finding::text() const {
  return file + ":" + std::to_string(line) + ": " + what + ": " + why;
}

std::string blankcomments(std::string_view text, bool keepstrings) {
  std::string out(text);
  size_t n = text.size(), i = 0;
  auto literal = [&](size_t open, size_t close) {  // the quotes at open and close
    if (!keepstrings) blank(out, open + 1, close);
    i = close + 1;
  };
  while (i < n) {
    char c = text[i], next = i + 1 < n ? text[i + 1] : '\0';
    if (c == '/' && next == '/') {
      size_t end = text.find('\n', i);
      if (end == std::string_view::npos) end = n;
      blank(out, i, end);
      i = end;
    } else if (c == '/' && next == '*') {
      size_t end = text.find("*/", i + 2);
      end = end == std::string_view::npos ? n : end + 2;
      blank(out, i, end);
      i = end;
    } else if (c == 'R' && next == '"' &&
               (i == 0 || !isword(text[i - 1]) || text[i - 1] == '8' || text[i - 1] == 'u' ||
                text[i - 1] == 'U' || text[i - 1] == 'L')) {
      size_t paren = text.find('(', i + 2);
      if (paren == std::string_view::npos) break;
      std::string close = ")" + std::string(text.substr(i + 2, paren - i - 2)) + "\"";
      size_t end = text.find(close, paren);
      end = end == std::string_view::npos ? n - 1 : end + close.size() - 1;
      literal(i + 1, end);
    } else if (c == '"' || (c == '\'' && !digitseparator(text, i))) {
      size_t k = i + 1;
      while (k < n && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
      literal(i, k < n ? k : n - 1);
    } else {
      ++i;
    }
  }
  return out;
}

bool iscorefile(const std::string& path) {
  std::string folder = folderof(path);
  return !folder.empty() && folder != "platform" && path != kProgramEntry;
}

std::vector<Finding> scanfile(const std::string& path, std::string_view original,
                              const Order& order) {
  const std::string text = splice(original);
  std::vector<Finding> found;
  const std::string own = folderof(path);
  const auto rules = order.find(own);
  const bool core = iscorefile(path);
  if (insrc(path) && rules == order.end())
    found.push_back({path, 1, own.empty() ? path : own,
                     "a file of src/ outside the folders of the layout table", true});

  std::vector<std::string> withstrings = lines(blankcomments(text, true));
  for (size_t k = 0; k < withstrings.size(); ++k) {
    std::smatch m;
    const int line = int(k + 1);
    if (insrc(path) && std::regex_search(withstrings[k], m, kMacroInclude)) {
      found.push_back({path, line, "#include " + m[1].str(),
                       "an include through a macro: name the header, so that its folder and "
                       "library can be checked",
                       true});
      continue;
    }
    if (!std::regex_search(withstrings[k], m, kInclude)) continue;
    const std::string target = m[2];
    const bool quoted = m[1] == "\"";
    if (core)
      if (const Header* h = forbiddenheader(target))
        found.push_back({path, line, "<" + target + ">", h->why});
    // "state/../shell/x.h" is shell/x.h.
    const std::string normal = std::filesystem::path(target).lexically_normal().generic_string();
    if (core && normal == "platform/guardedmutex.h")
      found.push_back({path, line, target, kThreads});
    size_t slash = normal.find('/');
    if (slash == std::string::npos) continue;  // beside the including file
    std::string to = normal.substr(0, slash);
    // src/ is an include folder, so <shell/startup.h> finds the same header as "shell/startup.h"
    // and keeps the same rules; a first folder that is none of src/ is a system or library one.
    if (!quoted && !order.count(to) && to != "platform") continue;
    if (to == "platform")
      if (const char* why = platformrule(path, normal)) {
        found.push_back({path, line, target, why, true});
        continue;
      }
    // Outside src/ no folder order holds; a folder of src/ the table lacks is reported above.
    if (rules == order.end()) continue;
    if (to == own || rules->second.count(to)) continue;
    if (!order.count(to)) {
      found.push_back({path, line, target, "includes something outside the folders of src/", true});
      continue;
    }
    std::string allowed;
    for (const std::string& f : rules->second) allowed += (allowed.empty() ? "" : ", ") + f;
    found.push_back({path, line, target,
                     own + " may include only " + (allowed.empty() ? "itself" : allowed), true});
  }

  if (!core) return found;
  const std::string blanked = blankcomments(text, false);
  std::vector<std::string> code = lines(blanked);
  const Name filesystem = filesystemcalls(blanked);
  std::vector<const Name*> all;
  for (const Name& n : names()) all.push_back(&n);
  all.push_back(&filesystem);
  size_t linestart = 0;  // where code[k] begins in blanked
  for (size_t k = 0; k < code.size(); linestart += code[k].size() + 1, ++k) {
    if (std::regex_search(code[k], kInclude)) continue;
    for (const Name* name : all) {
      const Name& n = *name;
      // The regular expressions are slow under the sanitizers: only lines that could match.
      std::string_view word = n.needle ? n.needle : n.name;
      if (!n.needle && word.rfind("std::", 0) == 0) word.remove_prefix(5);
      if (!n.needle && word.back() == '(') word.remove_suffix(1);
      if (!holdsneedle(code[k], word)) continue;
      bool hit = false;
      for (auto m = std::sregex_iterator(code[k].begin(), code[k].end(), n.pattern);
           !hit && m != std::sregex_iterator(); ++m)
        hit = !n.onearg || oneargument(blanked, linestart + size_t(m->position(0) + m->length(0)));
      if (hit) found.push_back({path, int(k + 1), n.name, n.why});
    }
  }
  return found;
}

std::vector<Finding> unnamedsuites(const std::string& path, std::string_view text) {
  // The macros and how many arguments they take with a name generator.
  static const std::pair<const char*, int> kMacros[] = {{"INSTANTIATE_TEST_SUITE_P", 4},
                                                        {"INSTANTIATE_TYPED_TEST_SUITE_P", 4},
                                                        {"TYPED_TEST_SUITE", 3}};
  std::vector<Finding> found;
  const std::string code = blankcomments(text, false);
  for (const auto& [macro, wanted] : kMacros) {
    const std::string name = macro;
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
      if ((at > 0 && isword(code[at - 1])) ||
          (at + name.size() < code.size() && isword(code[at + name.size()])))
        continue;  // part of a longer name
      size_t k = code.find_first_not_of(" \t\r\n", at + name.size());
      if (k == std::string::npos || code[k] != '(') continue;
      int depth = 0, arguments = 1;
      for (; k < code.size(); ++k) {
        char c = code[k];
        if (c == '(' || c == '[' || c == '{')
          ++depth;
        else if ((c == ')' || c == ']' || c == '}') && --depth == 0)
          break;
        else if (c == ',' && depth == 1)
          ++arguments;
      }
      if (arguments < wanted)
        found.push_back({path, int(std::count(code.begin(), code.begin() + long(at), '\n') + 1),
                         name,
                         "no name generator: GoogleTest would name the cases by a dump of their "
                         "bytes (testing_support::NameFrom in support/casename.h names them from "
                         "a field of the case)"});
    }
  }
  return found;
}

Order readorder(std::string_view readme, std::vector<std::string>& errors) {
  Order order;
  std::map<std::string, std::vector<std::string>> named;  // folder -> folders as written
  int column = -1;
  for (const std::string& raw : lines(readme)) {
    std::string line = trim(raw);
    if (line.empty() || line[0] != '|') {
      column = -1;  // a table ends at its first line that is no row
      continue;
    }
    std::vector<std::string> cells;
    std::istringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trim(cell));
    if (column < 0) {
      for (size_t c = 0; c < cells.size(); ++c)
        if (cells[c] == "may include") column = int(c);
      continue;
    }
    if (cells.empty() || cells[0].rfind("---", 0) == 0 || cells[0].rfind("`src/", 0) != 0) continue;
    std::string folder = cells[0].substr(5, cells[0].find('`', 1) - 5);
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (int(cells.size()) <= column) {
      errors.push_back("the row of src/" + folder + " has no \"may include\" cell");
      continue;
    }
    order[folder];
    std::vector<std::string>& list = named[folder];
    const std::string& cell = cells[size_t(column)];
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
      size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      std::string to = cell.substr(open + 1, close - open - 1);
      if (to.rfind("src/", 0) == 0) to = to.substr(4);
      if (!to.empty() && to.back() == '/') to.pop_back();
      list.push_back(to);
      open = close + 1;
    }
  }
  if (order.empty()) errors.push_back("no layout table with a \"may include\" column");
  for (const auto& [folder, list] : named)
    for (const std::string& to : list) {
      if (order.count(to))
        order[folder].insert(to);
      else
        errors.push_back("src/" + folder + " may include \"" + to + "\", which has no row");
    }
  return order;
}

std::string findcycle(const Order& order) {
  std::map<std::string, int> mark;  // 1 on the path being followed, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& f) {
    if (mark[f] == 2) return false;
    if (mark[f] == 1) {
      for (auto it = std::find(path.begin(), path.end(), f); it != path.end(); ++it)
        cycle += *it + " -> ";
      cycle += f;
      return true;
    }
    mark[f] = 1;
    path.push_back(f);
    auto it = order.find(f);
    if (it != order.end())
      for (const std::string& to : it->second)
        if (to != f && visit(to)) return true;
    path.pop_back();
    mark[f] = 2;
    return false;
  };
  for (const auto& entry : order)
    if (visit(entry.first)) break;
  return cycle;
}

std::vector<Exception> readexceptions(std::string_view text, std::vector<std::string>& errors) {
  std::vector<Exception> list;
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::string> all = lines(text);
  for (size_t k = 0; k < all.size(); ++k) {
    std::string line = trim(all[k]);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(k + 1) + ": ";
    size_t arrow = line.find(" -> ");
    size_t hash = line.find('#', arrow == std::string::npos ? 0 : arrow);
    if (arrow == std::string::npos) {
      errors.push_back(where + "not of the form \"file -> what  # reason\"");
      continue;
    }
    Exception e{trim(line.substr(0, arrow)),
                trim(line.substr(arrow + 4,
                                 hash == std::string::npos ? std::string::npos : hash - arrow - 4)),
                hash == std::string::npos ? std::string() : trim(line.substr(hash + 1)),
                int(k + 1)};
    if (e.reason.empty()) errors.push_back(where + "no reason after \"#\"");
    if (!seen.insert({e.file, e.what}).second) errors.push_back(where + "listed twice");
    list.push_back(std::move(e));
  }
  return list;
}

}  // namespace layout
