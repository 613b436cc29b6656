// The demo game played through the program's own wiring: the headless driver starts it on the
// data the build writes and plays it with the mouse, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamegen/gamegen.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/openal/sound_channels.h"
#include "scripting/dispatch.h"
#include "scripting/lookup.h"
#include "state/fadestyles.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/statenames.h"
#include "demofixture.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using eng::Engine;

using testing_support::kDemoFolder;

using namespace testing_support::demospots;

class DemoPlay : public testing_support::DemoTest {
 protected:
  // Runs until the named room is fully shown and no cutscene holds the mouse, noting each
  // transition style seen while a room fades in on the way.
  bool playuntilshown(const std::string& room, std::vector<int32_t>* fadeinstyles = nullptr) {
    return engine->rununtil(
        [&] {
          if (fadeinstyles && st().fadestate == eng::kFadeIn &&
              (fadeinstyles->empty() || fadeinstyles->back() != st().fadestyle))
            fadeinstyles->push_back(st().fadestyle);
          return st().fadestate == eng::kFadeFull && shownroom() == room &&
                 !st().cutmode.incutscene;
        },
        3000);
  }

  // Right clicks step through the verbs until `verb` is the current one.
  bool chooseverb(const std::string& verb) {
    for (int i = 0; i < 8 && st().currentverb != verb; ++i) {
      if (!engine->click(kSky, testing_support::MouseButton::right)) return false;
      engine->ticks(1);
    }
    return st().currentverb == verb;
  }
  // Esc opens the built-in menu, NEW asks, and "y" answers yes: the game starts over.
  void newgamefrommenu() {
    engine->presskey(27);
    ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
    const eng::point corner{st().gamewidth / 2 - 120, st().gameheight / 2 - 120};
    ASSERT_TRUE(engine->click({corner.X + 200, corner.Y + 110}));  // NEW asks
    engine->frame();
    ASSERT_TRUE(st().menuconfirm);
    engine->type("y");
    engine->frame();
  }
  // The inventory on show: the player's own, or the game's while nobody is the player.
  const eng::stringlist& shown() {
    const int32_t player = eng::roomcharindex(st().playername);
    if (player > 0) return st().roomchars.get(player).inventory.get(st().currentinventory);
    return st().inventorylists.get(st().currentinventory);
  }
  const eng::Rroomobj& object(const std::string& room, int32_t slot) {
    return st().rooms.get(eng::roomnamed(room)).objekt.get(slot);
  }

  bool flag(const std::string& name) {
    for (int32_t i = 1; i <= st().gamebools.hi(); ++i)
      if (st().gamebools.get(i).name == name) return st().gamebools.get(i).checked;
    return false;
  }
  // The middle of row band k (1 = the lowest) of the dialogue at the foot of the screen.
  eng::point rowband(int32_t k) {
    const int32_t lh = st().fonts.get(st().defaultfont).patheight;
    return {100, st().gameheight - k * lh + lh / 2};
  }
  // A player chooses a row by moving onto it and clicking: the row under the mouse is found as the
  // mouse moves.
  bool chooserow(int32_t k) { return engine->moveto({320, 100}) && engine->click(rowband(k)); }
  bool rowsshown(int32_t level, int32_t count) {
    return engine->rununtil(
        [&] {
          const eng::Rtextmode& t = st().textmode;
          return t.intextscene && t.phase == 2 && t.currentlevel == level && t.rowcount == count;
        },
        3000);
  }
  // The overlay's pictures drawn in the last frame from the key.
  int drawn(const std::string& key) {
    engine->canvas()->clearCalls();
    engine->frames(2);
    int n = 0;
    for (const plat::CanvasCall& c : engine->canvas()->callsOf("texmap")) n += c.imagekey == key;
    return n;
  }

  // What the null sound output keeps of a handle: nothing for 0 or a freed one.
  std::optional<plat::SoundState> heard(uint32_t h) {
    auto* out = dynamic_cast<plat::SoundChannels*>(engine->sound.get());
    return out ? out->state(h) : std::nullopt;
  }
  bool playing(uint32_t h) {
    const std::optional<plat::SoundState> s = heard(h);
    return s && s->playing;
  }
  // The music slot's stream that is not `other`; 0 when there is none.
  uint32_t musicbesides(uint32_t other) {
    for (int32_t k = 1; k <= 2; ++k) {
      const uint32_t h = st().musicstreams.get(k);
      if (h != 0 && h != other) return h;
    }
    return 0;
  }
};

// Where the system font's glyphs were drawn in the last frame: one quad each.
struct Glyph {
  float left, top, right, bottom;
};
std::vector<Glyph> systemglyphs(plat::RecordingCanvas& canvas) {
  std::vector<Glyph> out;
  for (const plat::CanvasCall& c : canvas.callsOf("texmap"))
    if (c.imagekey == "systemfont")
      out.push_back({c.corners[0].x, c.corners[0].y, c.corners[2].x, c.corners[2].y});
  return out;
}
// The same without the developer line, written at the screen's top left while developer mode is
// on.
std::vector<Glyph> menuglyphs(plat::RecordingCanvas& canvas) {
  std::vector<Glyph> out = systemglyphs(canvas);
  std::erase_if(out, [](const Glyph& g) { return g.top == 1; });
  return out;
}

