// Steps run as an ordinary user: when the tests run as root (whom no
// permission stops), as the user "nobody". What a step meets must let that
// user in.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ordinary_user {

// What step returned, run in a child process that becomes the user; nothing
// when there is no ordinary user to be or the child did not end normally.
inline std::optional<std::string> run(const std::function<std::string()>& step) {
    const bool root = ::geteuid() == 0;
    const passwd* nobody = root ? ::getpwnam("nobody") : nullptr;
    if (root && !nobody) return std::nullopt;
    const uid_t uid = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t gid = nobody ? nobody->pw_gid : ::getegid();
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(2);
        // As a program the user starts: its own entries under /proc are its own.
        ::prctl(PR_SET_DUMPABLE, 1);
        const std::string said = step();
        for (size_t at = 0; at < said.size();) {
            const ssize_t n = ::write(pipe[1], said.data() + at, said.size() - at);
            if (n <= 0) ::_exit(3);
            at += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char block[4096];
    for (ssize_t n; (n = ::read(pipe[0], block, sizeof block)) > 0;)
        said.append(block, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return said;
}

// This process as an ordinary user for one scope, for a step that needs the
// process's own threads (painting does, and a child made by fork has none of
// them): the effective ids and groups, by which the system decides what a
// file operation may do, become nobody's, and root's again at the end.
class Scope {
  public:
    Scope() {
        if (::geteuid() != 0) {
            active_ = true;
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        groups_.resize(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
        if (!nobody || ::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) return;
        root_ = true;
        active_ =
            ::setgroups(0, nullptr) == 0 && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
        // As a program the user starts: its own entries under /proc are its own.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    ~Scope() {
        if (!root_) return;
        const bool back =
            ::seteuid(0) == 0 && ::setegid(0) == 0 && ::setgroups(groups_.size(), groups_.data()) == 0;
        if (!back) std::abort();  // the other tests must not run as nobody
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // False when there is no ordinary user to be.
    bool active() const { return active_; }

  private:
    bool root_ = false;
    bool active_ = false;
    std::vector<gid_t> groups_;
};

}  // namespace ordinary_user
