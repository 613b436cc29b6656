// The base a number with a leading operator is relative to. `randomnum` counts its maximum
// from 0, whatever the variable held and whatever the last command left; `textscene` takes the
// box's x, y and width each relative to its own current value, and the item size relative to
// the last base set, the width's.
#include "platform/registry.h"
#include "scriptfixture.h"
#include "support/highestrandom.h"

namespace {

class Bases : public scripttest::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    plat::services().random = &random;  // always the maximum
    script(3, "talk", {"level(1) { row(1;Hi;true) {a()} }"});
  }
  void TearDown() override { plat::resetServices(); }
  testing_support::HighestRandom random;
  int32_t num(const std::string& name) {
    for (int i = 1; i <= 10; ++i)
      if (s().gameints[i].name == name) return s().gameints[i].wert;
    return -1;
  }
};

TEST_F(Bases, RandomnumCountsItsMaximumFromZero) {
  struct {
    const char* max;
    int32_t value;
  } cases[] = {{"6", 6}, {"+5", 5}, {"-2+9", 7}, {"*4", 1}};
  for (const auto& c : cases) {
    eng::docommand("setnum(dice;50)");
    s().exprfloat = 100;  // what an earlier command left behind
    s().exprint = 100;
    eng::docommand(std::string("randomnum(dice;") + c.max + ")");
    EXPECT_EQ(num("dice"), c.value) << c.max;
  }
}

TEST_F(Bases, TextsceneLayoutIsRelativeToEachOwnValue) {
  struct {
    const char* args;
    int32_t x, y, width, itemsize;
  } cases[] = {
      {"+10;-5;*2;+1", 110, 45, 400, 201},  // the item size counts from the old width
      {"30;40;50;60", 30, 40, 50, 60},
      {"+0;+0;+0;-150", 100, 50, 200, 50},
      {"+0;+0;+0;-250", 100, 50, 200, 25},  // no positive item size: the default of 320 wide
  };
  for (const auto& c : cases) {
    eng::Rtextmode& t = s().textmode;
    t.x = 100;
    t.y = 50;
    t.width = 200;
    s().gamewidth = 320;
    s().exprfloat = 1000;
    s().exprint = 1000;
    eng::docommand(std::string("textscene(talk;") + c.args + ")");
    EXPECT_EQ(t.x, c.x) << c.args;
    EXPECT_EQ(t.y, c.y) << c.args;
    EXPECT_EQ(t.width, c.width) << c.args;
    EXPECT_EQ(t.itemsize, c.itemsize) << c.args;
  }
}

}  // namespace