// The playing time of one of the demo's WAV files, read from its own header.
double wavseconds(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto le = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | uint8_t(b.at(at + k));
    return v;
  };
  uint32_t byterate = 0;
  for (size_t at = 12; at + 8 <= b.size(); at += 8 + le(at + 4, 4)) {
    if (b.compare(at, 4, "fmt ") == 0) byterate = le(at + 16, 4);
    if (b.compare(at, 4, "data") == 0 && byterate != 0) return double(le(at + 4, 4)) / byterate;
  }
  ADD_FAILURE() << file << " has no sound data";
  return 0;
}

// A voiced line lasts the voice's length at 50 ticks a second, the font's fading in and out, and
// a short pause after it.
int32_t voicedticks(const fs::path& file, int32_t fading) {
  return int32_t(std::lround(wavseconds(file) * 50)) + 2 * fading + 15;
}

TEST_F(DemoPlay, TheDoorLeadsIntoTheCottageAndTheWayOutBackEachWithItsOwnTransition) {
  // The start cutscene fades the garden in from black.
  std::vector<int32_t> styles;
  ASSERT_TRUE(playuntilshown("garden", &styles));
  EXPECT_EQ(styles, std::vector<int32_t>{eng::fadeblack});

  // The door opens once Mira has the key; the story's flag stands in for that here.
  eng::docommand("setbool(dooropen;true)");
  styles.clear();
  ASSERT_TRUE(engine->click(kGardenDoor));
  ASSERT_TRUE(playuntilshown("cottage", &styles));
  EXPECT_EQ(styles, std::vector<int32_t>{eng::fadecircle});
  EXPECT_EQ(st().fadestyle, eng::fadeblack) << "the room's own style is back once it is shown";

  styles.clear();
  ASSERT_TRUE(engine->click(kCottageExit));
  ASSERT_TRUE(playuntilshown("garden", &styles));
  EXPECT_EQ(styles, std::vector<int32_t>{eng::fadeshutters});
}

// The circle transition stretches the 512-pixel square of the hole picture over the opening and
// draws it as it is: the room shows through the clear disc and the rest is black. A smaller
// picture leaves the square partly undrawn, and a light or see-through surround lets the room
// show round the disc.
TEST_F(DemoPlay, TheHolePictureIsBlackRoundAClearDisc) {
  ASSERT_TRUE(playuntilshown("garden"));
  const eng::Rimg& hole = st().holeimage;
  ASSERT_GE(hole.id, 0);
  const plat::Picture* p = engine->canvas()->images().picture(hole.id);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->width, 512);
  ASSERT_EQ(p->height, 512);
  auto at = [p](int x, int y) { return p->pixels[size_t(y) * 512 + size_t(x)]; };
  for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {511, 511}, {0, 511}, {30, 60}})
    EXPECT_EQ(at(x, y), 0xFF000000u) << "surround at " << x << ", " << y;
  for (auto [x, y] : {std::pair{256, 256}, {10, 256}, {256, 500}, {400, 300}})
    EXPECT_EQ(at(x, y) >> 24, 0u) << "disc at " << x << ", " << y;
}

TEST_F(DemoPlay, ALockedDoorKeepsMiraInTheGarden) {
  ASSERT_TRUE(playuntilshown("garden"));
  ASSERT_TRUE(engine->click(kGardenDoor));
  engine->ticks(100);
  EXPECT_EQ(shownroom(), "garden");
  EXPECT_EQ(st().fadestate, eng::kFadeFull);
}

// The verbs are chosen with the mouse; the things are clicked through the scripts' own click
// commands, because pointing at a thing names it only once "showinfo" is in the engine.
TEST_F(DemoPlay, MiraPicksUpTheKeyAndOpensTheChestWithIt) {
  ASSERT_TRUE(playuntilshown("garden"));
  const eng::Rroomobj& key = object("garden", 3);
  ASSERT_EQ(key.instance, "brasskey");
  ASSERT_TRUE(chooseverb("take"));
  eng::docommand("simclick(brasskey)");
  ASSERT_TRUE(engine->rununtil([&] { return !shown().empty(); }, 500));
  EXPECT_EQ(shown(), eng::stringlist{"key"});
  EXPECT_EQ(key.zustand, 0) << "gone from the grass";

  // The key opens the front door, and the open door leads into the cottage.
  ASSERT_TRUE(chooseverb("use"));
  eng::docommand("simclick(door)");
  ASSERT_TRUE(engine->rununtil([&] { return object("garden", 1).zustand == 2; }, 500));
  eng::docommand("simclick(door)");
  ASSERT_TRUE(playuntilshown("cottage"));

  // The chest does not open by hand.
  const eng::Rroomobj& chest = object("cottage", 2);
  ASSERT_EQ(chest.instance, "chest");
  ASSERT_TRUE(chooseverb("use"));
  eng::docommand("simclick(chest)");
  ASSERT_TRUE(engine->rununtiltraced("speech(self;It is locked. Maybe the brass key fits.)"));
  EXPECT_EQ(chest.zustand, 1);

  // Using the key from the inventory puts it on the cursor, and the key used on the chest opens
  // it.
  eng::docommand("itemsimclick(key)");
  ASSERT_TRUE(engine->rununtil([&] { return st().currentverb == "link"; }, 200));
  EXPECT_EQ(st().linkitem, "key");
  eng::docommand("simclick(chest)");
  ASSERT_TRUE(engine->rununtil([&] { return chest.zustand == 2; }, 500));
  EXPECT_TRUE(flag("chestopen"));
  EXPECT_EQ(shown(), eng::stringlist{"key"}) << "the key stays in the inventory";
}

