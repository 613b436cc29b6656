// The input counters of each tick: a key's timer counts down to 0, and at the tick after that
// the key goes idle (timer -1) and its press is forgotten; a held key stays held. The wheel
// counters and the dialogue's click delay count down to 0 and stay there.
#include <tuple>

#include "support/tickfixture.h"

namespace ticktest {
namespace {

using Key = std::tuple<int, int, int32_t>;  // pressed, held, timer

Key key(int code) {
  const eng::Rkeyslot& k = eng::state().keytable[code];
  return {k.pressed, k.held, k.timer};
}

TEST_F(TickTest, KeyTimersAndWheelCountersCountDown) {
  s().keytable[65] = {1, 1, 2};
  s().keytable[0] = {1, 0, 0};
  s().keytable[255] = {1, 0, 1};
  s().keytable[66] = {1, 1, -1};  // idle: left as it is
  s().mouserec.wheelisup = 2;
  s().mouserec.wheelisdown = 1;
  s().rowclickdelay = 3;
  struct {
    Key k65, k0, k255, k66;
    int32_t up, down, delay;
  } after[] = {
      {{1, 1, 1}, {0, 0, -1}, {1, 0, 0}, {1, 1, -1}, 1, 0, 2},
      {{1, 1, 0}, {0, 0, -1}, {0, 0, -1}, {1, 1, -1}, 0, 0, 1},
      {{0, 1, -1}, {0, 0, -1}, {0, 0, -1}, {1, 1, -1}, 0, 0, 0},
      {{0, 1, -1}, {0, 0, -1}, {0, 0, -1}, {1, 1, -1}, 0, 0, 0},
  };
  int n = 0;
  for (const auto& a : after) {
    tick();
    ++n;
    EXPECT_EQ(key(65), a.k65) << "tick " << n;
    EXPECT_EQ(key(0), a.k0) << "tick " << n;
    EXPECT_EQ(key(255), a.k255) << "tick " << n;
    EXPECT_EQ(key(66), a.k66) << "tick " << n;
    EXPECT_EQ(s().mouserec.wheelisup, a.up) << "tick " << n;
    EXPECT_EQ(s().mouserec.wheelisdown, a.down) << "tick " << n;
    EXPECT_EQ(s().rowclickdelay, a.delay) << "tick " << n;
  }
}

}  // namespace
}  // namespace ticktest
