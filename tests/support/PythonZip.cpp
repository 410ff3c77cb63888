#include "PythonZip.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace krTest
{
namespace
{
// The snippet goes through a file rather than the command line: it may be long and quoted.
std::string WriteScript(const std::string& text)
{
    char name[] = "/tmp/korvid-python-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return std::string();
    FILE* file = fdopen(fd, "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return name;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

bool RunPython(const std::string& path, const std::string& snippet)
{
    const std::string script =
        WriteScript("import sys, os, zipfile, stat\npath = sys.argv[1]\n" + snippet + "\n");
    if (script.empty())
        return false;
    const int status = std::system(("python3 " + script + " " + Quoted(path)).c_str());
    std::remove(script.c_str());
    return status == 0;
}

bool WritePythonZip(const std::string& archivePath, const std::string& snippet)
{
    std::string indented;
    std::string line;
    for (const char c : snippet + "\n")
    {
        if (c != '\n')
        {
            line += c;
            continue;
        }
        indented += "    " + line + "\n";
        line.clear();
    }
    return RunPython(archivePath, "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:\n" +
                                      indented + "    pass");
}
} // namespace krTest