// The key in hand ("use key with" on the action line), then NEW from the built-in menu: the new
// game starts with the walking cursor and nothing in hand, not with a key it does not have.
TEST_F(DemoPlay, NewFromTheMenuWithTheKeyInHandStartsWithNothingInHand) {
  ASSERT_TRUE(playuntilshown("garden"));
  ASSERT_TRUE(chooseverb("take"));
  eng::docommand("simclick(brasskey)");
  ASSERT_TRUE(engine->rununtil([&] { return !shown().empty(); }, 500));
  ASSERT_TRUE(chooseverb("use"));
  eng::docommand("itemsimclick(key)");
  ASSERT_TRUE(engine->rununtil([&] { return st().currentverb == "link"; }, 200));
  ASSERT_NE(st().actiontext, "");
  ASSERT_NO_FATAL_FAILURE(newgamefrommenu());
  ASSERT_TRUE(engine->rununtil([&] { return st().cutmode.incutscene; }, 3000));
  ASSERT_TRUE(playuntilshown("garden"));
  EXPECT_TRUE(shown().empty()) << "the new game has no key";
  EXPECT_EQ(st().currentverb, "") << "the key is still in hand";
  EXPECT_EQ(st().linkitem, "");
  EXPECT_EQ(st().actiontext, "");
  EXPECT_EQ(st().cursoritem, 0);
}

// A game saved by script comes back whole: Mira takes the key and the game is saved in slot 1;
// she opens the door, goes in and loses the key; loading slot 1 puts her back in the garden with
// the key, the door shut and the key gone from the grass.
TEST_F(DemoPlay, LoadingASavedGameBringsBackTheKeyAndTheGarden) {
  ASSERT_TRUE(playuntilshown("garden"));
  ASSERT_TRUE(chooseverb("take"));
  eng::docommand("simclick(brasskey)");
  ASSERT_TRUE(engine->rununtil([&] { return !shown().empty(); }, 500));
  const int32_t shut = object("garden", 1).zustand;
  eng::docommand("savegame(1)");
  ASSERT_TRUE(fs::is_regular_file(fs::path(st().userfolder) / "saves" / "save.001"));

  ASSERT_TRUE(chooseverb("use"));
  eng::docommand("simclick(door)");
  ASSERT_TRUE(engine->rununtil([&] { return object("garden", 1).zustand == 2; }, 500));
  eng::docommand("simclick(door)");
  ASSERT_TRUE(playuntilshown("cottage"));
  eng::docommand("delitem(mira;key)");
  ASSERT_TRUE(shown().empty());

  eng::docommand("loadgame(1)");
  ASSERT_TRUE(playuntilshown("garden"));
  EXPECT_EQ(shown(), eng::stringlist{"key"});
  EXPECT_EQ(object("garden", 3).zustand, 0) << "the key is not back in the grass";
  EXPECT_EQ(object("garden", 1).zustand, shut);
  EXPECT_FALSE(flag("dooropen"));
}

TEST_F(DemoPlay, TheGardenIsFoggyWithFallingLeavesAndTheCottageHasAStorm) {
  ASSERT_TRUE(playuntilshown("garden"));
  EXPECT_TRUE(st().effects.fogon);
  const eng::Rparticlesettings& leaves = st().particlesettings;
  EXPECT_TRUE(leaves.emitting);
  EXPECT_EQ(leaves.particleobject, eng::objindex("fallingleaf"));
  EXPECT_EQ(leaves.particlestates, 3) << "green, gold and red leaves";
  EXPECT_EQ(leaves.particlelayer, 1) << "in front of everything";
  for (const char* leaf : {"leaf_green", "leaf_gold", "leaf_red"})
    EXPECT_NE(eng::imageindex("par", leaf, false), -1) << leaf << " is loaded for the particles";

  // Into the cottage: the garden's weather stays outside, and lightning strikes beyond the
  // window with a flash.
  eng::docommand("setbool(dooropen;true)");
  ASSERT_TRUE(engine->click(kGardenDoor));
  ASSERT_TRUE(engine->rununtil([&] { return st().lightnings.get(1).boltactive; }, 3000));
  EXPECT_EQ(shownroom(), "cottage");
  EXPECT_TRUE(st().effects.whiteflashon);
  EXPECT_FALSE(st().effects.fogon);
  EXPECT_FALSE(leaves.emitting);
  const eng::Rlightning& bolt = st().lightnings.get(1);
  EXPECT_EQ(bolt.boltstart, (eng::floatpoint{332, 74}));
  EXPECT_EQ(bolt.boltpoints, 8);
  // The flash is switched off first, the bolt a little later.
  ASSERT_TRUE(engine->rununtil([&] { return !st().effects.whiteflashon; }, 200));
  EXPECT_TRUE(bolt.boltactive);
  ASSERT_TRUE(engine->rununtil([&] { return !bolt.boltactive; }, 400));
}

