#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken invariant is a finding: libFuzzer keeps the input that led to the abort.
[[noreturn]] inline void fuzzFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzFailure(#condition, __FILE__, __LINE__);                                           \
    } while (false)

inline QByteArrayView fuzzBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// UTF-8 as it is: QString::fromUtf8 drops a byte order mark at the start.
inline QString fromUtf8Exactly(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Valid UTF-8 is read as such, so the seeds stay readable; anything else is taken as raw UTF-16
// code units, which reaches every QString, lone surrogates included.
inline QString fuzzText(QByteArrayView bytes) {
    if (bytes.isValidUtf8())
        return fromUtf8Exactly(bytes);
    // Copied bytewise: a slice of the input need not be aligned for char16_t.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), bytes.data(), static_cast<std::size_t>(text.size()) * 2);
    return text;
}
