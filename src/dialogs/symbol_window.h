#pragma once

#include "dialogs/symbol_table.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class SymbolWindow;
}

// frm_CharSet: a small window kept above the others from which the user picks a character.
// cmb_CharSet(0) lists the characters; cmb_CharSet(1), hidden beneath it, the text each one
// inserts, entry for entry. Enter or Ctrl+Enter in either list, or the Insert button, asks for
// the chosen entry. Closing the window destroys it.
class SymbolWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SymbolWindow(QWidget* parent);
    ~SymbolWindow() override;

    void setRecords(const QList<SymbolRecord>& records);
    // The index of the chosen entry; -1 when there is none.
    int chosen() const;
    QString character(int index) const;
    QString text(int index) const;

  signals:
    void insertPressed();
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    std::unique_ptr<Ui::SymbolWindow> ui;
};
