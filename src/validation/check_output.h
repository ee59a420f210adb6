#pragma once

#include "validation/page_check.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

// The forms --check prints problems in.

// One line per problem as compilers write them, which editors, make and CI read:
// "FILE:LINE:COLUMN: error: message" (or "warning:", and "note:" for information). A line end
// in a message becomes a space, so one problem is always one line.
QByteArray compilerLines(const QString& file, const QList<Problem>& problems);

// The problems of one file as JSON objects (file, line, column, kind, message) appended to
// the array a run prints once.
void appendJson(QJsonArray& run, const QString& file, const QList<Problem>& problems);
QByteArray jsonText(const QJsonArray& run);

// The problems of a run printed as JSON, whatever their file; nothing when the text is not such
// an array (a checker cut short).
std::optional<QList<Problem>> problemsFromJson(const QByteArray& json);
