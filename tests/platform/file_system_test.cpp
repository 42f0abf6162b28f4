// The file service on real files: whole-file reads, atomic replacement, straight writes into
// FIFOs and devices, injected faults and the removal of stale temporary files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/fake/faulty_file_system.h"
#include "platform/file_system.h"
#include "support/ordinary_user.h"
#include "support/temp_folder.h"

namespace koraven::platform {
namespace {

namespace fs = std::filesystem;
using Kind = FileStatus::Kind;
using fake::FaultyFileSystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

// Put into an output string before a call that may fail. No test file holds this text, so finding
// it afterwards shows that a refused read assigned nothing, not even an empty string or a partial
// result.
const std::string kUntouched = "untouched";

// GoogleTest builds a new fixture object for each test, so each one starts with a temporary folder
// of its own while the file service behind files_ is shared. The helpers use the standard library
// and system calls directly, so the service's results are checked by something other than the
// service.
class FileSystemTest : public ::testing::Test {
 protected:

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  // Truncates and rewrites an existing file in place, following links, so the inode stays the
  // same. The stream is a temporary object: the bytes are flushed and the file is closed by the
  // end of the statement. The parent folder must exist already.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Follows links. A missing file gives the empty string just as an empty one does, so a test that
  // must tell them apart also looks at names().
  std::string get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Every name in the folder: proves that no temporary file was left behind.
  std::set<std::string> names() const {
    // Lists one level, without descending into folders or following links. Names starting with a
    // dot are included, which matters because the service's temporary files start with one.
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.insert(entry.path().filename());
    return found;
  }
  // A device node of our own; the system's /dev is never written.
  bool makeDevice(const std::string& name, unsigned major, unsigned minor) const {
    // On failure errno is left for the caller to print. Callers join two calls with &&, so the
    // second is not tried after a failure and errno still tells why the first one failed.
    return ::mknod(at(name).c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
  }
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but runs
  // on.
  void makeFifo(const std::string& name) const {
    ASSERT_EQ(::mkfifo(at(name).c_str(), 0600), 0) << std::strerror(errno);
  }

  FileSystem& files_ = realFileSystem();
  // Must stay declared before dir_, which is initialised from it.
  koraven::test::TempFolder folder_;
  fs::path dir_ = folder_.dir();
};

// Closed however the test ends.
struct OpenDescriptor {
  // A negative value means there is nothing to close. The object must not be copied, since both
  // copies would close the same descriptor.
  int fd;
  ~OpenDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Runs job on a thread and waits for it with a deadline, so that a call that blocks fails the
// test instead of hanging it; unblock then releases the stuck call.
bool finishesSoon(const std::function<void()>& job, const std::function<void()>& unblock) {
  // The async policy forces a separate thread; a deferred job would not start until someone waited
  // for it, and wait_for would then not report it as ready.
  auto done = std::async(std::launch::async, job);
  if (done.wait_for(10s) == std::future_status::ready) return true;
  // The job holds references to the caller's locals, so this function may not return while it
  // still runs. Hence unblock must really end the stuck call: the wait after it has no deadline.
  unblock();
  done.wait();
  return false;
}

TEST_F(FileSystemTest, ReadsRegularFilesWholeAndThroughLinks) {
  // 100006 bytes: a NUL, a 0x01, a 0xff, a CR LF pair and a 0x1a, then filler. Text-mode
  // conversion, stopping at a NUL or reading just one small buffer would each change the result.
  // The s suffix keeps the leading NUL, at which a plain C string would end.
  const std::string binary = "\x00\x01\xff\r\n\x1a"s + std::string(100000, '\xa1');
  put("data", binary);
  put("empty", "");
  // The link text is relative and is resolved against the folder holding the link, not the working
  // directory. link2 adds a second hop.
  fs::create_symlink("data", dir_ / "link");
  fs::create_symlink("link", dir_ / "link2");
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"data", binary}, {"empty", ""}, {"link", binary}, {"link2", binary}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = kUntouched;
    FileStatus status = files_.readFile(at(c.name), &bytes);
    EXPECT_TRUE(status.isOk()) << status.message();
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST_F(FileSystemTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  put("plain", "x");
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("nowhere", dir_ / "dangling");
  // A link may be made before its target exists, so the two can point at each other. Following
  // either one ends in ELOOP.
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  makeFifo("fifo");
  // The descriptor stays open to the end of the test, but it is bind that puts the name "sock"
  // into the folder.
  const OpenDescriptor sock{::socket(AF_UNIX, SOCK_STREAM, 0)};
  ASSERT_GE(sock.fd, 0) << std::strerror(errno);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string sockPath = at("sock");
  // Strictly less, to leave room for the closing NUL, which the zeroed structure supplies after
  // the copy.
  ASSERT_LT(sockPath.size(), sizeof address.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), address.sun_path);
  ASSERT_EQ(::bind(sock.fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  // Only root may make device nodes: without them the other cases still run.
  const bool devices = makeDevice("null", 1, 3) && makeDevice("zero", 1, 5);  // zero: endless if ever read
  if (!devices) std::cout << "[  NOTE    ] device-node cases left out: " << std::strerror(errno) << "\n";
  struct Case {
    const char* name;
    Kind kind;
    const char* reason;  // part of it; "" for any
  } cases[] = {
      {"missing", Kind::NotFound, ""},
      {"dangling", Kind::NotFound, ""},
      {"folder", Kind::NotRegular, "folder"},
      {"fifo", Kind::NotRegular, "FIFO"},
      {"sock", Kind::NotRegular, "socket"},
      {"null", Kind::NotRegular, "character device"},
      {"zero", Kind::NotRegular, "character device"},
      {"loop1", Kind::ReadFailed, "Too many levels of symbolic links"},
      {"plain/inside", Kind::ReadFailed, "Not a directory"},
  };
  // "plain/inside" differs from "missing": a regular file used as a folder gives ENOTDIR, which is
  // reported as ReadFailed rather than NotFound.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The string_view makes this a comparison of characters; two const char pointers would compare
    // addresses.
    if (!devices && c.reason == std::string_view("character device")) continue;
    std::string bytes = kUntouched;
    FileStatus status;
    // If the read is stuck opening the FIFO, opening its write end lets that open finish, and
    // closing it again gives the reader end of file. O_NONBLOCK keeps the rescue itself from
    // waiting: with no reader the open fails and close merely gets -1.
    ASSERT_TRUE(finishesSoon([&] { status = files_.readFile(at(c.name), &bytes); },
                             [&] { ::close(::open(at(c.name).c_str(), O_WRONLY | O_NONBLOCK)); }))
        << "reading blocked";
    EXPECT_EQ(status.kind(), c.kind) << status.message();
    // Searching for an empty string succeeds at position 0, so the cases with "" accept whatever
    // reason is given.
    EXPECT_NE(status.reason().find(c.reason), std::string::npos) << status.reason();
    EXPECT_EQ(status.path(), at(c.name));
    EXPECT_EQ(bytes, kUntouched);
  }
}

// The limit is inclusive: 100 bytes are refused at 99 and read at 100. Zero is a real limit and
// does not mean "no limit", so the empty file passes it and the 100-byte file does not.
TEST_F(FileSystemTest, LimitIsTheLargestSizeRead) {
  put("hundred", std::string(100, 'h'));
  put("empty", "");
  struct Case {
    const char* name;
    std::size_t limit;
    bool read;
  } cases[] = {
      {"hundred", 99, false}, {"hundred", 100, true}, {"hundred", 101, true},
      {"hundred", 0, false},  {"empty", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    std::string bytes = kUntouched;
    FileStatus status = files_.readFile(at(c.name), &bytes, c.limit);
    if (c.read) {
      EXPECT_TRUE(status.isOk()) << status.message();
      // For the empty file this also proves that the old content of the output string was replaced
      // by nothing.
      EXPECT_EQ(bytes, get(c.name));
    } else {
      EXPECT_EQ(status.kind(), Kind::TooLarge);
      EXPECT_EQ(bytes, kUntouched);
    }
  }
}

// The stamp a read or a write reports is what stat says of the name afterwards, so a later look
// at the disk can tell the file is still the one the editor knows.
TEST_F(FileSystemTest, ReadsAndWritesReportTheStampOfTheFileUnderTheName) {
  // Builds the expected stamp independently of the service. Since stat follows links, a link gives
  // its target's values. The time is one number of nanoseconds: 5 s and 7 ns become 5000000007.
  // EXPECT is used because ASSERT cannot return from a lambda that yields a value.
  auto statOf = [&](const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::stat(at(name).c_str(), &st), 0);
    return DiskStamp{.size = static_cast<std::uintmax_t>(st.st_size),
                     .modifiedNs = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                     .device = st.st_dev,
                     .inode = st.st_ino};
  };
  put("data", "twelve bytes");
  fs::create_symlink("data", dir_ / "link");
  for (const char* name : {"data", "link"}) {
    SCOPED_TRACE(name);
    std::string readBytes;
    DiskStamp read;
    ASSERT_TRUE(files_.readFile(at(name), &readBytes, FileSystem::NoLimit, &read).isOk());
    EXPECT_EQ(read, statOf("data"));  // a link's target
    EXPECT_EQ(read.size, 12u);
  }

  // "data" and "link" both replace the same target, one after the other, while "new" does not
  // exist yet and so has no earlier stamp to compare with.
  for (const char* name : {"data", "link", "new"}) {
    SCOPED_TRACE(name);
    const std::string target = std::string(name) == "new" ? "new" : "data";
    const bool replacing = fs::exists(dir_ / target);
    // Must be taken before the write, because afterwards the name leads to the new file.
    const DiskStamp before = replacing ? statOf(target) : DiskStamp{};
    DiskStamp written;
    ASSERT_TRUE(files_.writeFile(at(name), "five!", &written).isOk());
    EXPECT_EQ(written, statOf(target));
    EXPECT_EQ(written.size, 5u);
    if (replacing) {
      // The old file still exists while the temporary one is made, so the file system cannot give
      // both the same inode number.
      EXPECT_NE(written.inode, before.inode);  // a new file renamed in place
    }
  }

  std::string bytes;

  // A failed read or write leaves the stamp as it was.
  DiskStamp untouched{.size = 99};
  EXPECT_FALSE(files_.readFile(at("missing"), &bytes, FileSystem::NoLimit, &untouched).isOk());
  FaultyFileSystem faulty(files_);
  // The rename is the step that puts the new file under the name. Failing there checks that the
  // caller's stamp is not filled in from the finished temporary file before the replacement has
  // succeeded.
  faulty.failAt = FaultyFileSystem::FailAt::Rename;
  EXPECT_FALSE(faulty.writeFile(at("data"), "x", &untouched).isOk());
  EXPECT_EQ(untouched, DiskStamp{.size = 99});
}

// What the editor compares later to tell another program's change: the same stamp as reading
// or writing gave, through a link too, until the file changes.
TEST_F(FileSystemTest, TheStampNowIsTheOneReadOrWrittenUntilTheFileChanges) {
  put("data", "twelve bytes");
  fs::create_symlink("data", dir_ / "link");
  std::string bytes;
  DiskStamp read, now;
  // Read through the link and later compared with a stamp taken through the link: both describe
  // the target, as a stamp of the link itself would have another inode.
  ASSERT_TRUE(files_.readFile(at("link"), &bytes, FileSystem::NoLimit, &read).isOk());
  ASSERT_TRUE(files_.stampNow(at("link"), &now).isOk());
  EXPECT_EQ(now, read);
  DiskStamp written;
  ASSERT_TRUE(files_.writeFile(at("link"), "five!", &written).isOk());
  ASSERT_TRUE(files_.stampNow(at("link"), &now).isOk());
  EXPECT_EQ(now, written);
  // Rewrites the file in place, so device and inode stay as they were. The size goes from 5 to 23
  // bytes, which makes the stamps differ even if the clock of the file system is too coarse to
  // show a new time.
  put("data", "another program's bytes");
  ASSERT_TRUE(files_.stampNow(at("data"), &now).isOk());
  EXPECT_NE(now, written);
  EXPECT_EQ(now.size, 23u);

  DiskStamp untouched{.size = 99};
  EXPECT_EQ(files_.stampNow(at("missing"), &untouched).kind(), Kind::NotFound);
  // The link itself exists, but what counts is the file it leads to, so the answer is the same as
  // for a missing name.
  fs::create_symlink("missing", dir_ / "dangling");
  EXPECT_EQ(files_.stampNow(at("dangling"), &untouched).kind(), Kind::NotFound);
  EXPECT_EQ(files_.stampNow(at("data/inside"), &untouched).kind(), Kind::ReadFailed);  // ENOTDIR
  EXPECT_EQ(untouched, DiskStamp{.size = 99});
}

TEST_F(FileSystemTest, ReplacesARegularFileKeepingItsPermissions) {
  // Longer than the 5 new bytes, so that a write over the old content without shortening it would
  // leave a visible tail.
  put("file", "old content that is longer than the new");
  ::chmod(at("file").c_str(), 0604);
  struct stat before {};
  ::stat(at("file").c_str(), &before);
  FileStatus status = files_.writeFile(at("file"), "new\x00\xff"s);
  ASSERT_TRUE(status.isOk()) << status.message();
  EXPECT_EQ(get("file"), "new\x00\xff"s);
  struct stat after {};
  ::stat(at("file").c_str(), &after);
  // The mask drops the file type and keeps the permission bits. 0604 is a mode that a newly
  // created file would hardly get by itself, so finding it shows that it was carried over to the
  // replacement.
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file renamed in place, never truncated
  EXPECT_EQ(names(), std::set<std::string>{"file"});
}

TEST_F(FileSystemTest, CreatesANewNameWithTheUsualPermissions) {
  // The usual mode of a new file is 0666 less the umask: 0666 without 027 leaves 0640. The umask
  // belongs to the whole process, so it is put back before the first ASSERT that could leave the
  // test.
  mode_t saved = ::umask(027);
  FileStatus status = files_.writeFile(at("new"), "fresh");
  ::umask(saved);
  ASSERT_TRUE(status.isOk()) << status.message();
  EXPECT_EQ(get("new"), "fresh");
  struct stat st {};
  ::stat(at("new").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names(), std::set<std::string>{"new"});
}

// A name typed into the Open dialog becomes a new, empty file; a file of that name is never
// touched, whoever made it and whenever.
TEST_F(FileSystemTest, CreatesANewFileOnlyWhereThereIsNone) {
  const mode_t saved = ::umask(027);
  DiskStamp created;
  FileStatus status = files_.createNew(at("new"), &created);
  ::umask(saved);
  ASSERT_TRUE(status.isOk()) << status.message();
  struct stat st {};
  ASSERT_EQ(::stat(at("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  DiskStamp now;
  ASSERT_TRUE(files_.stampNow(at("new"), &now).isOk());
  // The stamp from the creation must already be the one a later look gives, or the editor would
  // take its own new file for one changed by another program.
  EXPECT_EQ(created, now);

  put("theirs", "another program's file");
  fs::create_symlink("theirs", dir_ / "link");
  fs::create_directory(dir_ / "folder");
  // "new" was made by this test a moment ago and is still empty; being empty does not make a file
  // free to take. The link counts as existing because its target does.
  for (const char* name : {"theirs", "link", "folder", "new"}) {
    SCOPED_TRACE(name);
    DiskStamp untouched{.size = 99};
    EXPECT_EQ(files_.createNew(at(name), &untouched).kind(), Kind::Exists);
    EXPECT_EQ(untouched, DiskStamp{.size = 99});
  }
  EXPECT_EQ(get("theirs"), "another program's file");
  // A link to a name not there yet makes its target, as writing through it would.
  fs::create_symlink("target", dir_ / "dangling");
  ASSERT_TRUE(files_.createNew(at("dangling")).isOk());
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
  EXPECT_TRUE(fs::is_regular_file(dir_ / "target"));
  // A missing parent folder is a different failure from a name already taken, and no folder is
  // made on the way.
  EXPECT_EQ(files_.createNew(at("missing/new")).kind(), Kind::CreateFailed);
  EXPECT_EQ(names(), (std::set<std::string>{"dangling", "folder", "link", "new", "target", "theirs"}));
}

// Permissions as an ordinary user has them (root may write any file; a suite run as root checks
// as "nobody" in a child process).
class PermissionsTest : public FileSystemTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!user_.available()) GTEST_SKIP() << "run as root on a system without a \"nobody\" account";
    user_.own(dir_, 0755);
    fs::create_directory(dir_ / "shut");
  }
  // Writes bytes to name as the user: the status's kind and reason, or "ok".
  std::string saveAsUser(const std::string& name, const std::string& bytes) {
    // The user's part may run in a child process, whose changes to variables would not be seen
    // here. The result therefore comes back as a string, and the stamps are compared inside the
    // lambda. "stamp differs" also covers a failure of stampNow after a successful write.
    return user_.run([&] {
      DiskStamp written;
      const FileStatus status = files_.writeFile(at(name), bytes, &written);
      if (!status.isOk()) return "kind " + std::to_string(static_cast<int>(status.kind())) + ": " + status.reason();
      DiskStamp now;
      return files_.stampNow(at(name), &now).isOk() && now == written ? std::string("ok") : std::string("stamp differs");
    });
  }
  // Must give exactly the format that saveAsUser builds, as the tests compare the two strings
  // whole.
  std::string kindIs(Kind kind, const std::string& reason) {
    return "kind " + std::to_string(static_cast<int>(kind)) + ": " + reason;
  }
  // Gives 0 if stat fails, so a test should compare against an inode taken while the file was
  // known to exist.
  static ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  static mode_t modeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }

