// zemu_gridmaker: turns the figures of figures.txt into the stored lines of the built-in grids.
//
//     zemu_gridmaker FIGURES --scramble ZEMU_SCRAMBLE --table TABLE --header HEADER
//
// For each figure it lays the tiles of the drawing on the lattice (each tile a hexagon centre),
// builds the grid, draws a full solution with the figure's seed, removes givens in a seeded
// order while the logical solver still solves the grid with the deductions of its tier, adds a
// few givens with lower level marks for the easier levels, checks the result with the solution
// counter, prints the grid as text pictures for review and packs its elements into exactly the
// number of lines that the store expects. The plain lines go to TABLE, which zemu_scramble turns
// into literals; HEADER receives those literals and the per-grid line arrays. Same input, same
// output. Without the three options it only prints.
//
// A figure in FIGURES:
//
//     grid 1918-2        name, level (2..6) and line count of the store's table
//     level 2
//     lines 10
//     seed 7             the seed of every random choice of this grid
//     tier 1             optional: the hardest tier asked for (default from the level in game)
//     attempts 20        optional: how many removal orders are tried (default from the size)
//     title Star         what the figure shows
//     |  #   #           drawing rows, one per half row of tiles, two characters per column:
//     |#   o   #         '#' a tile, 'o' a hole that must be enclosed, '.' or ' ' nothing; a
//     |  #   #           tile stands at an even character position where column + row is even
//     end
//
// and once: "buttons NAME,NAME,..." for the grid buttons.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "grid/builtingrids.h"
#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lattice/latticecell.h"
#include "lattice/latticevector.h"
#include "lattice/setcompute.h"
#include "tools/gridmaker/logicsolver.h"
#include "tools/gridmaker/puzzle.h"

namespace {

constexpr size_t maxlinelength = 151;

struct Figure {
  std::string name, title;
  int level = 0, lines = 0, tier = 0, attempts = 0;
  uint32_t seed = 1;
  std::vector<std::string> art;
  int lineno = 0;
};

struct Made {
  std::vector<std::string> lines;  // plain
  int hexagons = 0, cells = 0, gamelevel = 0, shown = 0, total = 0;
  LogicResult logic;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "zemu_gridmaker: %s\n", what.c_str());
  std::exit(1);
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// ---- The figure file.

void readfigures(const char* path, std::vector<Figure>& figures, std::string& buttons) {
  std::ifstream in(path);
  if (!in) fail(std::string("cannot read ") + path);
  std::string line;
  Figure* f = nullptr;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '|') {
      if (!f) fail("line " + std::to_string(no) + ": a drawing row outside a figure");
      f->art.push_back(line.substr(1));
      continue;
    }
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::string key = t.substr(0, t.find(' '));
    std::string value = t.size() > key.size() ? trim(t.substr(key.size())) : "";
    if (key == "grid") {
      figures.push_back({});
      f = &figures.back();
      f->name = value;
      f->lineno = no;
    } else if (key == "buttons") {
      buttons = value;
    } else if (!f) {
      fail("line " + std::to_string(no) + ": " + key + " outside a figure");
    } else if (key == "level")
      f->level = std::atoi(value.c_str());
    else if (key == "lines")
      f->lines = std::atoi(value.c_str());
    else if (key == "seed")
      f->seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    else if (key == "tier")
      f->tier = std::atoi(value.c_str());
    else if (key == "attempts")
      f->attempts = std::atoi(value.c_str());
    else if (key == "title")
      f->title = value;
    else if (key == "end")
      f = nullptr;
    else
      fail("line " + std::to_string(no) + ": unknown key " + key);
  }
}

// ---- Lattice names.

std::string compactname(const std::string& path) {
  LatticeVector v;
  v.parse(path.c_str());
  HeapString out;
  v.getcompacttext(out);
  return out.getcstr();
}

std::string repeated(int count, char plus, char minus) {
  return std::string(static_cast<size_t>(std::abs(count)), count >= 0 ? plus : minus);
}

