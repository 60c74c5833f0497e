// Desktop stand-in for the handheld's power service.
#pragma once

// Sets the PLL, CPU and bus clocks in MHz; a desktop runs at its own pace, so it reports success.
int scePowerSetClockFrequency(int pll_mhz, int cpu_mhz, int bus_mhz);
