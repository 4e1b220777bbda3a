/*
 * Parses the /restore command line and runs the restore without a window. ParseRestoreCommand
 * turns the arguments into a command or a problem text with the usage added; RunRestoreCommand
 * takes only a command of kind kRestore, reads the catalog, chooses copies when a moment was given
 * and restores each line. The result reaches the caller as an exit code, and an unreadable index
 * is told in the restore log.
 */
#include "engine/restore/restore_command_line.h"

#include <cctype>
#include <optional>

#include "engine/base/numbered_error.h"
#include "engine/restore/as_of_choice.h"
#include "engine/restore/restore_catalog.h"
#include "engine/restore/restore_log.h"
#include "engine/restore/restore_run.h"

namespace pelvar {

namespace {

constexpr const char* kUsage =
    "Use: PelvarBackup.exe /restore \"<backup folder>\" [/to \"<folder>\"] [/replace-older] [/asof \"yyyy-mm-dd hh:mm\"]";

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Only the argument is lowered, so `name` must be given in lower case and without its slash or
// dash.
bool IsSwitch(const std::string& arg, const char* name) {
  if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) return false;
  return Lower(arg.substr(1)) == name;
}

RestoreCommand Bad(const std::string& problem) {
  RestoreCommand command;
  command.kind = RestoreCommand::Kind::kBad;
  command.problem = problem + "\n\n" + kUsage;
  return command;
}

// No window to answer: a full disk on one drive need not stop the files of another.
class Unattended : public RestoreProgress {
 public:
  void Restoring(std::size_t, std::size_t, const std::string&) override {}
  bool Cancelled() override { return false; }
  bool GoOnAfterDiskFull(const std::string&) override { return true; }
  void Pulse() override {}
};

}  // namespace

RestoreCommand ParseRestoreCommand(const std::vector<std::string>& args) {
  RestoreCommand command;
  // No arguments at all is not an error: the command goes back with its default kind.
  if (args.empty()) return command;
  bool restore = false, to = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool restoreSwitch = IsSwitch(arg, "restore"), toSwitch = IsSwitch(arg, "to");
    if (restoreSwitch || toSwitch) {
      bool& seen = restoreSwitch ? restore : to;
      if (seen) return Bad("The switch " + arg + " is given twice.");
      // The value is consumed together with its switch, so a folder whose name starts with a dash
      // is not tested as a switch itself.
      if (i + 1 >= args.size() || args[i + 1].empty())
        return Bad("The switch " + arg + " needs a folder after it.");
      seen = true;
      (restoreSwitch ? command.backupDir : command.intoFolder) = args[++i];
    } else if (IsSwitch(arg, "asof")) {
      // 0 stands for "not given", which works because a moment that parses to 0 is refused below.
      if (command.asOf != 0) return Bad("The switch " + arg + " is given twice.");
      if (i + 1 >= args.size() || args[i + 1].empty())
        return Bad("The switch " + arg + " needs a date and time after it (yyyy-mm-dd hh:mm).");
      command.asOf = ParseMoment(args[++i]);
      if (command.asOf == 0)
        return Bad("The switch " + arg + " needs a date and time of the form yyyy-mm-dd hh:mm, not: " + args[i]);
    } else if (IsSwitch(arg, "replace-older")) {
      command.replaceOlder = true;
    } else {
      return Bad("Unknown switch: " + arg);
    }
  }
  if (!restore) return Bad("The switch /restore with a backup folder is missing.");
  command.kind = RestoreCommand::Kind::kRestore;
  return command;
}

int RunRestoreCommand(const RestoreCommand& command, FileSystem& fs, Clock& clock, const std::string& dataDir) {
  if (command.kind != RestoreCommand::Kind::kRestore) return kExitBadSwitch;
  std::string backupDir = command.backupDir;
  // back() needs a text that is not empty; the parser refuses an empty folder, and a command built
  // by hand must do the same.
  if (backupDir.back() != '\\') backupDir += '\\';
  std::optional<RestoreCatalog> catalog;
  try {
    catalog.emplace(RestoreCatalog::Read(fs, backupDir));
  } catch (const NumberedError& why) {
    // Told in the restore log: a script has no one to answer a box.
    RestoreLog log(fs, clock, dataDir);
    log.Begin(backupDir, RestoreChoice{command.intoFolder, command.replaceOlder});
    log.Note(NoIndexMessage(backupDir, why));
    log.End("Nothing was restored.");
    return kExitNoIndex;
  }
  std::vector<std::size_t> lines(catalog->size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = i;
  Unattended progress;
  RestoreChoice choice{command.intoFolder, command.replaceOlder};
  // AsOfChoice keeps references to the catalog and the versions, and the choice points to it in
  // turn, so all of them are declared here to outlive the restore.
  KeptVersions versions;
  AsOfChoice asOf(*catalog, versions);
  if (command.asOf != 0) {
    // The versions must be read before Choose, which picks from them; otherwise no line would have
    // a version to take.
    versions.Read(fs, *catalog);
    asOf.Choose(command.asOf);
    choice.copies = &asOf;
  }
  const RestoreSummary summary = RestoreRun(fs, clock, dataDir).Restore(*catalog, lines, choice, progress);
  // One failed line is enough for kExitSomeFailed, even if the others were restored.
  return summary.failed == 0 ? kExitRestored : kExitSomeFailed;
}

}  // namespace pelvar
