// Qt texts made from fuzz input: any UTF-16 code units (lone surrogates
// included), or Latin-1 bytes, or UTF-8 bytes as the client gets them.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <string>

inline QString FuzzQString(FuzzedDataProvider& in, size_t maxBytes) {
    const int kind = in.ConsumeIntegralInRange<int>(0, 2);
    const std::string bytes = in.ConsumeRandomLengthString(maxBytes);
    switch (kind) {
    case 0: return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case 1: return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    default:
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size() / 2));
    }
}
