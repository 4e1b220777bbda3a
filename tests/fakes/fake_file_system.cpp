/*
 * Keeps a whole file system in a map from folded path to node, so that tests can run the engine
 * without a disk. An operation of the engine's interface usually logs its call, then looks for a
 * planned fault, then checks the nodes and folder refusals, and changes the map last; a refused
 * call is therefore logged but alters nothing, except for a copy planned to fail part-way. The
 * set-up and inspection methods work on the nodes directly, without log or faults. Names linked to
 * one file are separate nodes with the same file number, and changes to one are carried to the
 * others.
 */
#include "tests/fakes/fake_file_system.h"

#include <algorithm>
#include <cctype>

#include "engine/base/numbered_error.h"
#include "platform/win32/utf16.h"
#include "tests/fakes/ascii_fold.h"

namespace pelvar::fakes {

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  std::string p = AsciiFold(pattern), n = AsciiFold(name);
  // Both patterns take every name, also one without a dot, as on Windows.
  if (p == "*.*" || p == "*") return true;
  // Iterative glob match.
  size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
  // On a mismatch the last star takes one more character and matching resumes after it. For *.txt
  // against a.b.txt the first dot fits but b does not fit t, so the star grows until it holds a.b
  // and the rest matches. Without a star to go back to, the name fails.
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) { ++pi; ++ni; }
    else if (pi < p.size() && p[pi] == '*') { star = pi++; mark = ni; }
    else if (star != std::string::npos) { pi = star + 1; ni = ++mark; }
    else return false;
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // "name.*" also matches "name" without an extension, as on Windows.
  if (pi + 2 == p.size() && p[pi] == '.' && p[pi + 1] == '*') return true;
  // Pattern left over here means the name ended too early.
  return pi == p.size();
}

std::string FakeFileSystem::Key(const std::string& path) {
  std::string k = AsciiFold(path);
  std::replace(k.begin(), k.end(), '/', '\\');
  while (k.size() > 3 && k.back() == '\\') k.pop_back();
  return k;
}

// Takes a path already made by Key. The parent of d:\safe is d:\, and a drive root is its own
// parent; a name without a backslash has none, given as an empty string.
std::string FakeFileSystem::Parent(const std::string& key) {
  size_t slash = key.find_last_of('\\');
  if (slash == std::string::npos) return "";
  std::string parent = key.substr(0, slash);
  if (parent.size() == 2 && parent[1] == ':') parent += '\\';  // a drive root
  return parent;
}

FakeFileSystem::Node* FakeFileSystem::Find(const std::string& path) {
  auto it = nodes_.find(Key(path));
  return it == nodes_.end() ? nullptr : &it->second;
}
const FakeFileSystem::Node* FakeFileSystem::Find(const std::string& path) const {
  auto it = nodes_.find(Key(path));
  return it == nodes_.end() ? nullptr : &it->second;
}

void FakeFileSystem::AddDir(const std::string& path, int attributes) {
  std::string key = Key(path);
  if (key.empty()) return;
  std::string parent = Parent(key);
  // Missing folders above are made first. A drive root is its own parent, so without the
  // comparison with the key this would call itself for ever.
  if (!parent.empty() && parent != key && !Find(parent)) AddDir(parent);
  Node& node = nodes_[key];
  // The path keeps the case it was given, since listings show it; only the key is folded.
  node.path = path;
  while (node.path.size() > 3 && node.path.back() == '\\') node.path.pop_back();
  node.directory = true;
  node.attributes = attributes;
  node.order = nextOrder_++;
  node.lastWrite = now;
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& content, int attributes) {
  std::string parent = Parent(Key(path));
  if (!parent.empty() && !Find(parent)) AddDir(parent);
  Node& node = nodes_[Key(path)];
  node.path = path;
  node.directory = false;
  node.attributes = attributes;
  node.content = content;
  // -1 means that the length is that of the content; AddSizedFile sets another length without
  // holding the bytes.
  node.length = -1;
  // The name is cut off from any linked file it belonged to, so the other names keep their old
  // bytes.
  node.file = 0;
  node.order = nextOrder_++;
  // A file written again is newer than it was, even at the same `now`.
  node.lastWrite = std::max(now, node.lastWrite + 1);
}

