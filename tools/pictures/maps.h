// The hand-drawn pictures as text maps, one character per pixel, each with a legend of its
// characters. Edit a map here and run make-pictures.sh; every row of a map must be as wide as
// the first, and every character must appear in the map's legend (the generator checks both).
//
// Colour keys: the icons are blitted with pure white (255,255,255) transparent and the
// cursors with pure black (0,0,0), so no visible pixel may use the key of its picture. The
// icons' light outline is therefore off-white and the cursors' outline near-black.

#pragma once

#include "config.h"
#include "image.h"

#include <array>
#include <cstddef>

namespace pictures {

struct Ink {
  char symbol;
  Colour colour;
};

constexpr Colour kIconKey{255, 255, 255};
constexpr Colour kCursorKey{0, 0, 0};

// ---- Start menu icons -------------------------------------------------------------------
// Both are 30 x 30: as high as a board square, and equally wide so the two menu labels start
// at the same column. The board draws the knight 5 px left of its square, so the knight's
// left columns stay clear and the figure stands on the square, its muzzle just reaching into
// the gap; the calculator sits in the same place so the two icons line up in the menu.

constexpr std::array<Ink, 6> kKnightInks{{
    // symbol  colour            what
    {'.', kIconKey},         // transparent
    {'o', {236, 236, 240}},  // light outline: reads on red, black and the menu
    {'#', {40, 36, 44}},     // body: reads on white squares
    {'+', {96, 92, 104}},    // highlight along the face and the base's rims
    {'m', {170, 0, 0}},      // mane, in the shell's red family
    {'e', {236, 236, 240}},  // eye
}};

constexpr std::array<const char *, 30> kKnightMap{{
    ".............ooo..ooo.........", "............oo#o.oo#o.........",
    "............o##ooo##o.........", "...........oo###o###oo........",
    "..........oo########moo.......", ".........oo#########mmoo......",
    "........oo##+#######mmmoo.....", ".......oo##+#e#######mmmoo....",
    "......oo##+###########mmmoo...", ".....oo##+#############mmmoo..",
    "....oo##+###############mm#oo.", "....o##+#################mm#o.",
    "....o#+##################mm#o.", "....o#+####oo############mm#o.",
    "....oo####oooo###########mm#o.", ".....oo##oo.oo###########mm#o.",
    "......oooo.oo############mm#o.", "..........oo############mm##o.",
    "..........o############mm##oo.", "..........o###########mm###o..",
    "..........oo##########m###oo..", ".........oo################oo.",
    ".........o##++++++++++++####o.", ".........oo################oo.",
    "........oo##################oo", "........o##++++++++++++++####o",
    "........o####################o", "........o####################o",
    "........oooooooooooooooooooooo", "..............................",
}};

constexpr std::array<Ink, 9> kCalcInks{{
    // symbol  colour            what
    {'.', kIconKey},         // transparent
    {'o', {236, 236, 240}},  // light outline, as the knight's
    {'S', {110, 116, 132}},  // case rim
    {'s', {70, 74, 88}},     // case
    {'b', {20, 20, 24}},     // display bezel and digits
    {'d', {kKeyFace.r, kKeyFace.g, kKeyFace.b}},  // display: the calculator's key faces
    {'l', {150, 156, 172}},  // keys
    {'r', {200, 20, 20}},    // operator keys
    {'m', {170, 0, 0}},      // maker's stripe
}};

constexpr std::array<const char *, 30> kCalcMap{{
    "..............................", ".......ooooooooooooooooooooo..",
    "......ooSSSSSSSSSSSSSSSSSSSoo.", "......oSsssssssssssssssssssSo.",
    "......oSsbbbbbbbbbbbbbbbbbsSo.", "......oSsbdddddddddddddddbsSo.",
    "......oSsbdddddddddbdbbbdbsSo.", "......oSsbddddddddbbdddbdbsSo.",
    "......oSsbdddddddddbddbddbsSo.", "......oSsbdddddddddbdbdddbsSo.",
    "......oSsbddddddddbbbbbbdbsSo.", "......oSsbdddddddddddddddbsSo.",
    "......oSsbbbbbbbbbbbbbbbbbsSo.", "......oSsssssssssssssssssssSo.",
    "......oSsslllslllslllsrrrssSo.", "......oSsslllslllslllsrrrssSo.",
    "......oSsssssssssssssssssssSo.", "......oSsslllslllslllsrrrssSo.",
    "......oSsslllslllslllsrrrssSo.", "......oSsssssssssssssssssssSo.",
    "......oSsslllslllslllsrrrssSo.", "......oSsslllslllslllsrrrssSo.",
    "......oSsssssssssssssssssssSo.", "......oSsslllslllslllsrrrssSo.",
    "......oSsslllslllslllsrrrssSo.", "......oSsssssssssssssssssssSo.",
    "......oSmmmmmmmmmmmmmmmmmmmSo.", "......ooSSSSSSSSSSSSSSSSSSSoo.",
    ".......ooooooooooooooooooooo..", "..............................",
}};

// ---- Cursors ----------------------------------------------------------------------------
// 16 x 16, hot spot at the top-left pixel: the arrow's tip and the hand's fingertip are there.

constexpr std::array<Ink, 4> kCursorInks{{
    // symbol  colour            what
    {'.', kCursorKey},       // transparent
    {'X', {16, 16, 16}},     // outline
    {'w', {255, 255, 255}},  // fill
    {'g', {176, 176, 184}},  // shading under the tucked thumb
}};

constexpr std::array<const char *, 16> kArrowMap{{
    "X...............",
    "XX..............",
    "XwX.............",
    "XwwX............",
    "XwwwX...........",
    "XwwwwX..........",
    "XwwwwwX.........",
    "XwwwwwwX........",
    "XwwwwwwwX.......",
    "XwwwwXXXXX......",
    "XwwXwwX.........",
    "XwX.XwwX........",
    "XX..XwwX........",
    "X....XwwX.......",
    ".....XwwX.......",
    "......XX........",
}};

constexpr std::array<const char *, 16> kHandMap{{
    ".XX.............",
    "XwwX............",
    "XwwX............",
    "XwwX............",
    "XwwXXX..........",
    "XwwXwwXXX.......",
    "XwwXwwXwwXXX....",
    "XwwXwwXwwXwwX...",
    "XwwwwwwwwXwwX...",
    "XwwwwwwwwwwwX...",
    "XXXwwwwwwwwwX...",
    "XwwXgwwwwwwwX...",
    ".XwwXgwwwwwX....",
    "..XwwwwwwwwX....",
    "...XwwwwwwX.....",
    "...XXXXXXXX.....",
}};

// ---- Letters of the name ----------------------------------------------------------------
// 5 x 7 cells, '#' inked; the logo draws them 4 px per cell, the calculator's plate 2 px.

constexpr int kLetterWidth = 5;    // cells
constexpr int kLetterHeight = 7;   // cells
constexpr int kLetterAdvance = 6;  // cells from one letter to the next

struct Letter {
  char name;
  std::array<const char *, kLetterHeight> rows;
};

constexpr std::array<Letter, 7> kLetters{{
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
}};

}  // namespace pictures
