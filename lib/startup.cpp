// Library start-up, module initialisations, trace hooks, message boxes and the string self-test.
#include "lib/startup.h"

#include <cstring>

#include "lib/heapstring.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"
#include "platform/kernel.h"
#include "platform/user.h"

// Keeps the process-wide title, program path, command line and screen size, which startlibrary
// fills and the small accessors hand out. The message boxes take their caption from that title
// through boxcaption, so startlibrary has to run before the first box. The rest stands apart: a
// one-time string check, the initialisation chain, empty trace hooks and volume queries.
int16_t screenwidth = 0;
int16_t screenheight = 0;

namespace {

char titlebuffer[59] = "";
HeapString caption;
HeapString modulepathtext;
HeapString commandlinetext;
bool selftestdone = false;

const char* boxcaption() {
  // The caption is copied once and then kept; while the title is still empty, each box tries
  // again.
  if (caption.isempty()) caption.set(titlebuffer);
  return caption.getcstr();
}

void announce(const char* name) { tracevalue("//", "MODULE: ", name); }

}  // namespace

// ---- Start-up

void startlibrary(const char* title) {
  std::strncpy(titlebuffer, title ? title : "", sizeof titlebuffer - 1);
  // strncpy writes no terminator when the title fills the buffer.
  titlebuffer[sizeof titlebuffer - 1] = 0;

  // Room for long install paths: a cut path would never match the command line.
  char path[1024] = "";
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A return value equal to the buffer size means that the path was cut, so it is discarded.
  if (n >= sizeof path) path[0] = 0;
  backslashtoslash(path);
  modulepathtext.set(path);

  commandlinetext.set(GetCommandLineA());
  // Both texts get the same slashes before they are compared.
  backslashtoslash(commandlinetext.text);
  if (*path && startswithnocase(commandlinetext.text, path)) {
    const int16_t at = findnocase(commandlinetext.text, path);
    if (at > 0) {
      char* rest = commandlinetext.text + at - 1;
      // The ranges overlap, hence memmove, and the extra 1 moves the terminator too. "C:/a/b.exe
      // -x" becomes " -x", with its leading space.
      std::memmove(rest, rest + std::strlen(path), std::strlen(rest + std::strlen(path)) + 1);
    }
  }

  seedrandomonce();
  screenwidth = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
  screenheight = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN));
}

const char* librarytitle() { return titlebuffer; }
const char* modulepath() { return modulepathtext.getcstr(); }
const char* commandline() { return commandlinetext.getcstr(); }

// ---- Message boxes

int shownotice(const char* text, unsigned flags) {
  // Only a value of exactly 0 is replaced, so a caller that passes just a default button gets no
  // icon.
  if (flags == 0) flags = MB_ICONEXCLAMATION;
  return MessageBoxA(nullptr, text ? text : "", boxcaption(), flags | MB_SYSTEMMODAL);
}

bool askyesno(const char* text, unsigned flags) {
  if (flags == 0) flags = MB_ICONQUESTION;
  // Any answer but Yes counts as false, including the 0 of a box that could not be shown.
  return MessageBoxA(nullptr, text ? text : "", boxcaption(), flags | MB_YESNO | MB_SYSTEMMODAL) == IDYES;
}

bool askokcancel(const char* text, unsigned flags) {
  if (flags == 0) flags = MB_ICONQUESTION;
  return MessageBoxA(nullptr, text ? text : "", boxcaption(), flags | MB_OKCANCEL | MB_SYSTEMMODAL) == IDOK;
}

int shownoticedefault(const char* text) { return shownotice(text, 0); }
int showerror(const char* text) { return shownotice(text, MB_ICONHAND); }
bool askyesnodefault(const char* text) { return askyesno(text, 0); }
bool askokcanceldefault(const char* text) { return askokcancel(text, 0); }

// ---- Self-test

bool selftest() {
  char text[] = "gabuzomeu";
  uppercase(text);
  // The sorted letters are ABEGMOUUZ, which the expected text contains between its brackets.
  sortchars(text);
  return !containsnocase("<(ABEGMOUUZ)>", text);
}

void selftestonce(bool enable) {
  if (!enable || selftestdone) return;
  // Set before the test, because an open message box still dispatches messages and a call arriving
  // then must not start a second run. A call with enable false does not use up the run.
  selftestdone = true;
  if (selftest()) shownotice("Err zerooooo", MB_ICONHAND);
}

// ---- Module initialisations

void initspdeuxaa() {
  announce("spdeuxaa");
  initspun();
}

void initspdeuxbb() {
  // Announcements come from the top down: this module first, then spdeuxaa, before initspun does
  // its work.
  announce("spdeuxbb");
  initspdeuxaa();
}

// ---- Trace hooks

void tracevalue(const char*, const char*, const char*) {}
void tracetext(const char*) {}
void tracehere() {}
void traceint(int) {}
void traceresult(int) {}
void tracecode(int16_t) {}
void tracemark(int16_t) {}
void traceenter() {}
void traceleave() {}
void tracestep() {}
void traceloop() {}
void tracebranch() {}
void traceskip() {}
void tracefail() {}
void tracedone() {}
void tracewait() {}
void tracewake() {}
void traceflush() {}
// The passing hooks return their argument unchanged, so they can be wrapped around an expression.
int tracepassint(int value) { return value; }
int16_t tracepassshort(int16_t value) { return value; }
long tracepasslong(long value) { return value; }
const char* tracepasstext(const char* value) { return value; }
bool tracepassbool(bool value) { return value; }

// ---- Volumes

bool hasvolume(char drive) {
  // Builds a root such as "C:/" with its terminator; with no output buffers, only success or
  // failure is asked for.
  const char root[] = {upchar(drive), ':', '/', 0};
  return GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
}

void getvolumename(char* out, int room, char drive) {
  if (!out || room <= 0) return;
  // Emptied before the query, so a failed call leaves "".
  out[0] = 0;
  const char root[] = {upchar(drive), ':', '/', 0};
  char name[261] = "";
  if (!GetVolumeInformationA(root, name, sizeof name, nullptr, nullptr, nullptr, nullptr, 0)) return;
  // A longer name is cut to room - 1 characters, and the next line adds the terminator.
  std::strncpy(out, name, static_cast<size_t>(room - 1));
  out[room - 1] = 0;
}
