#pragma once

#include <string>
#include <utility>
#include <vector>

namespace krTest
{
// Runs a Python 3 snippet with the standard library's zipfile module imported and `z` opened
// for writing (deflate) on the archive path, which the snippet fills, e.g.
//   z.writestr("description.xml", "<GDTF/>")
// Hostile archives (links, "../" names, bombs) are built this way, by a writer that is not
// the program's own. False when Python fails; its error output goes to the test's output.
bool WritePythonZip(const std::string& archivePath, const std::string& snippet);
// The same with these (name, bytes) entries in order; a name ending in "/" is a folder entry.
bool WritePythonZip(const std::string& archivePath,
                    const std::vector<std::pair<std::string, std::string>>& entries);
// Runs any Python 3 snippet with `path` bound to the given path; false when Python fails.
bool RunPython(const std::string& path, const std::string& snippet);
// The system's own Python 3 when there is one, else "python3" on the path: a version manager's
// shim on the path can take seconds to start on a loaded machine.
std::string SystemPython();
// The text in single quotes for the shell.
std::string ShellQuoted(const std::string& text);
} // namespace krTest
