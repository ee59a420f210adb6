/*
 * Runs the page through a separate checker process on command, a pause after each change, or on
 * save, and shows the problems it returns as marks in the text control and as rows in the problems
 * panel, sorted by line and column. Every document change bumps changes_. Each check and each tidy
 * records that count when it starts, and a result whose count no longer matches is dropped: a
 * stale check is scheduled again, and a stale tidy reports that it changed nothing. The byte
 * places of the marks live in places_, which followEdit shifts with each edit, so next and
 * previous navigation land where the marks now are. Tidy Up replaces the whole text with the
 * tidied page in one edit, using the document's line end.
 */
#include "validation/validation_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_control.h"
#include "validation/problems_panel.h"

#include <QTimer>

#include <algorithm>

namespace {

// Shared by two cases: a stopped check shows it as the summary, and a stopped Tidy Up shows it in
// a message box.
const QString stoppedMessage = QStringLiteral("The checker stopped on this page.");

// Maps the checker's kind to the mark kind the text control draws. Information, and any value the
// switch does not name, falls through to the Information mark.
TextControl::ProblemKind markKind(Problem::Kind kind) {
    switch (kind) {
    case Problem::Kind::Error:
        return TextControl::ProblemKind::Error;
    case Problem::Kind::Warning:
        return TextControl::ProblemKind::Warning;
    case Problem::Kind::Information:
        break;
    }
    return TextControl::ProblemKind::Information;
}

// Picks the word by the count. Example: 1 gives "1 error", while 0 gives "0 errors" and 2 gives "2
// errors".
QString counted(qsizetype n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Only errors and warnings are counted, so a list holding nothing but Information problems still
// reads "No problems". Example: 2 errors and 1 warning give "2 errors, 1 warning"; 0 errors and 3
// warnings give "0 errors, 3 warnings".
QString summaryOf(const QList<Problem>& problems) {
    const auto count = [&problems](Problem::Kind kind) {
        return std::count_if(problems.begin(), problems.end(),
                             [kind](const Problem& p) { return p.kind == kind; });
    };
    const qsizetype errors = count(Problem::Kind::Error);
    const qsizetype warnings = count(Problem::Kind::Warning);
    if (errors == 0 && warnings == 0)
        return QStringLiteral("No problems");
    return counted(errors, "error", "errors") + QStringLiteral(", ") +
           counted(warnings, "warning", "warnings");
}

// The tidied page with the document's own line end in place of LF.
QByteArray withLineEnd(QByteArray text, const QString& lineEnd) {
    // With CRLF as the line end, each LF becomes two bytes, so the text grows by one byte for each
    // line.
    if (lineEnd != QLatin1String("\n"))
        text.replace('\n', lineEnd.toLatin1());
    return text;
}

} // namespace

// The panel takes the context's window as its parent, not this object, so the window can dock it.
// Both runners start with the same checker program; one is asked to check and the other to tidy.
ValidationCommands::ValidationCommands(CommandContext context, TextControl& text,
                                       const QString& checker, QObject* parent)
    : QObject(parent), context_(context), text_(text), panel_(new ProblemsPanel(&context.window)),
      checker_(new CheckRunner(CheckRunner::Job::Check, checker, this)),
      tidier_(new CheckRunner(CheckRunner::Job::TidyUp, checker, this)), pause_(new QTimer(this)) {
    // Stays hidden until Validate or a refused Tidy Up shows it. As-you-type checks fill the panel
    // without showing it.
    panel_->hide();
    // Single shot and restarted by every scheduleCheck, so a burst of changes yields one check,
    // pauseMs after the last of them.
    pause_->setSingleShot(true);
    pause_->setInterval(pauseMs);
    connect(pause_, &QTimer::timeout, this, &ValidationCommands::startCheck);
    connect(checker_, &CheckRunner::finished, this, &ValidationCommands::onChecked);
    connect(tidier_, &CheckRunner::finished, this, &ValidationCommands::onTidied);
    // A row chosen in the panel moves the caret to its place and hands the focus back to the text,
    // so typing can go on there.
    connect(panel_, &ProblemsPanel::chosen, this, [this](int index) {
        goTo(index);
        context_.document.focusText();
    });
    // Only the size of the removed bytes matters here, so that places_ keeps moving in step with
    // the marks the text control moves on its own.
    connect(&text_, &TextControl::edited, this,
            [this](qint64 pos, const QByteArray& removed, qint64 inserted) {
                followEdit(pos, removed.size(), inserted);
            });
    // Every change is counted, even when no check follows, so that a running check or tidy of an
    // older text is known to be stale. Pages over asYouTypeLimit are left to the command or to
    // pageSaved.
    connect(&context_.document, &Document::changed, this, [this] {
        ++changes_;
        if (asYouType_ && context_.document.byteLength() <= asYouTypeLimit)
            scheduleCheck();
    });
    // Another file's text: the marks of the old one mean nothing in it.
    connect(&context_.document, &Document::loaded, this, [this] {
        // Only the check runner is cancelled here, not the tidier. Clearing the problems empties
        // the marks, the panel and places_, and the summary goes back to empty, as before any
        // check.
        checker_->cancel();
        show({});
        setSummary(QString());
    });
}

// Both runners are given the program, so the next check and the next tidy both use it.
void ValidationCommands::setChecker(const QString& program) {
    checker_->setProgram(program);
    tidier_->setProgram(program);
}

// Validate as You Type is the only row with a checked state, and that state is read live from
// asYouType_.
Commands ValidationCommands::commands() {
    return {
        {.id = QStringLiteral("Validate"),
         .menu = {QStringLiteral("mnuValidate"), QStringLiteral("&Validate"),
                  QStringLiteral("Ctrl+Shift+V")},
         .run = [this] { validate(); }},
        {.id = QStringLiteral("NextProblem"),
         .menu = {QStringLiteral("mnuNextProblem"), QStringLiteral("&Next Problem"),
                  QStringLiteral("F8")},
         .run = [this] { nextProblem(); }},
        {.id = QStringLiteral("PreviousProblem"),
         .menu = {QStringLiteral("mnuPreviousProblem"), QStringLiteral("&Previous Problem"),
                  QStringLiteral("Shift+F8")},
         .run = [this] { previousProblem(); }},
        {.id = QStringLiteral("TidyUp"),
         .menu = {QStringLiteral("mnuTidyUp"), QStringLiteral("&Tidy Up")},
         .run = [this] { tidyUp(); }},
        {.id = QStringLiteral("ValidateAsYouType"),
         .menu = {QStringLiteral("mnuValidateAsYouType"), QStringLiteral("Validate as You &Type")},
         .run = [this] { setValidatesAsYouType(!asYouType_); },
         .checked = [this] { return asYouType_; }},
    };
}

// Turning it off stops a pending check but leaves the current marks in place. Turning it on
// schedules a check only when the page is within the limit.
void ValidationCommands::setValidatesAsYouType(bool on) {
    asYouType_ = on;
    if (!on)
        pause_->stop();
    else if (context_.document.byteLength() <= asYouTypeLimit)
        scheduleCheck();
}

void ValidationCommands::scheduleCheck() {
    pause_->start();
}

// Stopping the timer keeps a pending as-you-type check from checking the same text a second time
// right after this one.
void ValidationCommands::validate() {
    panel_->show();
    pause_->stop();
    startCheck();
}

// Only pages over the limit are checked on save, because as-you-type skips them; smaller pages are
// already checked after each change.
void ValidationCommands::pageSaved() {
    if (asYouType_ && context_.document.byteLength() > asYouTypeLimit) {
        pause_->stop();
        startCheck();
    }
}

// Records the change count of the text being handed over, which onChecked compares to decide
// whether the result still fits the text.
void ValidationCommands::startCheck() {
    checkedAt_ = changes_;
    checker_->start(context_.document.textBytesInPlace());
}

void ValidationCommands::onChecked(const CheckRunner::Result& result) {
    // The text changed while it was checked: the places found belong to an older text, and a
    // check of the newest one follows.
    if (checkedAt_ != changes_) {
        // The summary and the checkShown signal stay as they were until a result for the current
        // text arrives.
        scheduleCheck();
        return;
    }
    // Any outcome other than Done brings no problem list: the marks are cleared and the summary
    // says why.
    if (result.outcome != CheckRunner::Result::Outcome::Done) {
        showFailure(result);
    } else {
        show(result.problems);
        setSummary(summaryOf(problems_));
    }
    // Emitted for shown results and for failures alike, but never for a stale result that was
    // discarded.
    emit checkShown();
}

// NotStarted carries the runner's reason; every other failure gets the fixed stopped message.
void ValidationCommands::showFailure(const CheckRunner::Result& result) {
    show({});
    setSummary(result.outcome == CheckRunner::Result::Outcome::NotStarted
                   ? QStringLiteral("The checker could not be started: ") + result.reason
                   : stoppedMessage);
}

// A stable sort, so problems at the same line and column keep the checker's order. Example: (3,5),
// (1,9), (3,2) becomes (1,9), (3,2), (3,5).
void ValidationCommands::show(QList<Problem> problems) {
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    problems_ = std::move(problems);
    // The loop below indexes problems_ and places_ by the same i, so places_ must hold one entry
    // per problem, in the same order.
    places_ = problemPlaces(context_.document.textBytesInPlace(), problems_);
    QList<TextControl::ProblemMark> marks;
    marks.reserve(places_.size());
    for (qsizetype i = 0; i < problems_.size(); ++i)
        marks.append({markKind(problems_[i].kind), places_[i].from, places_[i].length});
    text_.setProblemMarks(marks);
    panel_->setProblems(problems_);
}

void ValidationCommands::setSummary(const QString& summary) {
    // An unchanged summary emits nothing, so listeners hear only real changes.
    if (summary == summary_)
        return;
    summary_ = summary;
    emit summaryChanged(summary_);
}

// The places move with the text as the widget's marks do: after the change by its growth,
// inside what was taken out to where it was.
void ValidationCommands::followEdit(qint64 pos, qint64 removed, qint64 inserted) {
    // Only the starts move, not the lengths. Example: an edit at 40 removes 4 bytes and inserts
    // 10. A place at 50 is at or past 44, so it moves by 6 to 56. A place at 42 lies inside the
    // removed span and moves to 40. A place exactly at 40 stays where it is.
    for (ProblemPlace& place : places_) {
        if (place.from >= pos + removed)
            place.from += inserted - removed;
        else if (place.from > pos)
            place.from = pos;
    }
}

void ValidationCommands::goTo(int index) {
    // Indices from the panel or from the searches below are checked against places_, so an empty
    // or shorter list makes the call do nothing.
    if (index < 0 || index >= places_.size())
        return;
    // Clamped to the text's byte length, so a place past the end puts the caret at the end.
    text_.placeCaretAtByte(std::min(places_[index].from, text_.byteLength()));
    panel_->showCurrent(index);
}

void ValidationCommands::nextProblem() {
    // With no problems, the command beeps instead of moving the caret.
    if (places_.isEmpty()) {
        context_.platform.beep();
        return;
    }
    const qint64 caret = text_.caretByte();
    // Takes the first place after the caret, in the order of the sorted problems, and wraps to the
    // first place when none follows. Example: with places 10, 30, 50, a caret at 30 goes to 50 and
    // a caret at 60 goes to 10.
    const auto next = std::find_if(places_.begin(), places_.end(),
                                   [caret](const ProblemPlace& p) { return p.from > caret; });
    goTo(next == places_.end() ? 0 : static_cast<int>(next - places_.begin()));
}

void ValidationCommands::previousProblem() {
    if (places_.isEmpty()) {
        context_.platform.beep();
        return;
    }
    const qint64 caret = text_.caretByte();
    // Searches backwards for a place before the caret; rend() - before - 1 turns the reverse
    // iterator into a forward index, and when none is found it wraps to the last place. Example:
    // with places 10, 30, 50 and the caret at 30, the match is 10, rend() - before is 1, and the
    // index is 0.
    const auto before = std::find_if(places_.rbegin(), places_.rend(),
                                     [caret](const ProblemPlace& p) { return p.from < caret; });
    goTo(before == places_.rend() ? static_cast<int>(places_.size()) - 1
                                  : static_cast<int>(places_.rend() - before) - 1);
}

void ValidationCommands::tidyUp() {
    // Only one tidy runs at a time; a request made while one runs is ignored.
    if (tidier_->busy())
        return;
    // Recorded so that onTidied refuses to replace a text the user has edited in the meantime.
    tidiedAt_ = changes_;
    tidier_->start(context_.document.textBytesInPlace());
}

void ValidationCommands::onTidied(const CheckRunner::Result& result) {
    Platform& platform = context_.platform;
    // Counted over the problems the tidier returned; the count is used only in the message shown
    // when no tidied page came back.
    const auto errors =
        std::count_if(result.problems.begin(), result.problems.end(),
                      [](const Problem& p) { return p.kind == Problem::Kind::Error; });
    if (result.outcome == CheckRunner::Result::Outcome::Stopped) {
        platform.messageBox(stoppedMessage, {}, Platform::Buttons::Ok, Platform::Icon::Warning);
    } else if (result.outcome == CheckRunner::Result::Outcome::NotStarted) {
        platform.detailedMessageBox(QStringLiteral("The checker could not be started."),
                                    result.reason, {}, Platform::Buttons::Ok,
                                    Platform::Icon::Warning);
    } else if (!result.tidiedPage) {
        // The problems are shown only while they still fit the text, but the message appears
        // either way.
        if (tidiedAt_ == changes_) {
            show(result.problems);
            setSummary(summaryOf(problems_));
            panel_->show();
        }
        // At least 1, so a refusal whose problems include no error still reads "1 error" rather
        // than "0 errors".
        platform.messageBox(
            QStringLiteral("The page has %1; Tidy Up changes nothing until they are fixed.")
                .arg(counted(std::max<qsizetype>(errors, 1), "error", "errors")),
            {}, Platform::Buttons::Ok, Platform::Icon::Information);
    } else if (tidiedAt_ != changes_) {
        // Replacing the text with a tidied page of an older text would throw away the edits made
        // since, so the result is dropped.
        platform.messageBox(
            QStringLiteral("The page changed while it was being tidied; Tidy Up changed nothing."),
            {}, Platform::Buttons::Ok, Platform::Icon::Information);
    } else {
        Document& document = context_.document;
        // A single edit from byte 0 over the document's whole length replaces the entire text. It
        // sets no caret, and the focus goes back to the text.
        document.apply(Utf8Edit{0, document.byteLength(),
                                withLineEnd(result.tidied, document.lineEnd()), Caret::none()},
                       Document::Focus::ToText);
    }
    // Emitted after every outcome, including failures and refusals.
    emit tidyUpEnded();
}