void FakeFileSystem::AddSizedFile(const std::string& path, std::int64_t length, int attributes) {
  AddFile(path, "", attributes);
  Find(path)->length = length;
}

void FakeFileSystem::Remove(const std::string& path) { nodes_.erase(Key(path)); }
bool FakeFileSystem::Exists(const std::string& path) const { return Find(path) != nullptr; }
bool FakeFileSystem::IsDir(const std::string& path) const {
  const Node* n = Find(path);
  return n && n->directory;
}
std::string FakeFileSystem::Content(const std::string& path) const {
  const Node* n = Find(path);
  return n ? n->content : "";
}
int FakeFileSystem::Attributes(const std::string& path) const {
  const Node* n = Find(path);
  return n ? n->attributes : -1;
}
// Works even on a file in a folder that refuses changes, and reaches the file's other names
// through Share.
void FakeFileSystem::SetAttributesDirect(const std::string& path, int attributes) {
  if (Node* n = Find(path)) {
    n->attributes = attributes;
    Share(*n);
  }
}

std::vector<std::string> FakeFileSystem::FilesUnder(const std::string& dir) const { return Under(dir, false); }
std::vector<std::string> FakeFileSystem::DirsUnder(const std::string& dir) const { return Under(dir, true); }

// Gives paths from all depths below the folder, in the order their nodes were made, which the
// tests compare with whole lists.
std::vector<std::string> FakeFileSystem::Under(const std::string& dir, bool directories) const {
  std::string prefix = Key(dir);
  // The closing backslash keeps D:\Safe2 out of what lies under D:\Safe.
  if (prefix.back() != '\\') prefix += '\\';
  std::vector<const Node*> found;
  for (const auto& [key, node] : nodes_)
    if (node.directory == directories && key.compare(0, prefix.size(), prefix) == 0) found.push_back(&node);
  std::sort(found.begin(), found.end(), [](auto a, auto b) { return a->order < b->order; });
  std::vector<std::string> out;
  for (auto* n : found) out.push_back(n->path);
  return out;
}

// An empty path makes the fault strike the operation on whatever path it is used. Otherwise the
// path is stored as a key, so case and slashes do not matter.
void FakeFileSystem::FailOn(Op op, const std::string& path, int number, int times) {
  faults_.push_back(Fault{op, path.empty() ? "" : Key(path), number, times});
}

void FakeFileSystem::FailAfter(Op op, const std::string& path, int number, int skip, int times) {
  faults_.push_back(Fault{op, path.empty() ? "" : Key(path), number, times, skip});
}

void FakeFileSystem::FailCopyPartWay(const std::string& path, int number, int times) {
  faults_.push_back(Fault{Op::kCopy, path.empty() ? "" : Key(path), number, times, 0, true});
}

// The first fault that fits and has no skips left is used up by one and thrown. With skip 2 and
// times 1, the first two calls pass, the third throws and later ones pass. A fault still skipping
// does not hide one set after it.
void FakeFileSystem::MaybeFail(Op op, const std::string& path, const std::function<void()>& partWay) {
  std::string key = Key(path);
  for (auto& f : faults_) {
    if (f.op == op && f.times > 0 && (f.key.empty() || f.key == key)) {
      if (f.skip > 0) {
        --f.skip;
        continue;
      }
      --f.times;
      // The part is left before the throw, so the caller handles the failure with a half-written
      // file already in place.
      if (f.partWay && partWay) partWay();
      throw NumberedError(f.number);
    }
  }
}

// A missing folder, or a file standing where the folder should be, gives path not found. A bare
// name without a folder passes.
void FakeFileSystem::RequireParent(const std::string& path) const {
  std::string parent = Parent(Key(path));
  if (parent.empty()) return;
  const Node* p = Find(parent);
  if (!p || !p->directory) throw NumberedError(kPathNotFound);
}

