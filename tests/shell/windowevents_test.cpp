// Window events on the headless driver: the close decision, and events that arrive during a
// repaint from inside a tick waiting for the tick to end.
#include "shell/windowevents.h"

#include <gtest/gtest.h>

#include "shell/frameloop.h"
#include "state/statenames.h"
#include "support/headless.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

plat::WindowEvent closeevent() {
  plat::WindowEvent e;
  e.kind = plat::EventKind::closeRequested;
  return e;
}

TEST(WindowEvents, CloseIsRefusedWhileTheGameLoads) {
  struct Case {
    const char* state;
    bool forced;
    bool closes;
  } cases[] = {{"prepreloading", false, false}, {"preloading", false, false},
               {"loading", false, false},       {"isloading", false, false},
               {"loadingdone", false, false},   {"ingame", false, true},
               {"isloading", true, true},       {"prepreloading", true, true}};
  for (const Case& c : cases) {
    TempDir dir;
    HeadlessEngine engine(writetestgame(dir));
    engine.frame();
    engine.st().gamestate = c.state;
    engine.st().forceclose = c.forced;
    engine.st().loadingfade = 100;  // the loading screen's fade stays under way
    engine.inject(closeevent());
    engine.frame();
    SCOPED_TRACE(std::string(c.state) + (c.forced ? " forced" : ""));
    EXPECT_EQ(engine.closed(), c.closes);
    EXPECT_EQ(engine.st().gamestate, c.closes ? "closing" : c.state);
  }
}

// One request is enough: a close refused because the game still loads (the window's close, or
// a signal, which the window reports the same way) is kept through every frame of the loading
// and carried out in the frame the game first plays in.
TEST(WindowEvents, ACloseRefusedWhileLoadingIsCarriedOutOnceTheGamePlays) {
  TempDir dir;
  HeadlessEngine engine(writetestgame(dir));
  engine.frame();
  engine.st().gamestate = "isloading";
  engine.st().loadingfade = 100;  // the loading screen's fade stays under way
  engine.inject(closeevent());
  for (int i = 0; i < 3; ++i) {
    engine.frame();
    ASSERT_FALSE(engine.closed()) << "closed half-way through loading";
    ASSERT_EQ(engine.st().gamestate, "isloading");
  }
  engine.st().gamestate = eng::kIngame;
  engine.frame();
  EXPECT_TRUE(engine.closed());
  EXPECT_EQ(engine.st().gamestate, eng::kClosing);
}

TEST(WindowEvents, EventsDuringALoaderRepaintWaitForTheTickToEnd) {
  TempDir dir;
  HeadlessEngine engine(writetestgame(dir));
  engine.frame();
  engine.st().gamestate = eng::kIngame;
  eng::Rruntime& svc = eng::state().runtime;
  // A repaint from inside a tick, as the loader makes between its steps.
  ++svc.tickdepth;
  engine.inject(closeevent());
  int parity = engine.st().frameparity;
  eng::TimerEvent();
  --svc.tickdepth;
  EXPECT_EQ(engine.st().frameparity, 1 - parity);  // the frame was drawn
  EXPECT_TRUE(engine.window.pending.empty());      // the window was emptied
  EXPECT_FALSE(engine.closed());                   // but nothing was passed on
  engine.frame();
  EXPECT_TRUE(engine.closed());
}

TEST(WindowEvents, EveryKindOfEventIsTakenFromTheWindow) {
  TempDir dir;
  HeadlessEngine engine(writetestgame(dir));
  using plat::EventKind;
  for (EventKind k :
       {EventKind::keyDown, EventKind::keyUp, EventKind::character, EventKind::mouseDown,
        EventKind::mouseUp, EventKind::mouseMove, EventKind::wheelUp, EventKind::wheelDown}) {
    plat::WindowEvent e;
    e.kind = k;
    e.key = k == EventKind::keyDown ? 300 : 65;  // a code outside the key table is dropped
    e.button = "mbleft";
    engine.inject(e);
  }
  engine.frame();
  EXPECT_TRUE(engine.window.pending.empty());
  EXPECT_FALSE(engine.closed());
}

}  // namespace
