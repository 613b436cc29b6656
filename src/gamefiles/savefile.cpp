#include "gamefiles/savefile.h"

#include <charconv>

#include "state/codepage.h"
#include "state/codepagetables.h"
#include "state/fields.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/savesfolder.h"

namespace eng {

namespace {

// The byte that stands for ";" inside a text field: 175, "¯" in the Western code page and most
// others. Where 175 is a letter of the code page (Central European "Ż", Cyrillic "Ї", Greek,
// Baltic), storing ";" there would turn every such letter into ";" on loading; those pages take
// the first byte they leave undefined instead, which no text of theirs holds.
char storedsemicolon(int codepage) {
  const CodepageTable* table = codepagetable(codepage);
  if (!table || table->upper[175 - 0x80] == 175) return static_cast<char>(175);
  for (int b = 0x80; b <= 0xFF; ++b)
    if (table->upper[b - 0x80] == 0) return static_cast<char>(b);
  return static_cast<char>(175);
}

bool ascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string savefilename(int slot) {
  return std::string(slot < 10 ? "save.00" : "save.0") + inttostr(slot);
}

bool isslotfile(std::string_view name) {
  constexpr std::string_view prefix = "save.0";
  if (name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view number = name.substr(prefix.size());
  int slot = -1;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), slot);
  return ec == std::errc() && end == number.data() + number.size() && slot >= 0 &&
         savefilename(slot) == name;
}

std::filesystem::path savefilepath(int slot) {
  const Engine& e = state();
  if (slot == kRestartSlot) return std::filesystem::path(e.tempfolder) / "restart.sav";
  return savesfolder() / savefilename(slot);
}

Saveline& Saveline::whole(std::string_view utf8) {
  // Most texts are plain ASCII, the same in every code page.
  if (ascii(utf8))
    out_ += utf8;
  else
    out_ += encodecp(utf8, codepage_);
  return *this;
}

Saveline& Saveline::text(std::string_view utf8) {
  const std::size_t start = out_.size();
  whole(utf8);
  for (std::size_t i = start; i < out_.size(); ++i)
    if (out_[i] == ';') out_[i] = storedsemicolon(codepage_);
  return *this;
}

// Straight into the line: a save writes some forty thousand numbers.
Saveline& Saveline::num(int64_t v) {
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  return *this;
}

Saveline& Saveline::unsig(uint32_t v) { return num(static_cast<int64_t>(v)); }

Saveline& Saveline::flag(bool v) {
  out_ += v ? "-1" : "0";
  return *this;
}

Saveline& Saveline::yesno(bool v) {
  out_ += v ? "yes" : "no";
  return *this;
}

Saveline& Saveline::real(double v) {
  out_ += floattostr(v);
  return *this;
}

std::string savefield(std::string_view line, int n) { return fieldof(line, n); }

std::string_view saverawfield(std::string_view line, int n) {
  for (int k = 1; k < n; ++k) {
    const std::size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos) return {};
    line.remove_prefix(semicolon + 1);
  }
  return line.substr(0, line.find(';'));
}

std::string savetext(std::string_view raw, int codepage) {
  std::string bytes(raw);
  const char stored = storedsemicolon(codepage);
  for (char& c : bytes)
    if (c == stored) c = ';';
  return savewhole(bytes, codepage);
}

std::string savewhole(std::string_view raw, int codepage) {
  return ascii(raw) ? std::string(raw) : decodecp(raw, codepage);
}

}  // namespace eng