  koraven::test::OrdinaryUser user_;
};

// Renaming over a file needs only the folder's permission: a file the user may not write is
// refused instead of replaced, and keeps its bytes and its mode.
TEST_F(PermissionsTest, AFileTheUserMayNotWriteIsRefusedAndKeptAsItWas) {
  // The first round needs just the file's mode to cause the refusal, as the folder would allow a
  // rename. In the second the folder is shut as well, so neither replacing the file nor writing it
  // in place is possible.
  for (const char* folder : {"", "shut/"}) {
    SCOPED_TRACE(*folder ? "in a folder the user may not write" : "in the user's folder");
    const std::string name = std::string(folder) + "protected.txt";
    put(name, "the old text");
    user_.own(dir_ / name, 0444);
    // Set after the file has been put there, because a folder with mode 0555 takes no new names
    // from an ordinary user.
    user_.own(dir_ / "shut", *folder ? 0555 : 0755);
    const ino_t before = inodeOf(dir_ / name);
    EXPECT_EQ(saveAsUser(name, "new"), kindIs(Kind::NotWritable, "Permission denied"));
    EXPECT_EQ(get(name), "the old text");
    EXPECT_EQ(modeOf(dir_ / name), 0444u);
    EXPECT_EQ(inodeOf(dir_ / name), before);
    // Opened again because removing an entry needs write permission on its folder, not on the
    // file.
    user_.own(dir_ / "shut", 0755);
  }
  // names() shows the top folder alone, so "shut" is listed separately to catch a temporary file
  // left inside it.
  std::set<std::string> inShut;
  for (const auto& entry : fs::directory_iterator(dir_ / "shut")) inShut.insert(entry.path().filename());
  EXPECT_EQ(inShut, std::set<std::string>{"protected.txt"});
  EXPECT_EQ(names(), (std::set<std::string>{"protected.txt", "shut"}));
}

// A folder the user may not write takes no temporary file: a file the user may write there is
// saved in place, the same file with the new bytes. (The one save that cannot promise the old
// file or the new one should the power go meanwhile; the crash tests show what it does.)
TEST_F(PermissionsTest, AWritableFileInAFolderTheUserMayNotWriteIsSavedInPlace) {
  put("shut/memo.txt", "an old text, longer than the new one");
  user_.own(dir_ / "shut/memo.txt", 0640);
  user_.own(dir_ / "shut", 0555);
  const ino_t before = inodeOf(dir_ / "shut/memo.txt");
  // From a long text to a short one: without cutting the file to its new length, the end of the
  // old text would remain after "new text". The second save below then checks that the file can
  // grow again.
  EXPECT_EQ(saveAsUser("shut/memo.txt", "new text"), "ok");
  EXPECT_EQ(get("shut/memo.txt"), "new text");
  // The same inode proves that the file was written in place; a renamed temporary file would have
  // brought a new one.
  EXPECT_EQ(inodeOf(dir_ / "shut/memo.txt"), before);
  EXPECT_EQ(modeOf(dir_ / "shut/memo.txt"), 0640u);
  EXPECT_EQ(saveAsUser("shut/memo.txt", "a second text, longer than the first"), "ok");
  EXPECT_EQ(get("shut/memo.txt"), "a second text, longer than the first");

  // A writer dropped before its commit leaves the file as it was.
  EXPECT_EQ(user_.run([&] {
    FileStatus status;
    // The writer is destroyed when the lambda returns, without a commit. Even in place, a
    // successful write call must therefore not have changed the file for good.
    std::unique_ptr<FileWriter> writer = files_.beginWrite(at("shut/memo.txt"), &status);
    if (!writer) return status.message();
    return writer->write("never committed").isOk() ? std::string("ok") : std::string("write failed");
  }), "ok");
  EXPECT_EQ(get("shut/memo.txt"), "a second text, longer than the first");

  // A new name there still cannot be made.
  EXPECT_EQ(saveAsUser("shut/new.txt", "x"), kindIs(Kind::CreateFailed, "Permission denied"));
  user_.own(dir_ / "shut", 0755);
  std::set<std::string> inShut;
  for (const auto& entry : fs::directory_iterator(dir_ / "shut")) inShut.insert(entry.path().filename());
  EXPECT_EQ(inShut, std::set<std::string>{"memo.txt"});
}

TEST_F(FileSystemTest, NameAtTheLengthLimitStillGetsATemporaryFile) {
  // 255 bytes is the longest file name on the usual Linux file systems. A dot, the name,
  // ".koraven-" and six more characters would make 271, so the temporary name cannot simply be
  // built from the whole of this one.
  const std::string name(255, 'n');
  put(name, "old");
  FileStatus status = files_.writeFile(at(name), "new");
  ASSERT_TRUE(status.isOk()) << status.message();
  EXPECT_EQ(get(name), "new");
  EXPECT_EQ(names(), std::set<std::string>{name});
}

TEST_F(FileSystemTest, WritesThroughLinksToTheirTargetAndKeepsTheLinks) {
  struct Case {
    const char* what;
    std::string linkText;  // "" : a chain link -> link2 -> dotfiles/target
    bool targetExists;
  } cases[] = {
      {"relative link", "dotfiles/target", true},
      {"absolute link", "", true},
      {"chain of links", "link2", true},
      {"dangling link: the target is created", "dotfiles/target", false},
  };
  // In each round the write goes through "link", and the links must survive it: a rename over the
  // link itself would put a regular file in its place and leave the target old.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the test folder itself too; the next call makes it again together with "dotfiles".
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dotfiles");
    if (c.targetExists) put("dotfiles/target", "old");
    ::chmod(at("dotfiles/target").c_str(), 0640);
    // An empty linkText stands here for the absolute path of the target. Other texts are used as
    // they are, and "link2" gets its own link to the target two lines below, which makes the
    // chain.
    fs::path text = c.linkText.empty() ? fs::path(at("dotfiles/target")) : fs::path(c.linkText);
    fs::create_symlink(text, dir_ / "link");
    if (c.linkText == "link2") fs::create_symlink("dotfiles/target", dir_ / "link2");
    FileStatus status = files_.writeFile(at("link"), "new");
    ASSERT_TRUE(status.isOk()) << status.message();
    // symlink_status looks at the link itself, where status would follow it and report on the
    // target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "link")));
    EXPECT_EQ(get("dotfiles/target"), "new");
    if (c.targetExists) {
      EXPECT_EQ(fs::status(dir_ / "dotfiles/target").permissions(),
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    // Exactly one entry: the target. A temporary file left beside it, or a target created
    // elsewhere, would change the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "dotfiles"), fs::directory_iterator()),
              1);
  }
}

TEST_F(FileSystemTest, RefusedWritesNameTheirReason) {
  put("plain", "x");
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  struct Case {
    const char* name;
    Kind kind;
    const char* reason;
  } cases[] = {
      {"folder", Kind::NotRegular, "folder"},
      {"loop1", Kind::CreateFailed, "Too many levels of symbolic links"},
      // Making missing folders is the caller's choice, not the service's.
      {"missing/file", Kind::CreateFailed, "No such file or directory"},
      {"plain/file", Kind::CreateFailed, "Not a directory"},
  };
  const std::set<std::string> before = names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileStatus status;
    // The refusal comes before any byte is written: beginWrite returns null and explains itself
    // through status. writeFile must then report the same kind for the same name.
    EXPECT_EQ(files_.beginWrite(at(c.name), &status), nullptr);
    EXPECT_EQ(status.kind(), c.kind);
    EXPECT_NE(status.reason().find(c.reason), std::string::npos) << status.reason();
    EXPECT_EQ(files_.writeFile(at(c.name), "x").kind(), c.kind);
  }
  EXPECT_EQ(names(), before);
}

TEST_F(FileSystemTest, WritesStraightIntoAFifoWithAReader) {
  makeFifo("fifo");
  // Opening the read end without O_NONBLOCK would wait for a writer that this same thread has yet
  // to open. The flag is cleared right afterwards so that the reads below wait for data instead of
  // failing with EAGAIN.
  int reader = ::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK);
  // Far more than a pipe holds: the writer must wait for the reader, not fail with EAGAIN.
  std::string payload(1 << 20, '\0');
  // The pattern repeats after 251 bytes, a length that does not divide 4096 or another power of
  // two. A block that is lost, repeated or swapped would thus shift the pattern and show in the
  // comparison.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 % 251);

