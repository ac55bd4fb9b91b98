/*
 * Hands the command line, without the program name, to LyricsTool on standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/linegame-lyrics/LyricsTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return linegame::lyrics::LyricsTool::Run(args, std::cout, std::cerr);
}
