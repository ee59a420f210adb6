#include "files/print_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "files/document_commands.h"
#include "files/print_module.h"
#include "files/printout.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace {

const QString tagWithinTag = QStringLiteral("Just thought you should know that there's a "
                                            "tag-within-a-tag in the document.  I'm moving the "
                                            "cursor.");
const QString extraClose =
    QStringLiteral("There's an extra > character.  I'm moving the cursor...");

// Whether the PDF file at `path` was written to its end: every PDF ends with this mark, and a
// full disk leaves a file without it while the printer reports nothing.
bool completePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 32 || !file.seek(file.size() - 32))
        return false;
    return file.read(32).contains("%%EOF");
}

// Why a file could not be written, in the system's words, leaving no file behind that was not
// there before.
QString whyNotWritten(const QString& path) {
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return file.errorString();
    file.close();
    if (!existed)
        QFile::remove(path);
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return QString::fromLocal8Bit(std::strerror(ENOSPC));
    return QStringLiteral("the file was not written to its end");
}

struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

PrintCommands::PrintCommands(CommandContext context, const DocumentFiles& documents,
                             QObject* parent)
    : QObject(parent), context_(context), documents_(documents), printDialog_([this] {
          auto* dialog = new PrintDialog(&context_.window);
          connect(dialog, &PrintDialog::printRequested, this, &PrintCommands::print);
          connect(dialog, &PrintDialog::setupRequested, this, &PrintCommands::setup);
          return dialog;
      }) {
    setObjectName(QStringLiteral("PrintCommands"));
}

PrintCommands::~PrintCommands() = default;

Commands PrintCommands::commands() {
    return {
        {.id = QStringLiteral("Print"),
         .menu = {QStringLiteral("mnuPrint"), QStringLiteral("&Print"), QStringLiteral("Ctrl+P")},
         .button = {QStringLiteral("btn_Print")},
         .run = [this] { showPrintDialog(); }},
    };
}

Printer* PrintCommands::printer() {
    // Made at first use: loading the print module and finding the system's printers can take a
    // moment, and most runs never print.
    if (!printer_) {
        const LoadedPrintModule printing = loadPrintModule();
        if (!printing.module) {
            moduleError_ = printing.error;
            return nullptr;
        }
        moduleError_.clear();
        printer_.reset(printing.module->makePrinter());
    }
    // The job, and the file a printout to a file is offered under, take the document's name.
    const QString path = documents_.documentPath();
    printer_->setDocName(path.isEmpty() ? QStringLiteral("Untitled")
                                        : QFileInfo(path).completeBaseName());
    return printer_.get();
}

Printer* PrintCommands::printerOrReport() {
    Printer* chosen = printer();
    if (!chosen)
        reportFailure(QStringLiteral("the print module could not be loaded: ") + moduleError_);
    return chosen;
}

void PrintCommands::showPrintDialog() {
    dialogs::showModeless(printDialog_.get());
}

void PrintCommands::setup() {
    Printer* chosen = printerOrReport();
    if (!chosen)
        return;
    const int copies = chosen->copyCount();
    chosen->setCopyCount(1);
    // Cancel keeps the printer and the copies chosen before.
    if (!context_.platform.printerSetup(chosen->qPrinter(), QStringLiteral("Print Setup")))
        chosen->setCopyCount(copies);
    if (PrintDialog* dialog = printDialog_.current(); dialog && dialog->isVisible())
        dialogs::showModeless(*dialog);
}

void PrintCommands::print() {
    PrintDialog& dialog = printDialog_.get();
    const bool withTags = dialog.printTags();
    dialog.hide();
    context_.window.activateWindow();
    context_.document.focusText();
    const Printer* chosen = printerOrReport();
    if (!chosen)
        return;
    if (chosen->printsToFile() && chosen->outputFileName().isEmpty()) {
        reportFailure(QStringLiteral("there is no printer to print on. Choose a printer, or a "
                                     "file to print to, with Setup"));
        return;
    }
    // The text as it stands now; edits made while the messages are up do not change the print.
    const PrintPass pass = printPass(context_.document.text(), withTags);
    printing_ = true;
    emit printingChanged(true);
    const QString failure = printCopies(pass);
    printing_ = false;
    emit printingChanged(false);
    if (!failure.isEmpty())
        reportFailure(failure);
}

QString PrintCommands::printCopies(const PrintPass& pass) {
    Printer& chosen = *printer_;
    const int copies = std::max(chosen.copyCount(), 1);
    // A printer gets one job per copy; a file gets every copy, each from a new page, since a
    // second job would write over the first.
    const bool toFile = chosen.printsToFile();
    chosen.setCopyCount(1);
    QPainter painter;
    bool printed = true;
    for (int copy = 0; copy < copies && printed; ++copy) {
        for (const BracketFault& fault : pass.faults) {
            context_.platform.messageBox(
                fault.kind == BracketFault::Kind::TagWithinTag ? tagWithinTag : extraClose);
            context_.document.setSelStart(fault.caret);
        }
        BusyPointer busy;
        if (copy == 0 || !toFile) {
            printed = painter.begin(&chosen.device());
        } else {
            printed = chosen.newPage();
        }
        if (!printed)
            break;
        // A long printout leaves the window painted between its pages; input waits until the
        // end, so nothing can start another printout or change the printer meanwhile.
        printed = printText(painter, chosen.device(), pass.output, [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (!toFile)
            printed = painter.end() && printed;
    }
    if (painter.isActive())
        printed = painter.end() && printed;
    if (chosen.failed())
        printed = false;
    chosen.setCopyCount(copies);
    const QString file = chosen.outputFileName();
    if (toFile && printed && !completePdf(file))
        printed = false;
    if (printed)
        return {};
    return toFile ? QStringLiteral("\"%1\" could not be written: %2").arg(file, whyNotWritten(file))
                  : QStringLiteral("the printer \"%1\" did not take the job")
                        .arg(chosen.printerName());
}

void PrintCommands::reportFailure(const QString& reason) {
    context_.platform.messageBox(QStringLiteral("Cannot print: %1.").arg(reason), QString(),
                                 Platform::Buttons::Ok, Platform::Icon::Warning);
    // Back to the dialog, where Setup can choose another printer.
    showPrintDialog();
}
