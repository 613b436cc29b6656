// The real program in a real window: a generated game started as its own process on an X server
// of the test's own (a private Xvfb, so neither other tests' windows nor a developer's desktop
// get in the way), the pointer moved and clicked by a real X client (xdotool). What the
// game's scripts write to their variable file shows that the events came all the way from the
// X server through the window layer to the scripts; a SIGTERM closes it as its close button does,
// with every value the game saved on disk, and so does an X server that ends under it or a window
// destroyed from outside.
//
// Nothing here waits on a guess: the X server names its display once it takes clients; it keeps
// its state while clients come and go (-noreset: by default Xvfb resets itself each time its last
// client leaves, and the window search, polling from the moment the program was started, came and
// went while the program was still connecting to it); and the window is looked for only once the
// game has said, through its variable file, that it plays, when its window is there.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gamegen/media.h"
#include "platform/instancelock.h"
#include "platform/sdl/closesignals.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/sdl/xdisplaywatch.h"
#include "state/lowercase.h"
#include "state/numbers.h"
#include "state/settings.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/slowgame.h"
#include "support/tempdir.h"
#include "support/testgame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using gamelines::Lines;
using Clock = std::chrono::steady_clock;

// Everything the test waits for together stays within this.
// (The program under the sanitizers on a busy machine has taken over 40 s to show its window.)
constexpr auto kDeadline = std::chrono::seconds(120);

// The program beside the test programs in the build folder.
fs::path program() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path() / "tavrikengine";
}

bool haveprogram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A command's standard output, first line; empty when it failed.
std::string firstline(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    if (fgets(buf, sizeof buf, p)) out = buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A command's standard output, line by line.
std::vector<std::string> outputlines(const std::string& command) {
  std::vector<std::string> lines;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) {
      std::string line = buf;
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      lines.push_back(line);
    }
    pclose(p);
  }
  return lines;
}

// The game: its intro tells it runs; the sign (40 x 30 at (100, 200) of room "hall") writes
// when the mouse is over it and when it is clicked; the room writes when it is entered.
TestGame windowgame() {
  TestGame g;
  g.texts["game.002"] = gamelines::text(
      gamelines::game002({gamelines::objectblock("signpost"),
                          gamelines::roomblock("hall", "", {{"sign", "signpost"}})}));
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "loadroom(hall)", "setnum(ready;1)", "savenum(ready)"},
      {"//Room hall", "on(enter){setnum(entered;1) savenum(entered)}"},
      {"//Object sign;hall", "on(mouse){setnum(hovered;1) savenum(hovered)}",
       "on(click){setnum(clicked;1) savenum(clicked)}"},
  }));
  return g;
}

