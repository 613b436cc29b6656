// Parsed fixture files applied to a fresh engine state land in the right tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamefiles/apply001.h"
#include "gamefiles/apply002.h"
#include "gamefiles/apply003.h"
#include "gamefiles/apply004.h"
#include "state/mainvars.h"
#include "support/gamelines.h"

using namespace gamelines;

namespace {

// Each test starts from a reset engine state with a 640 x 480 game size, which the coin offsets
// and the world file's parse read.
class Apply : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    e().gamewidth = 640;
    e().gameheight = 480;
  }
  static eng::Engine& e() { return eng::state(); }
  // True when any console line holds part anywhere in it, so a test can match the tail of a line
  // whose prefix varies.
  static bool logged(const std::string& part) {
    const auto& l = e().konsole.liste;
    return std::any_of(l.begin(), l.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
  }
  // Applies settings, world and scripts in that order, since script blocks find their targets only
  // in the tables the world file filled; the default scripts file is two plain lines.
  static void apply(const Lines& g1, const Lines& g2, const Lines& g3 = {"a", "b"}) {
    eng::applygame001(eng::parsegame001(g1));
    eng::applygame002(eng::parsegame002(g2, e().gamewidth));
    eng::applygame003(eng::parsegame003(g3));
  }
  // Two rooms share the name hall: the second has the walk map "1111" and a second object lamp
  // built from the door definition, so lookups by name must pick one of them.
  static Lines world() {
    return game002({itemblock("key"), objectblock("door"), characterblock("bob"),
                    roomcharblock("hero", "bob", "hall", 10, 20, 4),
                    roomblock("hall", "", {{"door", "door"}}),
                    roomblock("hall", "1111", {{"door", "door"}, {"lamp", "door"}})});
  }
};

}  // namespace

TEST_F(Apply, SettingsFileFillsGlobalsPoolsAndFonts) {
  eng::applygame001(eng::parsegame001(game001()));
  EXPECT_TRUE(logged("\xC2\xA6Game.dat opened.. Fileversion : 3.3."));
  EXPECT_EQ(e().walkcell, 20);
  EXPECT_DOUBLE_EQ(e().walkcelldouble, 10.0);
  EXPECT_EQ(e().taskbarhide, 20);  // "hide" takes the walk-map cell
  EXPECT_EQ(e().taskbarheight, 60);
  EXPECT_TRUE(e().taskbarshown);
  EXPECT_EQ(e().coinoffsety, 48);  // Round(480 / 150 * 15)
  EXPECT_EQ(e().coinoffsetx, 64);  // Round(640 / 200 * 20)
  EXPECT_EQ(e().linkwordorigin, "use with");
  EXPECT_EQ(e().fontcount, 1);
  EXPECT_EQ(e().fonts.get(1).fading, 10);
  EXPECT_EQ(e().fonts.get(1).images.get(30), -1);
  EXPECT_EQ(e().gamebools.get(2).name, "haskey");
  EXPECT_TRUE(e().gamebools.get(2).checked);
  EXPECT_EQ(e().commands.get(2).get(1), "use");
  EXPECT_EQ(e().commands.get(1).get(3), "Look at");
  // Image and sound counters run ten above the number of names.
  EXPECT_EQ(e().imagepoolcount, 12);
  EXPECT_EQ(e().soundpoolcount, 11);
  EXPECT_EQ(e().musicpoolcount, 1);
  EXPECT_EQ(e().soundstore.endung.get(1), "wav");
  EXPECT_EQ(e().moviestore.endung.get(1), "mpeg");
}

