#include "krSafeFile.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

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
} // namespace

bool krWriteFileSafely(const std::string& bytes, const wxString& path, wxString* error)
{
    const std::string target(path.utf8_str());
    const wxFileName name(path);
    std::string temporary(
        (name.GetPathWithSep() + "." + name.GetFullName() + ".XXXXXX").utf8_str());
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
    {
        *error = SystemError();
        return false;
    }
    const bool written = fchmod(fd, ModeFor(target)) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    const wxString writeError = written ? wxString() : SystemError();
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    *error = !writeError.empty() ? writeError : SystemError();
    unlink(temporary.c_str());
    return false;
}
