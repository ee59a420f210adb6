#include "validation/problems_panel.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

QString kindCaption(Problem::Kind kind) {
    switch (kind) {
    case Problem::Kind::Error:
        return QStringLiteral("Error");
    case Problem::Kind::Warning:
        return QStringLiteral("Warning");
    case Problem::Kind::Information:
        break;
    }
    return QStringLiteral("Information");
}

} // namespace

ProblemsPanel::ProblemsPanel(QWidget* parent) : QDockWidget(QStringLiteral("Problems"), parent) {
    setObjectName(QStringLiteral("dock_Problems"));
}

// The list is made when the panel is first shown or given problems: most runs never show it,
// and a tree view with its header is among the dearest widgets to make at start-up.
QTreeWidget* ProblemsPanel::list() {
    if (list_)
        return list_;
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lst_Problems"));
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("Kind"), QStringLiteral("Place"), QStringLiteral("Message")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    setWidget(list_);
    // Enter and a double click both activate a row.
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit chosen(list_->indexOfTopLevelItem(item)); });
    return list_;
}

// The columns fit their contents from the first showing on: set at start-up, the header
// measures its captions for a panel that may never be shown.
void ProblemsPanel::showEvent(QShowEvent* event) {
    if (!columnsFitted_) {
        columnsFitted_ = true;
        list()->header()->setStretchLastSection(true);
        list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    }
    QDockWidget::showEvent(event);
}

void ProblemsPanel::setProblems(const QList<Problem>& problems) {
    list()->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(problems.size());
    for (const Problem& p : problems) {
        rows.append(new QTreeWidgetItem(
            {kindCaption(p.kind), QStringLiteral("%1:%2").arg(p.line).arg(p.column), p.message}));
    }
    list_->addTopLevelItems(rows);
    list_->viewport()->update();
}

void ProblemsPanel::showCurrent(int index) {
    if (QTreeWidgetItem* item = list()->topLevelItem(index))
        list_->setCurrentItem(item);
}