class Program {
 public:
  ~Program() { stop(); }
  // Set before start: more of the program's environment (NAME=value), a signal it is started
  // with ignored (as nohup starts it with SIGHUP, a shell a background job with SIGINT), and a
  // descriptor its stderr goes to in place of the file (a pipe).
  std::vector<std::string> moreenv;
  int startignored = 0;
  int stderrfd = -1;
  // The limit on the stack size it is started with, when given (the size of each thread's stack).
  std::optional<rlim_t> stacklimit;
  // The program's stderr goes to `errors` (or stderrfd). Without a display, DISPLAY is not set.
  // The program chooses its video driver itself (none is named for it).
  bool start(const fs::path& exe, const fs::path& home, const std::optional<std::string>& display,
             const fs::path& errors) {
    std::vector<std::string> env;
    // Under AddressSanitizer the program's crash handler would step aside for the sanitizer's,
    // and a graphics driver that crashes on a display gone under it would end the program there:
    // the sanitizer leaves SIGSEGV and SIGBUS to the program, as a build without it does. A crash
    // of the program's own still ends it by the signal.
    std::string sanitizer = "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0";
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("ASAN_OPTIONS=", 0) == 0)
        sanitizer = v + ":handle_segv=0:handle_sigbus=0";
      else if (v.rfind("HOME=", 0) && v.rfind("XDG_CONFIG_HOME=", 0) && v.rfind("TMPDIR=", 0) &&
               v.rfind("DISPLAY=", 0) && v.rfind("SDL_VIDEODRIVER=", 0))
        env.push_back(v);
    }
    env.push_back(sanitizer);
    if (display) env.push_back("DISPLAY=" + *display);
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("TMPDIR=" + (home / "tmp").string());
    env.insert(env.end(), moreenv.begin(), moreenv.end());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = exe.string();
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appended to, as `2>>` would: the close watch's end writes its line through a description
    // of its own, at the end of the file, and the program's later lines must not overwrite it.
    if (stderrfd >= 0)
      posix_spawn_file_actions_adddup2(&actions, stderrfd, 2);
    else
      posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    // The signals a desktop ends a program with reach it as they would from a desktop, whatever
    // the test runner was started with (nohup ignores SIGHUP for its children), and the program
    // finds SIGPIPE at its default too, so what it does with it is its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int which : {SIGHUP, SIGINT, SIGTERM, SIGPIPE})
      if (which != startignored) sigaddset(&defaults, which);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // An ignored signal stays ignored across exec: ignored here for the moment of the start.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    if (startignored) sigaction(startignored, &ignore, &before);
    // A limit is inherited too: set here for the moment of the start (this process's threads
    // took their stack size when it started).
    rlimit stackbefore{};
    getrlimit(RLIMIT_STACK, &stackbefore);
    if (stacklimit) {
      rlimit limited = stackbefore;
      limited.rlim_cur = *stacklimit;
      setrlimit(RLIMIT_STACK, &limited);
    }
    const bool spawned =
        posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv, envp.data()) == 0;
    if (stacklimit) setrlimit(RLIMIT_STACK, &stackbefore);
    if (startignored) sigaction(startignored, &before, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  // The program was reaped elsewhere (by the test that traced its main thread).
  void reaped() { pid_ = -1; }
  // The program's exit status once it has ended, polled until the deadline; none when it still
  // runs then.
  std::optional<int> wait(Clock::time_point deadline) {
    int status = 0;
    while (pid_ > 0) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      if (Clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A thread's state letter and processor time (in clock ticks) from /proc; false when unreadable.
bool threadruns(int process, int thread, char& state, unsigned long long& cpu) {
  std::ifstream in("/proc/" + std::to_string(process) + "/task/" + std::to_string(thread) +
                   "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 1));
  std::string skip;
  unsigned long long user = 0, system = 0;
  fields >> state;
  for (int i = 0; i < 10; ++i) fields >> skip;  // ppid … cmajflt
  fields >> user >> system;
  cpu = user + system;
  return bool(fields);
}

// Whether a thread waits in the system (for an X server, an error box, a pipe): off the
// processor, and it used none of it for a fifth of a second.
bool threadwaits(int process, int thread) {
  char before = 0, after = 0;
  unsigned long long cpubefore = 0, cpuafter = 0;
  if (!threadruns(process, thread, before, cpubefore)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (!threadruns(process, thread, after, cpuafter)) return false;
  return before != 'R' && after != 'R' && cpubefore == cpuafter;
}

// A pipe for the program's stderr that nobody reads, a page long: the test fills it, and the
// program's next line on stderr waits.
class FullPipe {
 public:
  FullPipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) return;
    fcntl(fds_[1], F_SETPIPE_SZ, 4096);
  }
  ~FullPipe() {
    for (int fd : fds_)
      if (fd >= 0) close(fd);
  }
  int writeend() const { return fds_[1]; }
  // Writes until the pipe takes no more.
  void fill() {
    const int flags = fcntl(fds_[1], F_GETFL);
    fcntl(fds_[1], F_SETFL, flags | O_NONBLOCK);
    const char dots[256] = {};
    while (write(fds_[1], dots, sizeof dots) > 0) {
    }
    fcntl(fds_[1], F_SETFL, flags);
  }
  // What is in the pipe now, the test's fill left out.
  std::string take() {
    std::string text;
    fcntl(fds_[0], F_SETFL, fcntl(fds_[0], F_GETFL) | O_NONBLOCK);
    char buf[4096];
    for (ssize_t got; (got = read(fds_[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(got));
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
  }

 private:
  int fds_[2] = {-1, -1};
};

// A private X server: Xvfb on the first free display, which it names through a pipe once it
// takes clients.
class PrivateX {
 public:
  ~PrivateX() { stop(); }
  // Ends the server; its clients lose their connection.
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGCONT);  // one that was stopped takes the SIGTERM
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  // Stops the server as a hung desktop would: it keeps its clients' connections, but answers
  // nothing until it goes on.
  void hang() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
  }
  // The display (":n"), empty when the server did not come up in a few tries.
  std::string start() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::string display = startonce();
      if (!display.empty()) return display;
      stop();
    }
    return "";
  }

 private:
  std::string startonce() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const std::string fd = std::to_string(fds[1]);
    // -noreset: the server stays as it is when its last client leaves (see the top).
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                          "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    if (spawned) {
      // The server writes its display number once it accepts clients; poll, with room for a
      // loaded machine, so a server that never comes up cannot hold the test.
      pollfd p{fds[0], POLLIN, 0};
      char c;
      while (poll(&p, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    }
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
  }

  pid_t pid_ = -1;
};

// The program on a game of the test's own, in a window of a private X server, with the user's
// folders in the test's folder.
class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveprogram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!haveprogram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (exe.empty() || !fs::exists(exe))
      GTEST_SKIP() << "the program is not built beside the tests";
  }

  // Starts the program on the game; false when the X server or the program did not start.
  bool launch(const TestGame& game) {
    display = x.start();
    return !display.empty() && launchon(game, display);
  }

  // Starts the program on the game with this DISPLAY (none: not set), on no X server of the
  // test's; false when it did not start.
  bool launchon(const TestGame& game, const std::optional<std::string>& on) {
    const fs::path folder = writetestgame(dir, game).program;
    for (const std::string& file : leaveout) fs::remove(folder / "data" / file);
    // The program finds its game beside itself.
    fs::copy_file(exe, folder / "tavrikengine");
    fs::create_directories(user);
    fs::create_directories(home / "tmp");
    std::ofstream(user / "config.cfg") << "Screenmode = 1\r\n";
    deadline = Clock::now() + kDeadline;
    started = Clock::now();
    return run.start(folder / "tavrikengine", home, on, errors);
  }

  // What the program wrote on stderr, shown when a case fails.
  void TearDown() override {
    if (HasFailure()) std::cerr << "The program's stderr:\n" << TempDir::read(errors);
  }

  // The program's window on the private display, looked for until the deadline; empty when
  // there is none. Call it once the game plays: its window is there before its first frame.
  std::string findwindow() {
    const std::string search = "DISPLAY=" + display + " xdotool search --onlyvisible --pid " +
                               std::to_string(run.pid()) + " 2>/dev/null";
    std::string window;
    waitfor([&] {
      window = firstline(search);
      return !window.empty();
    });
    return window;
  }

  // Whether the program's error box is up: SDL shows it from a child process of the main
  // thread, in a window of its own that carries neither the program's id nor a name xdotool
  // reads, so it is the top window that is neither the root nor one of the program's. (The
  // game's own window, just made, may not carry the id yet: the child tells them apart.)
  bool errorboxup() {
    const std::string pid = std::to_string(run.pid());
    if (TempDir::read("/proc/" + pid + "/task/" + pid + "/children").empty()) return false;
    const std::string xdotool = "DISPLAY=" + display + " xdotool search ";
    std::vector<std::string> others = outputlines(xdotool + "--maxdepth 1 --class '' 2>/dev/null");
    for (const std::string& known :
         {std::string("--maxdepth 0 --class ''"), "--pid " + std::to_string(run.pid())})
      for (const std::string& w : outputlines(xdotool + known + " 2>/dev/null"))
        others.erase(std::remove(others.begin(), others.end(), w), others.end());
    return !others.empty();
  }

  // The process that shows the error box, a child of the program's main thread; 0 for none.
  pid_t boxchild() {
    const std::string pid = std::to_string(run.pid());
    std::istringstream children(TempDir::read("/proc/" + pid + "/task/" + pid + "/children"));
    pid_t child = 0;
    children >> child;
    return child;
  }

  // Whether the program's main thread waits (for the X server, say): off the processor, and it
  // used none of it for a fifth of a second.
  bool mainthreadwaits() { return threadwaits(run.pid(), run.pid()); }

  // Polls until done() holds, the program has ended or the deadline has passed.
  bool waitfor(const std::function<bool()>& done) {
    while (Clock::now() < deadline && run.running()) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  }
  // What the game leaves while it runs and removes when it closes.
  fs::path runningmarker() const { return home / "Documents" / "Tavrik Games" / "ichlaufe.txt"; }
  fs::path scratchfolder() const {
    return home / "tmp" / ("tavrikengine-" + std::to_string(getuid())) / "Test Game";
  }
  // Whether a file of the saves folder holds the line.
  std::function<bool()> written(const std::string& file, const std::string& line) {
    return [this, file, line] {
      return TempDir::read(user / "saves" / file).find(line) != std::string::npos;
    };
  }

  // The signals a process (or one thread of it) catches, ignores and blocks, as the masks of
  // /proc/<pid>[/task/<tid>]/status (bit n - 1 for signal n); none once it has ended.
  struct signalmasks {
    uint64_t caught = 0, ignored = 0, blocked = 0;
  };
  static std::optional<signalmasks> signalsin(const fs::path& status) {
    std::ifstream in(status);
    std::optional<signalmasks> m;
    std::string line;
    while (std::getline(in, line)) {
      const std::string key = line.substr(0, 7);
      if (key != "SigCgt:" && key != "SigIgn:" && key != "SigBlk:") continue;
      if (!m) m.emplace();
      const uint64_t mask = std::stoull(line.substr(7), nullptr, 16);
      (key == "SigCgt:" ? m->caught : key == "SigIgn:" ? m->ignored : m->blocked) = mask;
    }
    return m;
  }
  std::optional<signalmasks> signalsof() {
    return signalsin("/proc/" + std::to_string(run.pid()) + "/status");
  }
  // The threads of the program that let the signal through, by id and name, but for the close
  // watch's, which lets them through while it waits for them; none once it has ended.
  std::vector<std::string> threadsletthrough(int signal) {
    std::vector<std::string> through;
    std::error_code ec;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(run.pid()) + "/task", ec)) {
      std::string name = TempDir::read(task.path() / "comm");
      if (!name.empty() && name.back() == '\n') name.pop_back();
      const std::optional<signalmasks> m = signalsin(task.path() / "status");
      if (m && !(m->blocked & bit(signal)) && name != "close watch")
        through.push_back(task.path().filename().string() + " " + name);
    }
    return through;
  }
  static uint64_t bit(int signal) { return uint64_t(1) << (signal - 1); }

  // Polls until the program has taken over the signals that ask for its close (its first
  // moment, once it is loaded): false when it ended first or never did.
  bool handlessignals() {
    return waitfor([&] {
      const std::optional<signalmasks> m = signalsof();
      return m && (m->blocked & bit(SIGTERM));
    });
  }

  const fs::path exe = program();
  // Files of the game's data folder taken away before the program starts.
  std::vector<std::string> leaveout;
  TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path user = home / "Documents" / "Tavrik Games" / "Test Game";
  const fs::path errors = dir.path() / "stderr.txt";
  PrivateX x;
  std::string display;
  Program run;
  Clock::time_point deadline;
  Clock::time_point started;  // when the program was started
};

