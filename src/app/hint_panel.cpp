/*
 * A sunken one-line label whose height fits the font, at least 17 pixels. Every setCaption() emits
 * captionWritten, even when the text is unchanged.
 */
#include "app/hint_panel.h"

HintPanel::HintPanel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("MainPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(4);
    setFixedHeight(std::max(17, fontMetrics().height() + 4));
}

void HintPanel::setCaption(const QString& caption) {
    setText(caption);
    emit captionWritten(caption);
}
