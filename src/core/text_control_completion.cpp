#include "core/text_control.h"
#include "core/text_control_surface.h"

// The completion list and call tips: the widget's own, drawn beside the caret.

using Sci = QsciScintillaBase;

void TextControl::showCompletions(qint64 wordStart, const QStringList& words) {
    // The widget's list is one text with the words apart by line ends (see configure()).
    QByteArray list;
    for (const QString& word : words) {
        if (word.isEmpty() || word.contains(QLatin1Char('\n')) || word.contains(QLatin1Char('\r')))
            continue;
        if (!list.isEmpty())
            list.append('\n');
        list.append(word.toUtf8());
    }
    if (list.isEmpty()) {
        hideCompletions();
        return;
    }
    const qint64 typed = std::max<qint64>(0, caretByte() - wordStart);
    surface_->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(typed),
                            list.constData());
}

void TextControl::hideCompletions() {
    surface_->SendScintilla(Sci::SCI_AUTOCCANCEL);
}

bool TextControl::completionsShown() const {
    return surface_->SendScintilla(Sci::SCI_AUTOCACTIVE) != 0;
}

void TextControl::showCallTip(qint64 pos, const QString& tip) {
    const QByteArray text = tip.toUtf8();
    surface_->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<unsigned long>(pos),
                            text.constData());
}

void TextControl::hideCallTip() {
    surface_->SendScintilla(Sci::SCI_CALLTIPCANCEL);
}

bool TextControl::callTipShown() const {
    return surface_->SendScintilla(Sci::SCI_CALLTIPACTIVE) != 0;
}
