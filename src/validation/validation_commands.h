#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "validation/check_runner.h"
#include "validation/page_check.h"
#include "validation/problem_places.h"

#include <QObject>

class ProblemsPanel;
class QTimer;
class TextControl;

// Tools > Validate, the next and previous problem, View > Validate as You Type and Tools > Tidy
// Up: the page checked by the HTML5 rules in a checking process of its own (CheckRunner), its
// problems listed in the Problems panel and marked in the text, where they move with it.
class ValidationCommands : public QObject {
    Q_OBJECT
  public:
    // `checker` is the program that answers --check and --tidy-up: this program.
    ValidationCommands(CommandContext context, TextControl& text, const QString& checker,
                       QObject* parent = nullptr);

    Commands commands();

    // The dock the window places; made with the context's window as its parent.
    ProblemsPanel* panel() const { return panel_; }
    void setChecker(const QString& program);

    // While on, a page no larger than asYouTypeLimit is checked again a pause after each change;
    // a larger one on the command or when saved.
    bool validatesAsYouType() const { return asYouType_; }
    void setValidatesAsYouType(bool on);
    static constexpr qint64 asYouTypeLimit = qint64(2) << 20;
    static constexpr int pauseMs = 500;

    void validate();
    void nextProblem();
    void previousProblem();
    void tidyUp();
    // The page was written to its file.
    void pageSaved();

    // The problems of the last check shown, by line and column, and where each stands now.
    const QList<Problem>& problems() const { return problems_; }
    const QList<ProblemPlace>& places() const { return places_; }
    // Whether a check is running in its process.
    bool checking() const { return checker_->busy(); }
    // "2 errors, 5 warnings", "No problems", or why there is no result; empty before a check.
    const QString& summary() const { return summary_; }

  signals:
    void summaryChanged(const QString& summary);
    // A check's result (or its failure) is shown.
    void checkShown();
    // A Tidy Up ended, whether it changed the page or said why not.
    void tidyUpEnded();

  private:
    void startCheck();
    void onChecked(const CheckRunner::Result& result);
    void onTidied(const CheckRunner::Result& result);
    void show(QList<Problem> problems);
    void showFailure(const CheckRunner::Result& result);
    void setSummary(const QString& summary);
    void goTo(int index);
    void followEdit(qint64 pos, qint64 removed, qint64 inserted);
    void scheduleCheck();

    CommandContext context_;
    TextControl& text_;
    ProblemsPanel* panel_;
    CheckRunner* checker_;
    CheckRunner* tidier_;
    QTimer* pause_;
    bool asYouType_ = true;
    // Counts the document's changes, so a result for a text since changed is not shown.
    quint64 changes_ = 0;
    quint64 checkedAt_ = 0;
    quint64 tidiedAt_ = 0;
    QList<Problem> problems_;
    QList<ProblemPlace> places_;
    QString summary_;
};
