// Library start-up, the module initialisation chain, the trace hooks and the three message boxes.
//
// startlibrary runs once, first: it keeps the window title (the caption of every box), the
// program path and the command line without that path, sows the random seed and reads the
// screen size. The boxes are system-modal and have no owner window.
#pragma once

#include <cstdint>

// ---- Start-up
// Keeps at most 58 characters of title.
void startlibrary(const char* title);
// The title given to startlibrary ("" before).
const char* librarytitle();
// The program file's path and the command line without its leading program path, both with '/'
// in place of '\'. A command line that starts with the quoted path keeps it.
const char* modulepath();
const char* commandline();
// Screen size read by startlibrary.
extern int16_t screenwidth;
extern int16_t screenheight;

// ---- Message boxes (flags: icon and default button; 0 stands for the box's usual icon)
// The caption is the title as it was at the first box of the run.
int shownotice(const char* text, unsigned flags);    // MessageBoxA's answer; 0 means exclamation
bool askyesno(const char* text, unsigned flags);     // true for Yes; 0 means question
bool askokcancel(const char* text, unsigned flags);  // true for OK; 0 means question
int shownoticedefault(const char* text);
int showerror(const char* text);
bool askyesnodefault(const char* text);
bool askokcanceldefault(const char* text);

// ---- Self-test of the string routines, once per run after the first paint
void selftestonce(bool enable);
bool selftest();  // true on failure

// ---- Module initialisations: each announces its module, starts the one below, then its own work
void initspdeuxaa();  // text toolkit, dates, boxes, start-up
void initspdeuxbb();  // short rectangles and colours

// ---- Trace hooks: they take their arguments and do nothing
void tracevalue(const char* channel, const char* label, const char* value);
void tracetext(const char* text);
void tracehere();
void traceint(int value);
void traceresult(int value);
void tracecode(int16_t code);
void tracemark(int16_t code);
void traceenter();
void traceleave();
void tracestep();
void traceloop();
void tracebranch();
void traceskip();
void tracefail();
void tracedone();
void tracewait();
void tracewake();
void traceflush();
int tracepassint(int value);
int16_t tracepassshort(int16_t value);
long tracepasslong(long value);
const char* tracepasstext(const char* value);
bool tracepassbool(bool value);

// ---- Volumes (drive letter: "C" is the root file system here)
bool hasvolume(char drive);
// out := the volume's name, "" when the call fails; room is out's size.
void getvolumename(char* out, int room, char drive);
