// A game of 640 x 480 in play with its room fully shown, a per-user folder of its own with the
// slot names' file, and helpers that give the keyboard's events as the window gives them: a key
// down, its character, the key up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "input/keyboard.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "state/utf8.h"
#include "support/enginefixture.h"
#include "support/tempdir.h"

namespace keytest {

using testing_support::Lines;

inline constexpr int kEsc = 27, kEnter = 13, kBackspace = 8;
inline constexpr int kLeft = 37, kRight = 39, kUp = 38, kDown = 40, kHome = 36, kEnd = 35;
inline constexpr int kPageUp = 33, kPageDown = 34;

class KeyTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Engine& e = s();
    e.gamewidth = 640;
    e.gameheight = 480;
    e.gamestate = eng::kIngame;
    e.fadestate = eng::kFadeFull;
    e.systemfontheight = 16;
    e.userfolder = home.path().string();
    slotfile(
        "save1\r\nsave2\r\nsave3\r\nsave4\r\nsave5\r\nsave6\r\nsave7\r\nsave8\r\nsave9\r\n"
        "save10\r\n");
  }

  void slotfile(const std::string& bytes) { home.write("saves/saves.ini", bytes); }
  std::string slotfile() const { return testing_support::TempDir::read(home / "saves/saves.ini"); }

  // A key as the window gives it: down, the character it types (Backspace, Enter and Esc type
  // theirs), up.
  void press(int key) {
    eng::keydown(key);
    if (key == kBackspace || key == kEnter || key == kEsc) eng::keypress(char32_t(key));
    eng::keyup(key);
  }
  // The developer key pressed once as a US layout gives it, typing its '=': it opens or closes
  // the console in developer mode.
  void pressdeveloperkey() {
    eng::keydown(eng::kDeveloperkey);
    eng::keypress(U'=');
    eng::keyup(eng::kDeveloperkey);
  }
  // Each character of a UTF-8 text typed.
  void type(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) eng::keypress(eng::utf8next(text, pos));
  }

  testing_support::TempDir home;
};

}  // namespace keytest
