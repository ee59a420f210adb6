#pragma once

#include "validation/page_check.h"

#include <QDockWidget>
#include <QList>

class QTreeWidget;

// The Problems panel (dock_Problems): one row per problem of the last check with its kind,
// "line:column" and the message, in the list lst_Problems. Enter or a double click on a row
// chooses it.
class ProblemsPanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit ProblemsPanel(QWidget* parent = nullptr);

    void setProblems(const QList<Problem>& problems);
    // Marks the row of problem `index` as the current one, without choosing it.
    void showCurrent(int index);
    QTreeWidget* list();

  signals:
    void chosen(int index);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QTreeWidget* list_ = nullptr;
    bool columnsFitted_ = false;
};
