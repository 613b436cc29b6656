/*
 * Checks how setnewgamedefaults picks the main script: the first cutscene whose name equals
 * mainscriptname becomes mainscriptindex and gets its braces built, while an empty name or one no
 * cutscene carries leaves the index as it was.
 */
#include "gamefiles/newgame.h"

#include <gtest/gtest.h>

#include "state/mainvars.h"

namespace {

class NewGame : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    eng::Engine& e = eng::state();
    e.gamewidth = 640;
    e.cutscenes[1].name = "intro";
    e.cutscenes[7].name = "mainloop";
    e.cutscenes[7].skript = {"on(loop)", "{", "}"};
    e.cutscenes[9].name = "mainloop";  // a later one of the same name is never the main script
  }
};

TEST_F(NewGame, TheMainScriptIsTheFirstCutsceneOfItsName) {
  eng::state().mainscriptname = "mainloop";
  const int32_t before = eng::state().mainscriptindex;
  eng::setnewgamedefaults();
  EXPECT_EQ(eng::state().mainscriptindex, 7);
  // The index must not already have been 7, so the call above is what set it.
  EXPECT_NE(before, 7);
  EXPECT_FALSE(eng::state().mainbraces.empty()) << "its braces are built";
}

TEST_F(NewGame, AMainScriptNobodyWroteLeavesTheIndexAlone) {
  for (const char* name : {"", "outro"}) {
    eng::state().mainscriptname = name;
    eng::state().mainscriptindex = 0;
    eng::setnewgamedefaults();
    EXPECT_EQ(eng::state().mainscriptindex, 0) << "'" << name << "'";
  }
}

}  // namespace
