#pragma once

#include "files/document_file.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Whether bytes that come in pieces are UTF-8, a character cut between two pieces included.
class Utf8Check {
  public:
    void add(QByteArrayView piece);
    // Valid so far, and no character left cut off at the end.
    bool complete() const { return valid_ && cut_.isEmpty(); }
    bool valid() const { return valid_; }

  private:
    bool valid_ = true;
    QByteArray cut_; // the start of a character the last piece ended inside
};

// A document file read in pieces and taken for UTF-8 on the way, so a large file goes straight
// into the text without being held whole beside it. Passes the text on as it comes: without the
// byte order mark at the start and the one line end at the end, as decodeDocumentBytes() leaves
// it for a UTF-8 file.
class Utf8DocumentStream {
  public:
    explicit Utf8DocumentStream(std::function<void(QByteArrayView)> text);

    void add(QByteArrayView piece);
    // Not UTF-8: nothing more is passed on, and the rest need not be read.
    bool failed() const { return !check_.valid(); }
    // After the last piece: whether the file is UTF-8, and then how it is stored. A file that is
    // not is to be read again and decoded whole.
    bool finish(FileFormat& format);

  private:
    void addText(QByteArrayView piece);
    void pass(QByteArrayView text);

    std::function<void(QByteArrayView)> text_;
    Utf8Check check_;
    bool started_ = false;
    QByteArray head_; // the first bytes, until it is known whether they are a mark
    bool byteOrderMark_ = false;
    QByteArray held_; // line-end bytes at the end so far: the file's last line end, or text
    QString lineEnd_;
    bool lastWasCr_ = false; // the text passed on so far ends in a CR that may start a CR LF
};