TEST_F(RealWindow, PointerFromTheXServerReachesTheObjectsBlocks) {
  ASSERT_TRUE(launch(windowgame())) << "the private X server or the program did not start";
  const std::string xdotool = "DISPLAY=" + display + " xdotool ";
  auto written = [this](const std::string& line) { return this->written("nums.sav", line); };

  ASSERT_TRUE(waitfor(written("ready = 1"))) << "the game never reached play";
  const std::string window = findwindow();
  ASSERT_FALSE(window.empty()) << "the game plays, but its window was not found";

  // A 640 x 480 window at 1:1: window pixels are game pixels, whatever place it was given.
  const std::string onsign = xdotool + "mousemove --window " + window + " 120 215";
  ASSERT_TRUE(waitfor([&] {
    // Moved off and on again: a window that was mapped late may have missed the first move.
    std::system((xdotool + "mousemove --window " + window + " 5 5 >/dev/null 2>&1").c_str());
    std::system((onsign + " >/dev/null 2>&1").c_str());
    return written("hovered = 1")();
  })) << "the pointer over the sign never reached its mouse block";

  // A press acts once the room is shown, after its fade-in.
  ASSERT_TRUE(waitfor(written("entered = 1"))) << "the room was never entered";
  ASSERT_TRUE(waitfor([&] {
    std::system((xdotool + "click 1 >/dev/null 2>&1").c_str());  // at the pointer, via XTEST
    return written("clicked = 1")();
  })) << "the click on the sign never reached its click block";
}

// The game counts every tick and saves the count twice, as a number and as a text, always in
// this order. A SIGTERM ends the program as its close button does (the headless tests of every
// close show what that close writes), and so do Ctrl+C in its terminal and that terminal closing
// (SIGHUP): it exits by itself, the two files hold the same count, as the writes reach the disk
// in the order they were asked for, and the running marker and the scratch folder are gone. The
// login manager ends a session's processes with SIGTERM and SIGHUP at once: one request, which
// the game's own close carries out as well.
struct EndSignalCase {
  const char* name;
  int signal;
  int then;  // sent right after, or 0
};

void PrintTo(const EndSignalCase& c, std::ostream* os) { *os << c.name; }

class EndSignal : public RealWindow, public ::testing::WithParamInterface<EndSignalCase> {};

// The game counts every tick, saving the count as a number and as a text, without a line on
// stderr.
TestGame quietcountinggame() {
  TestGame g;
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(ready;1)", "function(count;*)"},
      {"//Cutscene count", "setnum(n;+1) savenum(n) setstring(s;[n]) savestring(s)"},
  }));
  return g;
}

TEST_P(EndSignal, EndsTheProgramWithEveryValueOnDisk) {
  ASSERT_TRUE(launch(quietcountinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  const fs::path marker = runningmarker();
  const fs::path scratch = scratchfolder();
  ASSERT_TRUE(fs::exists(marker));
  ASSERT_TRUE(fs::exists(scratch));
  kill(run.pid(), GetParam().signal);
  if (GetParam().then) kill(run.pid(), GetParam().then);
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(TempDir::read(errors).find("The game ends: "), std::string::npos)
      << "the close watch ended the program, not the game's close";
  const std::string n = eng::readsetting("nums.sav", user / "saves", "n");
  EXPECT_GE(eng::strtoint(n), 2);
  EXPECT_EQ(eng::readsetting("strings.sav", user / "saves", "s"), n);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
}

const EndSignalCase kEndSignals[] = {
    {"SIGTERM", SIGTERM, 0},
    {"SIGINT", SIGINT, 0},
    {"SIGHUP", SIGHUP, 0},
    {"SIGTERM and SIGHUP at once", SIGTERM, SIGHUP},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, EndSignal, ::testing::ValuesIn(kEndSignals),
                         testing_support::NameFrom<&EndSignalCase::name>{});

// ---- The window gone from under the program
// --------------------------------------------------------------------------

// The game counts every tick, saves the count as a number and as a text, and then names it on
// stderr (as a number the game cannot read, logged as such): the last count on stderr is the
// last the game saved, a moment before the window went, with its writes still on their way.
TestGame countinggame() {
  TestGame g;
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(ready;1)", "function(count;*)"},
      {"//Cutscene count", "setnum(n;+1) savenum(n) setstring(s;[n]) savestring(s) setnum(e;[n]x)"},
  }));
  return g;
}

// The last count the game named on stderr; empty when none.
std::string lastcount(const std::string& errors) {
  const std::string mark = "': '";
  const std::size_t at = errors.rfind(mark);
  if (at == std::string::npos) return "";
  const std::size_t from = at + mark.size();
  return errors.substr(from, errors.find('x', from) - from);
}

struct WindowGoneCase {
  const char* name;
  bool endserver;   // the X server ends; else the window is destroyed by another client
  const char* why;  // how the console line goes on after "The game closes: "
};

void PrintTo(const WindowGoneCase& c, std::ostream* os) { *os << c.name; }

class WindowGone : public RealWindow, public ::testing::WithParamInterface<WindowGoneCase> {};

TEST_P(WindowGone, EndsTheProgramThroughItsClose) {
  const WindowGoneCase& c = GetParam();
  ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  const fs::path marker = runningmarker();
  const fs::path scratch = scratchfolder();
  ASSERT_TRUE(fs::exists(marker));
  ASSERT_TRUE(fs::exists(scratch));
  if (c.endserver) {
    x.stop();
  } else {
    const std::string window = findwindow();
    ASSERT_FALSE(window.empty()) << "the game plays, but its window was not found";
    const std::string close = "DISPLAY=" + display + " xdotool windowclose " + window;
    ASSERT_EQ(std::system((close + " >/dev/null 2>&1").c_str()), 0) << close;
  }
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  const std::string errors = TempDir::read(this->errors);
  EXPECT_NE(errors.find(std::string("The game closes: ") + c.why), std::string::npos);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
  const std::string last = lastcount(errors);
  ASSERT_FALSE(last.empty()) << "the game never named its count";
  EXPECT_EQ(eng::readsetting("nums.sav", user / "saves", "n"), last);
  EXPECT_EQ(eng::readsetting("strings.sav", user / "saves", "s"), last);
}

const WindowGoneCase kWindowGone[] = {
    {"X server ends", true, "the connection to the X display"},
    {"window destroyed", false, "the window was destroyed from outside"},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, WindowGone, ::testing::ValuesIn(kWindowGone),
                         testing_support::NameFrom<&WindowGoneCase::name>{});

// ---- No display, or the display lost while the program starts
// --------------------------------------------------------------------------

