// What the backends tell the window layer: input at screen points and window-manager requests.
#pragma once

enum class InputKind { move, leftdown, leftup, rightdown, rightup, middledown, middleup, keydown, keyup, moved };

// Screen coordinates; key = virtual key. native = the backend's object for a top-level window.
void userinput_mouse(InputKind kind, int x, int y);
void userinput_key(int key, bool down);
void userinput_close(void* native);
void userinput_restore(void* native);
void userinput_minimise(void* native);
void userinput_expose(void* native, int x, int y, int width, int height);
// The window's top-left corner is now at (x, y) of the screen, whoever moved it; a move that the
// layer did not ask for reaches the program as WM_MOVING and WM_MOVE when it is taken.
void userinput_moved(void* native, int x, int y);
void userinput_pointer(int x, int y);
// The keyboard left the program: every key held counts as released (its release goes elsewhere).
void userinput_keysreleased();
