/*
 * Gives the engine's FileSystem interface its Win32 form. Each method declared here overrides one
 * of the base class, and names and paths cross the interface as UTF-8 std::string, with no Windows
 * type in a signature. The class holds one piece of state of its own, the worker behind the
 * patient calls.
 */
#pragma once
// The engine's file system over the Win32 file functions (wide, with the long-path form for long paths).
#include <memory>

#include "engine/base/platform.h"
#include "platform/win32/patient_worker.h"

namespace pelvar {

class FileSystemWin32 : public FileSystem {
 public:
  std::vector<std::string> List(const std::string& pattern, ListFilter filter) override;
  // On a thread kept for the slow calls, while the window answers.
  void Patiently(const std::function<void()>& work, const std::function<void()>& pulse) override;
  NameList ListPatiently(const std::string& pattern, ListFilter filter, const std::function<void()>& pulse) override;
  void Copy(const std::string& from, const std::string& to) override;
  bool CopyIfAbsent(const std::string& from, const std::string& to) override;
  // The pointer and the size given to `written` belong together: file data may hold zero bytes, so
  // the size ends a block, not a terminator.
  bool CopyInBlocks(const std::string& from, const std::string& to, bool overwrite,
                    const std::function<void(const char* bytes, std::size_t size)>& written,
                    SourceStamps* source) override;
  int GetAttributes(const std::string& path) override;
  void SetAttributes(const std::string& path, int attributes) override;
  std::int64_t FileLength(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Replace(const std::string& from, const std::string& to) override;
  void Delete(const std::string& path) override;
  void MakeDirectory(const std::string& path) override;
  void RemoveEmptyDirectory(const std::string& path) override;
  std::unique_ptr<TextFile> CreateText(const std::string& path) override;
  std::string ReadBytes(const std::string& path) override;
  void ProbeNewFile(const std::string& dir) override;
  AnsiText ToAnsi(const std::string& text) override;
  std::string FoldCase(const std::string& name) override;
  std::vector<FileDetails> ListDetails(const std::string& pattern, ListFilter filter) override;
  // Hands the entries over through `take`, where ListDetails returns them together in a vector.
  void ListEachDetails(const std::string& pattern, ListFilter filter,
                       const std::function<void(const FileDetails&)>& take) override;
  void SetLastWriteTime(const std::string& path, FileTime time) override;

  // Kept copies.
  FileStamp Stamp(const std::string& path) override;
  VolumeSpace FreeSpace(const std::string& dir) override;
  bool HardLink(const std::string& existing, const std::string& link) override;

  // Reading a copy back.
  void ReadInBlocks(const std::string& path,
                    const std::function<void(const char* bytes, std::size_t size)>& take) override;

 private:
  // Destroying the file system destroys the worker, whose destructor joins the thread, so it waits
  // for a job still running. While one job runs, PatientWorker::Run refuses a second, such as one
  // asked for from inside a pulse.
  std::unique_ptr<PatientWorker> worker_;  // made at the first patient call
};

}  // namespace pelvar
