// The layer speaks UTF-8; the W functions want UTF-16.
#pragma once

#include <string>

#include <windows.h>

namespace Ui {

// Converts in two calls, the first only measuring; with no flags set, a lone surrogate becomes
// U+FFFD instead of failing.
inline std::string Narrow(const std::wstring& Text)
{
    // The system call rejects a source length of zero.
    if (Text.empty()) return {};
    const int Length =
        WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string Out(static_cast<std::size_t>(Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Out.data(), Length, nullptr, nullptr);
    return Out;
}

inline std::wstring Widen(const std::string& Text)
{
    if (Text.empty()) return {};
    // An explicit source length keeps the terminator out of the count: two bytes of "é" give 1.
    const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Length);
    return Wide;
}

} // namespace Ui