// Removes every sound line from the "step" entry up to "Music :" and inserts n name and file
// pairs, so the counter is checked at 0, 1 and 4 names: 10, 11 and 14.
TEST_F(Apply, SoundPoolCounterIsTenPlusTheNames) {
  for (int n : {0, 1, 4}) {
    Lines l = game001();
    l.erase(l.begin() + static_cast<long>(indexof(l, "step")),
            l.begin() + static_cast<long>(indexof(l, "Music :")));
    Lines sounds;
    for (int i = 0; i < n; ++i) append(sounds, {"s" + std::to_string(i), "s.wav"});
    l.insert(l.begin() + static_cast<long>(indexof(l, "Music :")), sounds.begin(), sounds.end());
    eng::applygame001(eng::parsegame001(l));
    EXPECT_EQ(e().soundpoolcount, 10 + n) << n;
  }
}

// With this flags line the taskbar height counts down from twice the game height: 2 * 480 - 60 =
// 900, and antialiasing comes on as well.
TEST_F(Apply, TaskbarAtTheTopCountsFromTwiceTheHeight) {
  Lines l = game001();
  l[settingindex("flags")] = at(10, "00000100");
  eng::applygame001(eng::parsegame001(l));
  EXPECT_EQ(e().taskbarheight, 2 * 480 - 60);
  EXPECT_TRUE(e().antialias);
}

TEST_F(Apply, RightButtonModeFollowsCursorsCoinAndSettings) {
  struct Case {
    const char* coin;       // verb coin flag
    const char* coinright;  // verb coin right-click flag
    const char* mode;       // cursor mode
    int rightclick;
  };
  // The right-click mode is 1 unless both verb coin flags are -1 or the cursor mode ends in 2; in
  // those cases it is 2.
  const Case cases[] = {{"0", "0", "m;;0", 1},
                        {"-1", "0", "m;;0", 1},
                        {"-1", "-1", "m;;0", 2},
                        {"0", "0", "m;;2", 2}};
  for (const Case& c : cases) {
    // Resets the state between cases, so one case's mouse settings cannot carry into the next.
    SetUp();
    Lines l = game001();
    l[settingindex("verb coin flag")] = c.coin;
    l[settingindex("verb coin right-click flag")] = c.coinright;
    l[settingindex("cursor mode")] = c.mode;
    eng::applygame001(eng::parsegame001(l));
    // An empty world file is applied after the settings before the mouse record is read.
    eng::applygame002(eng::parsegame002(game002({})));
    EXPECT_EQ(e().mouserec.rightclick, c.rightclick) << c.coin << c.coinright << c.mode;
    EXPECT_EQ(e().mouserec.ani_count.get(1), 3);
    EXPECT_EQ(e().mouserec.ani_count.get(3), 0);
    EXPECT_EQ(e().mouserec.currentbefehl, 1);
  }
}

TEST_F(Apply, WorldFileFillsTablesWithLoadTimeValues) {
  apply(game001(), world());
  EXPECT_EQ(e().itemcount, 1);
  EXPECT_EQ(e().items.get(1).zustand, 1);
  EXPECT_EQ(e().items.get(1).ani_count.get(1), 2);
  EXPECT_EQ(e().objects.get(1).ani_count.get(1), 2);  // frames 3..30 have offsets only
  EXPECT_EQ(e().objects.get(1).frame.get(1).image1num, -99);
  EXPECT_EQ(e().objects.get(1).frame.get(2).skriptzeile, "say(a; b)");

  // Direction 4 stands as animation 3 but is shifted by middle[4] = (4, 104).
  ASSERT_EQ(e().roomcharcount, 1);
  const eng::Rroomchar& hero = e().roomchars.get(1);
  EXPECT_EQ(hero.aktion, 3);
  EXPECT_FLOAT_EQ(hero.position.x, 14.0f);
  EXPECT_FLOAT_EQ(hero.position.y, 124.0f);
  EXPECT_EQ(hero.walksound_name, "steps");
  EXPECT_TRUE(hero.hasbored);
  EXPECT_EQ(hero.lookto, 999);

  // Both rooms named hall get their own entry; the second one, with the walk map and two objects,
  // is checked.
  ASSERT_EQ(e().roomcount, 2);
  const eng::Rroom& hall = e().rooms.get(2);
  EXPECT_EQ(hall.maxobj, 2);
  EXPECT_EQ(hall.objekt.get(2).instance, "lamp");
  EXPECT_EQ(hall.objekt.get(2).sourcenum, 1);
  EXPECT_EQ(hall.objekt.get(2).sollpos, (eng::point{100, 200}));
  EXPECT_EQ(hall.objekt.get(2).inst_zustand, -1);
  EXPECT_EQ(hall.itemspacing, 10);
  EXPECT_EQ(hall.lightist.get(1), 255);
  EXPECT_EQ(hall.fxshape.get(1).strength, 128u);
  EXPECT_EQ(hall.fxshape.get(2).strength, 1u);
  // "1111": cells (1,1) and (1,2) blocked with a script; the rest of 96 x 48 walkable.
  EXPECT_EQ(hall.walkmap.blocked(1, 2), 1);
  EXPECT_EQ(hall.walkmap.has_script(1, 2), 1);
  EXPECT_EQ(hall.walkmap.blocked(96, 48), 0);
  // Column 97 lies past the 96 walkable columns, so it reads as blocked.
  EXPECT_EQ(hall.walkmap.blocked(97, 1), 1);
}

