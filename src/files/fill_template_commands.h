#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "files/template_dialog.h"
#include "files/template_fill.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

// Fill In Template: every placeholder of the document in braces gets its value, computed for a
// directive ("{[date]}") or asked for in frm_Template. Each distinct placeholder is valued once
// in a run and all its copies get that value. While a question is up the command waits in the
// window's event loop, so the document stays editable; the answer goes into the text as it
// stands then.
class TemplateFilling : public QObject {
    Q_OBJECT
  public:
    explicit TemplateFilling(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void fillInTemplate();
    // A run is waiting for an answer.
    bool running() const { return running_; }
    // frm_Template, created by the first question; null before.
    TemplateDialog* dialog() const { return templateDialog_.current(); }

  private:
    // Values placeholders until the end of the text or until one needs the user.
    void proceed();
    std::optional<Placeholder> nextPlaceholder();
    QString innerText(const Placeholder& placeholder) const;
    void give(const QString& inner, const QString& value);
    // False when the document refused the value.
    bool replace(const Placeholder& placeholder, const QString& value);
    void ask(const Placeholder& placeholder, const QString& inner, const PlaceholderKind& kind);
    void answer(const QString& value);
    void finish();

    CommandContext context_;
    dialogs::Lazy<TemplateDialog> templateDialog_;
    bool running_ = false;
    PlaceholderScanner scanner_;
    QHash<QString, QString> values_; // by inner text, for this run
    QString previous_;               // the value given last
    QString asked_;                  // the inner text of the question up
    QByteArray before_;              // the text as it stood when it was asked
    QList<ByteRange> valuesBefore_;  // where values stood in it
};
