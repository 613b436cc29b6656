// The test programs' main: GoogleTest's, with a time limit on each case. CTest runs all the cases
// of a suite in one process, so a case that hangs would hold the others behind it and leave
// CTest to name only the suite; past the limit, the program names the case on stderr and ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#ifndef CASE_TIME_LIMIT  // seconds; CMakeLists.txt sets it with CTest's time limit
#define CASE_TIME_LIMIT 300
#endif
#define TEXT_OF(x) #x
#define TEXT(x) TEXT_OF(x)

namespace {

constexpr unsigned kLimitSeconds = CASE_TIME_LIMIT;

// "Suite.Case" of the case that runs, written before the alarm is set, read by the handler.
char running[1024];

void timeup(int) {
  // Only what may run in a signal handler: write and _exit.
  static const char head[] = "\n*** The case ";
  static const char tail[] = " ran past its time limit of " TEXT(CASE_TIME_LIMIT) " s.\n";
  ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
  ignored = write(STDERR_FILENO, running, strlen(running));
  ignored = write(STDERR_FILENO, tail, sizeof tail - 1);
  (void)ignored;
  _exit(1);
}

class CaseTimeLimit : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& info) override {
    std::snprintf(running, sizeof running, "%s.%s", info.test_suite_name(), info.name());
    alarm(kLimitSeconds);
  }
  void OnTestEnd(const testing::TestInfo&) override { alarm(0); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  signal(SIGALRM, timeup);
  testing::UnitTest::GetInstance()->listeners().Append(new CaseTimeLimit);
  return RUN_ALL_TESTS();
}
