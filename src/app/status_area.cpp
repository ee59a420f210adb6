/*
 * Builds the right-hand status fields as framed plain-text labels in one row and formats the
 * values callers pass into them. Notices are kept in a map keyed by their source, so each source
 * holds at most one notice. The notice label shows all of them joined together and is hidden when
 * none remain. The *Text getters read the labels back.
 */
#include "app/status_area.h"

#include <QHBoxLayout>
#include <QLabel>

StatusArea::StatusArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusArea"));
    // Painted over the hint line's right end, so a long hint does not show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QHBoxLayout(this);
    // A 2-pixel right margin and no spacing between the framed fields.
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(0);
    // Added first, so the notice sits to the left of the position. It starts hidden.
    notice_ = addField("lbl_Notice");
    notice_->hide();
    position_ = addField("lbl_Position");
    file_ = addField("lbl_File");
    encoding_ = addField("lbl_Encoding");
    lineEnd_ = addField("lbl_LineEnd");
    // Initial text is "Ln 1, Col 1" and "Untitled" with no asterisk.
    setPosition(1, 1);
    setFile(QString(), false);
}

QLabel* StatusArea::addField(const char* name) {
    auto* field = new QLabel(this);
    field->setObjectName(QString::fromLatin1(name));
    // Plain text, so a file name containing markup is shown as typed.
    field->setTextFormat(Qt::PlainText);
    field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    field->setContentsMargins(6, 0, 6, 0);
    layout()->addWidget(field);
    return field;
}

void StatusArea::setPosition(int line, int column) {
    // Example: setPosition(12, 5) shows "Ln 12, Col 5".
    position_->setText(QStringLiteral("Ln %1, Col %2").arg(line).arg(column));
}

void StatusArea::setFile(const QString& name, bool modified) {
    const QString shown = name.isEmpty() ? QStringLiteral("Untitled") : name;
    // Example: "a.txt" with modified set shows "a.txt*" and gets a tooltip. Unmodified, the
    // tooltip is cleared.
    file_->setText(modified ? shown + QLatin1Char('*') : shown);
    file_->setToolTip(modified ? QStringLiteral("Changed since it was last saved") : QString());
}

void StatusArea::setEncoding(const QString& encoding) {
    encoding_->setText(encoding);
}

void StatusArea::setLineEnd(const QString& lineEnd) {
    // Anything other than "\n" or "\r", including "\r\n" and an empty string, shows as CRLF.
    lineEnd_->setText(lineEnd == QLatin1String("\n")   ? QStringLiteral("LF")
                      : lineEnd == QLatin1String("\r") ? QStringLiteral("CR")
                                                       : QStringLiteral("CRLF"));
}

void StatusArea::setNotice(const QString& source, const QString& text) {
    if (text.isEmpty())
        notices_.remove(source);
    else
        notices_.insert(source, text);
    // QMap iterates by key, so the notices appear sorted by source name, not by arrival. Example:
    // sources "wrap" and "colour" show "colour text; wrap text".
    notice_->setText(QStringList(notices_.values()).join(QStringLiteral("; ")));
    // A narrow window cuts the notices short; the whole text is a hover away.
    notice_->setToolTip(notice_->text());
    notice_->setVisible(!notices_.isEmpty());
}

QString StatusArea::positionText() const {
    return position_->text();
}

QString StatusArea::fileText() const {
    return file_->text();
}

QString StatusArea::encodingText() const {
    return encoding_->text();
}

QString StatusArea::lineEndText() const {
    return lineEnd_->text();
}

QString StatusArea::noticeText() const {
    // Reads as empty while no notice is shown.
    return notice_->isHidden() ? QString() : notice_->text();
}
