// The virtual-key codes the input handlers act on themselves (the same codes the key table and
// the scripts use), and the typed characters they treat apart.
#pragma once

#include <cstdint>

namespace eng {

inline constexpr int32_t kEnter = 13;
inline constexpr int32_t kPause = 19;
inline constexpr int32_t kEsc = 27;
inline constexpr int32_t kPageup = 33;
inline constexpr int32_t kPagedown = 34;
inline constexpr int32_t kEnd = 35;
inline constexpr int32_t kHome = 36;
inline constexpr int32_t kLeft = 37;
inline constexpr int32_t kUp = 38;
inline constexpr int32_t kRight = 39;
inline constexpr int32_t kDown = 40;
inline constexpr int32_t kNumpadplus = 107;
inline constexpr int32_t kNumpadminus = 109;
inline constexpr int32_t kF11 = 122;

inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kEscTyped = 27;  // Esc as the menu's yes/no box reads it: a "no"
// "¶": neither the text entry nor the console takes it.
inline constexpr char32_t kPilcrow = 0xB6;

}  // namespace eng