void FakeFileSystem::RefuseChangesIn(const std::string& dir, int number) { refused_[Key(dir)] = number; }

bool FakeFileSystem::Refuses(const std::string& path) const { return refused_.count(Parent(Key(path))) != 0; }

// Looks at the immediate folder alone: refusing changes in D:\Safe still lets files in D:\Safe\sub
// change.
void FakeFileSystem::RequireChangeable(const std::string& path) const {
  auto it = refused_.find(Parent(Key(path)));
  if (it != refused_.end()) throw NumberedError(it->second);
}

// These words begin the entries of the call log. Tests compare whole entries, so a changed word
// makes their searches find nothing.
static const char* OpName(Op op) {
  switch (op) {
    case Op::kList: return "List";
    case Op::kCopy: return "Copy";
    case Op::kCopyIfAbsent: return "CopyIfAbsent";
    case Op::kGetAttributes: return "GetAttributes";
    case Op::kSetAttributes: return "SetAttributes";
    case Op::kFileLength: return "FileLength";
    case Op::kRename: return "Rename";
    case Op::kReplace: return "Replace";
    case Op::kDelete: return "Delete";
    case Op::kMakeDirectory: return "MakeDirectory";
    case Op::kRemoveEmptyDirectory: return "RemoveEmptyDirectory";
    case Op::kCreateText: return "CreateText";
    case Op::kWrite: return "Write";
    case Op::kReadBytes: return "ReadBytes";
    case Op::kProbeNewFile: return "ProbeNewFile";
    case Op::kReadSource: return "ReadSource";
    case Op::kListDetails: return "ListDetails";
    case Op::kSetLastWriteTime: return "SetLastWriteTime";
    case Op::kStamp: return "Stamp";
    case Op::kFreeSpace: return "FreeSpace";
    case Op::kHardLink: return "HardLink";
    case Op::kReadInBlocks: return "ReadInBlocks";
  }
  return "?";
}

// Shared by both listings, so they agree on which entries a pattern gives and in what order. The
// pattern's last part is the wildcard and the rest is the folder.
std::vector<const FakeFileSystem::Node*> FakeFileSystem::Matching(const std::string& pattern, ListFilter filter,
                                                                   bool* dots) const {
  *dots = false;
  std::string key = Key(pattern);
  size_t slash = key.find_last_of('\\');
  std::string dir = slash == std::string::npos ? "" : key.substr(0, slash);
  if (dir.size() == 2 && dir[1] == ':') dir += '\\';
  std::string namePattern = slash == std::string::npos ? key : key.substr(slash + 1);
  std::vector<const Node*> found;
  const Node* d = Find(dir);
  // A folder that is not there gives an empty listing, not an error.
  if (!d || !d->directory) return {};
  std::string prefix = dir.back() == '\\' ? dir : dir + '\\';
  for (const auto& [k, node] : nodes_) {
    // Keys are compared, but the name given to the wildcard comes from the stored path, in its own
    // case.
    if (k.size() <= prefix.size() || k.compare(0, prefix.size(), prefix) != 0) continue;
    if (k.find('\\', prefix.size()) != std::string::npos) continue;  // deeper
    std::string name = node.path.substr(node.path.find_last_of('\\') + 1);
    if (!WildcardMatch(namePattern, name)) continue;
    // Plain files leave out hidden and system entries as well as directories.
    if (filter == ListFilter::kPlainFiles &&
        (node.directory || (node.attributes & (kHidden | kSystem | kVolumeLabel | kDirectory))))
      continue;
    if (filter == ListFilter::kFilesAndDirectories && (node.attributes & (kHidden | kSystem)))
      continue;
    // kEverything keeps every entry.
    found.push_back(&node);
  }
  std::sort(found.begin(), found.end(), [](auto a, auto b) { return a->order < b->order; });
  *dots = filter != ListFilter::kPlainFiles && WildcardMatch(namePattern, ".") && dir.size() > 3;
  return found;
}

