// The main window procedure: messages, the frame, commands and the mouse on the board.
#include "app/mainwindow.h"

POINT presspoint{0, 0};
POINT releasepoint{0, 0};
BoardPoint pressboard{0, 0};
BoardPoint releaseboard{0, 0};
BoardPoint hoverboard{0, 0};
uint8_t firsthint = 0;
uint8_t firstpaint = 0;
HeapString savedstate;
StringList undoexport;
int16_t undoexportcursor = 0;
