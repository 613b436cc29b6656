// A room object's temporary state lasts until its room is left: the tick that empties the screen
// puts back the state the first instobj remembered, unless a setobj made a state permanent.
#include <ostream>
#include <string>
#include <vector>

#include "state/loadtime.h"
#include "support/casename.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

using testing_support::NameFrom;

struct LeaveCase {
  const char* name;
  std::vector<std::string> commands;  // run in the hall before it is left
  int32_t shown;                      // the door's state while the hall is shown
  int32_t after;                      // and once the yard is shown
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheRoom : public TickTest, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    eng::Engine& st = s();
    st.roomcount = 2;
    st.rooms[1].name = "hall";
    st.rooms[2].name = "yard";
    st.rooms[1].maxobj = 1;
    eng::Rroomobj& door = st.rooms[1].objekt[1];
    door.instance = "door";
    eng::loadroomobjvalues(door);
    door.zustand = 1;
  }
};

TEST_P(LeavingTheRoom, PutsBackTheStateBeforeTheFirstInstobj) {
  const LeaveCase& c = GetParam();
  for (const std::string& command : c.commands) eng::docommand(command);
  const eng::Rroomobj& door = s().rooms.get(1).objekt.get(1);
  EXPECT_EQ(door.zustand, c.shown);
  eng::docommand("loadroom(yard)");
  for (int i = 0; i < 400 && !(s().fadestate == eng::kFadeFull && s().currentroom == 2); ++i)
    tick();
  ASSERT_EQ(s().currentroom, 2);
  EXPECT_EQ(door.zustand, c.after);
  EXPECT_EQ(door.inst_zustand, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheRoom,
    ::testing::Values(
        LeaveCase{"one instobj", {"instobj(door;3)"}, 3, 1},
        LeaveCase{"the first instobj remembers", {"instobj(door;3)", "instobj(door;4)"}, 4, 1},
        LeaveCase{"setobj before makes no difference", {"setobj(door;2)", "instobj(door;5)"}, 5, 2},
        LeaveCase{
            "setobj after makes its state permanent", {"instobj(door;3)", "setobj(door;6)"}, 6, 6}),
    NameFrom<&LeaveCase::name>{});

}  // namespace
}  // namespace ticktest
