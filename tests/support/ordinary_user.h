// A step run as an ordinary user: in a child process that, when the tests run
// as root (whom no permission stops), first becomes the user "nobody". What
// the step meets must let that user in.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace ordinary_user {

// What step returned, told by the child; nothing when there is no ordinary
// user to be or the child did not end normally.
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

}  // namespace ordinary_user
