// qtv: the console program, its console speaking Shift-JIS (code page 932).
#include <filesystem>
#include <iostream>

#include "qtv/program.h"
#include "records/console.h"

int main() {
  const records::ConsoleSetup console(records::Encoding::cp932);
  std::ios::sync_with_stdio(false);
  return qtv::run_program(std::cin, std::cout, records::Encoding::cp932,
                          std::filesystem::current_path());
}
