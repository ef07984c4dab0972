// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/cli/command_line.h"

#include <sstream>

#include "command_line/option_table.h"
#include "command_line/output_file.h"
#include "qtv/cli/shared.h"
#include "qtv/cli/subcommands.h"
#include "qtv/reports/fault_report.h"
#include "records/run_error.h"

#ifndef QTV_VERSION
// Runs one qtv subcommand from the raw arguments and turns the outcome into an exit status. The
// language is taken from the arguments first, since the descriptions are registered in it; then
// the subcommands are added and a few checks come before the parser. Parsing itself runs the
// chosen callback, which leaves its status in the shared Context. Parser outcomes are handled by
// the inner try, and errors thrown by the checks or the callbacks pass through it to the outer
// one.
#define QTV_VERSION "unknown"
#endif

namespace qtv::cli {
namespace {

// CLI11's help text (LF line ends, UTF-8) on the console: CR LF, the
// console's encoding.
void write_help(const Context& context, const std::string& text) {
  // The input must have bare LF ends, since a text already holding CR LF would come out as CR CR
  // LF. The CR is added before encoding, while the text is still UTF-8 and a '\n' byte can only be
  // a line end.
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::string bytes = records::encode_text(crlf, context.encoding);
  context.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  context.out.flush();
}

}  // namespace

int run_command_line(const std::vector<std::string>& args, std::istream& /*in*/, std::ostream& out,
                     std::ostream& err, records::Encoding console_encoding,
                     const std::filesystem::path& folder) {
  Context context{out, err, console_encoding, folder, command_line::language_of(args)};
  const bool ja = context.language == Language::ja;
  CLI::App app{ja ? "qtv: 流星と衛星落下の観測計画。引数なしで対話モード、引数ありでサブコマンドを"
                    "一つ実行します。時刻は JST (オフセットの指定がなければ)、角度は度、方位角は"
                    "東から北回り。"
                  : "qtv: planning for meteor and re-entry observers. Without arguments the "
                    "dialogue; with arguments one subcommand. Times are JST unless an offset is "
                    "given; angles in degrees, azimuth from east toward north.",
               "qtv"};
  command_line::set_help_labels(app, context.language);
  app.set_version_flag("--version", std::string("qtv ") + QTV_VERSION,
                       ja ? "版を表示して終了" : "Show the version and exit");
  app.set_help_flag("-h,--help", ja ? "説明を表示して終了" : "Show this help and exit");
  app.require_subcommand(1);
  // Lets options that a subcommand does not know go up to app, so --lang also works after the
  // subcommand's name. Subcommands inherit the setting when created, so it comes before they are
  // added.
  app.fallthrough();
  // Registered so that the parser accepts --lang; the language was already settled in context, and
  // this vector is not read again here.
  std::vector<std::string> lang;
  command_line::add_option(app, command_line::OptionName::lang, lang, context.language);
  for (const AddSubcommand add : subcommands()) add(app, context);
  // With an empty filter CLI11 returns all registered subcommands; without an argument it would
  // return only those parsed.
  for (CLI::App* sub : app.get_subcommands({})) {
    sub->set_help_flag("-h,--help", ja ? "説明を表示して終了" : "Show this help and exit");
  }

  try {
    try {
      // --lang first: the subcommand runs while the line is parsed.
      for (std::size_t i = 0; i < args.size(); ++i) {
        // Both spellings are checked at each occurrence; for "--lang=en", substr(7) leaves "en". A
        // final --lang with no value is left to the parser.
        if (args[i] == "--lang" && i + 1 < args.size()) {
          command_line::one_of(args[i + 1], "--lang", {"ja", "en"});
        } else if (args[i].starts_with("--lang=")) {
          command_line::one_of(args[i].substr(7), "--lang", {"ja", "en"});
        }
      }
      // A first word that names no subcommand, said as such.
      for (std::size_t i = 0; i < args.size(); ++i) {
        // Skips the value too: in "--lang en cameras" the index goes from 0 to 2, so "cameras" is
        // looked up and not "en".
        if (args[i] == "--lang") {
          ++i;
          continue;
        }
        // Another option in front ends the search, and the parser judges the rest.
        if (args[i].starts_with("-")) break;
        bool known = false;
        for (const CLI::App* sub : app.get_subcommands({}))
          known = known || sub->check_name(args[i]);
        if (!known) {
          throw command_line::UsageError(
              {"「" + args[i] + "」というサブコマンドはありません (qtv --help で一覧)",
               "no subcommand \"" + args[i] + "\" (qtv --help lists them)"});
        }
        break;
      }
      std::vector<std::string> reversed(args.rbegin(), args.rend());
      app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      // CallForHelp derives from Success, so it is caught first. app.help() gives the subcommand's
      // help if one was already parsed.
      write_help(context, app.help());
      return 0;
    } catch (const CLI::Success& e) {
      std::ostringstream shown, ignored;
      // exit() would print the text as it stands, so it is caught in a string and sent through
      // write_help for line ends and encoding.
      app.exit(e, shown, ignored);
      write_help(context, shown.str());
      return 0;
    } catch (const CLI::ParseError& e) {
      write_message(context, command_line::parse_error_message(e));
      return 2;
    }
  } catch (const command_line::UsageError& e) {
    write_message(context, e.message());
    return 2;
  } catch (const NoAnswer& e) {
    write_message(context, e.message());
    return 1;
  } catch (const command_line::FileError& e) {
    write_message(context, {e.what(), e.what()});
    return 1;
  } catch (const records::RunError& e) {
    write_message(context, {qtv::fault_words(e), e.what()});
    return 1;
  }
  return context.status;
}

}  // namespace qtv::cli
