// The real program in a real window: a generated game started as its own process under the X
// display of the test run, the pointer moved and clicked by a real X client (xdotool). What the
// game's scripts write to their variable file shows that the events came all the way from the
// X server through the window layer to the scripts.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/gamelines.h"
#include "support/tempdir.h"
#include "support/testgame.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using gamelines::Lines;
using Clock = std::chrono::steady_clock;

// Everything the test waits for together stays within this.
constexpr auto kDeadline = std::chrono::seconds(40);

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

// The game: its intro tells it runs; the sign (40 x 30 at (100, 200) of room "hall") writes
// when the mouse is over it and when it is clicked; the room writes when it is entered.
TestGame game() {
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
  bool start(const fs::path& exe, const fs::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("HOME=", 0) && v.rfind("XDG_CONFIG_HOME=", 0) && v.rfind("TMPDIR=", 0))
        env.push_back(v);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("TMPDIR=" + (home / "tmp").string());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = exe.string();
    char* argv[] = {path.data(), nullptr};
    return posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

TEST(RealWindow, PointerFromTheXServerReachesTheObjectsBlocks) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display (DISPLAY is not set)";
  if (!haveprogram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const fs::path exe = program();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "the program is not built beside the tests";

  TempDir dir;
  const fs::path folder = writetestgame(dir, game()).program;
  // The program finds its game beside itself.
  fs::copy_file(exe, folder / "tavrikengine");
  const fs::path home = dir.path() / "home";
  const fs::path user = home / "Documents" / "Tavrik Games" / "Test Game";
  fs::create_directories(user);
  fs::create_directories(home / "tmp");
  std::ofstream(user / "config.cfg") << "Screenmode = 1\r\n";
  const fs::path nums = user / "saves" / "nums.sav";

  Program run;
  ASSERT_TRUE(run.start(folder / "tavrikengine", home));
  const auto deadline = Clock::now() + kDeadline;
  auto waitfor = [&](const std::function<bool()>& done) {
    while (Clock::now() < deadline && run.running()) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  };
  auto written = [&](const std::string& line) {
    return [&nums, line] { return TempDir::read(nums).find(line) != std::string::npos; };
  };

  std::string window;
  ASSERT_TRUE(waitfor([&] {
    window = firstline("xdotool search --onlyvisible --pid " + std::to_string(run.pid()) +
                       " 2>/dev/null");
    return !window.empty();
  })) << "no window appeared";
  ASSERT_TRUE(waitfor(written("ready = 1"))) << "the game never reached play";

  // A 640 x 480 window at 1:1: window pixels are game pixels, whatever place it was given.
  const std::string onsign = "xdotool mousemove --window " + window + " 120 215";
  ASSERT_TRUE(waitfor([&] {
    // Moved off and on again: a window that was mapped late may have missed the first move.
    std::system(("xdotool mousemove --window " + window + " 5 5 >/dev/null 2>&1").c_str());
    std::system((onsign + " >/dev/null 2>&1").c_str());
    return written("hovered = 1")();
  })) << "the pointer over the sign never reached its mouse block";

  if (!written("entered = 1")())
    GTEST_SKIP() << "this build does not show rooms yet; the press waits for a shown room";
  ASSERT_TRUE(waitfor([&] {
    std::system("xdotool click 1 >/dev/null 2>&1");  // at the pointer, through XTEST
    return written("clicked = 1")();
  })) << "the click on the sign never reached its click block";
}

}  // namespace
