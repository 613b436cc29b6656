// The engine's one family of errors. They are raised where an operation cannot go on and caught
// where that operation ends: one script command, one tick step, one input event, one console
// line, the loader, one save or load. Nothing else catches them, and nothing lets them escape
// to the player as a crash.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

struct EngineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A text that should have been a number is not one ("'x' is not a valid integer value").
struct ConversionError : EngineError {
  using EngineError::EngineError;
};

// An index outside a table or a list, whatever its source (game file, script, save game, player).
struct ListIndexError : EngineError {
  using EngineError::EngineError;
};

// A file step that failed: open, read, write, rename, remove.
struct FileError : EngineError {
  using EngineError::EngineError;
};

// A game file that does not say what it must: names the file, the line (from 1) and what was
// expected, e.g. "game.002 line 1234: expected a whole number, got 'x'".
struct GameFileError : EngineError {
  GameFileError(std::string file_, int line_, const std::string& what_)
      : EngineError(file_ + " line " + std::to_string(line_) + ": " + what_),
        file(std::move(file_)),
        line(line_) {}
  std::string file;
  int line;
};

// Raises the list-index error for index i of a table that holds lo..hi.
[[noreturn]] void listindexerror(const char* table, long long i, long long lo, long long hi);

}  // namespace eng