  FileStatus status;
  // The writer must be open before the draining thread starts: a read from a FIFO without a writer
  // returns 0, which the loop would take for the end.
  std::unique_ptr<FileWriter> writer = files_.beginWrite(at("fifo"), &status);
  ASSERT_NE(writer, nullptr) << status.message();
  std::string received;
  std::thread drain([&] {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(reader, buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<size_t>(n));
      std::this_thread::yield();
    }
  });
  // EXPECT, not ASSERT, from here to the join: returning early would destroy a thread still
  // joinable, which ends the whole program.
  EXPECT_TRUE(writer->write(payload).isOk());
  EXPECT_TRUE(writer->commit().isOk());
  drain.join();  // the commit closed the FIFO: the reader sees its end
  ::close(reader);
  EXPECT_EQ(received, payload);
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  EXPECT_EQ(names(), std::set<std::string>{"fifo"});
}

TEST_F(FileSystemTest, FifoWithoutAReaderFailsAtOnce) {
  makeFifo("fifo");
  FileStatus status;
  std::unique_ptr<FileWriter> writer;
  // A plain open for writing waits until someone opens the FIFO for reading. Should that happen
  // here, the rescue opens the read end for a moment and the stuck call can return.
  ASSERT_TRUE(finishesSoon([&] { writer = files_.beginWrite(at("fifo"), &status); },
                           [&] { ::close(::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK)); }))
      << "opening the FIFO waited for a reader";
  EXPECT_EQ(writer, nullptr);
  EXPECT_EQ(status.kind(), Kind::CreateFailed);
  // The message speaks of reading, which tells the user more than the system's text for ENXIO, "No
  // such device or address".
  EXPECT_NE(status.reason().find("reading"), std::string::npos) << status.reason();
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
  EXPECT_EQ(names(), std::set<std::string>{"fifo"});
}