TEST_F(DemoPlay, UsingTheSignpostOpensADialogueOfTwoLevelsUnderTheVerbCursor) {
  ASSERT_TRUE(playuntilshown("garden"));
  // The right button steps through the verbs: look, then use; the cursor shows the verb's icon
  // and the action line names it.
  ASSERT_TRUE(engine->click(kSignpost, testing_support::MouseButton::right));
  ASSERT_TRUE(engine->click(kSignpost, testing_support::MouseButton::right));
  engine->frames(2);
  EXPECT_EQ(st().currentverb, "use");
  EXPECT_EQ(drawn("mou_cursor_use"), 2) << "the game cursor, one a frame";
  EXPECT_EQ(st().actiontextvar.rfind("Use ", 0), 0u) << st().actiontextvar;

  // A verb applies only to a thing the info line names: the sign's on(mouse) names it with
  // showinfo, which stands in for itself here where that command is not there.
  if (st().infotext.empty()) st().infotext = "1Signpost";
  ASSERT_TRUE(engine->click(kSignpost));
  ASSERT_TRUE(rowsshown(1, 3));
  EXPECT_EQ(st().rowtexts[1], "1Where does this path lead?");
  EXPECT_EQ(st().actiontextvar, "") << "no action line during a dialogue";
  EXPECT_EQ(drawn("mou_cursor_arrow"), 2) << "the first cursor during a dialogue";

  // The top row leads to the second level, whose lower row leads back.
  ASSERT_TRUE(chooserow(3));
  ASSERT_TRUE(rowsshown(2, 2));
  EXPECT_EQ(st().rowtexts[2], "2Never mind.");
  ASSERT_TRUE(chooserow(1));
  ASSERT_TRUE(rowsshown(1, 3));

  // The lowest row of the first level says goodbye.
  ASSERT_TRUE(chooserow(1));
  EXPECT_TRUE(engine->rununtil([&] { return !st().textmode.intextscene; }, 3000));
}

TEST_F(DemoPlay, ClosingTheWindowInTheGardenEndsTheGameAndClearsUp) {
  ASSERT_TRUE(playuntilshown("garden"));
  const fs::path scratch = st().tempfolder;
  const fs::path marker = tmp / "documents" / "Tavrik Games" / "ichlaufe.txt";
  ASSERT_TRUE(fs::exists(scratch));
  ASSERT_TRUE(fs::exists(marker));
  plat::WindowEvent close;
  close.kind = plat::EventKind::closeRequested;
  engine->inject(close);
  engine->frame();
  EXPECT_TRUE(engine->destroyed()) << "no confirmation is asked";
  EXPECT_FALSE(fs::exists(scratch)) << "the unpacked pictures, sounds and fonts are gone";
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(engine->lock.held());
}

// A close asked for on the loading screen is not lost: the game loads to its end, comes up, and
// then closes by itself.
TEST_F(DemoPlay, ClosingTheWindowOnTheLoadingScreenEndsTheGameOnceItPlays) {
  ASSERT_NE(st().gamestate, eng::kIngame);
  plat::WindowEvent close;
  close.kind = plat::EventKind::closeRequested;
  engine->inject(close);
  int loadingframes = 0, playingframes = 0;
  for (int i = 0; i < 3000 && !engine->destroyed(); ++i) {
    engine->frame();
    if (engine->destroyed()) break;
    if (st().gamestate == eng::kIngame)
      ++playingframes;
    else
      ++loadingframes;
  }
  EXPECT_GT(loadingframes, 1) << "nothing closes half-way through loading";
  EXPECT_TRUE(engine->destroyed()) << "the close was dropped";
  EXPECT_LE(playingframes, 1) << "the kept close waits once the game plays";
  EXPECT_FALSE(fs::exists(tmp / "documents" / "Tavrik Games" / "ichlaufe.txt"));
  EXPECT_FALSE(engine->lock.held());
}

