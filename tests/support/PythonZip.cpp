/*
 * Runs Python snippets for tests, chiefly to build zip archives with Python's zipfile. The
 * WritePythonZip that takes entries turns them into writestr calls for the one that takes a
 * snippet, which wraps them in a with block and passes them to RunPython. That writes a temporary
 * script, runs it through the shell with the path as its argument and removes it.
 */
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

// A Python expression for the bytes, safe for any content.
std::string PythonBytes(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes)
    {
        // The cast keeps a negative char from indexing before the table; byte 0xC3 becomes "c3".
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return "bytes.fromhex('" + hex + "')";
}

} // namespace

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // A quote inside closes the quoted text, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool RunPython(const std::string& path, const std::string& snippet)
{
    // Snippets can rely on path and these four modules being there.
    const std::string script =
        WriteScript("import sys, os, zipfile, stat\npath = sys.argv[1]\n" + snippet + "\n");
    if (script.empty())
        return false;
    const int status =
        std::system((SystemPython() + " " + script + " " + ShellQuoted(path)).c_str());
    std::remove(script.c_str());
    // An uncaught exception in the snippet makes Python exit with 1, so it is reported as false.
    return status == 0;
}

bool WritePythonZip(const std::string& archivePath, const std::string& snippet)
{
    std::string indented;
    std::string line;
    // The added line end flushes a last line that has none of its own. Each line is indented by
    // four spaces to sit inside the with block, as are the later lines of a multi-line string.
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
    // Built in memory and written at once: many small writes to the file take far longer.
    return RunPython(archivePath,
                     "import io\nbuffer = io.BytesIO()\n"
                     "with zipfile.ZipFile(buffer, 'w', zipfile.ZIP_DEFLATED) as z:\n" +
                         indented + "    pass\nopen(path, 'wb').write(buffer.getvalue())");
}

bool WritePythonZip(const std::string& archivePath,
                    const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string snippet;
    // Names and data travel as hex, so quotes and line ends cannot break the snippet. A name must
    // be valid UTF-8, or decode raises and the call returns false.
    for (const auto& [name, data] : entries)
        snippet +=
            "z.writestr(" + PythonBytes(name) + ".decode('utf-8'), " + PythonBytes(data) + ")\n";
    return WritePythonZip(archivePath, snippet);
}

std::string SystemPython()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}
} // namespace krTest
