/*
 * Turns the arguments into a command and runs it as one unwatched check of the whole backup,
 * giving the result as an exit code. Parsing touches no file: a malformed line comes back as kBad
 * with its message, which RunCheckCommand does not show.
 */
#include "engine/check/check_command_line.h"

#include <cctype>

#include "engine/check/check_run.h"

namespace pelvar {

namespace {

constexpr const char* kUsage = "Use: PelvarBackup.exe /check \"<backup folder>\"";

bool IsCheckSwitch(const std::string& arg) {
  if (arg.size() != 6 || (arg[0] != '/' && arg[0] != '-')) return false;
  std::string name = arg.substr(1);
  // The cast matters because tolower is undefined for negative char values, which bytes beyond
  // ASCII can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "check";
}

CheckCommand Bad(const std::string& problem) {
  CheckCommand command;
  command.kind = CheckCommand::Kind::kBad;
  command.problem = problem + "\n\n" + kUsage;
  return command;
}

// Nobody watches and nobody cancels.
class Unwatched : public CheckProgress {
 public:
  void Checking(const std::string&, std::size_t, std::size_t, std::uint64_t, std::uint64_t) override {}
  bool Cancelled() override { return false; }
};

}  // namespace

CheckCommand ParseCheckCommand(const std::vector<std::string>& args) {
  CheckCommand command;
  // args.size() stands for "not found", since no argument has that position.
  std::size_t at = args.size();
  for (std::size_t i = 0; i < args.size(); ++i)
    if (IsCheckSwitch(args[i])) {
      if (at != args.size()) return Bad("The switch " + args[i] + " is given twice.");
      at = i;
    }
  if (at == args.size()) return command;
  if (at + 1 >= args.size() || args[at + 1].empty()) return Bad("The switch " + args[at] + " needs a folder after it.");
  // Reached only with the switch present: "/check D:\Bak extra" is refused for "extra", while a
  // line without the switch returned above with its other arguments unexamined.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (i != at && i != at + 1) return Bad("Unknown switch: " + args[i]);
  command.kind = CheckCommand::Kind::kCheck;
  command.backupDir = args[at + 1];
  return command;
}

int RunCheckCommand(const CheckCommand& command, FileSystem& fs, Clock& clock, const std::string& dataDir) {
  if (command.kind != CheckCommand::Kind::kCheck) return kExitCheckNoIndex;
  std::string backupDir = command.backupDir;
  // back() needs a text that is not empty, which ParseCheckCommand ensures for kCheck. "D:\Bak"
  // becomes "D:\Bak\", as names are appended directly.
  if (backupDir.back() != '\\') backupDir += '\\';
  Unwatched progress;
  const CheckOutcome outcome = RunCheck(fs, clock, backupDir, CheckScope::kWhole, progress, dataDir);
  if (!outcome.indexRead) return kExitCheckNoIndex;
  return outcome.CopiesGood() ? kExitCheckGood : kExitCheckFound;
}

}  // namespace pelvar
