/*
 * Tests the substitution and expression code over a small world built in SetUp. substitutevars
 * replaces bracketed references with variable values, object and character data, room data and
 * clock parts. resolvevar builds a name out of nested references. evalexpr computes arithmetic,
 * stores exprresult and applies relative forms to exprfloat. A FakeClock registered in the
 * platform services fixes the time, and TearDown resets the services so that no service points at
 * the fixture's clock after the test.
 */
#include "platform/doubles/fakeclock.h"
#include "state/substitute.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/clock.h"
#include "platform/registry.h"
#include "state/errors.h"
#include "state/evalexpr.h"
#include "state/mainvars.h"

namespace {

using eng::Engine;

// The fields are name, whether the variable is text, the text, the integer value and the real
// value. realv keeps 2 and 1.75 apart, so each mode shows which value it reads.
void numbervar(Engine& e, int i, const char* name, int32_t wert, double kommawert) {
  e.gameints[i] = {name, false, "", wert, kommawert};
}
void textvar(Engine& e, int i, const char* name, const char* text) {
  e.gameints[i] = {name, true, text, 0, 0};
}
// maxobj is raised to cover the slot, so scans of the room's objects that stop at maxobj reach it.
void roomobject(Engine& e, int room, int slot, const char* instance, int zustand, float x,
                float y) {
  auto& o = e.rooms[room].objekt[slot];
  o.instance = instance;
  o.zustand = zustand;
  o.position = {x, y};
  e.rooms[room].maxobj = std::max(e.rooms[room].maxobj, slot);
}

// A small world: variables of each kind, a player, and the same object in two rooms.
class Substitution : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    Engine& e = eng::state();
    numbervar(e, 1, "gold", 12, 12);
    textvar(e, 2, "name", "Bob");
    textvar(e, 3, "emptytext", "");
    numbervar(e, 4, "b", 2, 2);
    numbervar(e, 5, "a2c", 42, 42);
    numbervar(e, 6, "x", -3, -3);
    numbervar(e, 7, "realv", 2, 1.75);
    numbervar(e, 8, "tiny", 0, 1e-6);
    e.roomcount = 3;
    e.rooms[1].name = "kitchen";
    e.rooms[1].position = {96, 48};
    e.rooms[2].name = "hall";
    e.rooms[3].name = "attic";
    roomobject(e, 1, 1, "door", 2, 10.4f, 20.6f);
    // The same instance in room 3 makes [obj:door] read 5 rather than 2. Its position 30.5, 41.5
    // reads as 30 and 42, so halves go to the even neighbour.
    roomobject(e, 3, 4, "door", 5, 30.5f, 41.5f);
    e.roomchars[2].instance = "bob";
    // With walkpixel set, [chary] reads 190 instead of the position's 200. [charx] of 100.5 reads
    // 100.
    e.roomchars[2].position = {100.5f, 200};
    e.roomchars[2].walkpixel = {0.25f, 10};
    e.roomchars[2].zoom = 0.75;
    e.playername = "bob";
    e.currentroom = 1;
    // With cells of 24, the room position 96, 48 gives [roomx],[roomy] as 4,2, which is 96 / 24
    // and 48 / 24.
    e.walkcell = 24;
    e.mousepos = {320, 200};
    clock.setLocalTime({2026, 12, 12, 10, 5, 7, 0});
    plat::services().clock = &clock;
  }
  void TearDown() override { plat::resetServices(); }
  plat::FakeClock clock;
};

// Selects which of the four entry points run calls.
enum Mode { subst, substreal, resolve, eval };

std::string run(Mode mode, const std::string& text) {
  switch (mode) {
    case subst:
      return eng::substitutevars(text, false);
    case substreal:
      return eng::substitutevars(text, true);
    case resolve:
      return eng::resolvevar(text);
    default:
      return eng::evalexpr(text);
  }
}

