#include "files/text_import.h"

#include "core/text_helpers.h"

namespace {

void appendLink(QString& body, QStringView target, const QString& lineEnd) {
    body += QStringLiteral("<A HREF=\"");
    body += target;
    body += QStringLiteral("\">");
    body += target;
    body += QStringLiteral("</A><BR>");
    body += lineEnd;
}

} // namespace

QString importedText(QStringView text, ImportMethod method, const QString& delimiter,
                     const QString& bullet, const QString& lineEnd) {
    QString body;
    body.reserve(text.size() + text.size() / 4);
    const QList<QStringView> lines = splitLines(text);
    switch (method) {
    case ImportMethod::Database:
    case ImportMethod::UrlDatabase:
        for (const QStringView line : lines) {
            const QList<QStringView> fields =
                delimiter.size() == 1 ? line.split(delimiter[0]) : QList<QStringView>{line};
            for (const QStringView field : fields) {
                if (method == ImportMethod::UrlDatabase) {
                    appendLink(body, field, lineEnd);
                } else {
                    body += field;
                    body += QStringLiteral("<br>");
                    body += lineEnd;
                }
            }
        }
        return body;
    case ImportMethod::PreFormat:
        body += QStringLiteral("<pre>") + lineEnd;
        break;
    case ImportMethod::OrderedList:
        body += QStringLiteral("<ol>") + lineEnd;
        break;
    case ImportMethod::UnorderedList:
        body += QStringLiteral("<ul>") + lineEnd;
        break;
    default:
        break;
    }
    for (const QStringView line : lines) {
        switch (method) {
        case ImportMethod::ImageList:
            body += bullet;
            body += u' ';
            break;
        case ImportMethod::OrderedList:
        case ImportMethod::UnorderedList:
            body += QStringLiteral("<li>");
            break;
        case ImportMethod::UrlList:
            appendLink(body, line, lineEnd);
            continue;
        default:
            break;
        }
        body += line;
        if (method == ImportMethod::LineBreaks)
            body += QStringLiteral("<br>");
        body += lineEnd;
    }
    switch (method) {
    case ImportMethod::PreFormat:
        body += QStringLiteral("</pre>") + lineEnd;
        break;
    case ImportMethod::OrderedList:
        body += QStringLiteral("</ol>") + lineEnd;
        break;
    case ImportMethod::UnorderedList:
        body += QStringLiteral("</ul>") + lineEnd;
        break;
    default:
        break;
    }
    return body;
}