TEST_F(FileSystemTest, FifoWhoseReaderLeavesFailsWithoutKillingTheProgram) {
  makeFifo("fifo");
  // The reader is needed just long enough for beginWrite to succeed. Once it is closed, the next
  // write meets EPIPE.
  int reader = ::open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FileStatus status;
  std::unique_ptr<FileWriter> writer = files_.beginWrite(at("fifo"), &status);
  ASSERT_NE(writer, nullptr) << status.message();
  ::close(reader);
  // Default SIGPIPE handling would end the test program right here.
  FileStatus written = writer->write("lost");
  EXPECT_EQ(written.kind(), Kind::WriteFailed);
  EXPECT_NE(written.reason().find("Broken pipe"), std::string::npos) << written.reason();
  EXPECT_EQ(writer->commit().kind(), Kind::WriteFailed);  // the failure sticks
  // A SIGPIPE that was merely blocked during the write would still be pending and would strike as
  // soon as it was unblocked. None may be left over.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST_F(FileSystemTest, WritesStraightIntoAnOpenDescriptorAsStandardOutputIs) {
  // /dev/stdout is a link to /proc/self/fd/1; a pipe and a file stand in for our own output.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  put("out.txt", "longer old content");
  // Opened without O_TRUNC, so shortening the old 18 bytes to the new 3 is left to the service.
  int file = ::open(at("out.txt").c_str(), O_WRONLY);
  ASSERT_GE(file, 0);
  struct stat before {};
  ::fstat(file, &before);
  // The link behind this name reads like "pipe:[number]", which is not a path in any folder.
  // Resolving link texts by hand fails here; the name has to be opened as it stands.
  const std::string pipePath = "/proc/self/fd/" + std::to_string(ends[1]);
  const std::string filePath = "/proc/self/fd/" + std::to_string(file);
  fs::create_symlink(filePath, dir_ / "stdout");

  // The 16 bytes fit into the pipe's buffer, so one thread can write them first and read them
  // afterwards. The zeroed buffer ends the text with a NUL.
  EXPECT_TRUE(files_.writeFile(pipePath, "through the pipe").isOk());
  char buffer[64] = {};
  EXPECT_EQ(::read(ends[0], buffer, sizeof buffer), 16);
  EXPECT_EQ(std::string(buffer), "through the pipe");

  // Once by the descriptor's own name and once through an ordinary link to it, the way /dev/stdout
  // leads there.
  for (const std::string& path : {filePath, at("stdout")}) {
    SCOPED_TRACE(path);
    FileStatus status = files_.writeFile(path, "new");
    EXPECT_TRUE(status.isOk()) << status.message();
    EXPECT_EQ(get("out.txt"), "new");
    struct stat after {};
    ::stat(at("out.txt").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);  // the open file itself, not a replacement
  }
  EXPECT_EQ(names(), (std::set<std::string>{"out.txt", "stdout"}));
  ::close(file);
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(FileSystemTest, WritesIntoCharacterDevicesAndReportsAFullOne) {
  if (!makeDevice("null", 1, 3) || !makeDevice("full", 1, 7))
    GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
  EXPECT_TRUE(files_.writeFile(at("null"), "into nothing").isOk());
  // Replacing by rename would have turned the device into a regular file holding the text.
  EXPECT_TRUE(fs::is_character_file(dir_ / "null"));

  FileStatus status;
  // Opening this device succeeds and the failure comes with the write, so the error must travel
  // through the writer rather than beginWrite.
  std::unique_ptr<FileWriter> writer = files_.beginWrite(at("full"), &status);
  ASSERT_NE(writer, nullptr) << status.message();
  FileStatus written = writer->write("no room");
  EXPECT_EQ(written.kind(), Kind::WriteFailed);
  EXPECT_NE(written.reason().find("No space left on device"), std::string::npos);
  EXPECT_NE(written.message().find(at("full")), std::string::npos);
  EXPECT_FALSE(writer->commit().isOk());
  EXPECT_TRUE(fs::is_character_file(dir_ / "full"));
  EXPECT_EQ(names(), (std::set<std::string>{"full", "null"}));
}

TEST_F(FileSystemTest, EachInjectedFaultLeavesTheOldFileWhole) {
  struct Case {
    FaultyFileSystem::FailAt at;
    Kind kind;
  } cases[] = {
      {FaultyFileSystem::FailAt::Create, Kind::CreateFailed},
      {FaultyFileSystem::FailAt::Write, Kind::WriteFailed},
      {FaultyFileSystem::FailAt::Flush, Kind::FlushFailed},
      {FaultyFileSystem::FailAt::Rename, Kind::RenameFailed},
  };
  // Four steps, each with and without an old file, give eight rounds. Each starts from an emptied
  // folder and a new faulty service, so no fault or leftover carries over to the next.
  for (const Case& c : cases) {
    for (bool exists : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.at)) + (exists ? " old file" : " new name"));
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      if (exists) put("file", "old");
      FaultyFileSystem faulty;
      faulty.failAt = c.at;
      FileStatus status = faulty.writeFile(at("file"), "new");
      EXPECT_EQ(status.kind(), c.kind);
      EXPECT_EQ(status.path(), at("file"));
      // Shows that the failure came from the injected fault and that it struck once, not from some
      // other trouble in the folder.
      EXPECT_EQ(faulty.failures, 1);
      if (exists) {
        EXPECT_EQ(get("file"), "old");
        EXPECT_EQ(names(), std::set<std::string>{"file"});
      } else {
        EXPECT_TRUE(names().empty());
      }
      // Only that time: the next write goes through.
      EXPECT_TRUE(faulty.writeFile(at("file"), "new").isOk());
      EXPECT_EQ(get("file"), "new");
      EXPECT_EQ(names(), std::set<std::string>{"file"});
    }
  }
}