TEST_F(Substitution, ReferencesAndExpressions) {
  struct Case {
    // The cases show that a negative number at the very start of a substituted result is written
    // with ~, and elsewhere with -. They also show that an eval result prints rounded half to
    // even: 3.5 gives "4" and 2.5 gives "2".
    Mode mode;
    const char* text;
    const char* result;
    // Checked only when given. For "/" it keeps the fraction, for example 7/2 stores 3.5 but
    // prints "4", while ":" stores the rounded value, so 7:2 stores 4.
    std::optional<double> exprresult = std::nullopt;
    // The current value that a relative expression such as "-3", "+10" or "*2" works on. With the
    // default 5, "-3" gives 2, and with -2, "-2" gives -4.
    double exprfloat = 5;
  } cases[] = {
      {subst, "Gold: [gold]", "Gold: 12"},
      {subst, "Gold: [nogold]", "Gold: 0"},
      {subst, "Gold: [emptytext]", "Gold: "},
      {subst, "[empty]", ""},
      {subst, "Hi [NAME]!", "Hi Bob!"},
      {subst, "[a[b]c]", "42"},
      {subst, "[x]", "~3"},
      {subst, " [x]", " -3"},
      {subst, "[realv]", "2"},
      {substreal, "[realv]", "1.75"},
      {substreal, "[tiny]", "1E-6"},
      {subst, "abc[gold", "abc"},
      {subst, "[leftbracket]x[rightbracket]", "(x)"},
      {subst, "[obj:door]", "5"},  // the last room with the instance wins
      {subst, "[objx:door]", "30"},
      {subst, "[objy:door]", "42"},
      {subst, "[obj:nothing]", "0"},
      {subst, "[charx]/[chary]", "100/190"},
      {subst, "[charx:bob]", "100"},
      {subst, "[charx:nobody]", "0"},
      {subst, "[charzoom]", "0.75"},
      {subst, "[currentroom]", "Kitchen"},
      {subst, "[roomx],[roomy]", "4,2"},
      {subst, "[mousex],[mousey]", "320,200"},
      {subst, "[actiontext]", ""},
      {subst, "[hour]:[minute]:[second] [day].[month].[year]", "10:05:07 12.12.2026"},
      {resolve, "a[b]c", "a2c"},
      {resolve, "[nothing]", ""},
      {resolve, "[realv]", "2"},
      {resolve, "[obj:door]", ""},  // no object forms in names
      {eval, "[x]", "-3", -3},      // a negative value, not 5 - 3
      {eval, "-3", "2", 2},         // relative: the current value minus 3
      {eval, "+10", "15", 15},
      {eval, "*2", "10", 10},
      {eval, "-2", "-4", -4, -2},
      {eval, ">5", ">5", 5},
      {eval, "<[gold]", "<12", 12},
      {eval, "", "0"},
      {eval, "5+", "5", 5},
      {eval, "10-2*3", "4", 4},
      {eval, "7/2", "4", 3.5},
      {eval, "5:2", "2", 2},
      {eval, "7:2", "4", 4},
      {eval, "2*-3", "-6", -6},
      {eval, "2.5", "2", 2.5},
      {eval, "3.5", "4", 3.5},
      {eval, "1 0 + 5", "15", 15},
      {eval, "[gold]*2", "24", 24},
      {eval, "[realv]*2", "4", 3.5},
      {eval, "[tiny]*1000000", "1", 1},  // exponent form is one number
      {eval, "2.55*50", "128", 127.5},
      {eval, "2/3", "1", 0.667},
      {eval, "8/2/2", "2", 2},
      {eval, "2+3*4-6/3", "12", 12},
      {eval, "+1", "1", 1, 1e-6},  // a relative base in exponent form
  };
  for (const Case& c : cases) {
    eng::state().exprfloat = c.exprfloat;
    // Preset so that a call which leaves exprresult alone cannot pass by chance.
    eng::state().exprresult = -999;
    EXPECT_EQ(run(c.mode, c.text), c.result) << "'" << c.text << "'";
    if (c.exprresult) {
      EXPECT_NEAR(eng::state().exprresult, *c.exprresult, 1e-12) << "'" << c.text << "'";
    }
  }
}

// Each text must produce "0", set exprresult to 0 and add exactly one console line, which carries
// the system-line prefix.
TEST_F(Substitution, DivisionByZeroGivesZeroAndOneConsoleLine) {
  for (const char* text : {"5/0", "0:0", "1+[gold]/0"}) {
    auto& console = eng::state().konsole.liste;
    std::size_t before = console.size();
    eng::state().exprresult = 7;
    EXPECT_EQ(eng::evalexpr(text), "0") << text;
    EXPECT_EQ(eng::state().exprresult, 0) << text;
    ASSERT_EQ(console.size(), before + 1) << text;
    // An rfind starting at position 0 is a check that the line begins with the prefix.
    EXPECT_EQ(console.back().rfind("¦", 0), 0u);
  }
}

// A bare word, a text variable (whose value is "Bob") and a comma decimal are each no number.
TEST_F(Substitution, PieceThatIsNoNumberIsAConversionError) {
  EXPECT_THROW(eng::evalexpr("5+x"), eng::ConversionError);
  EXPECT_THROW(eng::evalexpr("[name]+1"), eng::ConversionError);
  EXPECT_THROW(eng::evalexpr("1,5"), eng::ConversionError);
}

// With no player, every character reference falls back to 0.
TEST_F(Substitution, NobodyAsPlayerGivesZero) {
  eng::state().playername = eng::kNobody;
  EXPECT_EQ(eng::substitutevars("[charx];[chary];[charzoom]", false), "0;0;0");
}

TEST_F(Substitution, TimePartsFromTheClock) {
  struct Case {
    int h, m, s, ms;
    const char* text;
  } cases[] = {
      {10, 5, 0, 0, "10:05:00"},     {9, 0, 0, 0, "9:00:00"},
      {23, 59, 59, 600, "23:59:59"},  // not hour 24
      {23, 59, 59, 400, "23:59:59"}, {0, 0, 0, 0, "0:00:00"},
      {12, 0, 1, 500, "12:00:02"},   {12, 0, 2, 500, "12:00:02"},  // half to even
  };
  for (const Case& c : cases) {
    clock.setLocalTime({2026, 1, 2, c.h, c.m, c.s, c.ms});
    EXPECT_EQ(eng::substitutevars("[hour]:[minute]:[second]", false), c.text);
  }
  // Month and day are not padded with zeros.
  EXPECT_EQ(eng::substitutevars("[year]-[month]-[day]", false), "2026-1-2");
}

TEST(RecentNums, NewestFirstAndTheTwentiethFallsOff) {
  eng::resetstate();
  // The list holds 20 entries with the newest at position 1, so after 21 pushes v1 has gone and v2
  // is last.
  for (int i = 1; i <= 21; ++i) EXPECT_TRUE(eng::pushrecentnum("v" + std::to_string(i), i));
  const auto& r = eng::state().recentnums;
  EXPECT_EQ(r.get(1).name, "v21");
  EXPECT_EQ(r.get(1).pos, 21);
  EXPECT_EQ(r.get(20).name, "v2");
}

}  // namespace
