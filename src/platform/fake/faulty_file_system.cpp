// A file system for tests that forwards to a real one and fails one step on demand.
#include "platform/fake/faulty_file_system.h"

#include <utility>

namespace koraven::platform::fake {
namespace {

using Kind = FileStatus::Kind;

// Wraps the real writer; an injected failure drops it uncommitted, which removes its
// temporary file exactly as a real failure does.
class FaultyWriter final : public FileWriter {
 public:
  // Keeps a reference to the file system for its counters and hooks, so the writer must not
  // outlive it.
  FaultyWriter(FaultyFileSystem& files, std::string path, std::unique_ptr<FileWriter> inner)
      : files_(files), path_(std::move(path)), inner_(std::move(inner)) {}

  FileStatus write(std::string_view bytes) override {
    if (!inner_) return failed_;
    // The hook runs even before a write that is about to fail, but not once an injected failure
    // has dropped the inner writer.
    if (files_.beforeWrite) files_.beforeWrite();
    if (files_.reach(FaultyFileSystem::FailAt::Write)) return abandon(Kind::WriteFailed);
    FileStatus status = inner_->write(bytes);
    // A real failure is kept so that commit() returns it without counting a flush or a rename.
    if (!status.isOk()) failed_ = status;
    return status;
  }

  FileStatus commit(DiskStamp* written) override {
    if (!inner_) return failed_;
    if (!failed_.isOk()) return failed_;
    // Both steps are counted before the inner commit, which is a single call here; an injected
    // rename failure therefore means the inner commit never ran.
    if (files_.reach(FaultyFileSystem::FailAt::Flush)) return abandon(Kind::FlushFailed);
    if (files_.reach(FaultyFileSystem::FailAt::Rename)) return abandon(Kind::RenameFailed);
    return inner_->commit(written);
  }

 private:
  FileStatus abandon(Kind kind) {
    inner_.reset();
    return failed_ = FileStatus::failure(kind, path_, files_.reason);
  }

  FaultyFileSystem& files_;
  std::string path_;
  std::unique_ptr<FileWriter> inner_;
  FileStatus failed_;
};

}  // namespace

// Only an exact match fails: with failAt Write and failOn 2, the first write passes, the second
// fails and the third passes.
bool FaultyFileSystem::reach(FailAt step) {
  int* count = nullptr;
  switch (step) {
    case FailAt::Nothing: return false;
    case FailAt::Read: count = &reads; break;
    case FailAt::Create: count = &creates; break;
    case FailAt::Write: count = &writes; break;
    case FailAt::Flush: count = &flushes; break;
    case FailAt::Rename: count = &renames; break;
  }
  ++*count;
  if (step != failAt || *count != failOn) return false;
  ++failures;
  return true;
}

FileStatus FaultyFileSystem::readFile(const std::string& path, std::string* bytes,
                                      std::size_t maxBytes, DiskStamp* read) {
  if (reach(FailAt::Read)) return FileStatus::failure(Kind::ReadFailed, path, reason);
  FileStatus status = inner_.readFile(path, bytes, maxBytes, read);
  // Runs after a failed inner read too, but not after an injected failure, which returns earlier.
  if (afterRead) afterRead(path);
  return status;
}

FileStatus FaultyFileSystem::createNew(const std::string& path, DiskStamp* created) {
  if (reach(FailAt::Create)) return FileStatus::failure(Kind::CreateFailed, path, reason);
  return inner_.createNew(path, created);
}

std::unique_ptr<FileWriter> FaultyFileSystem::beginWrite(const std::string& path,
                                                         FileStatus* status) {
  // Shares its count with createNew(): one call of each brings creates to 2.
  if (reach(FailAt::Create)) {
    *status = FileStatus::failure(Kind::CreateFailed, path, reason);
    return nullptr;
  }
  std::unique_ptr<FileWriter> inner = inner_.beginWrite(path, status);
  if (!inner) return nullptr;
  return std::make_unique<FaultyWriter>(*this, path, std::move(inner));
}

}  // namespace koraven::platform::fake
