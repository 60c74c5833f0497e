/*
 * Gives the power call a body that ignores all three clock arguments and returns 0.
 */
#include "platform/psppower.h"

int scePowerSetClockFrequency(int, int, int) { return 0; }
