// Permission checks as the people who use the editor meet them: root may write any file, so a
// suite run as root does such a check in a child process that has become "nobody".
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace koraven::test {

class OrdinaryUser {
 public:
  OrdinaryUser() {
    if (::geteuid() != 0) {
      uid_ = ::geteuid();
      gid_ = ::getegid();
      found_ = true;
    } else if (const passwd* nobody = ::getpwnam("nobody")) {
      uid_ = nobody->pw_uid;
      gid_ = nobody->pw_gid;
      found_ = true;
    }
  }

  // False when the suite runs as root on a system without a "nobody" account.
  bool available() const { return found_; }
  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }

  // Gives path (a file or folder made by the test) to the user, with mode.
  void own(const std::filesystem::path& path, mode_t mode) const {
    if (::geteuid() == 0 && ::lchown(path.c_str(), uid_, gid_) != 0) throw std::runtime_error("lchown " + path.string());
    if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path.string());
  }

  // What check reports, run as the user in a child process; a child that could not become the
  // user, or died, reports so.
  std::string run(const std::function<std::string()>& check) const {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child < 0) return "(no fork)";
    if (child == 0) {
      ::close(pipeEnds[0]);
      std::string report;
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0))
        report = "(could not become the user)";
      else
        report = check();
      const char* at = report.data();
      for (size_t left = report.size(); left > 0;) {
        const ssize_t n = ::write(pipeEnds[1], at, left);
        if (n <= 0) break;
        at += n;
        left -= static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return report + "(the check died)";
    return report;
  }

 private:
  bool found_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace koraven::test
