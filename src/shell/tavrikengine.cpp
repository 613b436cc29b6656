// Program entry.
#include <cstdio>

int main(int argc, char** argv) {
  std::puts("engine skeleton");
  return 0;
}
