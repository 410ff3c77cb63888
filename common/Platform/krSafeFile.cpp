#include "krSafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <utility>

namespace
{
// The process's file-creation mask, read without setting it: setting it for a moment would
// give files that other threads create meanwhile no mask at all. The usual 022 when the
// system does not tell.
mode_t ProcessMask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
    return 022;
}

// The permissions a new file gets: those of the file it replaces, else the usual ones less
// the process's mask.
mode_t ModeFor(const std::string& path)
{
    struct stat existing
    {
    };
    if (stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    return 0666 & ~ProcessMask();
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

wxString SystemError()
{
    return wxString::FromUTF8(std::strerror(errno));
}

// The file a path names in the end: a symbolic link is followed to its target (which need not
// exist yet), so that a save writes through the link and keeps it. In a loop of links the
// link reached last is replaced.
std::string FollowLinks(std::string path)
{
    constexpr int kMostLinks = 40;
    for (int hop = 0; hop < kMostLinks; ++hop)
    {
        struct stat entry
        {
        };
        if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return path;
        std::string target(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX), '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) > target.size())
            return path;
        target.resize(static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = target.front() == '/' || slash == std::string::npos
                   ? target
                   : path.substr(0, slash + 1) + target;
    }
    return path;
}

// The folder part with its final "/" ("" for a bare name) and the name.
std::pair<std::string, std::string> SplitPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The start of the names of the temporary files of saves of the named file; mkstemp adds six
// characters.
std::string TemporaryPrefix(const std::string& name)
{
    return "." + name + ".saving-";
}

// Removes the temporary files that saves of the named file left when they were killed. A save
// still writing holds a lock on its file and keeps it.
void RemoveLeftTemporaries(const std::string& folder, const std::string& name)
{
    const std::string prefix = TemporaryPrefix(name);
    DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
    if (!directory)
        return;
    while (const dirent* entry = readdir(directory))
    {
        const std::string found = entry->d_name;
        if (found.size() != prefix.size() + 6 || found.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = folder + found;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(directory);
}
} // namespace

bool krWriteFileSafely(const std::string& bytes, const wxString& path, wxString* error)
{
    const std::string target = FollowLinks(std::string(path.utf8_str()));
    const auto [folder, name] = SplitPath(target);
    RemoveLeftTemporaries(folder, name);
    std::string temporary = folder + TemporaryPrefix(name) + "XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
    {
        *error = SystemError();
        return false;
    }
    // Held until the file is closed, so that the next save of the file leaves it alone while
    // this one writes; closed after the rename for that reason (the data is on the disk then).
    const bool written = flock(fd, LOCK_EX) == 0 && fchmod(fd, ModeFor(target)) == 0 &&
                         WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool renamed = written && rename(temporary.c_str(), target.c_str()) == 0;
    if (!renamed)
    {
        *error = SystemError();
        unlink(temporary.c_str());
    }
    close(fd);
    return renamed;
}
