#pragma once

// The file-sharing service as the Synchronize commands use it. Each call starts a fetch from
// another running copy announced on the network; the service asks its own questions and
// gives its own progress and messages. User-interface thread only.
class krFileSharing
{
public:
    virtual ~krFileSharing() = default;

    // Fetches the current show file of another copy, which the user may then open
    // (krMainFrame::OpenFile).
    virtual void DownloadPatchlist() = 0;
    // Fetches another copy's fixture library, then its custom library.
    virtual void DownloadLibraries() = 0;
};