TEST_F(FileSystemTest, FaultOnALaterWriteStillDropsEverything) {
  put("file", "old");
  FaultyFileSystem faulty;
  faulty.failAt = FaultyFileSystem::FailAt::Write;
  // The first write passes and the second fails. The third write and the commit must then repeat
  // the failure, or a file lacking its middle could be put in place.
  faulty.failOn = 2;
  FileStatus status;
  std::unique_ptr<FileWriter> writer = faulty.beginWrite(at("file"), &status);
  ASSERT_NE(writer, nullptr);
  EXPECT_TRUE(writer->write("first half, ").isOk());
  EXPECT_EQ(writer->write("second half").kind(), Kind::WriteFailed);
  EXPECT_EQ(writer->write("more").kind(), Kind::WriteFailed);
  EXPECT_EQ(writer->commit().kind(), Kind::WriteFailed);
  // The commit stopped before the rename, the one step that would have touched the old file.
  EXPECT_EQ(faulty.renames, 0);
  // Destroyed before the folder is listed, since the temporary file may remain as long as its
  // writer lives.
  writer.reset();
  EXPECT_EQ(get("file"), "old");
  EXPECT_EQ(names(), std::set<std::string>{"file"});
}

TEST_F(FileSystemTest, WriterDroppedBeforeCommitLeavesNoTrace) {
  put("file", "old");
  FileStatus status;
  {
    std::unique_ptr<FileWriter> writer = files_.beginWrite(at("file"), &status);
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->write("half of it").isOk());
    // Counted inside the block, while the writer is alive. This shows that there really was a
    // temporary file for its destructor to remove; otherwise the checks after the block would
    // prove little.
    EXPECT_EQ(names().size(), 2u);  // the temporary file beside it
  }
  EXPECT_EQ(get("file"), "old");
  EXPECT_EQ(names(), std::set<std::string>{"file"});
}

