// The tests behind the "if_..." conditions. Each takes the lower-cased argument text and says
// whether it holds; a bad number raises ConversionError (the reader counts that as not met).
#pragma once

#include <string>
#include <string_view>

namespace eng::cond {

// A field passed through the variable references and lower-cased again.
std::string substituted(std::string_view field);
// Whether `value` meets a comparison operand: "<n", ">n" or n, evaluated first.
bool compares(long double value, std::string_view operand);

// The world: rooms, objects, characters, items, inventories.
bool room(const std::string& arg);
bool ischar(const std::string& arg);
bool hasitem(const std::string& arg);
bool yobj(const std::string& arg);
bool xobj(const std::string& arg);
bool charin(const std::string& arg);
bool focus(const std::string& arg);
bool obj(const std::string& arg);
bool item(const std::string& arg);

// Variables, input, the verb and the dialogue.
bool mousewheel(const std::string& arg);
bool keypressed(const std::string& arg);
bool keydown(const std::string& arg);
bool string(const std::string& arg);
bool num(const std::string& arg);
bool textscene(const std::string& arg);
bool givelink(const std::string& arg);
bool link(const std::string& arg);
bool boolean(const std::string& arg);
bool command(const std::string& arg);

}  // namespace eng::cond
