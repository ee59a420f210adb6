#include "markup/list_commands.h"

#include "app/text_encoding.h"

#include "app/document.h"
#include "app/main_window.h"
#include "app/picture_button.h"
#include "app/platform.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include <functional>
#include <memory>

QString bulletedListTag(BulletType type) {
    switch (type) {
    case BulletType::Standard:
        break;
    case BulletType::Disc:
        return QStringLiteral("<ul type=disc>");
    case BulletType::Square:
        return QStringLiteral("<ul type=square>");
    case BulletType::Circle:
        return QStringLiteral("<ul type=circle>");
    }
    return QStringLiteral("<ul>");
}

Edit startListEdit(const QString& head, const QString& rest, const QString& openingTag,
                   const QString& closingTag, const QString& lineEnd) {
    const QString before = head + openingTag + lineEnd;
    return {before + lineEnd + closingTag + rest, static_cast<int>(before.size())};
}

namespace {

// Whether the caret stands at the start of a line (not at the start of the text).
bool atLineStart(const QString& head, const QString& rest) {
    if (head.endsWith(QLatin1Char('\n')))
        return true;
    // A text whose lines end in a bare CR.
    return head.endsWith(QLatin1Char('\r')) && !rest.startsWith(QLatin1Char('\n'));
}

bool isListItemTag(const QString& text, qsizetype at) {
    return hasTagAt(text, at, QLatin1StringView("<li>"));
}

} // namespace

Edit listItemEdit(const QString& head, const QString& rest, const QString& lineEnd) {
    const QString before =
        head + (atLineStart(head, rest) ? QString() : lineEnd) + QStringLiteral("<li>");
    return {before + rest, static_cast<int>(before.size())};
}

QString bulletImage(const QString& url, bool wrapImages) {
    if (wrapImages)
        return QStringLiteral("<br><img src=\"") + url + QStringLiteral("\">");
    return QStringLiteral("<br clear=all><img src=\"") + url + QStringLiteral("\" align=left>");
}

QString replaceListItemTags(const QString& text, const QString& replacement) {
    // First count the tags, so the result is allocated once at its final size.
    qsizetype tags = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1)) {
        if (isListItemTag(text, at))
            ++tags;
    }
    if (tags == 0)
        return text;
    QString result(text.size() + tags * (replacement.size() - 4), Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* in = text.constData();
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1)) {
        if (!isListItemTag(text, at))
            continue;
        out = std::copy(in + copied, in + at, out);
        out = std::copy(replacement.cbegin(), replacement.cend(), out);
        copied = at + 4;
        at += 3;
    }
    std::copy(in + copied, in + text.size(), out);
    return result;
}

Edit bulletsToImagesEdit(const QString& text, int caret, const QString& url, bool wrapImages,
                         const QString& lineEnd) {
    return {replaceListItemTags(text, bulletImage(url, wrapImages) + lineEnd), caret};
}

namespace {

const char* const bulletItems[] = {"mnuStandardLI", "mnuDiscLI", "mnuSquareLI", "mnuCircleLI"};

// The bullet-type items carry exactly one tick: the type in force.
void showBulletType(MainWindow& window, BulletType type) {
    for (int i = 0; i < 4; ++i)
        window.action(QString::fromLatin1(bulletItems[i]))->setChecked(static_cast<int>(type) == i);
}

// Runs a command when a mouse button other than the right one goes down on a button. A
// command that answers true has taken the mouse away (a message box): the press is then
// swallowed, or the button would stay down, its release lost to the box.
class PressCommand : public QObject {
  public:
    PressCommand(QWidget* button, std::function<bool()> command)
        : QObject(button), command_(std::move(command)) {
        button->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() != Qt::RightButton && command_())
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> command_;
};

void installStartList(MainWindow& window) {
    Document& doc = window.document();
    auto type = std::make_shared<BulletType>(BulletType::Standard);

    PictureButton* button = window.button(QStringLiteral("btn_StartList"));
    button->setEnabled(true);
    new PressCommand(button, [&window, &doc, type] {
        if (window.helpMessageInstead(
                QStringLiteral("The Start List Button starts an un-ordered list in your HTML "
                               "Documents.  Must proceed the Add List Item Button.")))
            return true;
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = startListEdit(pieces.head, pieces.rest, bulletedListTag(*type),
                                        QStringLiteral("</ul>"), doc.lineEnd());
        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
        return false;
    });

    QMenu* typeMenu = window.popupMenu(QStringLiteral("mnuListItem"));
    QObject::connect(button, &PictureButton::rightPressed, typeMenu,
                     [typeMenu](const QPoint& globalPos) {
                         const int halfWidth = typeMenu->sizeHint().width() / 2;
                         typeMenu->popup(globalPos - QPoint(halfWidth, 0));
                     });
    for (int i = 0; i < 4; ++i) {
        window.bind({QString::fromLatin1(bulletItems[i])}, [&window, type, i] {
            *type = static_cast<BulletType>(i);
            showBulletType(window, *type);
        });
    }
    showBulletType(window, *type);
}

void installOrderedList(MainWindow& window) {
    Document& doc = window.document();
    window.bind({QStringLiteral("btn_StartOrderedList")}, [&window, &doc] {
        if (window.helpMessageInstead(QStringLiteral(
                "The Start Ordered List Button starts an ordered, or numbered, list in your HTML "
                "Documents.  Must proceed the Add List Item Button.")))
            return;
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = startListEdit(pieces.head, pieces.rest, QStringLiteral("<ol>"),
                                        QStringLiteral("</ol>"), doc.lineEnd());
        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
    });
}

void installListItem(MainWindow& window) {
    Document& doc = window.document();
    window.bind({QStringLiteral("btn_Bullets"), QStringLiteral("mnuInsertLi")}, [&window, &doc] {
        if (window.helpMessageInstead(
                QStringLiteral("The Add List Item Button allows you to add a \"bullet\" in your "
                               "HTML Documents.  Must be proceeded by the Start List button.")))
            return;
        const CaretPieces pieces = doc.caretSplit();
        const Edit edit = listItemEdit(pieces.head, pieces.rest, doc.lineEnd());
        doc.writeBack(edit.text, edit.caret, Document::Focus::ToText);
    });
}

void installBulletsToImages(MainWindow& window) {
    Document& doc = window.document();
    window.bind({QStringLiteral("btn_LIPicture")}, [&window, &doc] {
        const int caret = doc.selStart();
        Platform& platform = window.platform();
        const QString url =
            platform.inputBox(QStringLiteral("Enter the image url to substite for <li>:"),
                              QStringLiteral("Entitler 2.0"));
        const bool wrapImages =
            platform.messageBox(QStringLiteral("Do you want the bullets to wrap images?"), {},
                                Platform::Buttons::YesNo,
                                Platform::Icon::Question) != Platform::Answer::No;
        const QString text = doc.text();
        const Edit edit = bulletsToImagesEdit(text, caret, url, wrapImages, doc.lineEnd());
        // A text without list items is left alone rather than rewritten as it was.
        if (edit.text == text)
            doc.setSelStart(edit.caret);
        else
            doc.writeBack(edit.text, edit.caret);
    });
}

} // namespace

void installListCommands(MainWindow& window) {
    installStartList(window);
    installOrderedList(window);
    installListItem(window);
    installBulletsToImages(window);
}
