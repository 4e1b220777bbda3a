// bench_check.exe <workDir>
// Makes a backup folder of 40,000 small copies and one of 256 MiB, named in
// an index with their hashes, then times, in turns (A B A B), a plain read
// loop over the same files (each opened and read to its end in 1 MiB
// blocks, nothing else) and the check of the whole backup. Prints both
// medians, their ratio, and what the check holds per line beyond the index.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/check/backup_check.h"
#include "engine/check/backup_lists.h"
#include "engine/store/copy_hash.h"
#include "platform/win32/clock_win32.h"
#include "platform/win32/file_system_win32.h"
#include "platform/win32/utf16_win32.h"
#include "platform/win32/win32.h"

namespace {

using namespace pelvar;
using bench::Now;

constexpr int kSmall = 40000;
constexpr std::size_t kBig = 256u << 20;

bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  std::size_t at = 0;
  bool ok = true;
  while (ok && at < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - at, 1u << 24));
    ok = WriteFile(h, bytes.data() + at, chunk, &written, nullptr) && written == chunk;
    at += chunk;
  }
  CloseHandle(h);
  return ok;
}

// The plain loop: every file opened, read to its end, closed.
std::uint64_t ReadLoop(const std::vector<std::string>& paths) {
  std::unique_ptr<char[]> buffer(new char[1 << 20]);
  std::uint64_t total = 0;
  for (const std::string& path : paths) {
    HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;
    DWORD read = 0;
    while (ReadFile(h, buffer.get(), 1 << 20, &read, nullptr) && read > 0) total += read;
    CloseHandle(h);
  }
  return total;
}

class Unwatched : public CheckProgress {
 public:
  void Checking(const std::string&, std::size_t, std::size_t, std::uint64_t, std::uint64_t) override {}
  bool Cancelled() override { return false; }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "use: bench_check.exe <workDir>\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '\\') dir += '\\';
  CreateDirectoryW(Wide(dir).c_str(), nullptr);
  std::string index = "\xEF\xBB\xBF" "Backup name\tSource path\tLast copied\tXXH128\tChecked\r\n";
  std::vector<std::string> paths;
  std::string bytes(4096, 'x');
  for (int i = 0; i < kSmall; ++i) {
    const std::string name = "file" + std::to_string(100000 + i) + ".txt";
    std::snprintf(&bytes[0], 16, "%015d", i);
    if (!WriteBytes(dir + name, bytes)) return 1;
    index += name + "\tC:\\Data\\" + name + "\t2026-12-15 14:05\t" + HashText(HashOfBytes(bytes)) + "\t\r\n";
    paths.push_back(dir + name);
  }
  {
    std::string big(kBig, '\0');
    for (std::size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>(i >> 12);
    if (!WriteBytes(dir + "big.bin", big)) return 1;
    index += std::string("big.bin\tC:\\Data\\big.bin\t2026-12-15 14:05\t") + HashText(HashOfBytes(big)) + "\t\r\n";
    paths.push_back(dir + "big.bin");
  }
  if (!WriteBytes(dir + "Index Vuvuver.txt", index)) return 1;

  FileSystemWin32 fs;
  ClockWin32 clock;
  std::vector<double> plain, check;
  std::uint64_t plainBytes = 0, checkBytes = 0, damaged = 0;
  std::size_t lines = 0;
  for (int turn = 0; turn < 4; ++turn) {
    double start = Now();
    plainBytes = ReadLoop(paths);
    plain.push_back(Now() - start);
    start = Now();
    BackupLists lists = BackupLists::Read(fs, dir);
    Unwatched progress;
    const CheckTally tally = CheckItems(fs, clock, lists, lists.All(), progress);
    check.push_back(Now() - start);
    checkBytes = tally.bytes;
    damaged = tally.damaged + tally.missing;
    lines = lists.Lists()[0].index.lines.size();
  }
  const double p = Median(plain), c = Median(check);
  std::printf("check bench: %zu lines, %.1f MiB read (plain loop %.1f MiB), %llu damaged or missing\n", lines,
              checkBytes / 1048576.0, plainBytes / 1048576.0, static_cast<unsigned long long>(damaged));
  std::printf("  plain read loop: %.3f s (median of 4)\n", p);
  std::printf("  check:           %.3f s (median of 4)\n", c);
  std::printf("  check speed / plain read speed: %.2f x\n", p / c);
  // Beyond the index's lines: each line's length from the listing and its place in the order checked.
  std::printf("  held per line beyond the index: %zu bytes\n", sizeof(std::int64_t) + sizeof(CheckItem));
  return 0;
}