// The hexagon centres of the drawing, centred on its middle tile: tile column i, half-row h
// (upward) is the point i (A + B) + j (B + C) with h = i + 2j.
void tilecentres(const Figure& f, std::vector<std::string>& centres, std::vector<std::string>& holes) {
  struct Tile {
    int col, row;
    bool hole;
  };
  std::vector<Tile> tiles;
  for (int r = 0; r < static_cast<int>(f.art.size()); ++r)
    for (int pos = 0; pos < static_cast<int>(f.art[r].size()); ++pos) {
      const char ch = f.art[r][static_cast<size_t>(pos)];
      const int k = pos / 2;
      if (ch == '.' || ch == ' ') continue;
      if (ch != '#' && ch != 'o') fail(f.name + ": unknown drawing character");
      if (pos % 2 || (k + r) % 2) fail(f.name + ": a tile off the lattice in drawing row " + std::to_string(r + 1));
      tiles.push_back({k, r, ch == 'o'});
    }
  if (tiles.empty()) fail(f.name + ": an empty drawing");
  long sc = 0, sr = 0;
  for (const Tile& t : tiles) sc += t.col, sr += t.row;
  int c0 = static_cast<int>(sc / static_cast<long>(tiles.size()));
  int r0 = static_cast<int>(sr / static_cast<long>(tiles.size()));
  if ((c0 + r0) % 2) ++r0;
  for (const Tile& t : tiles) {
    const int i = t.col - c0, h = r0 - t.row, j = (h - i) / 2;
    const std::string path = repeated(i, 'A', 'D') + repeated(i + j, 'B', 'E') + repeated(j, 'C', 'F');
    (t.hole ? holes : centres).push_back(compactname(path));
  }
}

// ---- Building grids.

void importelements(Grid& g, const std::vector<std::string>& elements) {
  StringList def;
  for (const std::string& e : elements) def.addtext(e.c_str());
  g.setfromgrivecdef(def);
  g.ensurecells();
  g.ftbco();
  g.ensurehexcells();
}

// The definition element of a given: the cell's point, W or V, digit letter, state "given".
std::string givenelement(const char* cellname, int digit) {
  std::string name = cellname;
  const size_t colon = name.find(':');
  const bool up = name.substr(colon) == ":AB";
  return compactname(name.substr(0, colon)) + (up ? "W" : "V") + static_cast<char>('O' + digit) + "K";
}

// ---- Text pictures.

