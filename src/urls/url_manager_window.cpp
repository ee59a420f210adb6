/*
 * Keeps the URL manager's entries in two QListWidgets whose rows are paired by index, URLs in
 * lst_URL and aliases in lst_Alias. Each mutator changes both lists at the same row, so their
 * counts stay equal, and count() reads lst_URL alone. Menu actions, a double click, and the
 * Insert, Delete and Space keys in either list become request signals handled elsewhere. File,
 * Close only hides; the close box emits discarded and the window then deletes itself.
 */
#include "urls/url_manager_window.h"

#include "ui_url_manager_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

UrlManagerWindow::UrlManagerWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::UrlManagerWindow>()) {
    ui->setupUi(this);
    // Deleted on close, so any holder of a pointer to it must drop that pointer on discarded.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window takes its layout's size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(ui->mnuNew, &QAction::triggered, this, &UrlManagerWindow::clear);
    connect(ui->mnuOpen, &QAction::triggered, this, &UrlManagerWindow::openRequested);
    connect(ui->mnuSave, &QAction::triggered, this, &UrlManagerWindow::saveRequested);
    connect(ui->mnuClose, &QAction::triggered, this, &QWidget::hide);
    connect(ui->mnuAddNew, &QAction::triggered, this, &UrlManagerWindow::addNewRequested);
    connect(ui->mnuEdit, &QAction::triggered, this, &UrlManagerWindow::editRequested);
    connect(ui->mnuRemove, &QAction::triggered, this, &UrlManagerWindow::removeRequested);
    connect(ui->mnuUse, &QAction::triggered, this, &UrlManagerWindow::useRequested);
    connect(ui->lst_URL, &QListWidget::itemDoubleClicked, this, &UrlManagerWindow::useRequested);

    // Whichever list the user moves in, the other follows, so an entry is always chosen whole.
    connect(ui->lst_URL, &QListWidget::currentRowChanged, this, [this](int row) {
        if (ui->lst_Alias->currentRow() != row)
            selectIndex(row);
    });
    connect(ui->lst_Alias, &QListWidget::currentRowChanged, this, [this](int row) {
        if (ui->lst_URL->currentRow() != row)
            selectIndex(row);
    });
    ui->lst_URL->installEventFilter(this);
    ui->lst_Alias->installEventFilter(this);
}

UrlManagerWindow::~UrlManagerWindow() = default;

QList<UrlEntry> UrlManagerWindow::entries() const {
    QList<UrlEntry> all;
    for (int i = 0; i < count(); ++i)
        all << entry(i);
    return all;
}

int UrlManagerWindow::count() const {
    return ui->lst_URL->count();
}

UrlEntry UrlManagerWindow::entry(int index) const {
    // The index must lie in [0, count()); callers take it from selectedIndex() or a loop over
    // count().
    return {ui->lst_URL->item(index)->text(), ui->lst_Alias->item(index)->text()};
}

int UrlManagerWindow::selectedIndex() const {
    const QList<QListWidgetItem*> urls = ui->lst_URL->selectedItems();
    const QList<QListWidgetItem*> aliases = ui->lst_Alias->selectedItems();
    if (urls.isEmpty() || aliases.isEmpty())
        return -1;
    const int row = ui->lst_URL->row(urls.first());
    // If the two selections point at different rows, no entry counts as selected.
    return ui->lst_Alias->row(aliases.first()) == row ? row : -1;
}

void UrlManagerWindow::selectIndex(int index) {
    for (QListWidget* list : {ui->lst_URL, ui->lst_Alias}) {
        // A negative index clears both selections before unsetting the current row, so
        // selectedIndex() then gives -1.
        if (index < 0)
            list->clearSelection();
        list->setCurrentRow(index);
    }
}

void UrlManagerWindow::clear() {
    ui->lst_URL->clear();
    ui->lst_Alias->clear();
}

void UrlManagerWindow::append(const QList<UrlEntry>& entries) {
    QStringList urls;
    QStringList aliases;
    for (const UrlEntry& entry : entries) {
        urls << entry.url;
        aliases << entry.alias;
    }
    ui->lst_URL->addItems(urls);
    ui->lst_Alias->addItems(aliases);
}

void UrlManagerWindow::replace(int index, const UrlEntry& entry) {
    ui->lst_URL->item(index)->setText(entry.url);
    ui->lst_Alias->item(index)->setText(entry.alias);
}

void UrlManagerWindow::remove(int index) {
    // takeItem hands the removed item over, so it is deleted here, in both lists to keep the rows
    // paired.
    delete ui->lst_URL->takeItem(index);
    delete ui->lst_Alias->takeItem(index);
}

bool UrlManagerWindow::clearBeforeLoad() const {
    return ui->mnuClearBeforeLoad->isChecked();
}

bool UrlManagerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The filter sits only on the two lists; returning true consumes the key, so the list
        // itself never acts on it.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Insert:
            emit addNewRequested();
            return true;
        case Qt::Key_Delete:
            emit removeRequested();
            return true;
        case Qt::Key_Space:
            emit editRequested();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void UrlManagerWindow::closeEvent(QCloseEvent* event) {
    // Unlike File, Close, the close box forgets the list: the next opening starts afresh.
    emit discarded();
    // Accepting lets the close go ahead, and WA_DeleteOnClose then deletes the window with its
    // list.
    event->accept();
}