// Mira walks where the floor is clicked, with her walk animations, on free cells only, and
// stands on the cell clicked.
TEST_F(DemoPlay, MiraWalksWhereTheFloorIsClickedAroundTheObstacles) {
  ASSERT_TRUE(playuntilshown("garden"));
  const int32_t mira = eng::roomcharindex("mira");
  ASSERT_GT(mira, 0);
  const Engine& s = st();
  const double w = s.walkcell;
  // Round the rose bush in front of her, past the signpost behind her, and back to the front.
  for (eng::point click : {eng::point{50, 450}, eng::point{350, 350}, eng::point{230, 450}}) {
    const eng::point target{int32_t(click.X / w) + 1, int32_t(click.Y / w) + 1};
    const eng::Walkmap& map = s.rooms.get(s.currentroom).walkmap;
    ASSERT_FALSE(map.blocked(target.X, target.Y)) << "a floor click";
    ASSERT_TRUE(engine->click(click));
    engine->frame();
    ASSERT_EQ(s.hovername, "walk") << "the floor, no thing on it";
    std::vector<int32_t> animations;
    bool onblocked = false;
    const eng::Rroomchar& m = s.roomchars.get(mira);
    const bool arrived = engine->rununtil(
        [&] {
          animations.push_back(m.aktion);
          const eng::point at{int32_t(m.position.x / w) + 1, int32_t(m.position.y / w) + 1};
          onblocked = onblocked || map.blocked(at.X, at.Y);
          return at == target && m.walkpixel == eng::floatpoint{0, 0} && m.aktion < 4;
        },
        3000);
    EXPECT_TRUE(arrived) << "clicked (" << click.X << ", " << click.Y << ")";
    EXPECT_FALSE(onblocked);
    EXPECT_TRUE(std::ranges::any_of(animations, [](int32_t a) {
      return (a >= 4 && a <= 6) || a == 34;
    })) << "walked with a walk animation";
  }
}

// The cottage's floorboards mirror whoever stands on them: each frame builds the reflection of
// the room's characters, cut to the floor's quad, and lays it over the floor at the shape's
// strength.
TEST_F(DemoPlay, TheCottageFloorReflectsMira) {
  ASSERT_TRUE(playuntilshown("garden"));
  eng::docommand("setbool(dooropen;true)");
  ASSERT_TRUE(engine->click(kGardenDoor));
  ASSERT_TRUE(playuntilshown("cottage"));
  // Where the door script beams her.
  int32_t mira = 0;
  for (int32_t i = 1; i <= 127 && !mira; ++i)
    if (st().roomchars.get(i).instance == "mira") mira = i;
  ASSERT_GT(mira, 0);
  st().roomchars[mira].iswhere = "cottage";
  st().roomchars[mira].position = {120, 400};
  st().roomchars[mira].walkpixel = {};
  // Her pictures, as the room's character images would bring them: the frame she shows now.
  const eng::Rroomchar& rc = st().roomchars.get(mira);
  const eng::Rframe& fr =
      st().characters.get(rc.sourcenum).frame.get((rc.aktion - 1) * 30 + rc.anipos.get(rc.aktion));
  ASSERT_FALSE(fr.image1.empty());
  const std::string key = "cha" + std::to_string(mira) + "_" + fr.image1;
  ASSERT_GT(eng::addimage(key, tmp.write("mira.png", testing_support::testpng(48, 100))), 0);

  plat::RecordingCanvas& canvas = *engine->canvas();
  canvas.clearCalls();
  engine->frame();
  const int built = st().frameparity;  // the build slot: the parity has flipped since
  const int floor = st().fxscreentargets[1], mask = st().fxmasktarget;
  ASSERT_GE(floor, 0);
  ASSERT_GE(mask, 0);
  bool cleared = false, cut = false, reflected = false;
  for (const plat::CanvasCall& c : canvas.calls()) {
    cleared |= c.op == "begintarget" && c.target == floor + built && c.flag;
    // Mira hangs upside down from her feet.
    reflected |= c.op == "texmap" && c.surface == floor + built && c.imagekey == key &&
                 c.corners[2].y < c.corners[0].y && c.corners[0].y > 390;
    if (c.op == "fillquad" && c.surface == mask + built && c.blend == plat::BlendMode::eraser) {
      EXPECT_FLOAT_EQ(c.corners[0].y, 300);
      EXPECT_FLOAT_EQ(c.corners[2].x, 640);
      EXPECT_FLOAT_EQ(c.corners[2].y, 480);
      cut = true;
    }
  }
  EXPECT_TRUE(cleared) << "the reflection is built afresh each frame";
  EXPECT_TRUE(cut) << "and cut to the floor";
  EXPECT_TRUE(reflected) << "with Mira upside down below her feet";

  // The next frame lays the finished reflection over the room at strength 96.
  canvas.clearCalls();
  engine->frame();
  int laid = 0;
  for (const plat::CanvasCall& c : canvas.callsOf("texmap"))
    if (c.source.kind == plat::TexSource::Kind::target && c.source.index == floor + built) {
      EXPECT_EQ(c.colours[0], 0x60FFFFFFu);
      ++laid;
    }
  EXPECT_EQ(laid, 1);
}

