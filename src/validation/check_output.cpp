/*
 * Formats one file's problems as compiler-style lines or as JSON objects added to a single array
 * per run, which jsonText prints once at the end, and reads such an array back into problems.
 * Reading is strict: one object with an unknown kind, or a line or column below 1, rejects the
 * whole text, and the file field is not read back.
 */
#include "validation/check_output.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Each CR and LF becomes one space, so the length is kept: "a\r\nb" becomes "a  b".
QString oneLine(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

const char* compilerKind(Problem::Kind kind) {
    switch (kind) {
    case Problem::Kind::Error:
        return "error";
    case Problem::Kind::Warning:
        return "warning";
    case Problem::Kind::Information:
        break;
    }
    // Information falls through to here and prints as "note", the word compilers use.
    return "note";
}

// Matches against kindName, so exactly the names appendJson writes are accepted; any other name
// gives nothing.
std::optional<Problem::Kind> kindFromName(const QString& name) {
    for (Problem::Kind kind :
         {Problem::Kind::Error, Problem::Kind::Warning, Problem::Kind::Information}) {
        if (kindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

} // namespace

QByteArray compilerLines(const QString& file, const QList<Problem>& problems) {
    QByteArray out;
    const QByteArray name = file.toUtf8();
    for (const Problem& p : problems) {
        out += name + ':' + QByteArray::number(p.line) + ':' + QByteArray::number(p.column) + ": " +
               compilerKind(p.kind) + ": " + oneLine(p.message).toUtf8() + '\n';
    }
    return out;
}

void appendJson(QJsonArray& run, const QString& file, const QList<Problem>& problems) {
    for (const Problem& p : problems) {
        run.append(QJsonObject{{QStringLiteral("file"), file},
                               {QStringLiteral("line"), p.line},
                               {QStringLiteral("column"), p.column},
                               {QStringLiteral("kind"), kindName(p.kind)},
                               {QStringLiteral("message"), p.message}});
    }
}

QByteArray jsonText(const QJsonArray& run) {
    return QJsonDocument(run).toJson(QJsonDocument::Indented);
}

std::optional<QList<Problem>> problemsFromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Problem> problems;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        const std::optional<Problem::Kind> kind =
            kindFromName(object.value(QStringLiteral("kind")).toString());
        // A missing or non-numeric line or column reads as 0, which the check below rejects.
        const int line = object.value(QStringLiteral("line")).toInt();
        const int column = object.value(QStringLiteral("column")).toInt();
        if (!kind || line < 1 || column < 1)
            return std::nullopt;
        problems.append({*kind, line, column, object.value(QStringLiteral("message")).toString()});
    }
    return problems;
}
