#pragma once

#include "urls/url_file.h"

#include <QList>
#include <QString>
#include <QStringView>

// The links of an HTML page, each its URL and its link text, in the order they stand.
struct LinkScan {
    enum class Stop {
        None,
        UnclosedUrl,  // no double quote after "<a href="
        UnclosedTag,  // no ">" after the URL
        NoClosingTag, // no "</a>" after the tag
    };
    Stop stop = Stop::None;
    QList<UrlEntry> links; // empty when the scan stopped
};

// The text as the scan reads it: its lines joined with nothing between them.
QString joinedLines(QString text);

// Every "<a href=" (ASCII letter case ignored) starts a link: the character after the equals
// sign is taken for the opening quote and skipped, the URL runs to the next double quote, the
// link text from the next ">" to the next "</a>". The scan goes on one character after each
// "<a href=", so links inside a link's text count too. One malformed link stops the scan.
LinkScan scanLinks(QStringView text);

// The message for a scan that stopped.
QString linkScanMessage(LinkScan::Stop stop);