TEST_F(FileSystemTest, RemovesOnlyStaleTemporariesOfItsOwnPattern) {
  fs::create_directories(dir_ / "dotfiles");
  put("dotfiles/KORAVEN.INI", "settings");
  fs::create_symlink("dotfiles/KORAVEN.INI", dir_ / "KORAVEN.INI");
  // Makes a file and, if old is set, moves its access and modification times 120 seconds back.
  // Without that it has the present time and looks like a save still running.
  auto leave = [&](const std::string& name, bool old) {
    put(name, "left by a crash");
    if (!old) return;
    timespec times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    ::utimensat(AT_FDCWD, at(name).c_str(), times, 0);
  };
  leave("dotfiles/.KORAVEN.INI.koraven-a1B2c3", true);   // stale: removed
  leave("dotfiles/.KORAVEN.INI.koraven-Z9y8X7", true);   // stale: removed
  leave("dotfiles/.KORAVEN.INI.koraven-d4E5f6", false);  // a save in progress: kept
  leave("dotfiles/.KORAVEN.INI.koraven-a1B2c", true);    // not our pattern: kept
  leave("dotfiles/.KORAVEN.INI.koraven-a1B2c3~", true);
  leave("dotfiles/.OTHER.INI.koraven-a1B2c3", true);     // another file's
  leave("dotfiles/KORAVEN.INI.koraven-a1B2c3", true);
  leave(".KORAVEN.INI.koraven-a1B2c3", true);            // beside the link, not the target
  fs::create_directory(dir_ / "dotfiles/.KORAVEN.INI.koraven-qqqqqq");

  // The name given is the link, yet the search runs in "dotfiles", where its target lies and where
  // a save would have put its temporary file. Two of the nine entries there fit; the other seven
  // are listed below.
  EXPECT_EQ(files_.removeStaleTemporaries(at("KORAVEN.INI")), 2);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_ / "dotfiles"))
    left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"KORAVEN.INI", ".KORAVEN.INI.koraven-d4E5f6",
                                         ".KORAVEN.INI.koraven-a1B2c",
                                         ".KORAVEN.INI.koraven-a1B2c3~",
                                         ".OTHER.INI.koraven-a1B2c3", "KORAVEN.INI.koraven-a1B2c3",
                                         ".KORAVEN.INI.koraven-qqqqqq"}));
  EXPECT_TRUE(fs::exists(dir_ / ".KORAVEN.INI.koraven-a1B2c3"));
  // A folder that does not exist is no error: nothing was removed, so the count is 0.
  EXPECT_EQ(files_.removeStaleTemporaries(at("missing/KORAVEN.INI")), 0);
}

