#include "files/printout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int tabWidth = 8;

// The line with its tabs turned into spaces up to the next tab stop.
QString expandTabs(QStringView line) {
    if (!line.contains(u'\t'))
        return line.toString();
    QString out;
    out.reserve(line.size() + tabWidth);
    for (const QChar c : line) {
        if (c == u'\t')
            out += QString(tabWidth - out.size() % tabWidth, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

// Where the printed line that starts at `start` of `line` ends: at most `columns` characters,
// after the last space in its second half when there is one, never between the two halves of a
// surrogate pair, and no wider than `width` (spaces at its end take no room).
qsizetype printedLineEnd(QStringView line, qsizetype start, qsizetype columns, qreal width,
                         const QFontMetricsF& metrics) {
    qsizetype length = std::min(columns, line.size() - start);
    if (start + length < line.size()) {
        const qsizetype space = line.sliced(start, length + 1).lastIndexOf(u' ');
        if (space >= length / 2)
            length = space + 1;
        else if (line[start + length - 1].isHighSurrogate() && length > 1)
            --length;
    }
    // Characters wider than the font's own (wide scripts, symbols) may need a shorter line.
    for (;;) {
        qsizetype shown = length;
        while (shown > 0 && line[start + shown - 1] == u' ')
            --shown;
        const qreal used = metrics.horizontalAdvance(line.sliced(start, shown).toString());
        if (length <= 1 || used <= width)
            break;
        length = std::clamp(qsizetype(length * width / used), qsizetype(1), length - 1);
        if (length > 1 && line[start + length - 1].isHighSurrogate())
            --length;
    }
    return start + length;
}

} // namespace

PrintPass printPass(QStringView text, bool withTags) {
    PrintPass pass;
    if (withTags)
        pass.output = text.toString();
    else
        pass.output.reserve(text.size());
    bool insideTag = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int after = int(i + 1);
        if (c == u'<') {
            if (insideTag)
                pass.faults.append({BracketFault::Kind::TagWithinTag, after});
            insideTag = true;
        } else if (c == u'>') {
            if (!insideTag)
                pass.faults.append({BracketFault::Kind::ExtraClose, after});
            else
                insideTag = false;
            continue;
        }
        if (!withTags && !insideTag)
            pass.output += c;
    }
    return pass;
}

bool printText(QPainter& painter, QPagedPaintDevice& device, QStringView text,
               const std::function<void()>& pageDone) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &device);
    const qreal width = device.width();
    const qreal height = device.height();
    const qreal lineHeight = metrics.lineSpacing();
    const qsizetype columns =
        std::max<qsizetype>(1, qsizetype(width / metrics.horizontalAdvance(QLatin1Char('M'))));
    qreal y = 0;
    bool pagesStarted = true;
    const auto printLine = [&](QStringView line) {
        if (y > 0 && y + lineHeight > height) {
            if (pageDone)
                pageDone();
            pagesStarted = device.newPage() && pagesStarted;
            y = 0;
        }
        painter.drawText(QPointF(0, y + metrics.ascent()), line.toString());
        y += lineHeight;
    };
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = expandTabs(text.sliced(start, end - start));
        if (line.isEmpty())
            printLine(line);
        for (qsizetype from = 0; from < line.size();) {
            const qsizetype to = printedLineEnd(line, from, columns, width, metrics);
            printLine(QStringView(line).sliced(from, to - from));
            from = to;
        }
        if (end == text.size())
            break;
        start =
            end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        // A line end at the very end starts no further line.
        if (start == text.size())
            break;
    }
    return pagesStarted;
}