std::vector<std::string> FakeFileSystem::List(const std::string& pattern, ListFilter filter) {
  calls.push_back(std::string(OpName(Op::kList)) + " " + pattern);
  MaybeFail(Op::kList, pattern);
  bool dots = false;
  const std::vector<const Node*> found = Matching(pattern, filter, &dots);
  std::vector<std::string> names;
  // The dots come first, and only where directories are listed, the pattern fits a single dot and
  // the folder is not a drive root.
  if (dots) {
    names.push_back(".");
    names.push_back("..");
  }
  for (auto* n : found) names.push_back(n->path.substr(n->path.find_last_of('\\') + 1));
  return names;
}

std::vector<FileDetails> FakeFileSystem::ListDetails(const std::string& pattern, ListFilter filter) {
  calls.push_back(std::string(OpName(Op::kListDetails)) + " " + pattern);
  MaybeFail(Op::kListDetails, pattern);
  bool dots = false;
  const std::vector<const Node*> found = Matching(pattern, filter, &dots);
  std::vector<FileDetails> entries;
  if (dots) {
    entries.push_back(FileDetails{".", 0, 0, kDirectory});
    entries.push_back(FileDetails{"..", 0, 0, kDirectory});
  }
  for (auto* n : found) {
    FileDetails e;
    e.name = n->path.substr(n->path.find_last_of('\\') + 1);
    e.length = n->directory ? 0 : (n->length >= 0 ? n->length : static_cast<std::int64_t>(n->content.size()));
    e.lastWrite = n->lastWrite;
    // The directory bit is added from the node's kind, so a folder made with other attributes is
    // still listed as one.
    e.attributes = n->attributes | (n->directory ? kDirectory : 0);
    entries.push_back(std::move(e));
  }
  return entries;
}

// The exact time is stored, even an earlier one, unlike a write, which moves the time on.
void FakeFileSystem::SetLastWriteTime(const std::string& path, FileTime time) {
  calls.push_back(std::string(OpName(Op::kSetLastWriteTime)) + " " + path);
  MaybeFail(Op::kSetLastWriteTime, path);
  Node* n = Find(path);
  if (!n) throw NumberedError(kFileNotFound);
  RequireChangeable(path);
  n->lastWrite = time;
  Share(*n);
}

FileTime FakeFileSystem::LastWrite(const std::string& path) const {
  const Node* n = Find(path);
  return n ? n->lastWrite : 0;
}

void FakeFileSystem::SetLastWriteDirect(const std::string& path, FileTime time) {
  if (Node* n = Find(path)) {
    n->lastWrite = time;
    Share(*n);
  }
}

bool FakeFileSystem::CopyIfAbsent(const std::string& from, const std::string& to) {
  calls.push_back(std::string(OpName(Op::kCopyIfAbsent)) + " " + from + " " + to);
  // As the platform does: the source is opened before the name is taken.
  ReadSource(from);
  const Node* src = Find(from);
  if (!src || src->directory) {
    // A copy fault planned for this source wins over file not found, so a test can choose the
    // error without having the file.
    MaybeFail(Op::kCopy, from);
    throw NumberedError(kFileNotFound).MarkOnSource();
  }
  // A taken name is an answer and not a failure. It comes before the folder's refusal, so a name
  // taken in a refusing folder still gives false.
  if (Find(to)) return false;
  RequireChangeable(to);
  // The source was already looked at above; the flag stops a second look from using up another
  // read fault.
  CopyBytes(from, to, true);
  return true;
}

void FakeFileSystem::Copy(const std::string& from, const std::string& to) {
  calls.push_back(std::string(OpName(Op::kCopy)) + " " + from + " " + to);
  CopyBytes(from, to);
}

