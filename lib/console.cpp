// Console keys over a raw terminal, commands started without a shell, and the debug formatters.
#include "lib/console.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "lib/commatext.h"
#include "lib/heapstring.h"
#include "lib/startup.h"
#include "lib/textbuf.h"

// Turns terminal bytes into one- or two-code keys, runs outside commands and waits for them, and
// feeds the trace hooks. The key calls go through keywaiting, which sets the terminal mode and
// checks pendingcodes before polling. nextcode empties that queue before it reads a byte, and
// readescape puts translated escape sequences into it, so the second half of an extended key
// survives until the next call. The commands are turned into word lists that end up in
// spawnandwait.
extern char** environ;

// ---------------------------------------------------------------- console keys

namespace {

// Valid only once modesaved is true. It is filled once, before the first change, so a later call
// cannot overwrite the original mode with a raw one.
struct termios savedmode;
bool modesaved = false;
std::deque<int> pendingcodes;  // the second code of an extended key, waiting

void restoremode() {
  if (modesaved && isatty(STDIN_FILENO)) tcsetattr(STDIN_FILENO, TCSANOW, &savedmode);
}

// Unbuffered, no echo, Enter as 13; the mode of the first terminal met comes back at exit.
bool rawterminal() {
  if (!isatty(STDIN_FILENO)) return false;
  struct termios mode;
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return false;
  // A mode that already fits needs no change. Testing it on each call also brings raw mode back
  // after a child program has reset the terminal.
  if ((mode.c_lflag & (ICANON | ECHO)) == 0 && (mode.c_iflag & ICRNL) == 0) return true;
  if (!modesaved) {
    savedmode = mode;
    modesaved = true;
    std::atexit(restoremode);
  }
  // ISIG is left alone, so Ctrl-C still interrupts the program.
  mode.c_lflag &= ~tcflag_t(ICANON | ECHO);
  mode.c_iflag &= ~tcflag_t(ICRNL);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return tcsetattr(STDIN_FILENO, TCSANOW, &mode) == 0;
}

bool bytewaiting(int milliseconds) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  // A timeout, an error and an interrupting signal all count as no byte; callers that need one
  // have to ask again.
  return poll(&p, 1, milliseconds) > 0 && (p.revents & POLLIN);
}

int readbyte() {
  unsigned char c = 0;
  return read(STDIN_FILENO, &c, 1) == 1 ? c : -1;
}

struct Sequence {
  const char* text;  // after the escape
  int prefix;
  int code;
};

// No entry may be the beginning of a longer one, because readescape stops at the first full match.
// Texts longer than 5 characters would never be matched.
const Sequence sequences[] = {
    {"[A", 224, 72},  {"[B", 224, 80},  {"[C", 224, 77},  {"[D", 224, 75},    {"OA", 224, 72},    {"OB", 224, 80},
    {"OC", 224, 77},  {"OD", 224, 75},  {"[H", 224, 71},  {"[F", 224, 79},    {"OH", 224, 71},    {"OF", 224, 79},
    {"[1~", 224, 71}, {"[7~", 224, 71}, {"[4~", 224, 79}, {"[8~", 224, 79},   {"[2~", 224, 82},   {"[3~", 224, 83},
    {"[5~", 224, 73}, {"[6~", 224, 81}, {"OP", 0, 59},    {"OQ", 0, 60},      {"OR", 0, 61},      {"OS", 0, 62},
    {"[11~", 0, 59},  {"[12~", 0, 60},  {"[13~", 0, 61},  {"[14~", 0, 62},    {"[[A", 0, 59},     {"[[B", 0, 60},
    {"[[C", 0, 61},   {"[[D", 0, 62},   {"[[E", 0, 63},   {"[15~", 0, 63},    {"[17~", 0, 64},    {"[18~", 0, 65},
    {"[19~", 0, 66},  {"[20~", 0, 67},  {"[21~", 0, 68},  {"[23~", 224, 133}, {"[24~", 224, 134},
};

// An escape followed at once by a known sequence becomes its two codes; a lone escape is 27,
// and an unknown sequence passes as the bytes it is.
void readescape() {
  std::string seen;
  // The 30 ms wait tells the Escape key from a sequence, whose bytes follow at once; a lone escape
  // is therefore reported with that delay.
  while (seen.size() < 5 && bytewaiting(30)) {
    int b = readbyte();
    if (b < 0) break;
    seen += char(b);
    bool prefix = false;
    for (const Sequence& s : sequences) {
      if (seen == s.text) {
        // The up arrow arrives as escape, '[', 'A' and is queued as 224, 72, which readkeycode
        // returns as 4072.
        pendingcodes.push_back(s.prefix);
        pendingcodes.push_back(s.code);
        return;
      }
      if (std::strncmp(s.text, seen.c_str(), seen.size()) == 0) prefix = true;
    }
    // "[1" still begins "[1~" and "[11~", so reading goes on; "[x" begins no entry, so it stops
    // there.
    if (!prefix) break;
  }
  pendingcodes.push_back(27);
  for (char c : seen) pendingcodes.push_back(static_cast<unsigned char>(c));
}

