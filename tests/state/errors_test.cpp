/*
 * Checks that GameFileError reports as file, 'line', line number, a colon and the text, and that
 * listindexerror throws ListIndexError.
 */
#include "state/errors.h"

#include <gtest/gtest.h>

TEST(Errors, GameFileErrorNamesFileLineAndWhat) {
  eng::GameFileError e("game.002", 1234, "expected a whole number, got 'x'");
  EXPECT_STREQ(e.what(), "game.002 line 1234: expected a whole number, got 'x'");
  EXPECT_THROW(eng::listindexerror("rooms", 1001, 1, 1000), eng::ListIndexError);
}