TEST_F(FileSystemTest, RealTemporaryNamesAreTheOnesCleanedUp) {
  // A writer abandoned by a crash: its temporary file, aged, is recognised as ours.
  put("file", "old");
  FileStatus status;
  // Kept alive during the cleanup so that its destructor does not remove the file first. This ties
  // the names that beginWrite really makes to the pattern that removeStaleTemporaries looks for;
  // changing one without the other fails here.
  std::unique_ptr<FileWriter> writer = files_.beginWrite(at("file"), &status);
  ASSERT_NE(writer, nullptr);
  std::string temporary;
  for (const std::string& name : names())
    if (name != "file") temporary = name;
  ASSERT_FALSE(temporary.empty());
  // rfind from position 0 can match at the very start alone, so this is a test for a prefix.
  EXPECT_EQ(temporary.rfind(".file.koraven-", 0), 0u) << temporary;
  // Aged 61 seconds, which must already count as stale, so the age limit cannot be raised above
  // that without changing this test.
  timespec times[2] = {{::time(nullptr) - 61, 0}, {::time(nullptr) - 61, 0}};
  ::utimensat(AT_FDCWD, at(temporary).c_str(), times, 0);
  EXPECT_EQ(files_.removeStaleTemporaries(at("file")), 1);
  EXPECT_EQ(names(), std::set<std::string>{"file"});
}