// Built on the two plain copies, so it is logged and fails as one of them. The blocks are handed
// out after the whole copy is made. When the name is taken it returns false, with no block given
// and the stamps untouched.
bool FakeFileSystem::CopyInBlocks(const std::string& from, const std::string& to, bool overwrite,
                                  const std::function<void(const char* bytes, std::size_t size)>& written,
                                  SourceStamps* source) {
  // Taken before the copy, so that a change of the source shows as a difference between the two
  // stamps.
  FileStamp opened;
  if (const Node* src = Find(from)) opened = FileStamp{src->length >= 0 ? src->length : static_cast<std::int64_t>(src->content.size()), src->lastWrite, src->attributes};
  if (overwrite)
    Copy(from, to);
  else if (!CopyIfAbsent(from, to))
    return false;
  const std::string content = Find(to)->content;
  // A block size of zero would never move the loop on, so it counts as one. With 16, a content of
  // 17 bytes arrives as 16 and then 1.
  const std::size_t block = blockSize > 0 ? blockSize : 1;
  for (std::size_t at = 0; at < content.size(); at += block)
    if (written) written(content.data() + at, std::min(block, content.size() - at));
  auto changing = changing_.find(Key(from));
  // Plays a source written while it is read: the copy holds the old bytes, and the source then
  // gains a plus sign and a new time. Each call uses up one planned change, so after the last one
  // a copy matches its source again.
  if (changing != changing_.end() && changing->second > 0) {
    --changing->second;
    Node* src = Find(from);
    src->content += '+';
    src->lastWrite = ++now;
    Share(*src);
  }
  if (source) {
    source->opened = opened;
    const Node* src = Find(from);
    source->read = FileStamp{src->length >= 0 ? src->length : static_cast<std::int64_t>(src->content.size()), src->lastWrite, src->attributes};
  }
  return true;
}

// Marks the failure as the source's, which lets a caller tell it from one of the destination. The
// bare rethrow passes on the same error with its mark.
void FakeFileSystem::ReadSource(const std::string& from) {
  try {
    MaybeFail(Op::kReadSource, from);
  } catch (NumberedError& e) {
    e.MarkOnSource();
    throw;
  }
}

// Order matters: read fault, copy faults, source, folder, refusal, then the target itself. Nothing
// is written until all have passed, apart from the part a planned fault leaves.
void FakeFileSystem::CopyBytes(const std::string& from, const std::string& to, bool sourceRead) {
  if (!sourceRead) ReadSource(from);
  // The first half of the bytes, over whatever was there.
  auto leavePart = [&] {
    const Node* src = Find(from);
    const Node* parent = Find(Parent(Key(to)));
    if (!src || !parent || !parent->directory) return;
    // A source of 14 bytes leaves 7. The part takes the source's attributes, so one from a
    // read-only file is read-only and must be changed before it can be deleted.
    AddFile(to, src->content.substr(0, src->content.size() / 2), src->attributes | kArchive);
  };
  // A copy fault may be set on either end; the source's is looked for first.
  MaybeFail(Op::kCopy, from, leavePart);
  MaybeFail(Op::kCopy, to, leavePart);
  const Node* src = Find(from);
  if (!src || src->directory) throw NumberedError(kFileNotFound).MarkOnSource();
  RequireParent(to);
  RequireChangeable(to);
  if (const Node* dst = Find(to)) {
    if (dst->directory || (dst->attributes & kReadOnly)) throw NumberedError(kPathFileAccess);
  }
  // The copy starts with the source's content, length and write time. Its file number must be
  // replaced below, or it would become another name of the source.
  Node copy = *src;
  copy.path = to;
  copy.attributes = src->attributes | kArchive;
  auto existing = nodes_.find(Key(to));
  copy.order = existing != nodes_.end() ? existing->second.order : nextOrder_++;
  // A copy over a file writes into it: every name of that file takes the bytes.
  copy.file = existing != nodes_.end() ? existing->second.file : 0;
  // The node is stored first because Share tells it from the others by its address in the map.
  Share(nodes_[Key(to)] = copy);
}

int FakeFileSystem::GetAttributes(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kGetAttributes)) + " " + path);
  MaybeFail(Op::kGetAttributes, path);
  const Node* n = Find(path);
  if (!n) throw NumberedError(kFileNotFound);
  return n->attributes;
}