// One row of characters per strip of triangles, top strip first; each cell one character.
std::vector<std::string> picture(Grid& g, const std::vector<char>& cellchars) {
  std::map<std::pair<int, int>, char> at;
  auto put = [&](const char* name, char ch) {
    std::string n = name;
    const size_t colon = n.find(':');
    LatticeVector v;
    v.parse(n.substr(0, colon).c_str());
    double x = 0, y = 0;
    for (int d = 0; d < 6; ++d) {
      x += v.counts[d] * std::cos(d * M_PI / 3);
      y += v.counts[d] * std::sin(d * M_PI / 3);
    }
    const int row = static_cast<int>(std::lround(y / (std::sqrt(3.0) / 2)));
    const int strip = n.substr(colon) == ":AB" ? row : row - 1;
    at[{-strip, static_cast<int>(std::lround(2 * x + 1))}] = ch;
  };
  for (int c = 1; c <= g.ncells; ++c) put(g.getcellname(c), cellchars[c - 1]);
  g.ensurebordercells();
  for (const StringNode* n = g.enclosedcells.head; n; n = n->next) put(n->text, 'o');
  int top = 1 << 30, bottom = -(1 << 30), left = 1 << 30, right = -(1 << 30);
  for (const auto& [k, ch] : at) {
    top = std::min(top, k.first), bottom = std::max(bottom, k.first);
    left = std::min(left, k.second), right = std::max(right, k.second);
  }
  std::vector<std::string> rows;
  for (int r = top; r <= bottom; ++r) {
    std::string s(static_cast<size_t>(right - left + 1), ' ');
    for (int k = left; k <= right; ++k) {
      auto it = at.find({r, k});
      if (it != at.end()) s[static_cast<size_t>(k - left)] = it->second;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    rows.push_back(s);
  }
  return rows;
}

// ---- Lines.

struct Item {
  std::string token;
  int mark;  // 0: no tag
};

// Exactly count lines, none longer than the limit, each about as long as the others; a line
// repeats the tag of its first given, since every line starts without one. False when the items
// do not fit.
bool packlines(const std::vector<Item>& items, int count, std::vector<std::string>& out) {
  auto piece = [](const Item& it, int tag) {
    if (it.mark == tag) return it.token;
    if (it.mark != 0) return "%" + std::to_string(it.mark) + "," + it.token;
    return "%0," + it.token;
  };
  size_t left = 0;  // characters still to place, counting one tag per item as a guess
  for (const Item& it : items) left += piece(it, -1).size() + 1;
  std::vector<std::string> lines;
  size_t next = 0;
  for (int line = 0; line < count; ++line) {
    const size_t linesleft = static_cast<size_t>(count - line);
    const size_t target = left / linesleft;
    std::string text;
    int tag = 0;
    while (next < items.size()) {
      // Leave at least one item for every line still to come.
      if (!text.empty() && items.size() - next < linesleft) break;
      const std::string add = piece(items[next], tag);
      if (!text.empty() && (text.size() + 1 + add.size() > maxlinelength || text.size() >= target)) break;
      text += (text.empty() ? "" : ",") + add;
      tag = items[next].mark;
      left -= std::min(left, piece(items[next], -1).size() + 1);
      ++next;
    }
    if (text.empty() || text.size() > maxlinelength) return false;
    lines.push_back(text);
  }
  if (next != items.size()) return false;
  out = lines;
  return true;
}

int tierfor(int gamelevel) { return gamelevel <= 3 ? 1 : gamelevel <= 5 ? 2 : 3; }

// ---- One grid.

// The givens shown at the grid's level: as few as the solver of the tier allows. Each try
// removes givens in its own seeded order; the fewest givens that need the tier asked for win.
std::vector<int> chooseshown(const Puzzle& p, const std::vector<int>& solution, int tier, const Figure& f) {
  std::vector<int> best;
  int bestscore = 1 << 30;
  // Small grids are cheap: more tries give a better chance of needing the tier asked for.
  const int attempts = f.attempts ? f.attempts : std::clamp(6000 / std::max(1, p.size()), 8, 300);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    std::mt19937 rng(f.seed * 7919u + static_cast<uint32_t>(attempt));
    std::vector<int> order(static_cast<size_t>(p.size()));
    for (int c = 0; c < p.size(); ++c) order[static_cast<size_t>(c)] = c;
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<int> givens = solution;
    for (int c : order) {
      givens[static_cast<size_t>(c)] = 0;
      if (!solvelogically(p, givens, tier).solved) givens[static_cast<size_t>(c)] = solution[static_cast<size_t>(c)];
    }
    const LogicResult r = solvelogically(p, givens, tier);
    int count = 0;
    for (int v : givens) count += v > 0;
    const int score = (r.hardest == tier ? 0 : 100000) + count;
    if (score < bestscore) bestscore = score, best = givens;
  }
  return best;
}