// The smoke over the cottage's chimney loops through its four frames, eight ticks each.
TEST_F(DemoPlay, SmokeRisesFromTheChimney) {
  ASSERT_TRUE(playuntilshown("garden"));
  const eng::Rroom& garden = st().rooms.get(eng::roomnamed("garden"));
  int32_t slot = 0;
  for (int32_t n = 1; n <= garden.maxobj; ++n)
    if (garden.objekt.get(n).instance == "smoke") slot = n;
  ASSERT_GT(slot, 0);
  const eng::Rroomobj& smoke = object("garden", slot);
  std::vector<int32_t> frames;
  for (int i = 0; i < 64; ++i) {
    engine->ticks(1);
    if (frames.empty() || frames.back() != smoke.ani_pos.get(1))
      frames.push_back(smoke.ani_pos.get(1));
  }
  ASSERT_GE(frames.size(), 8u);
  // After the first change of frame, each frame follows the one before it in a loop.
  for (size_t k = 2; k < frames.size(); ++k) EXPECT_EQ(frames[k], frames[k - 1] % 4 + 1);
}

// The garden's tune plays once the garden is shown; going into the cottage fades it out while
// the cottage's tune fades in, both heard together on the way, and the garden's stops at the end.
TEST_F(DemoPlay, EachRoomHasItsMusicAndTheRoomChangeCrossFades) {
  ASSERT_TRUE(playuntilshown("garden"));
  engine->ticks(100);
  EXPECT_EQ(st().currentmusic, "gardentune");
  const uint32_t garden = musicbesides(0);
  ASSERT_NE(garden, 0u);
  EXPECT_EQ(musicbesides(garden), 0u) << "one tune only";
  ASSERT_TRUE(playing(garden));
  EXPECT_TRUE(heard(garden)->looping);
  EXPECT_NEAR(heard(garden)->length, wavseconds(kDemoFolder / "music" / "gardentune.wav"), 0.01);
  const float full = heard(garden)->volume;
  EXPECT_GT(full, 0.5f);

  eng::docommand("setbool(dooropen;true)");
  ASSERT_TRUE(engine->click(kGardenDoor));
  uint32_t cottage = 0;
  std::vector<float> out, in;
  bool together = false;
  ASSERT_TRUE(engine->rununtil(
      [&] {
        if (cottage == 0) cottage = musicbesides(garden);
        if (cottage == 0) return false;
        const float g = playing(garden) ? heard(garden)->volume : 0.0f;
        const float c = playing(cottage) ? heard(cottage)->volume : 0.0f;
        out.push_back(g);
        in.push_back(c);
        together = together || (g > 0 && c > 0);
        return shownroom() == "cottage" && !playing(garden);
      },
      3000));
  EXPECT_EQ(st().currentmusic, "cottagetune");
  EXPECT_NEAR(heard(cottage)->length, wavseconds(kDemoFolder / "music" / "cottagetune.wav"), 0.01);
  EXPECT_TRUE(together) << "a cross-fade, not a cut";
  EXPECT_GT(out.size(), 20u) << "the fade takes its time";
  EXPECT_TRUE(std::ranges::is_sorted(out, std::greater<>())) << "the garden's tune only falls";
  EXPECT_TRUE(std::ranges::is_sorted(in)) << "the cottage's tune only rises";
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_FLOAT_EQ(in.back(), full) << "the cottage's tune at the garden's volume";
}

// Mira's footsteps loop while she walks and stop when she stands.
TEST_F(DemoPlay, MiraIsHeardWalking) {
  ASSERT_TRUE(playuntilshown("garden"));
  const eng::Rroomchar& mira = st().roomchars.get(eng::roomcharindex("mira"));
  ASSERT_NE(mira.walksound, 0u);
  EXPECT_NEAR(heard(mira.walksound)->length, wavseconds(kDemoFolder / "sfx" / "footsteps.wav"),
              0.01);
  EXPECT_FALSE(playing(mira.walksound)) << "standing";

  ASSERT_TRUE(engine->click({350, 350}));
  // Frames in which she shows a walk animation, and those of them in which her steps are heard.
  int walking = 0, heardwalking = 0;
  const bool arrived = engine->rununtil(
      [&] {
        const bool walks = (mira.aktion >= 4 && mira.aktion <= 6) || mira.aktion == 34;
        walking += walks;
        heardwalking += walks && playing(mira.walksound) && heard(mira.walksound)->looping;
        return walking > 0 && !walks && mira.aktion < 4;
      },
      3000);
  ASSERT_TRUE(arrived);
  EXPECT_GT(walking, 10);
  EXPECT_EQ(heardwalking, walking) << "heard all the way";
  engine->ticks(2);
  EXPECT_FALSE(playing(mira.walksound)) << "silent once she stands";
  EXPECT_EQ(heard(mira.walksound)->plays, 1) << "one loop for the whole walk";
}

