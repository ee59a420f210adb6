/*
 * Inserts HTML form markup at the selection. Free functions build each edit: a form skeleton with
 * its buttons line, a single input tag followed by <br>, or two strings around the selection.
 * FormCommands offers the form and input dialogs and one command per entry of the form element
 * table. Each applies its edit to the document with focus going to the text.
 */
#include "dialogs/form_commands.h"

#include "core/document.h"
#include "dialogs/form_dialog.h"
#include "dialogs/input_dialog.h"

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A form bar button: its hint, and what goes before and after the selection.
struct FormElement {
    const char* button;
    const char* hint;
    const char* before;
    const char* after; // the line ends in it are the document's
};

// clang-format off
const FormElement formElements[] = {
    {"btn_CheckBox", "Inserts a Checkbox", "<input type=\"checkbox\" name=\"", "\">\n"},
    {"btn_RadioButton", "Inserts a Radio Button", "<input type=\"radio\" name=\"", "\">\n"},
    {"btn_Hidden", "Inserts a Hidden Input field", "<input type=\"hidden\" name=\"", "\">\n"},
    {"btn_Password", "Inserts a Password Field", "<input type=\"password\" name=\"", "\">\n"},
    {"btn_TextArea", "Inserts a Text Area", "<textarea name=\"", "\">\n\n</textarea>\n"},
    {"btn_TextBox", "Inserts a Text Box", "<input type=\"text\" name=\"", "\">\n"},
    {"btn_Select", "Inserts an Option List", "<select name=\"", "\">\n\n</select>\n"},
    {"btn_Option", "Inserts a new Option", "<option>", ""},
};
// clang-format on

} // namespace

TextEdit formSkeletonEdit(int caret, const QString& action, const QString& method,
                          const QString& lineEnd) {
    // The action is always written and quoted, even when empty. The method is written unquoted and
    // only when given: "<form action="x.cgi" method=POST>".
    QString formTag = QStringLiteral("<form action=") + quoted(action);
    if (!method.isEmpty())
        formTag += QStringLiteral(" method=") + method;
    formTag += QLatin1Char('>');
    // The form tag, an empty line, formButtonLine and the closing tag, each separated by the
    // document's line end.
    const QString inserted = formTag + lineEnd + lineEnd + QLatin1String(formButtonLine) + lineEnd +
                             QStringLiteral("</form>");
    // The caret offset is the form tag plus one line end, the start of the empty line. With action
    // "a", no method and CR LF, "<form action="a">" has 17 characters, so the offset is 19.
    return {caret, 0, inserted, Caret::afterInsert(static_cast<int>((formTag + lineEnd).size()))};
}

QString inputTag(const QString& type, const QString& name, const QString& value) {
    QString tag = QStringLiteral("<input type=") + quoted(type);
    // Submit and reset inputs get no name attribute. Any input gets a value attribute only when
    // the value is not empty.
    if (type != QLatin1String("submit") && type != QLatin1String("reset"))
        tag += QStringLiteral(" name=") + quoted(name);
    if (!value.isEmpty())
        tag += QStringLiteral(" value=") + quoted(value);
    return tag + QLatin1Char('>');
}

TextEdit inputEdit(int caret, const QString& tag) {
    // A <br> follows every tag, and the caret offset covers the tag only, so the caret lands
    // before the <br>.
    return {caret, 0, tag + QStringLiteral("<br>"),
            Caret::afterInsert(static_cast<int>(tag.size()))};
}

TextEdit surroundEdit(int selStart, const QString& selection, const QString& before,
                      const QString& after) {
    // The caret offset is the length of `before`. For the checkbox entry that is just inside the
    // name's opening quote.
    return {selStart, static_cast<int>(selection.size()), before + selection + after,
            Caret::afterInsert(static_cast<int>(before.size()))};
}

FormCommands::FormCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), form_([this] {
          auto* dialog = new FormDialog(&context_.window);
          connect(dialog, &FormDialog::okPressed, this, [this, dialog] { insertForm(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }),
      input_([this] {
          auto* dialog = new InputDialog(&context_.window);
          connect(dialog, &InputDialog::okPressed, this, [this, dialog] { insertInput(*dialog); });
          dialog->cancelReturnsTo(context_.window);
          return dialog;
      }) {
    setObjectName(QStringLiteral("FormCommands"));
}

Commands FormCommands::commands() {
    Commands rows{
        {.id = QStringLiteral("StartForm"),
         .menu = {QStringLiteral("mnuStartForm"), QStringLiteral("New &Form")},
         .button = {QStringLiteral("btn_OpenForm"), QStringLiteral("Creates a New Form")},
         .help = HelpMode::message(QStringLiteral(
             "The New Form Button starts an HTML Form: give it the URL of the program that "
             "receives the form and the method it is sent with, and the form is written with "
             "its Submit and Reset buttons.")),
         .run = [this] { showFormDialog(); }},
        {.id = QStringLiteral("InsertInput"),
         .menu = {QStringLiteral("mnuInsertInput"), QStringLiteral("New &Input")},
         .run = [this] { showInputDialog(); }},
    };
    for (const FormElement& element : formElements) {
        const QString button = QString::fromLatin1(element.button);
        const QString before = QString::fromLatin1(element.before);
        const QString after = QString::fromLatin1(element.after);
        // Command ids are "Form" plus the button name after its first four characters:
        // btn_CheckBox gives FormCheckBox.
        rows << Command{.id = QStringLiteral("Form") + button.mid(4),
                        .button = {button, QString::fromLatin1(element.hint)},
                        .run = [this, before, after] { surroundSelection(before, after); }};
    }
    return rows;
}

void FormCommands::showFormDialog() {
    dialogs::showModeless(form_.get());
}

void FormCommands::showInputDialog() {
    dialogs::showModeless(input_.get());
}

void FormCommands::surroundSelection(const QString& before, const QString& after) {
    Document& doc = context_.document;
    QString closing = after;
    // Each "\n" of the table's closing text becomes the document's line end. The opening texts in
    // the table hold no line ends, so they are used as they stand.
    closing.replace(QLatin1Char('\n'), doc.lineEnd());
    doc.apply(surroundEdit(doc.selStart(), doc.selText(), before, closing),
              Document::Focus::ToText);
}

void FormCommands::insertForm(FormDialog& dialog) {
    // The dialog is hidden and the main window raised before the edit, which sends focus to the
    // text.
    dialog.hide();
    dialogs::bringToFront(context_.window);
    Document& doc = context_.document;
    // The skeleton goes in at the selection's start with length 0, so any selected text stays
    // after it.
    doc.apply(formSkeletonEdit(doc.selStart(), dialog.action(), dialog.method(), doc.lineEnd()),
              Document::Focus::ToText);
}

void FormCommands::insertInput(InputDialog& dialog) {
    dialog.hide();
    dialogs::bringToFront(context_.window);
    Document& doc = context_.document;
    doc.apply(inputEdit(doc.selStart(), inputTag(dialog.type(), dialog.name(), dialog.value())),
              Document::Focus::ToText);
}