TEST_F(Apply, ScriptBlocksFindTheirTargets) {
  apply(game001(), world(),
        game003({{"//Object door;hall", "on(use)", "(* a comment *)"},
                 {"//Walkmap #012034hall", "say(cell)"},
                 {"//Room Hall", "x (* c *) y"},
                 {"//Cutscene intro"},
                 {"//Cutscene intro", "b"},
                 {"//Item key", "i"},
                 {"//Character hero", "c"},
                 {"//Room cellar", "lost"},
                 {"//Object door;cellar", "lost"},
                 {"//Object window;hall", "lost"}}));
  // Two rooms are named hall: the object block goes to the later one, the room block to the first.
  EXPECT_EQ(e().rooms.get(2).objekt.get(1).skript, (Lines{"on(use)", "      "}));
  // The first hall's door gets no script, since the object block went to the later room of that
  // name.
  EXPECT_TRUE(e().rooms.get(1).objekt.get(1).skript.empty());
  // Comments are cut out of script lines: "x (* c *) y" keeps the spaces on either side as "x  y",
  // and a line holding only a comment stays as blanks rather than being dropped.
  EXPECT_EQ(e().rooms.get(1).skript, Lines{"x  y"});
  // The walk-map header "#012034hall" reaches cell 12, 34 of the first hall.
  EXPECT_EQ(e().rooms.get(1).walkmap.script(12, 34), Lines{"say(cell)"});
  // Two cutscenes named intro each get their own slot; the first, a header only, has an empty
  // script.
  EXPECT_EQ(e().cutscenes.get(1).name, "intro");
  EXPECT_TRUE(e().cutscenes.get(1).skript.empty());
  EXPECT_EQ(e().cutscenes.get(2).skript, Lines{"b"});
  EXPECT_EQ(e().items.get(1).skript, Lines{"i"});
  EXPECT_EQ(e().roomchars.get(1).charskript, Lines{"c"});
  // A block naming a room or object that does not exist is left out with a console line rather
  // than failing the apply.
  EXPECT_TRUE(logged("line 17: no room 'cellar', script block left out"));
  EXPECT_TRUE(logged("no room 'cellar', script block left out"));
  EXPECT_TRUE(logged("no object 'window' in room 'hall'"));
}

