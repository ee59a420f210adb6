#include "core/text_control.h"
#include "core/text_control_surface.h"

#include <QListWidget>
#include <QMouseEvent>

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
    suggesting_ = false;
    surface_->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 0UL);
    surface_->SendScintilla(Sci::SCI_AUTOCSETTYPESEPARATOR, static_cast<unsigned long>('?'));
    const qint64 typed = std::max<qint64>(0, caretByte() - wordStart);
    surface_->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(typed),
                            list.constData());
}

// The rows may hold any character but a line end (a reference's "?" among them): the widget
// reads no picture numbers after a separator that no row holds.
static constexpr char noTypeSeparator = '\x1e';

void TextControl::showSuggestions(qint64 wordStart, const QStringList& rows, bool ignoreCase) {
    QByteArray list;
    for (const QString& row : rows) {
        if (row.isEmpty() || row.contains(QLatin1Char('\n')) || row.contains(QLatin1Char('\r')) ||
            row.contains(QLatin1Char(noTypeSeparator)))
            continue;
        if (!list.isEmpty())
            list.append('\n');
        list.append(row.toUtf8());
    }
    if (list.isEmpty()) {
        hideCompletions();
        return;
    }
    surface_->SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, static_cast<unsigned long>(ignoreCase));
    surface_->SendScintilla(Sci::SCI_AUTOCSETTYPESEPARATOR,
                            static_cast<unsigned long>(noTypeSeparator));
    const qint64 typed = std::max<qint64>(0, caretByte() - wordStart);
    surface_->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(typed),
                            list.constData());
    suggesting_ = completionsShown();
    if (suggesting_)
        watchSuggestionClicks();
}

// One click on a row of suggestions chooses it; the widget itself takes only a double click.
void TextControl::watchSuggestionClicks() {
    // The widget makes a new list each time it shows one.
    for (QListWidget* list : findChildren<QListWidget*>()) {
        if (!list->isVisible() || list->property("tagsmithClicks").toBool())
            continue;
        list->setProperty("tagsmithClicks", true);
        list->viewport()->installEventFilter(this);
    }
}

bool TextControl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease || !suggesting_ || !completionsShown())
        return QWidget::eventFilter(watched, e);
    auto* list = qobject_cast<QListWidget*>(watched->parent());
    QListWidgetItem* item =
        list ? list->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()) : nullptr;
    if (!item)
        return QWidget::eventFilter(watched, e);
    list->setCurrentItem(item);
    beginBatch();
    surface_->SendScintilla(Sci::SCI_AUTOCCOMPLETE);
    endBatch();
    return true;
}

void TextControl::onListSelection(const char* row) {
    if (!suggesting_)
        return;
    // Cancelled here, the widget puts nothing in; whoever hears of the row does.
    surface_->SendScintilla(Sci::SCI_AUTOCCANCEL);
    suggestionPending_ = true;
    suggestedRow_ = QString::fromUtf8(row);
    reportOnceDone();
}

bool TextControl::suggestionsShown() const {
    return suggesting_ && completionsShown();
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