struct NoDisplayCase {
  const char* name;
  bool named;  // DISPLAY names a display no server serves; else it is not set
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplay : public RealWindow, public ::testing::WithParamInterface<NoDisplayCase> {};

// The display a test names that no X server serves: the first number from 190 on with neither a
// socket nor a lock file of a server.
std::string unserveddisplay() {
  for (int n = 190; n < 400; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
  return ":399";
}

// With DISPLAY not set, or naming a display that no server serves, the program says so, naming
// the display, and ends with a failure before it makes anything: no running marker, no scratch
// folder. (Left to itself, SDL would take another video driver and the game would play unseen.)
TEST_P(NoDisplay, EndsWithAFailureBeforeMakingAnything) {
  const std::optional<std::string> on =
      GetParam().named ? std::optional<std::string>(unserveddisplay()) : std::nullopt;
  ASSERT_TRUE(launchon(windowgame(), on)) << "the program did not start";
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  const std::string errors = TempDir::read(this->errors);
  EXPECT_NE(errors.find("The game cannot start: "), std::string::npos);
  EXPECT_NE(errors.find(on ? "\"" + *on + "\"" : "DISPLAY is not set"), std::string::npos);
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(home / "tmp" / ("tavrikengine-" + std::to_string(getuid()))));
}

const NoDisplayCase kNoDisplays[] = {
    {"DISPLAY unset", false},
    {"DISPLAY names no server", true},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, NoDisplay, ::testing::ValuesIn(kNoDisplays),
                         testing_support::NameFrom<&NoDisplayCase::name>{});

// A program that cannot make the threads it starts with (a limit on memory or on threads
// reached; here each thread's stack is to be 64 TB) says so and ends with a failure, not a crash
// with a core, before it makes anything.
TEST_F(RealWindow, WithoutThreadsItCannotStart) {
  run.stacklimit = rlim_t(1) << 46;
  ASSERT_TRUE(launch(windowgame())) << "the private X server or the program did not start";
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_NE(TempDir::read(errors).find("The game cannot start: it cannot make a thread"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(home / "tmp" / ("tavrikengine-" + std::to_string(getuid()))));
}

// The X server ends at a moment of the program's start-up or of the game's loading (or, on a
// fast machine, of its first play): whatever the moment, the program ends by itself with
// status 1 and a line saying why; either it had made nothing yet ("The game cannot start"),
// or its close ran ("The game closes"), or the graphics driver faulted on the connection that
// had ended, while SDL made the window (its replies from a server that has gone are null), and
// the program ended without its close ("The game ends"): the running marker and the scratch
// folder are gone, and what the game had saved is on disk. It never ends by a crash, never
// leaves Xlib's exit to end it, and never plays on without a display.
struct XEndsMoment {
  const char* name;
  int ms;  // after the program was started
};

void PrintTo(const XEndsMoment& c, std::ostream* os) { *os << c.name; }

class XEndsWhileStarting : public RealWindow, public ::testing::WithParamInterface<XEndsMoment> {};

TEST_P(XEndsWhileStarting, EndsByItselfWithNothingLeft) {
  ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
  std::this_thread::sleep_until(started + std::chrono::milliseconds(GetParam().ms));
  x.stop();
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end (it plays on without a display)";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  const std::string errors = TempDir::read(this->errors);
  EXPECT_TRUE(errors.find("The game cannot start: ") != std::string::npos ||
              errors.find("The game closes: the connection to the X display") !=
                  std::string::npos ||
              errors.find("The game ends: the X server ended under the graphics driver") !=
                  std::string::npos)
      << errors;
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(scratchfolder()));
  const std::string last = lastcount(errors);
  if (!last.empty()) {
    EXPECT_EQ(eng::readsetting("nums.sav", user / "saves", "n"), last);
    EXPECT_EQ(eng::readsetting("strings.sav", user / "saves", "s"), last);
  }
}

const XEndsMoment kXEndsMoments[] = {
    {"at once", 0},        {"after 20 ms", 20},   {"after 60 ms", 60},   {"after 120 ms", 120},
    {"after 200 ms", 200}, {"after 300 ms", 300}, {"after 450 ms", 450}, {"after 700 ms", 700},
    {"after 1 s", 1000},   {"after 1.5 s", 1500},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, XEndsWhileStarting, ::testing::ValuesIn(kXEndsMoments),
                         testing_support::NameFrom<&XEndsMoment::name>{});

// ---- Signals from the program's first moment
// --------------------------------------------------------------------------

// The program's signal policy, as the system sees it: SIGTERM, SIGINT and SIGHUP are blocked in
// every thread from the program's first moment and caught by none (the close watch's thread
// takes them as they come), so that none reaches a thread that would take it by its default
// action, whatever library started that thread; SIGPIPE is ignored (a write to an X server that
// has gone then fails, and the close for a lost display runs; at its default the signal would
// end the game with nothing of the close done). Looked at from the first moment the program
// blocks SIGTERM, and again once the game plays, with every thread it starts running.
TEST_F(RealWindow, CloseSignalsAreBlockedInEveryThread) {
  ASSERT_TRUE(launch(windowgame())) << "the private X server or the program did not start";
  ASSERT_TRUE(handlessignals()) << "the program never blocked SIGTERM";
  auto expectblocked = [&](const char* when) {
    const std::optional<signalmasks> m = signalsof();
    ASSERT_TRUE(m);
    for (int which : {SIGTERM, SIGINT, SIGHUP}) {
      EXPECT_FALSE(m->caught & bit(which)) << strsignal(which) << " has a handler " << when;
      EXPECT_EQ(threadsletthrough(which), std::vector<std::string>{})
          << "threads let " << strsignal(which) << " through " << when;
    }
  };
  expectblocked("while the program starts");
  ASSERT_TRUE(waitfor(written("nums.sav", "ready = 1"))) << "the game never reached play";
  expectblocked("while the game plays");
  const std::optional<signalmasks> m = signalsof();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->ignored & bit(SIGPIPE)) << "SIGPIPE is left at its default";
}

// A close asked for while the program starts or the game loads (a signal at a moment after the
// program has taken the signals over) is kept: the game closes by itself once it plays, from
// that one request, with exit status 0; what it saved is on disk, the two files agreeing, and
// neither the running marker nor the scratch folder is left.
struct LoadingCloseCase {
  const char* name;
  int signal;
  int ms;  // after the program blocked SIGTERM
};

void PrintTo(const LoadingCloseCase& c, std::ostream* os) { *os << c.name; }

class CloseWhileLoading : public RealWindow,
                          public ::testing::WithParamInterface<LoadingCloseCase> {};

TEST_P(CloseWhileLoading, IsCarriedOutOnceTheGamePlays) {
  const LoadingCloseCase& c = GetParam();
  ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(handlessignals()) << "the program never blocked SIGTERM";
  std::this_thread::sleep_for(std::chrono::milliseconds(c.ms));
  kill(run.pid(), c.signal);
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end: the close was dropped";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(eng::readsetting("strings.sav", user / "saves", "s"),
            eng::readsetting("nums.sav", user / "saves", "n"));
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(scratchfolder()));
}

const LoadingCloseCase kLoadingCloses[] = {
    {"SIGTERM at once", SIGTERM, 0},      {"SIGINT after 50 ms", SIGINT, 50},
    {"SIGHUP after 150 ms", SIGHUP, 150}, {"SIGTERM after 300 ms", SIGTERM, 300},
    {"SIGINT after 600 ms", SIGINT, 600},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, CloseWhileLoading, ::testing::ValuesIn(kLoadingCloses),
                         testing_support::NameFrom<&LoadingCloseCase::name>{});

// The slow-loading game (support/slowgame.h), measured after the signal below: with 600
// pictures each its five picture steps take 3.8 s in the ordinary build (the program holds
// 750 MB); with 110 each 4.2 s under the sanitizers. The main thread moves on with every picture.
// The sanitizers' build loads pictures some four times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// How long after `from` the program ended, for the figures a case prints.
double secondssince(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// A close signal early in a load that takes some seconds but moves on, step after step, is
// carried out once the game plays, as any close while loading: the close watch leaves a program
// alone while its main thread moves on. The loader finished (its last line: the game is to start;
// a close kept while loading may come before the first cutscene's first tick), the close was the
// game's own (no line of the watch), and nothing is left.
TEST_F(RealWindow, ASlowLoadThatMovesOnClosesOnceTheGamePlays) {
  ASSERT_TRUE(launch(slowloadinggame(kSanitized ? 110 : 600)))
      << "the private X server or the program did not start";
  // The loader makes the music folder before the steps that take their time.
  ASSERT_TRUE(waitfor([&] { return fs::exists(scratchfolder() / "music"); }))
      << "the load never began";
  const Clock::time_point signalled = Clock::now();
  kill(run.pid(), SIGTERM);
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  std::cout << "[ figures  ] ended " << secondssince(signalled) << " s after the signal\n";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  const std::string errors = TempDir::read(this->errors);
  EXPECT_NE(errors.find("Starting first cutscene..."), std::string::npos)
      << "the load never finished";
  EXPECT_EQ(errors.find("The game ends: "), std::string::npos) << "the watch ended the load";
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(scratchfolder()));
}

// ---- A close the main thread cannot take
// --------------------------------------------------------------------------

// A game file the engine refuses (a game.001 of a version it does not play): the loader shows
// an error box ("Fehler") and waits for its OK.
TestGame refusedgame() {
  TestGame g;
  Lines g1 = gamelines::game001();
  g1[0] = "3.4";
  g.texts["game.001"] = gamelines::text(g1);
  return g;
}

// A display that takes connections and never answers (a hung desktop): a socket in the abstract
// namespace, where Xlib looks first for a local display, listening and never read.
class HungDisplay {
 public:
  ~HungDisplay() {
    if (fd_ >= 0) close(fd_);
  }
  // The display (":n"); empty when no socket could be made.
  std::string start() {
    for (int n = 190; n < 400; ++n) {
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
      if (fs::exists(name) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd_, 4) == 0)
        return ":" + std::to_string(n);
      close(fd_);
      fd_ = -1;
    }
    return "";
  }

 private:
  int fd_ = -1;
};

