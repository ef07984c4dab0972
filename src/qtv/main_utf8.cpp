// qtv-utf8: the same program, its console speaking UTF-8. Files stay code
// page 932, as the users' other tools read them.
#include <filesystem>
#include <iostream>

#include "qtv/program.h"
#include "records/console.h"
#ifdef QTV_HAVE_SATELLITE_COMMAND
#include "qtv/cli/satellite.h"
#endif

int main(int argc, char** argv) {
  const records::ConsoleSetup console(records::Encoding::utf8);
  std::ios::sync_with_stdio(false);
#ifdef QTV_HAVE_SATELLITE_COMMAND
  // With arguments: the satellite subcommands.
  if (argc > 1) {
    qtv::cli::SatelliteContext context{std::cout, std::cerr, records::Encoding::utf8,
                                       std::filesystem::current_path()};
    return qtv::cli::run_satellite_command_line(argc, argv, context);
  }
#else
  (void)argc;
  (void)argv;
#endif
  return qtv::run_program(std::cin, std::cout, records::Encoding::utf8,
                          std::filesystem::current_path());
}
