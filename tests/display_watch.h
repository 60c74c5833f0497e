// What the display receives: every update the shell hands to the media library is applied, in
// order, to a picture of the screen's size, as a display would apply it. Tests and the monkey
// compare that picture with the frame the shell drew.
#pragma once

#include "platform/media.h"

#include <vector>

// Forgets every update received so far.
void forget_received();
// The screen as the display holds it, made of every update since forget_received(); null
// before the first.
const SDL_Surface *received_picture();
// The screen as it was when the first update since forget_received() was handed over: what a
// person saw first (the library may draw over the screen surface afterwards without showing it).
const SDL_Surface *first_received_screen();
// Updates handed over since forget_received().
int updates_received();
// The rectangles of the newest update.
const std::vector<SDL_Rect> &last_update();
// The first pixel in which two pictures of one format differ, or false when none does.
bool first_difference(const SDL_Surface *a, const SDL_Surface *b, int *x, int *y);