TEST(FileStatus, MessageIsOneLineNamingTheFileAndTheReason) {
  // The kind chooses the opening words and the reason follows the colon. Where no reason is given,
  // as for TooLarge and FlushFailed here, the kind supplies one. The last case keeps the message
  // on one line: line breaks and returns in the path become "?", so "two\nlines\r" gives
  // "two?lines?", while the break in the reason becomes a space.
  struct Case {
    FileStatus status;
    std::string message;
  } cases[] = {
      {FileStatus::failure(Kind::NotFound, "/d/a.txt", "No such file or directory"),
       "cannot open /d/a.txt: No such file or directory"},
      {FileStatus::failure(Kind::NotRegular, "/d", "a folder, not a regular file"),
       "cannot use /d: a folder, not a regular file"},
      {FileStatus::failure(Kind::TooLarge, "/d/big"), "cannot read /d/big: the file is too large"},
      {FileStatus::failure(Kind::ReadFailed, "x", "Input/output error"),
       "cannot read x: Input/output error"},
      {FileStatus::failure(Kind::CreateFailed, "/ro/x", "Read-only file system"),
       "cannot create /ro/x: Read-only file system"},
      {FileStatus::failure(Kind::WriteFailed, "/d/x", "No space left on device"),
       "cannot write /d/x: No space left on device"},
      {FileStatus::failure(Kind::FlushFailed, "/d/x"), "cannot finish writing /d/x: flush failed"},
      {FileStatus::failure(Kind::RenameFailed, "/d/x", "Device or resource busy"),
       "cannot replace /d/x: Device or resource busy"},
      {FileStatus::failure(Kind::WriteFailed, "/d/two\nlines\r", "a\nb"),
       "cannot write /d/two?lines?: a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.status.message(), c.message);
    EXPECT_FALSE(c.status.isOk());
  }
  EXPECT_TRUE(FileStatus::ok().isOk());
}

}  // namespace
}  // namespace koraven::platform
