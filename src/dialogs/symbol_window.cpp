/*
 * A tool window with two parallel combo boxes, filled together by setRecords, so that one index
 * names both the character shown and the text to insert. The Insert button and Enter in either
 * list emit insertPressed, and the owner then reads chosen(), character() and text(). closeEvent
 * emits closed before the window, which is set to delete on close, goes away.
 */
#include "dialogs/symbol_window.h"

#include "ui_symbol_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

SymbolWindow::SymbolWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::SymbolWindow>()) {
    ui->setupUi(this);
    // Closing destroys the window, so the owner must drop its pointer on the closed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cmb_CharSet_0->setObjectName(QStringLiteral("cmb_CharSet(0)"));
    ui->cmb_CharSet_1->setObjectName(QStringLiteral("cmb_CharSet(1)"));
    // The hidden list follows the visible one, so the same index names the text to insert.
    connect(ui->cmb_CharSet_0, &QComboBox::currentIndexChanged, ui->cmb_CharSet_1,
            &QComboBox::setCurrentIndex);
    // Both lists are filtered so Enter in either one asks for an insert instead of being handled
    // by the combo box.
    ui->cmb_CharSet_0->installEventFilter(this);
    ui->cmb_CharSet_1->installEventFilter(this);
    connect(ui->btn_Insert, &QPushButton::clicked, this, &SymbolWindow::insertPressed);
}

SymbolWindow::~SymbolWindow() = default;

void SymbolWindow::setRecords(const QList<SymbolRecord>& records) {
    ui->cmb_CharSet_0->clear();
    ui->cmb_CharSet_1->clear();
    for (const SymbolRecord& record : records) {
        ui->cmb_CharSet_0->addItem(QString(record.character));
        ui->cmb_CharSet_1->addItem(record.text);
    }
    // With no records the button is disabled, but Enter still emits insertPressed, and the owner
    // then finds chosen() at -1.
    ui->btn_Insert->setEnabled(!records.isEmpty());
}

int SymbolWindow::chosen() const {
    return ui->cmb_CharSet_0->currentIndex();
}

QString SymbolWindow::character(int index) const {
    return ui->cmb_CharSet_0->itemText(index);
}

QString SymbolWindow::text(int index) const {
    return ui->cmb_CharSet_1->itemText(index);
}

bool SymbolWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and keypad Enter are taken with any modifiers; returning true keeps the combo box
        // from handling the key.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit insertPressed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SymbolWindow::closeEvent(QCloseEvent* event) {
    // Emitted before the close is accepted, while the window still exists for the owner's slot.
    emit closed();
    event->accept();
}
