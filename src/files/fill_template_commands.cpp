#include "files/fill_template_commands.h"

#include "core/document.h"
#include "core/platform.h"

TemplateFilling::TemplateFilling(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), templateDialog_([this] {
          auto* dialog = new TemplateDialog(&context_.window);
          connect(dialog, &TemplateDialog::answered, this, &TemplateFilling::answer);
          // The close box ends the run; what was filled in stays.
          connect(dialog, &TemplateDialog::closedUnanswered, this, &TemplateFilling::finish);
          return dialog;
      }) {
    setObjectName(QStringLiteral("TemplateFilling"));
}

Commands TemplateFilling::commands() {
    return {
        {.id = QStringLiteral("FillTemplate"),
         .menu = {QStringLiteral("mnuFillTemplate"), QStringLiteral("Fill In &Template")},
         .run = [this] { fillInTemplate(); }},
    };
}

void TemplateFilling::fillInTemplate() {
    if (running_) {
        // One run at a time: the question already up is the one to answer.
        dialogs::showModeless(templateDialog_.get());
        return;
    }
    running_ = true;
    scanner_ = PlaceholderScanner();
    values_.clear();
    previous_.clear();
    proceed();
}

std::optional<Placeholder> TemplateFilling::nextPlaceholder() {
    Document& doc = context_.document;
    // Only the rest of the text: asking for all of it after every replacement would move the
    // control's gap across the whole text each time.
    const qint64 from = scanner_.position();
    return scanner_.next(doc.bytesInPlace(from, doc.byteLength() - from));
}

QString TemplateFilling::innerText(const Placeholder& placeholder) const {
    return QString::fromUtf8(context_.document.bytesInPlace(
        placeholder.open + 1, placeholder.close - placeholder.open - 1));
}

void TemplateFilling::proceed() {
    for (;;) {
        const std::optional<Placeholder> found = nextPlaceholder();
        if (!found) {
            finish();
            return;
        }
        const QString inner = innerText(*found);
        if (const auto known = values_.constFind(inner); known != values_.cend()) {
            if (!replace(*found, *known))
                return finish();
            continue;
        }
        const PlaceholderKind kind = placeholderKind(inner, context_.platform.now());
        switch (kind.kind) {
        case PlaceholderKind::Kind::Value:
            give(inner, kind.value);
            break;
        case PlaceholderKind::Kind::Previous:
            give(inner, previous_);
            break;
        case PlaceholderKind::Kind::Question:
        case PlaceholderKind::Kind::Choice:
            ask(*found, inner, kind);
            return;
        }
        if (!replace(*found, values_.value(inner)))
            return finish();
    }
}

void TemplateFilling::give(const QString& inner, const QString& value) {
    values_.insert(inner, value);
    previous_ = value;
}

bool TemplateFilling::replace(const Placeholder& placeholder, const QString& value) {
    const QByteArray bytes = value.toUtf8();
    // A value that would make the text too large for the document ends the command.
    if (!context_.document.apply(Utf8Edit{
            placeholder.open, placeholder.close + 1 - placeholder.open, bytes, Caret::none()}))
        return false;
    scanner_.replaced(bytes.size());
    return true;
}

void TemplateFilling::ask(const Placeholder& placeholder, const QString& inner,
                          const PlaceholderKind& kind) {
    Document& doc = context_.document;
    asked_ = inner;
    const QByteArray text = doc.textBytesInPlace();
    before_ = QByteArray(text.constData(), text.size());
    valuesBefore_ = scanner_.values(text.size());
    // The placeholder stays selected while its value is asked for.
    const int start = doc.offsetOfByte(placeholder.open + 1);
    doc.setSelStart(start);
    doc.setSelLength(doc.offsetOfByte(placeholder.close) - start);
    TemplateDialog& prompt = templateDialog_.get();
    if (kind.kind == PlaceholderKind::Kind::Choice)
        prompt.queryChoice(kind.choices);
    else
        prompt.queryActivate(inner);
}

void TemplateFilling::answer(const QString& value) {
    if (!running_)
        return;
    templateDialog_.get().hide();
    give(asked_, value);
    Document& doc = context_.document;
    // The user may have edited the text meanwhile: the values put in before move with it, and
    // the answer goes to every copy of the placeholder in the text as it stands now.
    const QByteArray now = doc.textBytesInPlace();
    scanner_.restart(rangesAfterChange(valuesBefore_, before_, now), now.size());
    before_.clear();
    valuesBefore_.clear();
    for (;;) {
        const std::optional<Placeholder> found = nextPlaceholder();
        if (!found)
            break;
        if (innerText(*found) == asked_) {
            if (!replace(*found, value))
                return finish();
        } else
            scanner_.passOver();
    }
    const qint64 length = doc.byteLength();
    scanner_.restart(scanner_.values(length), length);
    proceed();
}

void TemplateFilling::finish() {
    running_ = false;
    values_.clear();
    before_.clear();
    valuesBefore_.clear();
    if (TemplateDialog* prompt = templateDialog_.current())
        prompt->hide();
}
