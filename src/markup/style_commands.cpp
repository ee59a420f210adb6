#include "markup/style_commands.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/picture_button.h"
#include "app/platform.h"

#include <QLocale>

#include <cmath>

Edit styleEdit(const QString& head, const QString& selection, const QString& tail,
               const QString& open, const QString& close) {
    const int start = static_cast<int>(head.size());
    if (!selection.isEmpty())
        return {head + open + selection + close + tail, start + 4};
    return {head + open + close + tail, start + static_cast<int>(open.size())};
}

Edit headingEdit(const QString& head, const QString& rest, int level) {
    const QString n = QString::number(level);
    return {head + QStringLiteral("<h%1></h%1>").arg(n) + rest, static_cast<int>(head.size()) + 4};
}

double leadingNumber(const QString& answer) {
    int i = 0;
    const int n = static_cast<int>(answer.size());
    while (i < n && (answer[i] == QLatin1Char(' ') || answer[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (answer[i] == QLatin1Char('+') || answer[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < n && answer[i].isDigit() && answer[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && answer[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && answer[i].isDigit() && answer[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return QLocale::c().toDouble(answer.mid(start, i - start).remove(QLatin1Char('+')));
}

QString markupNumber(double value) {
    QString digits = QString::number(std::fabs(value), 'g', 15);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

Edit fontSizeEdit(const QString& head, const QString& selection, const QString& tail, double size) {
    const QString open = QStringLiteral("<FONT SIZE=") + markupNumber(size) + QStringLiteral(">");
    return {head + open + selection + QStringLiteral("</FONT>") + tail,
            static_cast<int>(head.size() + open.size())};
}

namespace {

struct Style {
    const char* button;
    const char* menuItem;
    const char* open;
    const char* close;
    const char* helpKeyword;
};

const Style styles[] = {
    {"btn_Bold", "mnuBold", "<b>", "</b>", "bold"},
    {"btn_Italics", "mnuItalic", "<i>", "</i>", "italics"},
    {"btn_Underline", "mnuUnderline", "<u>", "</u>", "formatting"},
    {"btn_Typewriter", "mnuTypewrit", "<tt>", "</tt>", "formatting"},
    {"btn_Preformat", "mnuPreFormat", "<pre>", "</pre>", "formatting"},
    {"btn_Emphasis", "mnuEmphasis", "<em>", "</em>", "formatting"},
    {"btn_Strong", "mnuStrong", "<strong>", "</strong>", "formatting"},
};

} // namespace

void installStyleCommands(MainWindow& window) {
    Document& doc = window.document();
    for (const Style& style : styles) {
        window.bind({QString::fromLatin1(style.button), QString::fromLatin1(style.menuItem)},
                    [&window, &doc, style] {
                        if (window.helpTopicInstead(QString::fromLatin1(style.helpKeyword)))
                            return;
                        const EditPieces pieces = doc.editSplit();
                        const Edit edit = styleEdit(pieces.head, pieces.selection, pieces.tail,
                                                    QString::fromLatin1(style.open),
                                                    QString::fromLatin1(style.close));
                        doc.writeBack(edit.text, edit.caret);
                        if (!pieces.selection.isEmpty())
                            window.button(QString::fromLatin1(style.button))->setDown(false);
                    });
    }
    for (int level = 1; level <= 6; ++level) {
        window.bind({QStringLiteral("mnuH%1").arg(level)}, [&doc, level] {
            const CaretPieces pieces = doc.caretSplit();
            const Edit edit = headingEdit(pieces.head, pieces.rest, level);
            doc.writeBack(edit.text, edit.caret);
        });
    }
    window.bind({QStringLiteral("mnuFontSize")}, [&window, &doc] {
        const QString answer = window.platform().inputBox(
            QStringLiteral("Enter Font Size for Selection or press Cancel"));
        const double size = leadingNumber(answer);
        if (size == 0)
            return;
        const EditPieces pieces = doc.editSplit();
        const Edit edit = fontSizeEdit(pieces.head, pieces.selection, pieces.tail, size);
        doc.writeBack(edit.text, edit.caret);
    });
}