TEST_F(Apply, LanguagesLandInTheirTables) {
  eng::applygame001(eng::parsegame001(game001()));
  // The language with the empty name fills the main speech tables, and the named one goes into the
  // languages table; each of the nine lists holds one line per language.
  Language base{"", {}}, de{"Deutsch", {}};
  for (int k = 0; k < 9; ++k) {
    base.lists.push_back({"*NEU*b" + std::to_string(k)});
    de.lists.push_back({"d" + std::to_string(k)});
  }
  eng::applygame004(eng::parsegame004(game004({base, de})));
  // The *NEU* marker is stripped from the speech list alone: b0 loses it while voicespeech and
  // kommandos keep it.
  EXPECT_EQ(e().lang.speech, Lines{"b0"});
  EXPECT_EQ(e().lang.voicespeech, Lines{"*NEU*b1"});
  EXPECT_EQ(e().lang.kommandos, Lines{"*NEU*b8"});
  // The named language takes slot 1, its row coming from list 7; slot 2 reads with an empty name.
  EXPECT_EQ(e().languages.get(1).name, "Deutsch");
  EXPECT_EQ(e().languages.get(1).row, Lines{"d7"});
  EXPECT_EQ(e().languages.get(2).name, "");
}

// An instance or a room object whose definition is unknown keeps its slot: the ones after it
// keep their numbers, scripts still find it, and it reads as the empty definition (no foot-point
// offset, no walk sound, no idle animation).
TEST_F(Apply, UnknownSourcesKeepTheirSlotsAndTheirScripts) {
  // ghost names the undefined character nobody and comes before hero, so hero sitting in slot 2
  // shows that the ghost kept its place.
  const Lines g2 = game002({objectblock("door"), characterblock("bob"),
                            roomcharblock("ghost", "nobody", "hall", 10, 20, 2),
                            roomcharblock("hero", "bob", "hall", 10, 20, 2),
                            roomblock("hall", "", {{"a", "window"}, {"b", "door"}})});
  apply(game001(), g2,
        game003({{"//Character ghost", "g"}, {"//Character hero", "h"}, {"//Object a;hall", "o"}}));
  ASSERT_EQ(e().roomcharcount, 2);
  const eng::Rroomchar& ghost = e().roomchars.get(1);
  const eng::Rroomchar& hero = e().roomchars.get(2);
  // With no definition the source number is -1 and the position stays the raw 10, 20, with no
  // foot-point shift added.
  EXPECT_EQ(ghost.sourcenum, -1);
  EXPECT_EQ(ghost.position, (eng::floatpoint{10.0f, 20.0f}));
  EXPECT_EQ(ghost.aktion, 2);
  EXPECT_EQ(ghost.walksound_name, "");
  EXPECT_FALSE(ghost.hasbored);
  EXPECT_EQ(ghost.charskript, Lines{"g"});
  EXPECT_EQ(hero.sourcenum, 1);
  EXPECT_EQ(hero.position, (eng::floatpoint{12.0f, 122.0f}));  // middle[2] = (2, 102)
  EXPECT_EQ(hero.charskript, Lines{"h"});

  const eng::Rroom& hall = e().rooms.get(1);
  ASSERT_EQ(hall.maxobj, 2);
  // Room object a names the undefined window yet keeps slot 1 and its script, so b stays in slot
  // 2.
  EXPECT_EQ(hall.objekt.get(1).sourcenum, -1);
  EXPECT_EQ(hall.objekt.get(1).skript, Lines{"o"});
  EXPECT_EQ(hall.objekt.get(1).inst_zustand, -1);
  EXPECT_EQ(hall.objekt.get(2).instance, "b");
  EXPECT_EQ(hall.objekt.get(2).sourcenum, 1);
  // Builds the "game.002 line N: " prefix from the header's 0-based index in g2 plus one, so each
  // message is checked to point at its block's header line.
  const auto line = [&](const std::string& header) {
    return "game.002 line " + std::to_string(indexof(g2, header) + 1) + ": ";
  };
  EXPECT_TRUE(logged(line("//Rcharacter ghost") + "instance 'ghost' names unknown character"));
  EXPECT_TRUE(logged(line(";;Roomobject a") + "room object 'a' in room 'hall' names unknown"));
}