// A game that plays a second, saves "long = 1" and then runs one tick for a long time: five
// levels of functions, each calling the next 30 times, none of which waits (24 million commands
// at the bottom; measured at 28 s in the ordinary build, some ten times that under the
// sanitizers).
TestGame longtickgame() {
  constexpr int levels = 5, width = 30;
  std::vector<Lines> blocks = {{"//Cutscene intro", "setnum(ready;1)", "savenum(ready)", "wait(1)",
                                "setnum(long;1)", "savenum(long)", "function(level1)",
                                "setnum(after;1)", "savenum(after)"}};
  for (int level = 1; level <= levels; ++level) {
    Lines body = {"//Cutscene level" + std::to_string(level)};
    const std::string call =
        level < levels ? "function(level" + std::to_string(level + 1) + ")" : "setnum(z;+1)";
    for (int i = 0; i < width; ++i) body.push_back(call);
    blocks.push_back(body);
  }
  TestGame g;
  g.texts["game.003"] = gamelines::text(gamelines::game003(blocks));
  return g;
}

// The main thread cannot carry out a close request: it waits on an X server that has stopped
// answering (during play, or while it connects), on the error box of a refused game file (the
// request may have come before the box, while the game loaded), on a stderr pipe nobody reads,
// or it runs one tick for 20 s. Or it took the request and its own close got stuck (on that
// pipe). A close signal still ends the program, within seconds (the grace of 3 s for a main
// thread that does not move on), at once on a second one that comes a second or more after the
// first (one that comes with the first is the same request), as a close does: exit status 0, the
// running marker and the scratch folder gone, the values the game had handed to the file writer
// on disk. What the game had not handed over in its last tick may be lost: of the counting
// games' two files, written one after the other in each tick, the text may lag one count.
enum class StuckOn { xserver, connecting, errorbox, errorboxtocome, stderrfull, longtick, closing };

struct StuckCase {
  const char* name;
  StuckOn on;
  int signal;
  int then;          // a second signal (one of another kind: two of one kind sent at once may
                     // reach the program as one); 0 for none
  double thenafter;  // seconds from the first signal to the second
  double within;     // seconds from the last signal (or the box it waits on) to the program's end
  const char* saying = nullptr;  // the watch's line on stderr goes on so, when given
};

void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class StuckMainThread : public RealWindow, public ::testing::WithParamInterface<StuckCase> {
 protected:
  // The counts the game saved as a number and as a text: the text lags at most one count.
  void expectcountsondisk(bool whole) {
    const int n = eng::strtoint(eng::readsetting("nums.sav", user / "saves", "n"));
    const int s = eng::strtoint(eng::readsetting("strings.sav", user / "saves", "s"));
    EXPECT_GE(n, 2);
    if (whole)
      EXPECT_EQ(s, n);
    else
      EXPECT_TRUE(s == n || s == n - 1) << "number " << n << ", text " << s;
  }
};