Made makegrid(const Figure& f) {
  if (f.level < 2 || f.level > 6 || f.lines < 1) fail(f.name + ": level 2..6 and a line count");
  std::vector<std::string> centres, holes;
  tilecentres(f, centres, holes);
  std::vector<std::string> elements;
  for (const std::string& c : centres) elements.push_back("X" + c);
  Grid g;
  importelements(g, elements);
  g.computelevelshift();
  Made made;
  made.hexagons = g.nhex;
  made.cells = g.ncells;
  made.gamelevel = std::min(6, f.level + g.levelshift);
  const int threshold = Grid::levelthreshold(made.gamelevel);
  const int tier = f.tier ? f.tier : tierfor(made.gamelevel);
  g.ensurebordercells();
  for (const std::string& h : holes)
    for (const char* side : {":AB", ":BC", ":CD", ":DE", ":EF", ":AF"}) {
      HeapString cell;
      getlongcellname(cell, (h + side).c_str());
      if (!g.enclosedcells.findtext(cell.getcstr())) fail(f.name + ": the hole at " + h + " is not enclosed");
    }
  const Puzzle p = makepuzzle(g);
  std::vector<int> solution;
  if (!randomsolution(p, f.seed, solution)) fail(f.name + ": the figure has no solution");

  const std::vector<int> best = chooseshown(p, solution, tier, f);
  std::map<int, int> marks;  // cell -> level mark
  for (int c = 0; c < p.size(); ++c)
    if (best[static_cast<size_t>(c)]) marks[c] = threshold;

  // Each easier level shows a few more givens, while the lines have room for them.
  std::mt19937 rng(f.seed * 104729u);
  std::vector<Item> items;
  for (const std::string& c : centres) items.push_back({"X" + c, 0});
  auto itemsof = [&](const std::map<int, int>& m) {
    std::vector<Item> all = items;
    std::vector<std::pair<int, int>> bymark;
    for (const auto& [c, mark] : m) bymark.push_back({-mark, c});
    std::sort(bymark.begin(), bymark.end());
    for (const auto& [negmark, c] : bymark)
      all.push_back({givenelement(g.getcellname(c + 1), solution[static_cast<size_t>(c)]), -negmark});
    return all;
  };
  std::vector<std::string> lines;
  if (!packlines(itemsof(marks), f.lines, lines))
    fail(f.name + ": the figure and its givens do not fit in " + std::to_string(f.lines) + " lines");
  for (int level = made.gamelevel - 1; level >= 2; --level) {
    std::vector<int> empty;
    for (int c = 0; c < p.size(); ++c)
      if (!marks.count(c)) empty.push_back(c);
    std::shuffle(empty.begin(), empty.end(), rng);
    std::map<int, int> more = marks;
    const size_t add = std::max<size_t>(1, empty.size() / 12);
    for (size_t k = 0; k < add && k < empty.size(); ++k) more[empty[k]] = Grid::levelthreshold(level);
    std::vector<std::string> morelines;
    if (!packlines(itemsof(more), f.lines, morelines)) break;
    marks = more;
    lines = morelines;
  }
  made.lines = lines;

  // Read back the way the game does, and check what the player is shown.
  StringList def;
  for (const std::string& l : lines) appendgridlineelements(def, l.c_str());
  Grid loaded;
  loaded.setfromgrivecdef(def);
  loaded.setthreshold(100);
  loaded.setlevel(f.level);
  loaded.ensurecells();
  loaded.ftbco();
  loaded.restoregame();
  if (loaded.ncells != g.ncells || loaded.nhex != g.nhex) fail(f.name + ": the lines build another figure");
  if (loaded.effectivethreshold != threshold) fail(f.name + ": unexpected threshold in the game");
  std::vector<int> shown(static_cast<size_t>(p.size()), 0);
  for (int c = 1; c <= loaded.ncells; ++c)
    if (loaded.cells[c].given) shown[static_cast<size_t>(c - 1)] = loaded.cells[c].value;
  for (int c = 0; c < p.size(); ++c) {
    if (shown[static_cast<size_t>(c)] != best[static_cast<size_t>(c)]) fail(f.name + ": the shown givens differ");
    if (loaded.cells[c + 1].givenvalue && loaded.cells[c + 1].givenvalue != solution[static_cast<size_t>(c)])
      fail(f.name + ": a given disagrees with the solution");
  }
  if (countsolutions(p, shown) != 1) fail(f.name + ": the shown givens have more than one solution");
  made.logic = solvelogically(p, shown, 3);
  if (!made.logic.solved || made.logic.values != solution) fail(f.name + ": the logical solver fails");
  for (int v : shown) made.shown += v > 0;
  made.total = static_cast<int>(marks.size());

  // Review.
  std::printf("== %s (%s): level %d, shift %d, level in game %d, threshold %d, tier asked %d\n", f.name.c_str(),
              f.title.c_str(), f.level, g.levelshift, made.gamelevel, threshold, tier);
  std::printf("shown givens %d of %d; steps of tier 1: %d, tier 2: %d, tier 3: %d\n", made.shown, made.total,
              made.logic.steps[1], made.logic.steps[2], made.logic.steps[3]);
  std::printf("hexagon centres:");
  for (const std::string& c : centres) std::printf(" X%s", c.c_str());
  std::printf("\n");
  std::vector<char> solchars, givchars;
  for (int c = 0; c < p.size(); ++c) {
    solchars.push_back(static_cast<char>('0' + solution[static_cast<size_t>(c)]));
    givchars.push_back(shown[static_cast<size_t>(c)] ? static_cast<char>('0' + shown[static_cast<size_t>(c)]) : '.');
  }
  const std::vector<std::string> a = picture(g, solchars), b = picture(g, givchars);
  size_t width = 0;
  for (const std::string& s : a) width = std::max(width, s.size());
  std::printf("solution%*s   shown givens\n", static_cast<int>(width > 8 ? width - 8 : 0), "");
  for (size_t r = 0; r < a.size(); ++r) std::printf("%-*s   %s\n", static_cast<int>(width), a[r].c_str(), b[r].c_str());
  std::printf("lines:\n");
  for (const std::string& l : lines) std::printf("  %3zu %s\n", l.size(), l.c_str());
  std::printf("\n");
  return made;
}

