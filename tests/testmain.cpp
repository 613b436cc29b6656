// The test programs' main: GoogleTest's, with a watch on each case. CTest runs all the cases of a
// suite in one process, so a case that hangs, crashes or ends the program would take the others
// with it and leave CTest to name only the suite; the program names the case on stderr instead:
// - past its time limit, the case is named and the program ends;
// - on a fatal signal (an abort, a bad access), the case is named before the signal takes its
//   course (the sanitizers' handlers still report it);
// - on a sanitizer's report, the case is named after it;
// - a case that calls exit() fails the program, where the rest of the suite would have passed
//   unrun.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef CASE_SANITIZER_REPORT  // set by CMakeLists.txt in the sanitizer build
#include <sanitizer/common_interface_defs.h>
#endif

#ifndef CASE_TIME_LIMIT  // seconds; CMakeLists.txt sets it with CTest's time limit
#define CASE_TIME_LIMIT 300
#endif
#define TEXT_OF(x) #x
#define TEXT(x) TEXT_OF(x)

namespace {

constexpr unsigned kLimitSeconds = CASE_TIME_LIMIT;

// "Suite.Case" of the case that runs, empty between cases; written before the alarm is set, read
// by the handlers. Only this process names it: a child a case forks keeps its own ends.
char running[1024];
pid_t runner;

bool caseruns() { return running[0] != '\0' && getpid() == runner; }

// Only what may run in a signal handler from here on: write, _exit, sigaction, raise.
void say(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
  (void)ignored;
}

void sayrunning(const char* what) {
  say("\n*** The case ");
  say(running);
  say(what);
}

void timeup(int) {
  sayrunning(" ran past its time limit of " TEXT(CASE_TIME_LIMIT) " s.\n");
  _exit(1);
}

// The signals that end a program, each with the handler it had before (the sanitizers install
// theirs before main).
struct Fatal {
  int sig;
  const char* name;
  struct sigaction before;
} fatals[] = {{SIGABRT, "SIGABRT", {}},
              {SIGSEGV, "SIGSEGV", {}},
              {SIGBUS, "SIGBUS", {}},
              {SIGFPE, "SIGFPE", {}},
              {SIGILL, "SIGILL", {}}};

void fatal(int sig, siginfo_t* info, void*) {
  for (Fatal& f : fatals) {
    if (f.sig != sig) continue;
    if (caseruns()) {
      sayrunning(" ended with the signal ");
      say(f.name);
      say(".\n");
    }
    sigaction(sig, &f.before, nullptr);
  }
  // A fault the processor raised comes again when the handler returns, now to the handler that
  // was there before (a sanitizer's, or the default); a signal that was sent is sent again.
  if (info->si_code <= 0) raise(sig);
}

#ifdef CASE_SANITIZER_REPORT
void sanitizerdeath() {
  if (caseruns()) sayrunning(" ended with the sanitizer's report above.\n");
}
#endif

void exitcheck() {
  if (!caseruns()) return;
  sayrunning(" ended the program before it finished.\n");
  _exit(1);
}

class CaseWatch : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& info) override {
    std::snprintf(running, sizeof running, "%s.%s", info.test_suite_name(), info.name());
    alarm(kLimitSeconds);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    alarm(0);
    running[0] = '\0';
  }
};

void watchcases() {
  signal(SIGALRM, timeup);
  runner = getpid();
  struct sigaction action = {};
  action.sa_sigaction = fatal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (Fatal& f : fatals) sigaction(f.sig, &action, &f.before);
#ifdef CASE_SANITIZER_REPORT
  __sanitizer_set_death_callback(sanitizerdeath);
#endif
  std::atexit(exitcheck);
  testing::UnitTest::GetInstance()->listeners().Append(new CaseWatch);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  watchcases();
  return RUN_ALL_TESTS();
}