// The start cutscene's lines have voices: each line holds the cutscene as long as its voice
// file plays, the narrator's as well as Mira's, and a new line of hers stops her last voice.
TEST_F(DemoPlay, TheIntroLinesLastAsLongAsTheirVoices) {
  struct Line {
    const char* command;
    const char* voice;
  };
  const std::vector<Line> lines = {{"offspeech", "narrator_intro.wav"},
                                   {"speech", "mira_morning.wav"},
                                   {"speech", "mira_key.wav"}};
  std::vector<uint32_t> miravoices;
  ASSERT_TRUE(engine->rununtiltraced(lines[0].command));
  const eng::Rroomchar& mira = st().roomchars.get(eng::roomcharindex("mira"));
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k].voice);
    const fs::path file = kDemoFolder / "sfx" / lines[k].voice;
    const unsigned long long start = engine->tickstotal();
    const bool narrator = k == 0;
    const uint32_t voice = st().speechchannels.get(narrator ? st().offspeechslot : mira.lastspeech);
    if (!narrator) miravoices.push_back(voice);
    ASSERT_TRUE(playing(voice));
    EXPECT_NEAR(heard(voice)->length, wavseconds(file), 0.01);
    const int32_t font = narrator ? st().offspeechfont : mira.speakfont;
    const int32_t expected = voicedticks(file, st().fonts.get(font).fading);

    const bool last = k + 1 == lines.size();
    ASSERT_TRUE(last ? engine->rununtil([&] { return !st().cutmode.incutscene; }, 3000)
                     : engine->rununtiltraced(lines[k + 1].command));
    EXPECT_NEAR(int64_t(engine->tickstotal() - start), expected, 2) << "ticks the line held";
  }
  ASSERT_EQ(miravoices.size(), 2u);
  EXPECT_NE(miravoices[0], miravoices[1]);
  EXPECT_FALSE(playing(miravoices[0])) << "her first voice stops for her second line";
}

}  // namespace

