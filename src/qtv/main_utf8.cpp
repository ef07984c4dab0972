// qtv-utf8: the same program, its console speaking UTF-8. Files stay code
// page 932, as the users' other tools read them.
#include <filesystem>
#include <iostream>

#include "qtv/program.h"
#include "records/console.h"

int main() {
  const records::ConsoleSetup console(records::Encoding::utf8);
  std::ios::sync_with_stdio(false);
  return qtv::run_program(std::cin, std::cout, records::Encoding::utf8,
                          std::filesystem::current_path());
}
