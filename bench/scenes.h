// The scenes the frame benchmarks time, natively (bench_frames) and in a web page
// (web_frames): the first desktop alone; the Knight's Tour open, rendering every frame; the
// calculator and the About window rendering; the Start menu fully open over the tour; and the
// floor, one full-screen fill of the screen, which any frame costs at least.
#pragma once

enum Scene { kDesktop, kKnight, kCalculator, kMenu, kFloor, kScenes };
extern const char *const kSceneNames[kScenes];

// Starts the shell from the data folder in the working directory; false, with a message on
// standard error, when it does not start.
bool start_shell();
// Puts the shell into a scene, as a user would have left it, and lets it settle.
void enter(Scene scene);
// One frame of the scene as the loop runs it without input: clear, desktop, cursor, idle step;
// for the floor, the one fill.
void run_frame(Scene scene);
