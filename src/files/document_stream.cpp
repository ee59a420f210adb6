#include "files/document_stream.h"

#include "core/text_encoding.h"

#include <cstring>

namespace {

// How many bytes a character that starts with `lead` has; 0 when no character starts with it.
int characterSize(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    return 0;
}

// How many bytes at the end of `bytes` start a character that goes on past it.
qsizetype cutAtEnd(QByteArrayView bytes) {
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue;
        return characterSize(b) > back ? back : 0;
    }
    return 0;
}

} // namespace

void Utf8Check::add(QByteArrayView piece) {
    if (!valid_ || piece.isEmpty())
        return;
    if (!cut_.isEmpty()) {
        const qsizetype size = characterSize(static_cast<unsigned char>(cut_[0]));
        const qsizetype take = std::min(size - cut_.size(), piece.size());
        cut_.append(piece.first(take));
        piece = piece.sliced(take);
        if (cut_.size() < size) {
            // Still cut off: all the bytes so far must be continuation bytes.
            for (qsizetype i = 1; i < cut_.size(); ++i)
                valid_ = valid_ && (static_cast<unsigned char>(cut_[i]) & 0xC0) == 0x80;
            return;
        }
        valid_ = QByteArrayView(cut_).isValidUtf8();
        cut_.clear();
        if (!valid_)
            return;
    }
    const qsizetype cut = cutAtEnd(piece);
    valid_ = piece.chopped(cut).isValidUtf8();
    if (valid_)
        cut_ = piece.last(cut).toByteArray();
}

Utf8DocumentStream::Utf8DocumentStream(std::function<void(QByteArrayView)> text)
    : text_(std::move(text)) {}

void Utf8DocumentStream::add(QByteArrayView piece) {
    check_.add(piece);
    if (!check_.valid() || piece.isEmpty())
        return;
    if (!started_) {
        const qsizetype take = std::min(utf8ByteOrderMark.size() - head_.size(), piece.size());
        head_.append(piece.first(take));
        piece = piece.sliced(take);
        if (head_.size() < utf8ByteOrderMark.size())
            return;
        started_ = true;
        byteOrderMark_ = head_ == utf8ByteOrderMark;
        if (!byteOrderMark_)
            addText(head_);
    }
    addText(piece);
}

// The text is passed on as it comes, except for line-end bytes at its end: they are held back
// until it is known whether more text follows them or they end the file.
void Utf8DocumentStream::addText(QByteArrayView piece) {
    if (piece.isEmpty())
        return;
    qsizetype hold = 0;
    if (piece.back() == '\r') {
        hold = 1;
    } else if (piece.back() == '\n') {
        const bool crBefore = piece.size() >= 2 ? piece[piece.size() - 2] == '\r'
                                                : !held_.isEmpty() && held_.back() == '\r';
        hold = crBefore ? 2 : 1;
    }
    if (hold > piece.size()) {
        // A CR held back and the LF that completes it: one line end, still at the end.
        pass(QByteArrayView(held_).chopped(1));
        held_ = "\r\n";
        return;
    }
    pass(held_);
    pass(piece.chopped(hold));
    held_ = piece.last(hold).toByteArray();
}

void Utf8DocumentStream::pass(QByteArrayView text) {
    if (text.isEmpty())
        return;
    if (lineEnd_.isEmpty()) {
        if (lastWasCr_) {
            lineEnd_ = text[0] == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
        } else if (const void* found = std::memchr(text.data(), '\n', size_t(text.size()))) {
            // A CR before the first LF ends the first line instead.
            const auto lf = static_cast<const char*>(found) - text.data();
            const void* cr = std::memchr(text.data(), '\r', size_t(lf));
            if (!cr)
                lineEnd_ = QStringLiteral("\n");
            else
                lineEnd_ = static_cast<const char*>(cr) + 1 - text.data() == lf
                               ? QStringLiteral("\r\n")
                               : QStringLiteral("\r");
        } else if (const void* cr = std::memchr(text.data(), '\r', size_t(text.size()))) {
            const auto at = static_cast<const char*>(cr) - text.data();
            if (at + 1 < text.size())
                lineEnd_ = QStringLiteral("\r");
            else
                lastWasCr_ = true;
        }
    }
    text_(text);
}

bool Utf8DocumentStream::finish(FileFormat& format) {
    if (!check_.complete())
        return false;
    if (!started_) {
        started_ = true;
        byteOrderMark_ = head_ == utf8ByteOrderMark;
        if (!byteOrderMark_)
            addText(head_);
    }
    format = FileFormat();
    format.encoding = FileFormat::Encoding::Utf8;
    format.byteOrderMark = byteOrderMark_;
    // Without one in the text, the file's last line end says it (as a whole file is read).
    if (!lineEnd_.isEmpty())
        format.lineEnd = lineEnd_;
    else if (lastWasCr_)
        format.lineEnd = held_.startsWith('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    else if (!held_.isEmpty())
        format.lineEnd =
            held_.startsWith("\r\n") ? QStringLiteral("\r\n") : QString(QLatin1Char(held_[0]));
    else
        format.lineEnd = QStringLiteral("\r\n");
    format.finalLineEnd = QString::fromLatin1(held_);
    return true;
}
