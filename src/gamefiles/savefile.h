// The save-game file as bytes: where a slot's file lies, how a line is composed field by field
// and how a line's fields are read back. Fields are separated by ";" with nothing around them;
// a ";" inside a text field is stored as the byte 175 and read back as ";", so typed and
// translated texts survive whole (files written before read the same: they hold no byte 175
// where a ";" was meant); in the code pages where 175 is a letter, ";" is stored as a byte the
// page leaves undefined. Text is in the game's code page, lines end with CR LF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The slot of the restart point in the scratch folder.
inline constexpr int kRestartSlot = 99;

// "save." + "00" + s below 10, else "0" + s: save.007, save.010, save.0123.
std::string savefilename(int slot);
// Whether a file of that name in the saves folder is a slot's: savefilename of a slot, exactly.
bool isslotfile(std::string_view name);
// The file of a slot: the restart point "restart.sav" in the scratch folder, every other slot
// in the saves folder (state/savesfolder.h), with its error while the user folder is not known.
std::filesystem::path savefilepath(int slot);

// One line of the file being composed, straight into the file's bytes.
class Saveline {
 public:
  explicit Saveline(std::string& out, int codepage) : out_(out), codepage_(codepage) {}
  Saveline(const Saveline&) = delete;
  Saveline& operator=(const Saveline&) = delete;
  ~Saveline() { out_ += "\r\n"; }

  // A text field: in the code page, ";" stored as 175 (or the page's own stand-in).
  Saveline& text(std::string_view utf8);
  // A text that is the whole line (read back whole): in the code page, ";" kept.
  Saveline& whole(std::string_view utf8);
  Saveline& num(int64_t v);
  // The 32-bit pattern as 0..4294967295.
  Saveline& unsig(uint32_t v);
  // "-1" or "0".
  Saveline& flag(bool v);
  // "yes" or "no".
  Saveline& yesno(bool v);
  // General form, 15 significant digits, "." as separator.
  Saveline& real(double v);
  // The separator.
  Saveline& sep() {
    out_ += ';';
    return *this;
  }

 private:
  std::string& out_;
  int codepage_;
};

// The n-th field of a line of file bytes as the engine's field reader takes it (trimmed, one
// leading and one trailing double quote removed).
std::string savefield(std::string_view line, int n);
// The n-th field as it stands, empty when the line has fewer: a text field keeps its blanks and
// double quotes, which the field reader above would take off.
std::string_view saverawfield(std::string_view line, int n);
// A text field: the stored ";" back to ";", then decoded from the code page.
std::string savetext(std::string_view raw, int codepage);
// A line read whole: decoded from the code page.
std::string savewhole(std::string_view raw, int codepage);

}  // namespace eng
