#include "files/print_module.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <type_traits>

namespace {

class SystemPrinter final : public Printer {
  public:
    SystemPrinter() : printer_(QPrinter::HighResolution) {
        printer_.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }

    QPrinter& qPrinter() override { return printer_; }
    QPagedPaintDevice& device() override { return printer_; }
    void setDocName(const QString& name) override { printer_.setDocName(name); }
    int copyCount() const override { return printer_.copyCount(); }
    void setCopyCount(int copies) override { printer_.setCopyCount(copies); }
    bool printsToFile() const override { return printer_.outputFormat() == QPrinter::PdfFormat; }
    QString outputFileName() const override { return printer_.outputFileName(); }
    QString printerName() const override { return printer_.printerName(); }
    bool failed() const override { return printer_.printerState() == QPrinter::Error; }
    bool newPage() override { return printer_.newPage(); }

  private:
    QPrinter printer_;
};

Printer* makePrinter() {
    return new SystemPrinter;
}

bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& title) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Only the printer and the copies are chosen here; what is printed is the whole document.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only chooses; printing is the Print window's OK.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// The module's one entry point: the window finds it by name (printModuleEntry).
extern "C" __attribute__((visibility("default"))) const PrintModule* tagsmith_print_module() {
    static const PrintModule module{makePrinter, choosePrinter};
    return &module;
}

// Checked against the declaration the window uses, so the two cannot drift apart.
static_assert(std::is_same_v<decltype(&tagsmith_print_module), PrintModuleEntry>);