int nextcode() {
  if (pendingcodes.empty()) {
    int b = readbyte();
    if (b < 0) return 0;
    if (b != 27) return b;
    readescape();
  }
  // readescape queues at least one code in each case, so front() has something to return.
  int c = pendingcodes.front();
  pendingcodes.pop_front();
  return c;
}

}  // namespace

int keywaiting() {
  if (!rawterminal()) return 0;
  // Queued codes have already left the terminal, so poll alone would miss them.
  return !pendingcodes.empty() || bytewaiting(0) ? 1 : 0;
}

int waitkey() {
  // Without a terminal keywaiting stays 0 and the loop below would never end.
  if (!rawterminal()) return 0;
  while (!keywaiting()) bytewaiting(10);
  return 1;
}

int readchar(int16_t upper) {
  if (!keywaiting()) return 0;
  // An extended key takes two calls here: 224 or 0 first, then its code. A result of 0 can thus
  // also be the first half of F1.
  char c = char(nextcode());
  return static_cast<unsigned char>(upper ? upchar(c) : c);
}

int readkeycode(int16_t upper) {
  if (!keywaiting()) return 0;
  int c = nextcode();
  // The second code is already queued, so this call does not wait.
  if (c == 224) return nextcode() + 4000;
  if (c == 0) return nextcode() + 1000;
  return upper ? static_cast<unsigned char>(upchar(char(c))) : c;
}

int readcharupper(char* out) {
  if (!keywaiting()) return 0;
  char c = upchar(char(nextcode()));
  if (out) *out = c;
  // The 1 tells a key whose code is 0 from no key; a null out still consumes the key.
  return 1;
}

int waitchar(int16_t upper) {
  waitkey();
  return readchar(upper);
}

int waitkeycode(int16_t upper) {
  waitkey();
  return readkeycode(upper);
}

// ---------------------------------------------------------------- commands

namespace {

int spawnandwait(const std::vector<std::string>& words) {
  if (words.empty() || words[0].empty()) return -1;
  std::vector<char*> argv;
  // The pointers refer to the strings in words, which must stay unchanged until the spawn is done.
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal may interrupt the wait without the child having ended, so EINTR tries again.
    if (errno != EINTR) return -1;
  }
  // A child killed by a signal has no exit status and gives -1, just like one that could not be
  // started.
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> splitwords(const char* text) {
  std::vector<std::string> words;
  std::string word;
  for (const char* p = orempty(text);; ++p) {
    // The NUL counts as a blank, so the last word is stored before the loop ends. Quotes have no
    // meaning here: a quoted path with a space becomes two words.
    if (*p == ' ' || *p == '\t' || *p == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*p == 0) break;
    } else {
      word += *p;
    }
  }
  return words;
}

const char* environment(const char* name) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset, which lets the next choice apply.
  return v && *v ? v : nullptr;
}

}  // namespace

int runcommand(const char* command) {
  if (isempty(orempty(command))) return -1;
  // A command the shell cannot find comes back as the shell's own 127, not as -1.
  return spawnandwait({"/bin/sh", "-c", command});
}

int runprogram(const char* program, const char* argument) {
  std::vector<std::string> words = {orempty(program)};
  if (hastext(orempty(argument))) words.push_back(argument);
  return spawnandwait(words);
}

int opennotepad(const char* path) {
  bool desktop = environment("DISPLAY") || environment("WAYLAND_DISPLAY");
  const char* editor = desktop ? nullptr : environment("VISUAL");
  if (!desktop && !editor) editor = environment("EDITOR");
  if (!editor) return runprogram("xdg-open", path);
  std::vector<std::string> words = splitwords(editor);
  // The path is added after the split, so its spaces survive: "vi -R" with "a b.txt" gives three
  // words.
  if (hastext(orempty(path))) words.push_back(path);
  return spawnandwait(words);
}

// ---------------------------------------------------------------- debug formatters

const char* tracedate(const char* label, int year, int month, int day) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  tracetext(label);
  return label;
}

const char* traceintvalue(const char* label, int v) {
  char buffer[16];
  // The longest int, "-2147483648", needs 12 bytes with its NUL.
  std::snprintf(buffer, sizeof buffer, "%d", v);
  tracevalue("", label, buffer);
  return label;
}

void traceitems(const char* label, const char* commatext) {
  (void)label;
  // Popping empties the text, so it works on a private copy that includes the NUL.
  std::vector<char> list(orempty(commatext), orempty(commatext) + std::strlen(orempty(commatext)) + 1);
  while (list[0]) {
    char* item = popnewitem(list.data());
    tracetext(item);
    freetext(item);
  }
}

void tracefilled(int n, char ch) {
  // The count is clamped before the cast, which would otherwise turn 40000 into a negative number.
  char* text = newfilled(int16_t(n < 0 ? 0 : n > 32767 ? 32767 : n), ch);
  tracetext(text);
  freetext(text);
}

int16_t printline(int16_t code, const char* text) {
  std::fputs(orempty(text), stdout);
  std::fputc('\n', stdout);
  // The flush makes the line appear at once, even when the output is a pipe or a file.
  std::fflush(stdout);
  return code;
}
