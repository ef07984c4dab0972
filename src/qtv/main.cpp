// qtv: the console program, its console speaking Shift-JIS (code page 932).
#include <filesystem>
#include <iostream>

#include "qtv/program.h"

int main() {
  std::ios::sync_with_stdio(false);
  return qtv::run_program(std::cin, std::cout, records::Encoding::cp932,
                          std::filesystem::current_path());
}