void FakeFileSystem::SetAttributes(const std::string& path, int attributes) {
  calls.push_back(std::string(OpName(Op::kSetAttributes)) + " " + path + " " + std::to_string(attributes));
  MaybeFail(Op::kSetAttributes, path);
  // A number outside 16 bits is an invalid call, reported even when the file is missing.
  if (attributes < 0 || attributes > 0xFFFF) throw NumberedError(kInvalidCall);
  Node* n = Find(path);
  if (!n) throw NumberedError(kFileNotFound);
  RequireChangeable(path);
  // A folder keeps its directory bit whatever is asked for.
  n->attributes = attributes | (n->directory ? kDirectory : 0);
  Share(*n);
}

std::int64_t FakeFileSystem::FileLength(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kFileLength)) + " " + path);
  MaybeFail(Op::kFileLength, path);
  const Node* n = Find(path);
  if (!n || n->directory) throw NumberedError(kFileNotFound);
  return n->length >= 0 ? n->length : static_cast<std::int64_t>(n->content.size());
}

// A planned fault is looked up by the old name here, but by the new name in Replace. A taken name
// is refused, and so is a new name that differs in case alone, since both have one key.
void FakeFileSystem::Rename(const std::string& from, const std::string& to) {
  calls.push_back(std::string(OpName(Op::kRename)) + " " + from + " " + to);
  MaybeFail(Op::kRename, from);
  Node* n = Find(from);
  if (!n) throw NumberedError(kFileNotFound);
  if (Find(to)) throw NumberedError(kPathFileAccess);
  RequireParent(to);
  RequireChangeable(from);
  RequireChangeable(to);
  // Copied before the erase, which destroys the node that n points to.
  Node moved = *n;
  moved.path = to;
  nodes_.erase(Key(from));
  nodes_[Key(to)] = moved;
}

void FakeFileSystem::Replace(const std::string& from, const std::string& to) {
  calls.push_back(std::string(OpName(Op::kReplace)) + " " + from + " " + to);
  MaybeFail(Op::kReplace, to);
  Node* n = Find(from);
  if (!n) throw NumberedError(kFileNotFound);
  // The platform refuses to replace a directory or a read-only file.
  if (const Node* dst = Find(to); dst && Key(to) != Key(from) && (dst->directory || (dst->attributes & kReadOnly)))
    throw NumberedError(kPathFileAccess);
  RequireParent(to);
  RequireChangeable(from);
  RequireChangeable(to);
  // The moved node keeps its own file number, so other names of the file it replaces still hold
  // the old bytes.
  Node moved = *n;
  moved.path = to;
  // A file put over another keeps the other's place in listings.
  if (const Node* dst = Find(to)) moved.order = dst->order;
  nodes_.erase(Key(from));
  nodes_[Key(to)] = moved;
}

void FakeFileSystem::Delete(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kDelete)) + " " + path);
  MaybeFail(Op::kDelete, path);
  const Node* n = Find(path);
  if (!n) throw NumberedError(kFileNotFound);
  // A read-only file must have that attribute taken off first. Deleting one name leaves the other
  // names of a linked file as they are.
  if (n->directory || (n->attributes & kReadOnly)) throw NumberedError(kPathFileAccess);
  RequireChangeable(path);
  nodes_.erase(Key(path));
}

void FakeFileSystem::MakeDirectory(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kMakeDirectory)) + " " + path);
  MaybeFail(Op::kMakeDirectory, path);
  if (Find(path)) throw NumberedError(kPathFileAccess);  // the name is taken
  RequireParent(path);
  RequireChangeable(path);
  AddDir(path);
}

// Anything below the folder, at any depth and also hidden, makes it not empty.
void FakeFileSystem::RemoveEmptyDirectory(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kRemoveEmptyDirectory)) + " " + path);
  MaybeFail(Op::kRemoveEmptyDirectory, path);
  const Node* n = Find(path);
  if (!n) throw NumberedError(kFileNotFound);
  if (!n->directory) throw NumberedError(kPathFileAccess);
  RequireChangeable(path);
  std::string prefix = Key(path) + '\\';
  for (const auto& entry : nodes_)
    if (entry.first.compare(0, prefix.size(), prefix) == 0) throw NumberedError(kPathFileAccess);  // not empty
  nodes_.erase(Key(path));
}

