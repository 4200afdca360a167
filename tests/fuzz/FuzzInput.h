// Shared by the fuzz targets: the input bytes as Qt sees them, and a check that fails loudly.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A broken rule of the reader: libFuzzer reports the crash with the input that caused it.
inline void FuzzCheck(bool rule)
{
    if (!rule)
        __builtin_trap();
}
