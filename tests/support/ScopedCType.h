#pragma once

#include <clocale>
#include <string>

namespace krTest
{
// Switches the C library's multibyte encoding, which the devices' texts go in, for the life of
// the object.
class ScopedCType
{
public:
    explicit ScopedCType(const char* locale) : m_previous(std::setlocale(LC_CTYPE, nullptr))
    {
        m_ok = std::setlocale(LC_CTYPE, locale) != nullptr;
    }
    ~ScopedCType() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    ScopedCType(const ScopedCType&) = delete;
    ScopedCType& operator=(const ScopedCType&) = delete;

    bool IsOk() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};
} // namespace krTest
