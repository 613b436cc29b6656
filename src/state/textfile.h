// Text files as the engine reads and writes them, through the registry's file service: lines in the
// game's code page, read with CR LF or LF, written with CR LF. A file that replaces another is
// written to a temporary file in the same folder and renamed over the old one once complete; a
// failed write keeps the old.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Reads see a write still on its way behind the tick (state/writebehind.h) as done: they give the
// content it will leave. A file the writer behind the tick has written is read from what it wrote.

// The whole file's bytes. Raises FileError when it cannot be read (a folder included).
std::string readfilebytes(const std::filesystem::path& file);
// Reads a whole text file into UTF-8 lines. Raises FileError when it cannot be read.
std::vector<std::string> readtextfile(const std::filesystem::path& file, int codepage);
// Splits decoded text into lines (CR LF, LF or a lone CR end a line; no trailing empty line).
std::vector<std::string> splitlines(std::string_view text);
// Writes UTF-8 lines in the code page with CR LF after each line, atomically (temporary file in
// the same folder, then rename). Raises FileError on failure; the old file is then untouched.
void writetextfile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   int codepage);
// The same, behind the tick (writefilelater of state/writebehind.h): returns at once, true once
// asked; a failure is logged.
bool writetextfilelater(const std::filesystem::path& file, const std::vector<std::string>& lines,
                        int codepage);
// Writes raw bytes atomically, the same way, once the writes behind the tick asked for before it
// have reached the disk.
void writefileatomic(const std::filesystem::path& file, std::string_view bytes);
// Makes the folder and its parents. Raises FileError when it is no folder afterwards.
void makefolder(const std::filesystem::path& folder);
// Whether a regular file stands there, or the writer behind the tick has put or will put one there.
bool isfile(const std::filesystem::path& file);

}  // namespace eng
