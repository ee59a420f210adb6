#include "markup/link_commands.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/text_control.h"
#include "markup/anchor_dialog.h"
#include "markup/image_dialog.h"
#include "markup/link_dialog.h"

#include <QPointer>

#include <memory>

Edit wrapAfterOpening(const QString& head, const QString& selection, const QString& tail,
                      const QString& open, const QString& close) {
    const QString before = head + open;
    return {before + selection + close + tail, static_cast<int>(before.size())};
}

QString linkOpeningTag(const QString& url) {
    return QStringLiteral("<A HREF=\"") + url + QStringLiteral("\">");
}

QString anchorOpeningTag(const QString& name) {
    return QStringLiteral("<A NAME=\"") + name + QStringLiteral("\">");
}

QString imageTag(const QString& source, const QString& alignment) {
    QString tag = QStringLiteral("<IMG SRC=\"") + source + QLatin1Char('"');
    if (!alignment.isEmpty())
        tag += QStringLiteral(" align=") + alignment;
    return tag + QLatin1Char('>');
}

namespace {

void bringToFront(MainWindow& window) {
    window.raise();
    window.activateWindow();
}

void showDialog(QDialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void installLink(MainWindow& window) {
    auto dialog = std::make_shared<QPointer<LinkDialog>>();
    window.bind({QStringLiteral("btn_Link"), QStringLiteral("mnuInsertLink")}, [&window, dialog] {
        if (window.helpMessageInstead(
                QStringLiteral("The Add Link Button allows you to create a HyperText Link "
                               "to another server or file.")))
            return;
        if (!*dialog) {
            auto* link = new LinkDialog(&window);
            *dialog = link;
            Document& doc = window.document();
            QObject::connect(link, &LinkDialog::okPressed, &window, [&window, &doc, link] {
                link->hide();
                bringToFront(window);
                const EditPieces pieces = doc.editSplit();
                const Edit edit =
                    wrapAfterOpening(pieces.head, pieces.selection, pieces.tail,
                                     linkOpeningTag(link->resource()), QStringLiteral("</A>"));
                doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
            });
            QObject::connect(link, &LinkDialog::cancelPressed, &window, [&window, link] {
                link->hide();
                bringToFront(window);
                window.text()->setFocus();
            });
        }
        showDialog(*dialog);
    });
}

void installAnchor(MainWindow& window) {
    auto dialog = std::make_shared<QPointer<AnchorDialog>>();
    window.bind({QStringLiteral("btn_Anchor"), QStringLiteral("mnuInsertAnchor")}, [&window,
                                                                                    dialog] {
        if (!*dialog) {
            auto* anchor = new AnchorDialog(&window);
            *dialog = anchor;
            Document& doc = window.document();
            QObject::connect(anchor, &AnchorDialog::okPressed, &window, [&window, &doc, anchor] {
                anchor->hide();
                bringToFront(window);
                const EditPieces pieces = doc.editSplit();
                const Edit edit = wrapAfterOpening(pieces.head, pieces.selection, pieces.tail,
                                                   anchorOpeningTag(anchor->anchorName()),
                                                   QStringLiteral("</A>"));
                doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
                anchor->clearName(true);
            });
            QObject::connect(anchor, &AnchorDialog::cancelPressed, &window, [anchor] {
                anchor->clearName(false);
                anchor->hide();
            });
        }
        showDialog(*dialog);
    });
}

void installImage(MainWindow& window) {
    auto dialog = std::make_shared<QPointer<ImageDialog>>();
    window.bind(
        {QStringLiteral("btn_Picture"), QStringLiteral("mnuInsertImage")}, [&window, dialog] {
            if (window.helpMessageInstead(
                    QStringLiteral("The Insert GIF Button allows you to insert a GIF file into "
                                   "your HTML Documents.")))
                return;
            if (!*dialog) {
                auto* image = new ImageDialog(&window);
                *dialog = image;
                Document& doc = window.document();
                QObject::connect(
                    image, &ImageDialog::okPressed, &window, [&window, &doc, image, dialog] {
                        const CaretPieces pieces = doc.caretSplit();
                        const QString tag = imageTag(image->resource(), image->alignment());
                        // OK ends this dialog for good: the next Image starts afresh.
                        *dialog = nullptr;
                        image->hide();
                        image->deleteLater();
                        bringToFront(window);
                        const Edit edit =
                            wrapAfterOpening(pieces.head, QString(), pieces.rest, tag, QString());
                        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
                    });
                QObject::connect(image, &ImageDialog::cancelPressed, &window, [&window, image] {
                    image->hide();
                    bringToFront(window);
                });
            }
            showDialog(*dialog);
        });
}

} // namespace

void installLinkCommands(MainWindow& window) {
    installLink(window);
    installAnchor(window);
    installImage(window);
}