namespace {
// Stands for an open text file. It holds only a path and no bytes: each write goes to the file
// system, where a planned write fault can strike. The file system must outlive it.
class FakeTextFile : public TextFile {
 public:
  FakeTextFile(FakeFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) { ++fs_.openTextFiles; }
  void Write(const std::string& text) override {
    if (closed_) throw NumberedError(kBadFileName);
    fs_.AppendText(path_, text);
  }
  void Close() override {
    // Only the first Close lowers the count, so closing twice is harmless and a file dropped
    // without Close stays counted as open.
    if (!closed_) --fs_.openTextFiles;
    closed_ = true;
  }

 private:
  FakeFileSystem& fs_;
  std::string path_;
  bool closed_ = false;
};
}  // namespace

std::unique_ptr<TextFile> FakeFileSystem::CreateText(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kCreateText)) + " " + path);
  MaybeFail(Op::kCreateText, path);
  RequireParent(path);
  RequireChangeable(path);
  if (const Node* n = Find(path); n && (n->directory || (n->attributes & kReadOnly)))
    throw NumberedError(kPathFileAccess);
  // A file already there is emptied at once, before the first write.
  AddFile(path, "", kArchive);
  return std::make_unique<FakeTextFile>(*this, path);
}

std::string FakeFileSystem::ReadBytes(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kReadBytes)) + " " + path);
  MaybeFail(Op::kReadBytes, path);
  const Node* n = Find(path);
  if (!n) {
    // Tells the two absences apart: path not found when the folder is missing, file not found when
    // only the file is.
    RequireParent(path);
    throw NumberedError(kFileNotFound);
  }
  if (n->directory) throw NumberedError(kPathFileAccess);
  return n->content;
}

void FakeFileSystem::ProbeNewFile(const std::string& dir) {
  calls.push_back(std::string(OpName(Op::kProbeNewFile)) + " " + dir);
  MaybeFail(Op::kProbeNewFile, dir);
  const Node* d = Find(dir);
  if (!d || !d->directory) throw NumberedError(kPathNotFound);
  // Any name inside will do, because the check looks at its parent. No file is made.
  RequireChangeable(Key(dir) + "\\probe");
}

void FakeFileSystem::AppendText(const std::string& path, const std::string& text) {
  MaybeFail(Op::kWrite, path);
  Node* n = Find(path);
  if (!n) throw NumberedError(kBadFileName);
  n->content += text;
  // At least one tick later than before, so a write shows in the time even while the test's clock
  // stands still.
  n->lastWrite = std::max(now, n->lastWrite + 1);
  Share(*n);
}

void FakeFileSystem::Touch(const std::string& path) {
  if (Node* n = Find(path)) {
    n->lastWrite = std::max(now, n->lastWrite + 1);
    Share(*n);
  }
}

// Carries attributes, content, length and time to the file's other names; path and place in
// listings stay their own. A file number of 0 means a single name, so unlinked files are never
// mixed up.
void FakeFileSystem::Share(const Node& node) {
  if (node.file == 0) return;
  for (auto& [key, other] : nodes_) {
    if (other.file != node.file || &other == &node) continue;
    other.attributes = node.attributes;
    other.content = node.content;
    other.length = node.length;
    other.lastWrite = node.lastWrite;
  }
}

bool FakeFileSystem::HardLink(const std::string& existing, const std::string& link) {
  calls.push_back(std::string(OpName(Op::kHardLink)) + " " + existing + " " + link);
  MaybeFail(Op::kHardLink, link);
  // A drive without links answers false before anything else is checked, even for a missing file.
  if (std::find(noLinks_.begin(), noLinks_.end(), Key(link).substr(0, 2)) != noLinks_.end()) return false;
  Node* n = Find(existing);
  if (!n) throw NumberedError(kFileNotFound);
  if (n->directory || Find(link)) throw NumberedError(kPathFileAccess);
  RequireParent(link);
  RequireChangeable(link);
  // The number must be given before the node is copied, so that both names carry it.
  if (n->file == 0) n->file = ++nextFile_;
  Node named = *n;
  named.path = link;
  named.order = nextOrder_++;
  nodes_[Key(link)] = named;
  return true;
}

