/*
 * Hands the command line, without the program name, to SaveTool on standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/tools/linegame-save/SaveTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return linegame::save::SaveTool::Run(args, std::cout, std::cerr);
}
