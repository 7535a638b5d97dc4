// Runs a program on a small disk: a file system of a few kilobytes (tmpfs) mounted over a folder,
// seen by that program alone (a mount namespace of its own), for the tests of writes that meet a
// full disk.
//   small_disk <folder> <kilobytes> <program> [arguments...]
// Exits 77 when this system lets it make no such disk (no namespaces), else as the program does.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr int Unavailable = 77;

bool WriteFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of our own: directly where the system allows it (as root), else inside a user
// namespace in which this user is root.
bool OwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    WriteFile("/proc/self/setgroups", "deny");
    return WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
        && WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: small_disk <folder> <kilobytes> <program> [arguments...]\n");
        return 2;
    }
    if (!OwnMountNamespace()) {
        std::fprintf(stderr, "small_disk: no mount namespace: %s\n", std::strerror(errno));
        return Unavailable;
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::fprintf(stderr, "small_disk: %s\n", std::strerror(errno));
        return Unavailable;
    }
    const std::string size = "size=" + std::string(argv[2]) + "k,mode=0777";
    if (::mount("tmpfs", argv[1], "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0) {
        std::fprintf(
            stderr, "small_disk: cannot mount a small disk at %s: %s\n", argv[1], std::strerror(errno));
        return Unavailable;
    }
    ::execv(argv[3], argv + 3);
    std::fprintf(stderr, "small_disk: %s: %s\n", argv[3], std::strerror(errno));
    return 127;
}
