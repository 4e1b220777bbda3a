// bench_destination_names.exe [rows]
// The cost of naming every row of a run in the flat destination, with the
// real file system's case folding, over a table of `rows` files: once with
// every name distinct, once with each name shared by forty folders (and an
// accented name in every row, which takes the platform's folding call).
// Then the destination's index over the same table: named without one (the
// first run) and its text made, then that text read back, every row named
// by it and the text made again (every later run).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/run/destination_names.h"
#include "engine/run/indexed_names.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/win32.h"

namespace {

using namespace pelvar;

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / frequency.QuadPart;
}

double Seconds(const FileRows& rows, FileSystemWin32& fs, int* numbered) {
  const double start = Now();
  std::vector<DestinationName> names =
      NameDestinations(rows, "D:\\Safe\\", [&fs](const std::string& path) { return fs.FoldCase(path); });
  const double end = Now();
  *numbered = 0;
  for (const DestinationName& name : names) *numbered += name.numbered ? 1 : 0;
  return end - start;
}

// Names `rows` by `read` (none: a first run) and makes the index's text;
// the seconds it took. `longest`: the longest stretch of the reading and
// the naming without a call of the pulse the window would answer in.
double IndexSeconds(const FileRows& rows, FileSystemWin32& fs, const std::string* read,
                    std::string* text, double* longest) {
  const CaseFold fold = [&fs](const std::string& s) { return fs.FoldCase(s); };
  const std::function<bool(const std::string&)> holds = [](const std::string&) { return false; };
  double last = Now();
  *longest = 0;
  const std::function<void()> pulse = [&] {
    const double now = Now();
    if (now - last > *longest) *longest = now - last;
    last = now;
  };
  const std::string dir = "D:\\Safe\\";
  const double start = Now();
  BackupIndex index;
  if (read) index = ParseIndex(*read, pulse);
  IndexedNames named = NameRows(NamingInput{rows, dir, fold, holds, pulse}, read ? &index : nullptr);
  pulse();
  *text = FormatIndex(named.index, named.order, rows);
  return Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 40000;
  const int folders = 40;
  FileSystemWin32 fs;
  FileRows distinct, shared;
  for (int i = 0; i < rows; ++i) {
    const std::string folder = "C:\\Users\\someone\\Documents\\folder " + std::to_string(i % folders) + "\\";
    distinct.Add(folder + "file " + std::to_string(i) + ".txt", 4096);
    shared.Add(folder + "r\xC3\xA9sum\xC3\xA9 " + std::to_string(i / folders) + ".txt", 4096);
  }
  int numbered = 0;
  double seconds = Seconds(distinct, fs, &numbered);
  std::printf("distinct names: %d rows, %d numbered, %.1f ms\n", rows, numbered, seconds * 1000);
  seconds = Seconds(shared, fs, &numbered);
  std::printf("names shared by %d folders: %d rows, %d numbered, %.1f ms\n", folders, rows, numbered,
              seconds * 1000);
  for (const auto* table : {&distinct, &shared}) {
    const char* what = table == &distinct ? "distinct names" : "shared names";
    std::string first, again;
    double madeStretch = 0, keptStretch = 0;
    const double made = IndexSeconds(*table, fs, nullptr, &first, &madeStretch);
    const double kept = IndexSeconds(*table, fs, &first, &again, &keptStretch);
    std::printf("index, %s: named and written without one %.1f ms; read, named by it and written %.1f ms "
                "(%zu bytes, %s); longest stretch without a pulse %.1f / %.1f ms\n",
                what, made * 1000, kept * 1000, first.size(), first == again ? "the same" : "CHANGED",
                madeStretch * 1000, keptStretch * 1000);
  }
  return 0;
}