std::string identifier(const std::string& name) {
  std::string s = name;
  std::replace(s.begin(), s.end(), '-', '_');
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const char* figurespath = nullptr;
  std::string scramblepath, tablepath, headerpath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scramble" && i + 1 < argc)
      scramblepath = argv[++i];
    else if (a == "--table" && i + 1 < argc)
      tablepath = argv[++i];
    else if (a == "--header" && i + 1 < argc)
      headerpath = argv[++i];
    else if (!figurespath)
      figurespath = argv[i];
    else
      fail("usage: zemu_gridmaker FIGURES [--scramble ZEMU_SCRAMBLE --table TABLE --header HEADER]");
  }
  if (!figurespath) fail("usage: zemu_gridmaker FIGURES [--scramble ZEMU_SCRAMBLE --table TABLE --header HEADER]");
  inittopomodule();
  initdigittables();
  initsettables();

  std::vector<Figure> figures;
  std::string buttons;
  readfigures(figurespath, figures, buttons);
  std::vector<Made> made;
  for (const Figure& f : figures) made.push_back(makegrid(f));

  std::printf("%-8s %5s %5s %5s %6s %6s %6s %6s %6s\n", "grid", "hexes", "cells", "level", "shown", "givens", "tier1",
              "tier2", "tier3");
  for (size_t i = 0; i < figures.size(); ++i)
    std::printf("%-8s %5d %5d %5d %6d %6d %6d %6d %6d\n", figures[i].name.c_str(), made[i].hexagons, made[i].cells,
                made[i].gamelevel, made[i].shown, made[i].total, made[i].logic.steps[1], made[i].logic.steps[2],
                made[i].logic.steps[3]);

  if (tablepath.empty()) return 0;
  if (scramblepath.empty() || headerpath.empty()) fail("--table needs --scramble and --header");
  {
    std::ofstream t(tablepath, std::ios::binary);
    t << "# The plain lines of the built-in grids, written by zemu_gridmaker.\n";
    t << "storedbuttongrids = " << buttons << "\n";
    for (size_t i = 0; i < figures.size(); ++i)
      for (size_t k = 0; k < made[i].lines.size(); ++k)
        t << "grid" << identifier(figures[i].name) << "_" << k + 1 << " = " << made[i].lines[k] << "\n";
    if (!t) fail("cannot write " + tablepath);
  }
  const std::string literals = headerpath + ".literals";
  // The scramble tool is started with its arguments as they are, no shell in between.
  {
    std::vector<std::string> words = {scramblepath, tablepath, "-o", literals};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, scramblepath.c_str(), nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      fail("zemu_scramble failed");
  }
  std::ifstream lit(literals);
  std::stringstream body;
  body << lit.rdbuf();
  lit.close();
  std::remove(literals.c_str());
  std::ofstream h(headerpath, std::ios::binary);
  h << "// The stored lines of the built-in grids: generated by tools/gridmaker from "
       "tools/gridmaker/figures.txt; do not edit.\n// clang-format off\n#pragma once\n\n";
  std::string text = body.str();
  // Keep the literals, not the scramble tool's own comment lines.
  while (text.rfind("//", 0) == 0) text = text.substr(text.find('\n') + 1);
  if (text.rfind("#pragma once", 0) == 0) text = text.substr(text.find('\n') + 1);
  text.erase(0, text.find_first_not_of('\n'));
  h << text << "\n";
  for (size_t i = 0; i < figures.size(); ++i) {
    const std::string id = identifier(figures[i].name);
    h << "inline constexpr const char* storedlines" << id << "[" << made[i].lines.size() << "] = {";
    for (size_t k = 0; k < made[i].lines.size(); ++k) h << (k ? ", " : "") << "grid" << id << "_" << k + 1;
    h << "};\n";
  }
  if (!h) fail("cannot write " + headerpath);
  return 0;
}
