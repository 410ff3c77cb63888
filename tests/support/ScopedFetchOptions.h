#pragma once

#include "Update/gxFileDownloader.h"

namespace krTest
{
// Puts the limits of every fetch in place while it lives, then those before.
class ScopedFetchOptions
{
public:
    explicit ScopedFetchOptions(const gxFetchOptions& options)
        : m_before(gxFileDownloader::SetFetchOptions(options))
    {
    }
    ~ScopedFetchOptions() { gxFileDownloader::SetFetchOptions(m_before); }
    ScopedFetchOptions(const ScopedFetchOptions&) = delete;
    ScopedFetchOptions& operator=(const ScopedFetchOptions&) = delete;

    // Time-outs of a second, so that a test of a silent server ends soon.
    static gxFetchOptions Quick()
    {
        gxFetchOptions quick;
        quick.connectTimeout = std::chrono::milliseconds(1000);
        quick.readTimeout = std::chrono::seconds(1);
        return quick;
    }

private:
    gxFetchOptions m_before;
};
} // namespace krTest
