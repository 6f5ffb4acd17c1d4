// zemu_scramble: turns a plain table of the program's stored texts into scrambled literals.
//
// The game keeps most of its texts scrambled in the source and reads each one through
// descramble() (lib/descramble.h). To add or change such a text, edit its plain table and run
//
//     zemu_scramble TABLE > literals.h        (or: zemu_scramble TABLE -o literals.h)
//
// then put the generated file in the source. Each line of TABLE is
//
//     NAME = text
//
// where NAME is a C++ identifier and the text runs to the end of the line; the escapes \\ \"
// \n \r \t and \xHH stand for those bytes (Windows-1252, so "\xE8" is an accented e).
// Empty lines and lines starting with '#' are skipped. The output holds one
//
//     inline constexpr char NAME[] = "...";
//
// per entry, the stored form written with escapes only, and nothing readable. Every text is
// checked to come back unchanged through descramble before anything is written; the tool
// exits with 1 and names the line on any error.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/descramble.h"

namespace {

struct Entry {
  std::string name;
  std::string text;
};

bool isidentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

int hexvalue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unescape(const std::string& in, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (++i >= in.size()) {
      error = "a lone backslash ends the text";
      return false;
    }
    switch (in[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        const int hi = i + 1 < in.size() ? hexvalue(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? hexvalue(in[i + 2]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
          error = "\\x needs two hex digits of a byte other than 0";
          return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: error = std::string("unknown escape \\") + in[i]; return false;
    }
  }
  return true;
}

// A C++ string literal of the bytes: printable ASCII as it stands, everything else as \xHH;
// a literal is closed and reopened where a hex digit follows an escape.
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  bool afterhex = false;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
      if (afterhex && std::isxdigit(c)) out += "\" \"";
      out += static_cast<char>(c);
      afterhex = false;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
      afterhex = true;
    }
  }
  return out + "\"";
}

bool readtable(std::istream& in, const std::string& tablename, std::vector<Entry>& entries) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t eq = line.find(" = ");
    std::string error;
    Entry e;
    if (eq == std::string::npos) {
      error = "expected NAME = text";
    } else {
      e.name = line.substr(first, eq - first);
      while (!e.name.empty() && (e.name.back() == ' ' || e.name.back() == '\t')) e.name.pop_back();
      if (!isidentifier(e.name))
        error = "'" + e.name + "' is not an identifier";
      else
        unescape(line.substr(eq + 3), e.text, error);
    }
    if (error.empty()) {
      for (const Entry& other : entries)
        if (other.name == e.name) error = "'" + e.name + "' is defined twice";
    }
    if (error.empty() && descramble(scramble(e.text.c_str()).c_str()) != e.text)
      error = "the text does not come back through descramble";
    if (!error.empty()) {
      std::cerr << tablename << ":" << number << ": " << error << "\n";
      return false;
    }
    entries.push_back(e);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tablename, outputname;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc)
      outputname = argv[++i];
    else if (tablename.empty() && arg != "-o")
      tablename = arg;
    else {
      tablename.clear();
      break;
    }
  }
  if (tablename.empty()) {
    std::cerr << "usage: zemu_scramble TABLE [-o OUTPUT]\n";
    return 1;
  }
  std::ifstream in(tablename, std::ios::binary);
  if (!in) {
    std::cerr << tablename << ": cannot be read\n";
    return 1;
  }
  std::vector<Entry> entries;
  if (!readtable(in, tablename, entries)) return 1;

  std::ostringstream out;
  out << "// Stored texts, scrambled by tools/scramble from " << tablename.substr(tablename.find_last_of('/') + 1)
      << ": change the table and run the tool again.\n";
  // Written by a tool: the house format leaves it as it is.
  out << "// clang-format off\n";
  out << "#pragma once\n\n";
  for (const Entry& e : entries)
    out << "inline constexpr char " << e.name << "[] = " << literal(scramble(e.text.c_str())) << ";\n";

  if (outputname.empty()) {
    std::cout << out.str();
    return std::cout.good() ? 0 : 1;
  }
  std::ofstream file(outputname, std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << outputname << ": cannot be written\n";
    return 1;
  }
  return 0;
}
