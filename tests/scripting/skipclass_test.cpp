// What each command does while the player skips a cutscene: the skipped ones do nothing, the
// instant ones run (putting their end state in place at once), playmusic and the room loads
// only leave their text for the end of the skip, and everything else runs as usual. The class
// of every name in the command table is checked against the three lists scripts rely on, and
// the dispatch of every classed command is checked with the skip on and off.
#include <functional>
#include <map>
#include <string>

#include "platform/registry.h"
#include "platform/openal/sound_channels.h"
#include "scripting/commandtable.h"
#include "scriptfixture.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"

namespace {

using eng::Skipclass;

const char* classname(Skipclass c) {
  switch (c) {
    case Skipclass::none:
      return "none";
    case Skipclass::skipped:
      return "skipped";
    case Skipclass::instant:
      return "instant";
    case Skipclass::music:
      return "music";
    case Skipclass::room:
      return "room";
  }
  return "?";
}

// The three lists; a name that is on none of them runs as usual.
const std::map<std::string, Skipclass>& classedcommands() {
  static const std::map<std::string, Skipclass> classed = {
      {"moviewait", Skipclass::skipped},     {"jiggle", Skipclass::skipped},
      {"pickup", Skipclass::skipped},        {"instobj", Skipclass::skipped},
      {"setchar", Skipclass::skipped},       {"entertext", Skipclass::skipped},
      {"playanimation", Skipclass::skipped}, {"playavi", Skipclass::skipped},
      {"playvideo", Skipclass::skipped},     {"offspeech", Skipclass::skipped},
      {"speech", Skipclass::skipped},        {"loopsound", Skipclass::skipped},
      {"stopsound", Skipclass::skipped},     {"playsound", Skipclass::skipped},
      {"movetext", Skipclass::instant},      {"moveobj", Skipclass::instant},
      {"setitem", Skipclass::instant},       {"setobj", Skipclass::instant},
      {"stopmusic", Skipclass::instant},     {"playmusic", Skipclass::music},
      {"unloadroom", Skipclass::room},       {"loadroom", Skipclass::room},
  };
  return classed;
}

Skipclass expectedclass(std::string_view name) {
  auto it = classedcommands().find(std::string(name));
  return it == classedcommands().end() ? Skipclass::none : it->second;
}

TEST(SkipClass, EveryNameOfTheTableHasTheClassOfItsList) {
  for (const eng::Commandentry& e : eng::commandtable())
    EXPECT_STREQ(classname(e.skip), classname(expectedclass(e.name))) << e.name;
  for (const auto& [name, cls] : classedcommands()) {
    const eng::Commandentry* e = eng::findcommand(name + "(x)");
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->name, name) << "every listed name is a command of its own";
  }
}

// A classed command, or a name that begins with a classed one but is a command of its own.
struct SkipCase {
  const char* name;
  Skipclass cls;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipDispatch : public scripttest::ScriptTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  // Things called "bob" for the commands that act on the world: a room object, an item and a
  // character facing down who can pick things up; a sound to stop.
  void SetUp() override {
    ScriptTest::SetUp();
    s().roomcount = 1;
    s().rooms[1].name = "hall";
    s().rooms[1].maxobj = 1;
    s().rooms[1].objekt[1].instance = "bob";
    s().itemcount = 1;
    s().items[1].name = "bob";
    s().characters[1].frame[14 * 30 + 1].image1 = "bob_pick";
    eng::Rroomchar& bob = s().roomchars[1];
    bob.instance = "bob";
    bob.sourcenum = 1;
    bob.startdirection = eng::dirdown;
    ASSERT_TRUE(testing_support::writeTone(effect, {}));
    plat::services().sound = &sound;
  }
  void skipping(bool incutscene, bool jumpover) {
    s().roomchars[1].aktion = 0;
    s().cutmode.incutscene = incutscene;
    s().cutmode.jumpover = jumpover;
    s().cutmode.lastmusic.clear();
    s().cutmode.lastroom.clear();
    s().konsole.liste.clear();
    s().fadestate = eng::kFadeFull;  // a room is shown
    s().entertext.active = false;
    s().roomchars[1].instance = "bob";
    s().roomchars[1].doscriptline = false;
    s().roomchars[1].speaktime = 0;
    s().currentmusic = "theme";
    s().loopnames[1] = "bob;kitchen";
    s().videoticks = 5;  // a video plays
    s().soundchannels[2] = sound.createStream(effect);
    sound.play(s().soundchannels[2]);
  }
  // The handler ran: a placeholder says so on the console, and so does loadroom about the unknown
  // room "bob"; a command that reads "Kitchen" as a number names itself in its error line; the
  // others show it in what they change.
  bool ran() {
    const std::string name = GetParam().name;
    const std::map<std::string, std::function<bool()>> shows = {
        {"unloadroom", [this] { return s().fadestate == eng::kFadeOut; }},
        {"pickup", [this] { return s().roomchars.get(1).aktion == 15; }},
        {"setchar", [this] { return s().roomchars.get(1).doscriptline; }},
        {"stopavi", [this] { return s().videoticks == 0; }},
        {"speech", [this] { return s().roomchars[1].speaktime > 0; }},
        {"stopmusic", [this] { return s().currentmusic.empty(); }},
        {"loopstop", [this] { return s().loopnames[1].empty(); }},
        {"stopsound", [this] { return !sound.playing(s().soundchannels[2]); }},
    };
    if (auto it = shows.find(name); it != shows.end()) return it->second();
    return consolelines(name + ":") == 1 || consolelines("'" + name + "(Bob;Kitchen)'") == 1;
  }
  testing_support::TempDir dir;
  std::filesystem::path effect = dir / "door.wav";
  plat::SoundChannels sound{nullptr};
};

TEST_P(SkipDispatch, FollowsItsClassOnlyWhileACutsceneIsSkipped) {
  const SkipCase& c = GetParam();
  const std::string text = std::string(c.name) + "(Bob;Kitchen)";
  const std::string lower = std::string(c.name) + "(bob;kitchen)";

  skipping(true, true);
  eng::docommand(text);
  bool runs = c.cls == Skipclass::none || c.cls == Skipclass::instant;
  EXPECT_EQ(ran(), runs);
  EXPECT_EQ(s().cutmode.lastmusic, c.cls == Skipclass::music ? lower : "");
  EXPECT_EQ(s().cutmode.lastroom, c.cls == Skipclass::room ? lower : "");

  for (auto [incutscene, jumpover] : {std::pair{true, false}, std::pair{false, true}}) {
    skipping(incutscene, jumpover);
    eng::docommand(text);
    EXPECT_TRUE(ran()) << "incutscene " << incutscene << ", jumpover " << jumpover;
    EXPECT_EQ(s().cutmode.lastmusic, "");
    EXPECT_EQ(s().cutmode.lastroom, "");
  }
}

std::vector<SkipCase> skipcases() {
  std::vector<SkipCase> cases;
  for (const auto& [name, cls] : classedcommands()) cases.push_back({name.c_str(), cls});
  // Names that begin with a classed one run as usual.
  for (const char* name : {"setobjlight", "setcharlight", "speechvolume", "loopstop", "stopavi"})
    cases.push_back({name, Skipclass::none});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, SkipDispatch, ::testing::ValuesIn(skipcases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