TEST_P(StuckMainThread, ACloseSignalStillEndsTheProgram) {
  const StuckCase& c = GetParam();
  HungDisplay hung;
  FullPipe pipe;
  pid_t box = 0;
  switch (c.on) {
    case StuckOn::xserver:
      ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
      ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
      x.hang();
      // Stuck at its next frame: the signal comes when the main thread cannot take it.
      ASSERT_TRUE(waitfor([&] { return mainthreadwaits(); })) << "the program never waited";
      break;
    case StuckOn::connecting: {
      const std::string display = hung.start();
      ASSERT_FALSE(display.empty()) << "no socket for the hung display";
      ASSERT_TRUE(launchon(countinggame(), display)) << "the program did not start";
      ASSERT_TRUE(handlessignals()) << "the program never blocked SIGTERM";
      break;
    }
    case StuckOn::errorbox:
      ASSERT_TRUE(launch(refusedgame())) << "the private X server or the program did not start";
      ASSERT_TRUE(waitfor([&] { return errorboxup(); })) << "the error box never came up";
      box = boxchild();
      ASSERT_GT(box, 0);
      // The box's process lets the close signals through, as any program starts.
      if (const std::optional<signalmasks> m =
              signalsin("/proc/" + std::to_string(box) + "/status")) {
        for (int which : {SIGTERM, SIGINT, SIGHUP})
          EXPECT_FALSE(m->blocked & bit(which)) << "the box's process blocks " << strsignal(which);
      }
      break;
    case StuckOn::errorboxtocome:
      ASSERT_TRUE(launch(refusedgame())) << "the private X server or the program did not start";
      ASSERT_TRUE(waitfor([&] { return fs::exists(runningmarker()); })) << "no running marker";
      break;
    case StuckOn::stderrfull:
      run.stderrfd = pipe.writeend();
      ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
      ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
      pipe.fill();
      ASSERT_TRUE(waitfor([&] { return mainthreadwaits(); })) << "the program never waited";
      break;
    case StuckOn::longtick:
      ASSERT_TRUE(launch(longtickgame())) << "the private X server or the program did not start";
      ASSERT_TRUE(waitfor(written("nums.sav", "long = 1"))) << "the long tick never began";
      EXPECT_FALSE(mainthreadwaits()) << "the main thread does not run its tick";
      break;
    case StuckOn::closing:
      run.stderrfd = pipe.writeend();
      ASSERT_TRUE(launch(quietcountinggame()))
          << "the private X server or the program did not start";
      ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
      // The close writes no line on stderr unless something fails: a folder where the running
      // marker was is a marker it cannot delete, and says so.
      ASSERT_TRUE(fs::remove(runningmarker()));
      fs::create_directory(runningmarker());
      pipe.fill();
      break;
  }
  ASSERT_TRUE(fs::exists(scratchfolder()) || c.on == StuckOn::connecting);
  kill(run.pid(), c.signal);
  if (c.on == StuckOn::closing) {
    ASSERT_TRUE(waitfor([&] { return mainthreadwaits(); })) << "the close never got stuck";
  }
  if (c.then) {
    std::this_thread::sleep_for(std::chrono::duration<double>(c.thenafter));
    kill(run.pid(), c.then);
  }
  Clock::time_point signalled = Clock::now();
  // The request is kept while the game loads, until the box comes; the grace counts from there.
  if (c.on == StuckOn::errorboxtocome) {
    ASSERT_TRUE(waitfor([&] { return errorboxup(); })) << "the error box never came up";
    signalled = Clock::now();
  }
  const std::optional<int> status = run.wait(signalled + std::chrono::seconds(30));
  ASSERT_TRUE(status) << "the program still runs 30 s after the signal";
  const double seconds = secondssince(signalled);
  std::cout << "[ figures  ] ended " << seconds << " s after the last signal\n";
  EXPECT_LT(seconds, c.within);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  // Into a pipe that takes nothing more the watch's line is dropped, never waited for.
  if (c.on != StuckOn::stderrfull && c.on != StuckOn::closing) {
    EXPECT_NE(TempDir::read(errors).find("The game ends: "), std::string::npos);
  }
  if (c.saying) {
    EXPECT_NE(TempDir::read(errors).find(std::string("The game ends: ") + c.saying),
              std::string::npos);
  }
  if (c.on != StuckOn::closing) {
    EXPECT_FALSE(fs::exists(runningmarker()));
  }
  EXPECT_FALSE(fs::exists(scratchfolder()));
  switch (c.on) {
    case StuckOn::xserver:
    case StuckOn::stderrfull:
      expectcountsondisk(false);
      break;
    case StuckOn::closing:
      expectcountsondisk(true);  // the close had them written before it got stuck
      break;
    case StuckOn::longtick:
      EXPECT_EQ(eng::readsetting("nums.sav", user / "saves", "long"), "1");
      EXPECT_NE(eng::readsetting("nums.sav", user / "saves", "after"), "1") << "the tick ended";
      break;
    case StuckOn::errorbox: {
      // The box goes with the program (it may stay a moment as a process that has ended).
      const auto until = Clock::now() + std::chrono::seconds(10);
      auto ended = [&] {
        char state = 0;
        unsigned long long cpu = 0;
        return !threadruns(box, box, state, cpu) || state == 'Z';
      };
      while (!ended() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_TRUE(ended()) << "the error box's process outlived the program";
      break;
    }
    default:
      break;
  }
}

const StuckCase kStuckCases[] = {
    {"X server stopped, SIGTERM", StuckOn::xserver, SIGTERM, 0, 0, 5,
     "a close signal came and the game has not moved on"},
    {"X server stopped, SIGINT then SIGHUP 1.5 s later", StuckOn::xserver, SIGINT, SIGHUP, 1.5, 3,
     "a second close signal came"},
    {"X server stopped, SIGTERM and SIGHUP at once", StuckOn::xserver, SIGTERM, SIGHUP, 0, 5,
     "a close signal came and the game has not moved on"},
    {"display never answers, SIGHUP", StuckOn::connecting, SIGHUP, 0, 0, 5},
    {"error box waits, SIGTERM", StuckOn::errorbox, SIGTERM, 0, 0, 5},
    {"error box still to come, SIGTERM", StuckOn::errorboxtocome, SIGTERM, 0, 0, 5},
    {"stderr a full pipe, SIGTERM", StuckOn::stderrfull, SIGTERM, 0, 0, 5},
    {"one tick runs 20 s, SIGTERM", StuckOn::longtick, SIGTERM, 0, 0, 5},
    // The close's own time is 6 s: an end within 3 s of the second signal (the end's limit of
    // 2 s, and room for a loaded machine) is the second's.
    {"close stuck, SIGTERM then SIGINT 1.5 s later", StuckOn::closing, SIGTERM, SIGINT, 1.5, 3},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, StuckMainThread, ::testing::ValuesIn(kStuckCases),
                         testing_support::NameFrom<&StuckCase::name>{});

// The game's window is destroyed from outside while its stderr is a pipe nobody reads: the close
// for the lost display begins and waits on its console line. The watch times that close and
// ends the program as a lost display ends: exit status 1, the running marker and the scratch
// folder gone, the values handed to the file writer on disk. (With the X server ended instead,
// the graphics driver may fault on the ended connection first, which ends the program with
// status 1 as well, but without the stuck close.)
TEST_F(RealWindow, ALostDisplayWhoseCloseIsStuckEndsWithOne) {
  FullPipe pipe;
  run.stderrfd = pipe.writeend();
  ASSERT_TRUE(launch(quietcountinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  const std::string window = findwindow();
  ASSERT_FALSE(window.empty()) << "the game plays, but its window was not found";
  pipe.fill();
  const std::string close = "DISPLAY=" + display + " xdotool windowclose " + window;
  ASSERT_EQ(std::system((close + " >/dev/null 2>&1").c_str()), 0) << close;
  const Clock::time_point lost = Clock::now();
  const std::optional<int> status = run.wait(lost + std::chrono::seconds(30));
  ASSERT_TRUE(status) << "the program still runs 30 s after its window went";
  std::cout << "[ figures  ] ended " << secondssince(lost) << " s after the window went\n";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(scratchfolder()));
  const int n = eng::strtoint(eng::readsetting("nums.sav", user / "saves", "n"));
  const int s = eng::strtoint(eng::readsetting("strings.sav", user / "saves", "s"));
  EXPECT_GE(n, 2);
  EXPECT_TRUE(s == n || s == n - 1) << "number " << n << ", text " << s;
}

// A thread of the program held where it stands, as a disk that stalls holds it: the test traces
// it (ptrace) and stops it, and lets it go on by leaving it.
class HeldThread {
 public:
  ~HeldThread() { release(); }
  // Whether the thread was stopped while it waited in the system (in a sync, or for work), not
  // while it ran its own code (where it may hold its lock for a moment).
  bool hold(pid_t process, pid_t thread) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) != 0) return false;
      tid_ = thread;
      int status = 0;
      if (ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) != 0 ||
          waitpid(thread, &status, __WALL) != thread) {
        release();
        return false;
      }
      const std::string where = TempDir::read("/proc/" + std::to_string(process) + "/task/" +
                                              std::to_string(thread) + "/syscall");
      if (!where.empty() && where.rfind("running", 0) != 0) return true;
      release();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Stops the thread where it is and follows its system calls from now on; false when it cannot
  // be followed here.
  bool follow(pid_t thread) {
    if (ptrace(PTRACE_SEIZE, thread, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD)) != 0)
      return false;
    tid_ = thread;
    int status = 0;
    if (ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) != 0 ||
        waitpid(thread, &status, __WALL) != thread) {
      release();
      return false;
    }
    return true;
  }
  // The followed thread runs on to the entry of the next of `calls` (system call numbers) at
  // which when() holds, and is held there, before the call, as a disk that stalls in it would
  // hold it. False when its process ended first or `until` passed.
  bool holdat(const std::vector<long>& calls, const std::function<bool()>& when,
              Clock::time_point until) {
    int deliver = 0;
    while (tid_ > 0 && Clock::now() < until) {
      if (ptrace(PTRACE_SYSCALL, tid_, nullptr, reinterpret_cast<void*>(long(deliver))) != 0)
        return false;
      deliver = 0;
      int status = 0;
      pid_t got = 0;
      while ((got = waitpid(tid_, &status, __WALL | WNOHANG)) == 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (got != tid_) return false;
      if (!WIFSTOPPED(status)) {
        tid_ = -1;  // its process ended
        return false;
      }
      if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, tid_, reinterpret_cast<void*>(sizeof info), &info) >
                0 &&
            info.op == PTRACE_SYSCALL_INFO_ENTRY &&
            std::find(calls.begin(), calls.end(), long(info.entry.nr)) != calls.end() && when())
          return true;
      } else if ((status >> 16) != PTRACE_EVENT_STOP) {
        deliver = WSTOPSIG(status);  // a signal for the thread: it gets it as it goes on
      }
    }
    return false;
  }
  // The thread goes on; when its process has ended meanwhile, what is left of it is reaped.
  // For the process's main thread, that reaps the process: its status is kept (reaped).
  void release() {
    if (tid_ <= 0) return;
    if (ptrace(PTRACE_DETACH, tid_, nullptr, nullptr) != 0) {
      int status = 0;
      pid_t got = 0;
      for (int i = 0; i < 500 && (got = waitpid(tid_, &status, __WALL | WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (got == tid_ && (WIFEXITED(status) || WIFSIGNALED(status))) reaped = status;
    }
    tid_ = -1;
  }
  std::optional<int> reaped;

 private:
  pid_t tid_ = -1;
};

// The id of the program's thread of that name; 0 when there is none.
pid_t threadnamed(pid_t process, const std::string& name) {
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(process) + "/task", ec))
    if (TempDir::read(task.path() / "comm") == name + "\n")
      return pid_t(std::stol(task.path().filename().string()));
  return 0;
}

