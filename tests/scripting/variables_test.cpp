#include <filesystem>

#include "platform/random.h"
#include "platform/registry.h"
#include "scriptfixture.h"
#include "support/tempdir.h"

namespace {

using scripttest::Lines;

class Variables : public scripttest::ScriptTest {
 protected:
  // The first variable of that name.
  const eng::Rgameint& var(const std::string& name) {
    for (int i = 1; i <= 3000; ++i)
      if (s().gameints.get(i).name == name) return s().gameints.get(i);
    return s().gameints.get(3000);
  }
};

TEST_F(Variables, SetnumIsRelativeToItsOldValue) {
  eng::docommand("setnum(Gold;+5)");
  eng::docommand("setnum(gold;+5)");
  EXPECT_EQ(var("gold").wert, 10);
  EXPECT_FALSE(var("gold").isstring);
  eng::docommand("setnum(half;7/2)");
  EXPECT_EQ(var("half").wert, 4);
  EXPECT_DOUBLE_EQ(var("half").kommawert, 3.5);
  eng::docommand("setnum(gold;*[half])");
  EXPECT_EQ(var("gold").wert, 35) << "a reference gives the real value to the arithmetic";
}

TEST_F(Variables, RandomnumWithMaximumOneIsOne) {
  for (int i = 0; i < 20; ++i) {
    eng::docommand("randomnum(dice;1)");
    EXPECT_EQ(var("dice").wert, 1);
  }
  bool seen[7] = {};
  for (int i = 0; i < 300; ++i) {
    eng::docommand("randomnum(dice;6)");
    int v = var("dice").wert;
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    seen[v] = true;
  }
  for (int v = 1; v <= 6; ++v) EXPECT_TRUE(seen[v]) << v;
  eng::docommand("randomnum(dice;0)");
  EXPECT_EQ(var("dice").wert, 1);
}

TEST_F(Variables, SetstringSqrtAndSetbool) {
  eng::docommand("setnum(n;gold)");  // conversion error: n is created but keeps 0
  eng::docommand("setstring(name;Hello [n]!)");
  EXPECT_EQ(var("name").text, "Hello 0!");
  EXPECT_TRUE(var("name").isstring);
  eng::docommand("setnum(sixteen;16)");
  eng::docommand("sqrt(sixteen)");
  EXPECT_EQ(var("sixteen").wert, 4);
  eng::docommand("sqrt(name)");
  EXPECT_EQ(var("name").text, "Hello 0!") << "a text variable is no number";
  eng::docommand("setbool(Door;yes)");
  EXPECT_EQ(s().gamebools[1].name, "door");
  EXPECT_FALSE(s().gamebools[1].checked);
  eng::docommand("setbool(door;TRUE)");
  EXPECT_TRUE(s().gamebools[1].checked);
}

class Saved : public Variables {
 protected:
  void SetUp() override {
    Variables::SetUp();
    s().userfolder = dir.path().string();
    std::filesystem::create_directories(dir.path() / "saves");
  }
  std::string file(const char* name) {
    return testing_support::TempDir::read(dir.path() / "saves" / name);
  }
  testing_support::TempDir dir;
};

TEST_F(Saved, RoundTripThroughTheSettingsFiles) {
  eng::docommand("setstring(motto;Carpe diem)");
  eng::docommand("setnum(score;42)");
  eng::docommand("savestring(motto)");
  eng::docommand("savenum(score)");
  EXPECT_EQ(file("strings.sav"), "motto = Carpe diem\r\n");
  EXPECT_EQ(file("nums.sav"), "score = 42\r\n");

  eng::resetstate();
  s().userfolder = dir.path().string();
  eng::docommand("loadstring(motto)");
  eng::docommand("loadnum(score)");
  EXPECT_EQ(var("motto").text, "Carpe diem");
  EXPECT_EQ(var("score").wert, 42);
  EXPECT_DOUBLE_EQ(var("score").kommawert, 42);
}

TEST_F(Saved, MissingKeysAndStoredMinusOne) {
  eng::docommand("loadnum(never)");
  eng::docommand("loadstring(nothing)");
  EXPECT_EQ(var("never").wert, 0);
  EXPECT_EQ(var("nothing").text, "none");

  eng::docommand("setnum(debt;-1)");
  eng::docommand("setstring(word;-1)");
  eng::docommand("savenum(debt)");
  eng::docommand("savestring(word)");
  eng::docommand("setnum(debt;5)");
  eng::docommand("loadnum(debt)");
  eng::docommand("loadstring(word)");
  EXPECT_EQ(var("debt").wert, -1) << "a stored -1 is no missing key";
  EXPECT_EQ(var("word").text, "-1");
}

TEST_F(Variables, SetlanguageSwitchesTheVerbTexts) {
  s().lang.kommandos = {"Look", "Take", "Walk to"};
  s().languages[2].name = "Deutsch";
  s().languages[2].kommandos = {"Schau", "Nimm", "Gehe zu"};
  s().walkwordorigin = "walk to";
  s().walkword = "Walk to";
  auto row = [&](int k, const char* name, const char* shown, const char* base) {
    s().commands[k][1] = name;
    s().commands[k][2] = shown;
    s().commands[k][3] = base;
  };
  row(1, "look", "Look", "Look");
  row(2, "take", "Take", "take");
  eng::docommand("setlanguage(deutsch)");
  EXPECT_EQ(s().currentlanguage, 2);
  EXPECT_EQ(s().commands[1][2], "Schau");
  EXPECT_EQ(s().commands[2][2], "Nimm");
  EXPECT_EQ(s().walkword, "Gehe zu");
  eng::docommand("setlanguage(klingon)");
  EXPECT_EQ(s().currentlanguage, 2);
  EXPECT_EQ(s().commands[1][2], "Schau");
  eng::docommand("setlanguage(origin)");
  EXPECT_EQ(s().currentlanguage, 0);
  EXPECT_EQ(s().commands[1][2], "Look");
  EXPECT_EQ(s().walkword, "Walk to");
}

}  // namespace

namespace {

// The registry's random source, giving the highest value it may.
struct HighestRandom : plat::RandomSource {
  void seed(uint64_t) override {}
  int32_t below(int32_t n) override { return n - 1; }
  double unit() override { return 0.999; }
};

TEST_F(Variables, RandomnumDrawsFromTheRegisteredRandomSource) {
  HighestRandom random;
  plat::services().random = &random;
  eng::docommand("randomnum(dice;6)");
  plat::resetServices();
  EXPECT_EQ(var("dice").wert, 6);
}

}  // namespace

namespace {

TEST_F(Saved, TextsAreKeptInTheGamesCodePage) {
  s().codepage = 1252;
  eng::docommand("setstring(drink;Caf\u00e9)");
  eng::docommand("savestring(drink)");
  EXPECT_EQ(file("strings.sav"), "drink = Caf\xE9\r\n");
  eng::docommand("setstring(drink;tea)");
  eng::docommand("loadstring(drink)");
  EXPECT_EQ(var("drink").text, "Caf\u00e9");
}

}  // namespace
