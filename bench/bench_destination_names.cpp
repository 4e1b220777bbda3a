// bench_destination_names.exe [rows]
// The cost of naming every row of a run in the flat destination, with the
// real file system's case folding, over a table of `rows` files: once with
// every name distinct, once with each name shared by forty folders (and an
// accented name in every row, which takes the platform's folding call).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/run/destination_names.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/win32.h"

namespace {

using namespace pelvar;

double Seconds(const std::vector<FileTableEntry>& rows, FileSystemWin32& fs, int* numbered) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::vector<DestinationName> names =
      NameDestinations(rows, "D:\\Safe\\", [&fs](const std::string& path) { return fs.FoldCase(path); });
  QueryPerformanceCounter(&end);
  *numbered = 0;
  for (const DestinationName& name : names) *numbered += name.numbered ? 1 : 0;
  return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 40000;
  const int folders = 40;
  FileSystemWin32 fs;
  std::vector<FileTableEntry> distinct, shared;
  for (int i = 0; i < rows; ++i) {
    const std::string folder = "C:\\Users\\someone\\Documents\\folder " + std::to_string(i % folders) + "\\";
    distinct.push_back({folder + "file " + std::to_string(i) + ".txt", 4096});
    shared.push_back({folder + "r\xC3\xA9sum\xC3\xA9 " + std::to_string(i / folders) + ".txt", 4096});
  }
  int numbered = 0;
  double seconds = Seconds(distinct, fs, &numbered);
  std::printf("distinct names: %d rows, %d numbered, %.1f ms\n", rows, numbered, seconds * 1000);
  seconds = Seconds(shared, fs, &numbered);
  std::printf("names shared by %d folders: %d rows, %d numbered, %.1f ms\n", folders, rows, numbered,
              seconds * 1000);
  return 0;
}