// The end without the close waits for the writes the game handed to the program's file writer:
// the writer's thread is held (its disk stalls) while the game saves on, a SIGTERM's close waits
// for it, and a second signal 1.5 s later ends the program without the close. The writer goes
// on 0.2 s into that end (an end that did not wait would be over by then), and what the game had
// handed over is on disk when the program ends.
TEST_F(RealWindow, TheEndWithoutTheCloseWaitsForTheWritesHandedOver) {
  ASSERT_TRUE(launch(quietcountinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  const pid_t writer = threadnamed(run.pid(), "file writer");
  ASSERT_GT(writer, 0) << "no file writer's thread";
  HeldThread held;
  if (!held.hold(run.pid(), writer)) GTEST_SKIP() << "the writer's thread cannot be held here";
  const int before = eng::strtoint(eng::readsetting("nums.sav", user / "saves", "n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the game saves on, some 15 ticks
  kill(run.pid(), SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(run.pid(), SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  held.release();
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_NE(TempDir::read(errors).find("The game ends: a second close signal came"),
            std::string::npos);
  const int n = eng::strtoint(eng::readsetting("nums.sav", user / "saves", "n"));
  const int s = eng::strtoint(eng::readsetting("strings.sav", user / "saves", "s"));
  EXPECT_GT(n, before) << "what the game handed over while the writer was held was lost";
  EXPECT_TRUE(s == n || s == n - 1) << "number " << n << ", text " << s;
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(scratchfolder()));
}

// The system calls that remove a file or a folder.
const std::vector<long> kRemovals = {
#ifdef SYS_unlink
    SYS_unlink,
#endif
#ifdef SYS_rmdir
    SYS_rmdir,
#endif
    SYS_unlinkat};

// The game's close has taken the running marker and the scratch folder over and removes them, on
// a disk that stalls (the test holds the main thread as it begins on the scratch folder, the
// marker gone), when a second signal comes: the end that signal asks for waits for that removal,
// within its limit, and does not cut it off half-way; the program ends once the close is done.
TEST_F(RealWindow, TheEndWaitsForTheClosesRemoval) {
  ASSERT_TRUE(launch(quietcountinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  std::ofstream(scratchfolder() / "left.tmp") << "x";  // the close has this to remove at least
  HeldThread main;
  if (!main.follow(run.pid())) GTEST_SKIP() << "the main thread cannot be followed here";
  kill(run.pid(), SIGTERM);
  const Clock::time_point first = Clock::now();
  ASSERT_TRUE(main.holdat(
      kRemovals, [&] { return !fs::exists(runningmarker()); }, first + std::chrono::seconds(30)))
      << "the close never began on the scratch folder";
  ASSERT_TRUE(fs::exists(scratchfolder() / "left.tmp"));
  std::this_thread::sleep_until(first + std::chrono::milliseconds(1200));
  kill(run.pid(), SIGINT);
  const Clock::time_point second = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  main.release();
  // An end that did not wait has ended the program under the held thread.
  if (main.reaped) run.reaped();
  const std::optional<int> status = main.reaped ? main.reaped : run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  std::cout << "[ figures  ] ended " << secondssince(second) << " s after the second signal\n";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_NE(TempDir::read(errors).find("The game ends: a second close signal came"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(scratchfolder())) << "the end cut the close's removal off";
  EXPECT_FALSE(fs::exists(runningmarker()));
}

// An end without the close has taken the running marker and the scratch folder and still
// removes the scratch folder (the test holds that step's thread, a disk that stalls) when the
// main thread goes on from where it stood: the program keeps the game's lock and runs until that
// end has removed them and ended it, so that a copy of the game started meanwhile does not have
// its scratch folder emptied. The main thread stood in a frame (held by the test) and carries out
// the close, or on an error box of the start-up (a game without its game.dat), from which it
// leaves the program's start.
enum class StoodIn { frame, startupbox };

struct EndHoldsCase {
  const char* name;
  StoodIn in;
};

void PrintTo(const EndHoldsCase& c, std::ostream* os) { *os << c.name; }

class EndHoldsTheLeftovers : public RealWindow,
                             public ::testing::WithParamInterface<EndHoldsCase> {};

TEST_P(EndHoldsTheLeftovers, TheLockStaysUntilTheProgramHasEnded) {
  const EndHoldsCase& c = GetParam();
  HeldThread main, scratchstep;
  if (c.in == StoodIn::frame) {
    ASSERT_TRUE(launch(quietcountinggame())) << "the private X server or the program did not start";
    ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  } else {
    leaveout = {"game.dat"};
    ASSERT_TRUE(launch(quietcountinggame())) << "the private X server or the program did not start";
    ASSERT_TRUE(waitfor([&] { return errorboxup(); })) << "the error box never came up";
  }
  ASSERT_TRUE(fs::exists(runningmarker()));
  ASSERT_TRUE(fs::exists(scratchfolder()));
  const pid_t step = threadnamed(run.pid(), "end scratch");
  ASSERT_GT(step, 0) << "no thread for the end's scratch step";
  if (!scratchstep.hold(run.pid(), step)) GTEST_SKIP() << "the step's thread cannot be held here";
  if (c.in == StoodIn::frame && !main.hold(run.pid(), run.pid()))
    GTEST_SKIP() << "the main thread cannot be held here";
  kill(run.pid(), SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  kill(run.pid(), SIGINT);
  const Clock::time_point second = Clock::now();
  // The end has begun: it took the marker and the scratch folder, and the marker is gone.
  ASSERT_TRUE(waitfor([&] { return !fs::exists(runningmarker()); })) << "the end never began";
  if (c.in == StoodIn::frame) {
    main.release();
  } else {
    const pid_t box = boxchild();
    ASSERT_GT(box, 0);
    kill(box, SIGKILL);
  }
  // Until shortly before the end's limit, with the scratch folder still there, the program runs
  // and holds the game's lock.
  const fs::path lock = user / "Test Game.lock";
  std::optional<int> endedearly;
  bool lockwent = false;
  while (Clock::now() < second + std::chrono::milliseconds(1500) && !endedearly && !lockwent) {
    endedearly = run.wait(Clock::now());
    lockwent = !endedearly && !plat::lockHeldElsewhere(lock);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(endedearly) << "the program ended before the end had removed the scratch folder";
  EXPECT_FALSE(lockwent) << "the game's lock went before the end had removed the scratch folder";
  scratchstep.release();
  const std::optional<int> status = endedearly ? endedearly : run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_NE(TempDir::read(errors).find("The game ends: a second close signal came"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(scratchfolder()));
  EXPECT_FALSE(fs::exists(runningmarker()));
}

const EndHoldsCase kEndHolds[] = {
    {"the main thread carries out the close", StoodIn::frame},
    {"the main thread leaves a failed start", StoodIn::startupbox},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, EndHoldsTheLeftovers, ::testing::ValuesIn(kEndHolds),
                         testing_support::NameFrom<&EndHoldsCase::name>{});

// server ends while the box is up, the child only ends, and the game's close runs once, in the
// program, not also in the child (which would take the running marker and the scratch folder
// from the game still running).
TEST_F(RealWindow, TheErrorBoxsChildRunsNoClose) {
  ASSERT_TRUE(launch(refusedgame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor([&] { return errorboxup(); })) << "the error box never came up";
  x.stop();
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  const std::string errors = TempDir::read(this->errors);
  const std::size_t first = errors.find("The game closes: ");
  EXPECT_TRUE(first == std::string::npos ||
              errors.find("The game closes: ", first + 1) == std::string::npos)
      << "the close ran twice";
  EXPECT_FALSE(fs::exists(runningmarker()));
  EXPECT_FALSE(fs::exists(scratchfolder()));
}

// ---- Signals the program was started with ignored
// --------------------------------------------------------------------------

// Started with SIGHUP ignored (nohup) or SIGINT ignored (a background job of a shell), the
// program keeps it ignored, and does not block it (a blocked signal is kept pending even when it
// is ignored): the game plays on when the terminal closes or Ctrl+C is pressed there; SIGTERM
// still closes it.
struct IgnoredCase {
  const char* name;
  int signal;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class StartedIgnored : public RealWindow, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(StartedIgnored, StaysIgnored) {
  const int which = GetParam().signal;
  run.startignored = which;
  ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  const std::optional<signalmasks> m = signalsof();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->ignored & bit(which)) << strsignal(which) << " is no longer ignored";
  EXPECT_FALSE(m->caught & bit(which)) << strsignal(which) << " is caught";
  EXPECT_FALSE(m->blocked & bit(which)) << strsignal(which) << " is blocked";
  kill(run.pid(), which);
  const int at = eng::strtoint(eng::readsetting("nums.sav", user / "saves", "n"));
  // Half a second of play after the signal: a close would have ended it within a frame.
  EXPECT_TRUE(waitfor([&] {
    return eng::strtoint(eng::readsetting("nums.sav", user / "saves", "n")) >= at + 25;
  })) << "the game did not play on after "
      << strsignal(which);
  ASSERT_TRUE(run.running()) << "the program ended on " << strsignal(which);
  kill(run.pid(), SIGTERM);
  const std::optional<int> status = run.wait(deadline);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

const IgnoredCase kIgnoredCases[] = {
    {"SIGHUP", SIGHUP},
    {"SIGINT", SIGINT},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, StartedIgnored, ::testing::ValuesIn(kIgnoredCases),
                         testing_support::NameFrom<&IgnoredCase::name>{});

// ---- A crash stays a crash
// --------------------------------------------------------------------------

// A SIGSEGV or SIGBUS sent with kill is no fault of the program's and no lost display: it ends
// the program by the signal, as it would without the program's handler.
struct SentCrashCase {
  const char* name;
  int signal;
};

void PrintTo(const SentCrashCase& c, std::ostream* os) { *os << c.name; }

class SentCrash : public RealWindow, public ::testing::WithParamInterface<SentCrashCase> {};

TEST_P(SentCrash, KeepsItsDefaultAction) {
  const rlimit nocore{0, 0};
  setrlimit(RLIMIT_CORE, &nocore);  // for this test program and the program it starts
  ASSERT_TRUE(launch(countinggame())) << "the private X server or the program did not start";
  ASSERT_TRUE(waitfor(written("strings.sav", "s = 2"))) << "the game never reached play";
  kill(run.pid(), GetParam().signal);
  const std::optional<int> status = run.wait(Clock::now() + std::chrono::seconds(30));
  ASSERT_TRUE(status) << "the program did not end (the signal was swallowed)";
  ASSERT_TRUE(WIFSIGNALED(*status)) << "exited with status " << WEXITSTATUS(*status);
  EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
  EXPECT_EQ(TempDir::read(errors).find("The game closes: "), std::string::npos);
  EXPECT_EQ(TempDir::read(errors).find("The game ends: "), std::string::npos);
}

const SentCrashCase kSentCrashes[] = {
    {"SIGSEGV", SIGSEGV},
    {"SIGBUS", SIGBUS},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, SentCrash, ::testing::ValuesIn(kSentCrashes),
                         testing_support::NameFrom<&SentCrashCase::name>{});

// The crash handler itself, in a child of the test that sets the window's watch up as the
// program does (SDL's video on the display, the close for a lost display set, a close watch that
// knows a running marker and a scratch folder) and then faults for real (the kernel raises the
// signal): only a fault inside the X11 driver's code (here Xlib's, reading a display at an
// address nobody maps) while one of the process's own connections to the X server has ended
// ends the program as a lost display: exit status 1, the watch's line, the marker and the
// scratch folder gone, and none of the game's close run (which might not survive a crash). Any
// other crash, the engine's own code's above all, ends by the signal and leaves everything.
enum class CrashBy { xlib, xlibpastend, owncode, mappedpastend, sentwithkill };

struct CrashCase {
  const char* name;
  const char* driver;  // SDL_VIDEODRIVER; null: X11 on the private display
  bool unixname;       // DISPLAY as "unix:n" rather than ":n"
  bool serverends;     // the X server ends before the crash
  CrashBy by;
  int signal;  // the signal the child ends by; 0: it exits with status 1
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashOnDisplay : public RealWindow, public ::testing::WithParamInterface<CrashCase> {};

// An address no process maps (not null, which the undefined-behaviour sanitizer would catch
// first): reading it is a SIGSEGV the kernel raises.
volatile const int* unmappedaddress() {
  static volatile std::uintptr_t address = 16;  // read at run time: the compiler sees no constant
  return reinterpret_cast<volatile const int*>(address);
}

[[noreturn]] void crashnow(CrashBy by, const fs::path& folder) {
  switch (by) {
    case CrashBy::xlib: {
      // Xlib, loaded with SDL's video, flushing a display at an address nobody maps.
      using Flush = int (*)(void*);
      void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
      const auto flush = reinterpret_cast<Flush>(xlib ? dlsym(xlib, "XFlush") : nullptr);
      if (!flush) _exit(5);
      flush(const_cast<int*>(unmappedaddress()));
      break;
    }
    case CrashBy::xlibpastend: {
      // Xlib flushing a display on a page of a file that ends before it: a SIGBUS inside Xlib.
      using Flush = int (*)(void*);
      void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
      const auto flush = reinterpret_cast<Flush>(xlib ? dlsym(xlib, "XFlush") : nullptr);
      const int fd = open((folder / "empty").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
      void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
      if (!flush || page == MAP_FAILED) _exit(5);
      flush(page);
      break;
    }
    case CrashBy::sentwithkill:
      kill(getpid(), SIGSEGV);
      break;
    case CrashBy::mappedpastend: {
      // A page of a file that ends before it: reading it is a SIGBUS the kernel raises.
      const int fd = open((folder / "empty").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
      void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
      std::printf("%d\n", *static_cast<volatile const int*>(page));
      break;
    }
    case CrashBy::owncode:
      std::printf("%d\n", *unmappedaddress());
      break;
  }
  _exit(3);
}

TEST_P(CrashOnDisplay, OnlyAFaultOfTheDriverOnAnEndedConnectionEndsAsALostDisplay) {
  const CrashCase& c = GetParam();
  std::string on = unserveddisplay();
  if (!c.driver) {
    display = x.start();
    ASSERT_FALSE(display.empty()) << "the private X server did not start";
    on = (c.unixname ? "unix" : "") + display;
  }
  const fs::path closed = dir.path() / "closed.txt";
  const fs::path childerrors = dir.path() / "childerrors.txt";
  const fs::path games = dir.path() / "games";
  const fs::path marker = games / "ichlaufe.txt";
  const fs::path scratch = dir.path() / "scratch";
  fs::create_directories(games);
  std::ofstream(marker).put('\n');
  fs::create_directories(scratch / "music");
  std::ofstream(scratch / "music" / "theme.ogg") << "music";
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As the program runs under the sanitizer: SIGSEGV and SIGBUS at their default, for the
    // program's handler to take.
    signal(SIGSEGV, SIG_DFL);
    signal(SIGBUS, SIG_DFL);
    const rlimit nocore{0, 0};
    setrlimit(RLIMIT_CORE, &nocore);
    const int err = open(childerrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    setenv("DISPLAY", on.c_str(), 1);
    if (c.driver) setenv("SDL_VIDEODRIVER", c.driver, 1);
    plat::ProcessCloseWatch watch;
    watch.leaves(games, "Test Game", scratch);
    plat::SdlWindow window;
    window.onLost([closed](const std::string& why) { std::ofstream(closed) << why; });
    const bool connected = window.connectDisplay();
    char byte = connected ? 'y' : 'n';
    if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(4);
    crashnow(c.by, dir.path());
  }
  close(ready[1]);
  close(go[0]);
  char connected = 0;
  const bool readied = read(ready[0], &connected, 1) == 1;
  if (readied && c.serverends) x.stop();
  const char byte = 'g';
  const bool went = write(go[1], &byte, 1) == 1;
  close(ready[0]);
  close(go[1]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(readied && went) << "the child never got its display";
  ASSERT_EQ(connected, 'y') << "the child's video did not start: " << TempDir::read(childerrors);
  const std::string errors = TempDir::read(childerrors);
  EXPECT_FALSE(fs::exists(closed)) << "the game's close ran inside a crash";
  if (c.signal) {
    ASSERT_TRUE(WIFSIGNALED(status))
        << "exited with status " << WEXITSTATUS(status) << ": " << errors;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_TRUE(fs::exists(scratch / "music" / "theme.ogg"));
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(errors.find("The game ends: the X server ended under the graphics driver"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(scratch));
  }
}

const CrashCase kCrashCases[] = {
    {"X server there, Xlib faults", nullptr, false, false, CrashBy::xlib, SIGSEGV},
    {"X server ended, Xlib faults", nullptr, false, true, CrashBy::xlib, 0},
    {"X server ended, DISPLAY unix, Xlib faults", nullptr, true, true, CrashBy::xlib, 0},
    {"X server ended, SIGBUS inside Xlib", nullptr, false, true, CrashBy::xlibpastend, 0},
    {"X server there, SIGBUS inside Xlib", nullptr, false, false, CrashBy::xlibpastend, SIGBUS},
    {"X server ended, the engine's code faults", nullptr, false, true, CrashBy::owncode, SIGSEGV},
    {"X server ended, SIGBUS in the engine's code", nullptr, false, true, CrashBy::mappedpastend,
     SIGBUS},
    {"X server there, SIGBUS", nullptr, false, false, CrashBy::mappedpastend, SIGBUS},
    {"X server ended, sent with kill", nullptr, false, true, CrashBy::sentwithkill, SIGSEGV},
    {"offscreen driver, DISPLAY names no server", "offscreen", false, false, CrashBy::owncode,
     SIGSEGV},
};

INSTANTIATE_TEST_SUITE_P(RealWindow, CrashOnDisplay, ::testing::ValuesIn(kCrashCases),
                         testing_support::NameFrom<&CrashCase::name>{});

}  // namespace