FileStamp FakeFileSystem::Stamp(const std::string& path) {
  calls.push_back(std::string(OpName(Op::kStamp)) + " " + path);
  MaybeFail(Op::kStamp, path);
  const Node* n = Find(path);
  if (!n) {
    RequireParent(path);
    throw NumberedError(kFileNotFound);
  }
  if (n->directory) throw NumberedError(kPathFileAccess);
  return FileStamp{n->length >= 0 ? n->length : static_cast<std::int64_t>(n->content.size()), n->lastWrite,
                   n->attributes};
}

// Computed from the files held now, so copies and deletions on the drive show at once. A drive
// without a set size has 2 to the power of 50 bytes.
VolumeSpace FakeFileSystem::FreeSpace(const std::string& dir) {
  calls.push_back(std::string(OpName(Op::kFreeSpace)) + " " + dir);
  MaybeFail(Op::kFreeSpace, dir);
  const std::string drive = Key(dir).substr(0, 2);
  auto it = volumes_.find(drive);
  const std::uint64_t total = it != volumes_.end() ? it->second : (1ULL << 50);
  std::uint64_t used = 0;
  for (const auto& [key, node] : nodes_)
    if (!node.directory && key.compare(0, 2, drive) == 0)
      used += static_cast<std::uint64_t>(node.length >= 0 ? node.length : static_cast<std::int64_t>(node.content.size()));
  // Files may add up to more than the drive's size: 110 bytes on a drive of 100 give 0 free, where
  // the unsigned subtraction would wrap to a huge number.
  return VolumeSpace{used < total ? total - used : 0, total};
}

}  // namespace pelvar::fakes

namespace pelvar::fakes {

// The folding used for keys, so names folded by the engine agree with lookups here.
std::string FakeFileSystem::FoldCase(const std::string& name) { return AsciiFold(name); }

// Units up to 0xFF become one byte of the same value. Others become a question mark and clear
// exact; a character outside the basic plane is two units and gives two marks.
AnsiText FakeFileSystem::ToAnsi(const std::string& text) {
  AnsiText ansi;
  for (char16_t unit : utf16::FromUtf8<char16_t>(text)) {
    if (unit <= 0xFF) {
      ansi.bytes += static_cast<char>(unit);
    } else {
      ansi.bytes += '?';
      ansi.exact = false;
    }
  }
  return ansi;
}

std::string FromAnsi(const std::string& bytes) {
  std::u16string units;
  // Through unsigned char, because a signed char would turn byte 0xE9 into 0xFFE9.
  for (char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  return utf16::ToUtf8<char16_t>(units);
}

}  // namespace pelvar::fakes

// Reading a copy back.
namespace pelvar::fakes {

void FakeFileSystem::ReadInBlocks(const std::string& path,
                                  const std::function<void(const char* bytes, std::size_t size)>& take) {
  calls.push_back(std::string(OpName(Op::kReadInBlocks)) + " " + path);
  const Node* n = Find(path);
  if (!n) {
    // For a missing file a planned fault comes before the not-found errors.
    MaybeFail(Op::kReadInBlocks, path);
    RequireParent(path);
    throw NumberedError(kFileNotFound);
  }
  if (n->directory) throw NumberedError(kPathFileAccess);
  // A copy of the bytes: `take` may change the file system meanwhile.
  const std::string content = n->content;
  std::size_t at = 0;
  // Runs once even for an empty file, so a fault can strike there too; take is then not called.
  do {
    // One look for a fault per block, so a fault can strike part-way.
    MaybeFail(Op::kReadInBlocks, path);
    const std::size_t size = std::min(kBlockSize, content.size() - at);
    if (size) take(content.data() + at, size);
    at += size;
  } while (at < content.size());
}

}  // namespace pelvar::fakes
