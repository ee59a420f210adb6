#include "app/status_area.h"

#include <QHBoxLayout>
#include <QLabel>

StatusArea::StatusArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusArea"));
    // Painted over the hint line's right end, so a long hint does not show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(0);
    lbl_Notice = addField("lbl_Notice");
    lbl_Notice->hide();
    lbl_Position = addField("lbl_Position");
    lbl_File = addField("lbl_File");
    lbl_Encoding = addField("lbl_Encoding");
    lbl_LineEnd = addField("lbl_LineEnd");
    setPosition(1, 1);
    setFile(QString(), false);
}

QLabel* StatusArea::addField(const char* name) {
    auto* field = new QLabel(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    field->setContentsMargins(6, 0, 6, 0);
    layout()->addWidget(field);
    return field;
}

void StatusArea::setPosition(int line, int column) {
    lbl_Position->setText(QStringLiteral("Ln %1, Col %2").arg(line).arg(column));
}

void StatusArea::setFile(const QString& name, bool modified) {
    const QString shown = name.isEmpty() ? QStringLiteral("Untitled") : name;
    lbl_File->setText(modified ? shown + QLatin1Char('*') : shown);
    lbl_File->setToolTip(modified ? QStringLiteral("Changed since it was last saved") : QString());
}

void StatusArea::setEncoding(const QString& encoding) {
    lbl_Encoding->setText(encoding);
}

void StatusArea::setLineEnd(const QString& lineEnd) {
    lbl_LineEnd->setText(lineEnd == QLatin1String("\n")   ? QStringLiteral("LF")
                         : lineEnd == QLatin1String("\r") ? QStringLiteral("CR")
                                                          : QStringLiteral("CRLF"));
}

void StatusArea::setNotice(const QString& source, const QString& text) {
    if (text.isEmpty())
        notices_.remove(source);
    else
        notices_.insert(source, text);
    lbl_Notice->setText(QStringList(notices_.values()).join(QStringLiteral("; ")));
    // A narrow window cuts the notices short; the whole text is a hover away.
    lbl_Notice->setToolTip(lbl_Notice->text());
    lbl_Notice->setVisible(!notices_.isEmpty());
}

QString StatusArea::positionText() const {
    return lbl_Position->text();
}

QString StatusArea::fileText() const {
    return lbl_File->text();
}

QString StatusArea::encodingText() const {
    return lbl_Encoding->text();
}

QString StatusArea::lineEndText() const {
    return lbl_LineEnd->text();
}

QString StatusArea::noticeText() const {
    return lbl_Notice->isHidden() ? QString() : lbl_Notice->text();
}