namespace {

// The intro video plays first, and holds the start cutscene for the video's two seconds; Esc stops
// the video and skips on into the garden.
TEST_F(DemoPlay, TheIntroVideoPlaysFirstAndEscSkipsIt) {
  ASSERT_TRUE(engine->rununtil([&] { return st().videoticks > 0; }, 2000));
  EXPECT_EQ(st().videoticks, 100);
  EXPECT_TRUE(engine->video->playing());
  engine->frames(5);
  EXPECT_GT(st().actionwait, 0) << "the start cutscene waits for the video";

  // The video is drawn in the game's window: test() hides it and shows it again at once.
  ASSERT_TRUE(st().runtime.videoshown);
  const std::size_t lines = engine->console().size();
  const int32_t ticksleft = st().videoticks;
  eng::docommand("test()");
  engine->ticks(5);
  EXPECT_TRUE(engine->video->playing());
  EXPECT_EQ(st().videoticks, ticksleft - 5) << "the video plays on";
  EXPECT_TRUE(st().runtime.videoshown);
  engine->canvas()->clearCalls();
  engine->frames(1);
  int videodrawn = 0;
  for (const plat::CanvasCall& c : engine->canvas()->callsOf("texmap"))
    videodrawn += c.source.kind == plat::TexSource::Kind::target &&
                  c.source.index == st().runtime.videotarget;
  EXPECT_EQ(videodrawn, 1) << "the video's picture is on screen";
  EXPECT_EQ(engine->console().size(), lines) << "test() logs nothing";

  engine->presskey(27);
  engine->frames(2);
  EXPECT_EQ(st().videoticks, 0);
  EXPECT_FALSE(engine->video->playing());
  EXPECT_TRUE(playuntilshown("garden"));
}

// Left alone, the intro video shows each of its twenty pictures, night blue brightening to the
// morning of its last, and the start cutscene goes on only when its two seconds are over.
TEST_F(DemoPlay, TheIntroVideoPlaysToItsLastPictureBeforeTheCutsceneGoesOn) {
  ASSERT_TRUE(engine->rununtiltraced("playavi(intro;true)"));
  using testing_support::tickof;
  const int64_t started = tickof("playavi(intro;true)");
  // The red of the picture's middle: it grows from each picture to the next.
  std::vector<uint32_t> reds;
  for (int frame = 0; frame < 1000 && st().videoticks > 0; ++frame) {
    engine->canvas()->clearCalls();
    engine->frame();
    for (const plat::CanvasCall& c : engine->canvas()->callsOf("writetarget"))
      if (c.target == st().runtime.videotarget && c.pixels.size() == size_t(160 * 120))
        reds.push_back((c.pixels[size_t(60 * 160 + 80)] >> 16) & 0xFF);
  }
  ASSERT_EQ(reds.size(), 20u) << "every picture was shown";
  EXPECT_TRUE(std::is_sorted(reds.begin(), reds.end()));
  EXPECT_GT(reds.back(), reds[18]) << "the last picture is the brightest";
  EXPECT_EQ(tickof("stopavi()") - started, 100) << "stopped when its two seconds are over";
  ASSERT_TRUE(engine->rununtil([&] { return tickof("setscreenchange(fadeblack)") >= 0; }, 100));
  EXPECT_EQ(tickof("setscreenchange(fadeblack)") - started, 100)
      << "the cutscene goes on when the video is over, not before";
  EXPECT_TRUE(playuntilshown("garden"));
}

// The demo's system font fits what is written with it: the console's lines, 14 pixels apart, do
// not overlap, and the texts of the built-in menu and of its yes/no box stay inside them.
TEST_F(DemoPlay, TheSystemFontFitsTheConsoleAndTheMenu) {
  ASSERT_TRUE(playuntilshown("garden"));
  engine->keydown(187);  // the developer gesture, then the developer key opens the console
  engine->ticks(66);
  engine->keyup(187);
  engine->presskey(187);
  engine->frame();
  ASSERT_TRUE(st().konsole.active);
  ASSERT_GE(st().konsole.liste.size(), 10u);
  engine->canvas()->clearCalls();
  engine->frame();
  // The console's lines begin 4 pixels from the left, above its input line; the developer line
  // at the top of the screen begins at 1.
  const float lines = float(st().gameheight / 3 - 30);
  std::map<float, float> rowstarts;
  for (const Glyph& g : systemglyphs(*engine->canvas()))
    if (g.top >= 0 && g.top < lines)
      rowstarts[g.top] = rowstarts.contains(g.top) ? std::min(rowstarts[g.top], g.left) : g.left;
  std::set<float> tops;
  float tallest = 0;
  for (const Glyph& g : systemglyphs(*engine->canvas()))
    if (rowstarts.contains(g.top) && rowstarts[g.top] == 4) {
      tops.insert(g.top);
      tallest = std::max(tallest, g.bottom - g.top);
    }
  ASSERT_GE(tops.size(), 5u);
  for (auto a = tops.begin(), b = std::next(a); b != tops.end(); ++a, ++b)
    EXPECT_LE(tallest, *b - *a) << "console lines at " << *a << " and " << *b << " overlap";

  engine->presskey(27);  // closes the console
  engine->presskey(27);  // opens the menu
  ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
  const eng::point corner{st().gamewidth / 2 - 120, st().gameheight / 2 - 120};
  engine->canvas()->clearCalls();
  engine->frame();
  std::vector<Glyph> menu = menuglyphs(*engine->canvas());
  ASSERT_FALSE(menu.empty());
  for (const Glyph& g : menu) {
    EXPECT_GE(g.left, corner.X - 3);
    EXPECT_LE(g.right, corner.X + 243) << "a menu text runs out of the panel at " << g.top;
    EXPECT_GE(g.top, corner.Y);
    EXPECT_LE(g.bottom, corner.Y + 240);
  }

  ASSERT_TRUE(engine->click({corner.X + 200, corner.Y + 110}));  // NEW asks
  engine->frame();
  ASSERT_TRUE(st().menuconfirm);
  engine->canvas()->clearCalls();
  engine->frame();
  const eng::point middle{st().gamewidth / 2, st().gameheight / 2};
  std::vector<Glyph> box = menuglyphs(*engine->canvas());
  ASSERT_FALSE(box.empty());
  for (const Glyph& g : box) {
    EXPECT_GE(g.left, middle.X - 51);
    EXPECT_LE(g.right, middle.X + 28) << "a text of the yes/no box runs out of it at " << g.top;
    EXPECT_GE(g.top, middle.Y - 16);
    EXPECT_LE(g.bottom, middle.Y + 26);
  }
  engine->type("n");
}

// In developer mode, restart() typed at the console under the open menu starts the game over:
// the menu goes as Esc sends it, and the intro plays again in place of a picture that never
// changes.
TEST_F(DemoPlay, RestartTypedAtTheConsoleUnderTheMenuStartsTheGameOver) {
  ASSERT_TRUE(playuntilshown("garden"));
  engine->keydown(187);  // the developer gesture
  engine->ticks(66);
  engine->keyup(187);
  engine->presskey(27);  // the menu
  ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
  engine->presskey(187);  // the console, over the menu
  engine->frame();
  ASSERT_TRUE(st().konsole.active);
  engine->type("restart()");
  engine->presskey(13);
  engine->presskey(27);  // closes the console
  engine->presskey(27);  // what a player presses next, as the menu goes
  EXPECT_TRUE(engine->rununtil([&] { return !st().menuopen; }, 200)) << "the menu stays open";
  EXPECT_TRUE(engine->rununtil([&] { return st().cutmode.incutscene; }, 3000))
      << "the intro does not start again";
  EXPECT_TRUE(playuntilshown("garden"))
      << "the game does not go on after the restart: room " << shownroom() << ", fade "
      << st().fadestate << ", cutscene " << st().cutmode.incutscene << ", menu " << st().menuopen
      << ", video " << st().videoticks;
}

// The menu's NEW, then Esc at once to skip the intro again: the game starts over in the garden,
// not on a black screen that stays.
TEST_F(DemoPlay, EscRightAfterNewSkipsTheIntroIntoTheGarden) {
  ASSERT_TRUE(playuntilshown("garden"));
  ASSERT_NO_FATAL_FAILURE(newgamefrommenu());
  ASSERT_EQ(st().fadestate, eng::kFadeOut) << "the room fades out for the restart";
  engine->presskey(27);
  EXPECT_TRUE(playuntilshown("garden")) << "room " << shownroom() << ", fade " << st().fadestate
                                        << ", cutscene " << st().cutmode.incutscene;
}

}  // namespace
