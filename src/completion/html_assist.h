#pragma once

#include "completion/html_facts.h"
#include "completion/suggestions.h"
#include "completion/tag_match.h"
#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QTimer>

#include <optional>

class TextControl;

// The editor's knowledge of HTML while typing: the list of element, attribute, keyword and
// character reference names (Edit > Suggest Tags, and Ctrl+Space on demand), end tags put in as
// start tags are typed (Edit > Auto-Close Tags) and the tag at the caret marked with its
// partner (Edit > Matching Tag goes there). The facts are read from `factsPath` the first time
// they are needed.
class HtmlAssist : public QObject {
    Q_OBJECT
  public:
    // The marks of the tag at the caret.
    enum MarkSlot { PairMark = 0, VoidMark = 1, UnmatchedMark = 2 };

    HtmlAssist(const CommandContext& context, TextControl& text, QString factsPath,
               QObject* parent = nullptr);

    Commands commands();

    bool suggesting() const { return suggesting_; }
    void setSuggesting(bool on) { suggesting_ = on; }
    bool closingTags() const { return closingTags_; }
    void setClosingTags(bool on) { closingTags_ = on; }

    // Ctrl+Space: the list for where the caret stands, if it has one.
    void suggest();
    // Edit > Matching Tag: the caret to the partner of the tag it stands in; a beep when it
    // has none.
    void goToMatchingTag();
    // The tag at the caret and its partner, in the page's byte positions, as now marked.
    TagMatch currentMatch() const { return marked_; }
    // Marks the tag at the caret now rather than once the current event is over.
    void markNow();

    // Null until read; null as well when the facts could not be read.
    const HtmlFacts* facts();

  signals:
    void checksChanged();

  private:
    void onTyped(qint64 pos, qint64 insertedLength);
    void onChosen(const QString& row);
    // The list for the caret's place, when the place has one.
    void showFor(bool onDemand);
    void closeTag(qint64 caret, char typed);
    void scheduleMarks();
    void clearMarks();

    CommandContext context_;
    TextControl& text_;
    QString factsPath_;
    std::optional<HtmlFacts> facts_;
    bool factsTried_ = false;
    QList<QByteArray> voidElements_;
    bool suggesting_ = true;
    bool closingTags_ = false;

    // The list shown: its rows and where what was typed began.
    QList<Suggestion> shown_;
    qint64 wordStart_ = 0;

    QTimer marksTimer_;
    TagMatch marked_;
};
