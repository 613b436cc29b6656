// Language texts: a text "|#12" stands for entry 12 (from 0) of the current language's list of
// its kind; any other text is used as it stands.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Kinds: "speech", "voicespeech", "offspeech", "voiceoffspeech", "showinfo", "textout",
// "setstring" and "row". A text id whose number (characters 3 to 7) is no whole number raises
// ConversionError; one beyond its list raises ListIndexError. An unknown kind keeps the text.
std::string langtext(std::string_view text, std::string_view kind);
// The same for dialogue rows: the "row" lists.
std::string rowtext(std::string_view text);

}  // namespace eng
