/*
 * Connects the Insert Custom URL command to a URL manager window and a URL builder dialog, each
 * made on first use through a lazy holder. The manager's request signals go to the private
 * handlers, which read the manager's selection at the moment they run. The builder's OK goes to
 * store(), which writes into whichever manager is current then. Use turns the selected entry into
 * an HTML link that replaces the document's selection.
 */
#include "urls/url_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "core/text_encoding.h"
#include "urls/url_builder_dialog.h"
#include "urls/url_manager_window.h"

namespace {

// Filter in "description|pattern" pairs, shared by the open and save file dialogs.
const QString urlFilter = QStringLiteral("URL Files|*.URL|All Files|*.*");

} // namespace

TextEdit urlLinkEdit(int selStart, int selLength, const UrlEntry& entry) {
    const QString link = QStringLiteral("<A HREF=\"") + entry.url + QStringLiteral("\">") +
                         entry.alias + QStringLiteral("</A>");
    // The caret length counts QString units; an entry with empty fields still gives <A
    // HREF=""></A>.
    return {selStart, selLength, link, Caret::afterInsert(static_cast<int>(link.size()))};
}

UrlCommands::UrlCommands(CommandContext context, QObject* parent)
    : QObject(parent), context_(context), manager_([this] {
          // Each handler takes the manager captured here, so it acts on the window that sent the
          // signal.
          auto* manager = new UrlManagerWindow(&context_.window);
          connect(manager, &UrlManagerWindow::openRequested, this,
                  [this, manager] { open(*manager); });
          connect(manager, &UrlManagerWindow::saveRequested, this,
                  [this, manager] { save(*manager); });
          connect(manager, &UrlManagerWindow::addNewRequested, this, &UrlCommands::addNew);
          connect(manager, &UrlManagerWindow::editRequested, this,
                  [this, manager] { edit(*manager); });
          connect(manager, &UrlManagerWindow::removeRequested, this,
                  [this, manager] { remove(*manager); });
          connect(manager, &UrlManagerWindow::useRequested, this,
                  [this, manager] { use(*manager); });
          // After the close box, the holder is released: store() then finds no current manager,
          // and the next showManager() starts from a new, empty window.
          connect(manager, &UrlManagerWindow::discarded, this, [this] { manager_.release(); });
          return manager;
      }),
      builder_([this] {
          auto* builder = new UrlBuilderDialog(&context_.window);
          // The builder outlives manager windows, so store() looks the manager up again when OK is
          // pressed.
          connect(builder, &UrlBuilderDialog::okPressed, this,
                  [this, builder] { store(*builder); });
          return builder;
      }) {
    setObjectName(QStringLiteral("UrlCommands"));
}

Commands UrlCommands::commands() {
    return {
        {.id = QStringLiteral("InsertURL"),
         .menu = {QStringLiteral("mnuInsertURL"), QStringLiteral("Insert Custom &URL")},
         .button = {QStringLiteral("btn_CustomURL"), QStringLiteral("Inserts a Custom URL")},
         .run = [this] { showManager(); }},
    };
}

void UrlCommands::showManager() {
    dialogs::showModeless(manager_.get());
}

void UrlCommands::open(UrlManagerWindow& manager) {
    Platform& platform = context_.platform;
    const QString path = platform.openFileName(QStringLiteral("Open URL File"), urlFilter,
                                               context_.preferences.workingDirectory);
    if (path.isEmpty())
        return;
    // An empty path means the file dialog was cancelled; NotFound gets a short message, and any
    // other failure shows the system's reason.
    const UrlFileRead read = readUrlFileBytes(path);
    if (read.status == UrlFileRead::Status::NotFound) {
        platform.messageBox(QStringLiteral("File not Found"));
        return;
    }
    if (read.status == UrlFileRead::Status::Failed) {
        platform.messageBox(QStringLiteral("Cannot open \"%1\": %2.").arg(path, read.error),
                            QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
        return;
    }
    // Decoding and parsing run only after a successful read, so a failed open leaves the list as
    // it was; the Clear Before Load check decides between replacing the list and adding to it.
    if (manager.clearBeforeLoad())
        manager.clear();
    manager.append(parseUrlFile(decodeText(read.bytes)));
}

void UrlCommands::save(UrlManagerWindow& manager) {
    Platform& platform = context_.platform;
    const QString path = platform.saveFileName(QStringLiteral("Save URL File"), urlFilter,
                                               context_.preferences.workingDirectory);
    if (path.isEmpty())
        return;
    const QString error = writeUrlFileBytes(path, urlFileBytes(manager.entries()));
    if (!error.isEmpty())
        platform.messageBox(
            QStringLiteral("Cannot save \"%1\": %2.\nThe URL file has not been saved.")
                .arg(path, error),
            QString(), Platform::Buttons::Ok, Platform::Icon::Warning);
}

void UrlCommands::addNew() {
    UrlBuilderDialog& builder = builder_.get();
    // Add mode keeps whatever URL and alias the builder last held, since it is only ever hidden.
    builder.setMode(UrlBuilderDialog::Mode::Add);
    dialogs::showModeless(builder);
}

void UrlCommands::edit(UrlManagerWindow& manager) {
    const int index = manager.selectedIndex();
    // With no entry selected in both lists, Edit does nothing.
    if (index < 0)
        return;
    UrlBuilderDialog& builder = builder_.get();
    builder.setEntry(manager.entry(index));
    builder.setMode(UrlBuilderDialog::Mode::Edit);
    dialogs::showModeless(builder);
}

void UrlCommands::remove(UrlManagerWindow& manager) {
    const int index = manager.selectedIndex();
    if (index < 0)
        return;
    const Platform::Answer answer =
        context_.platform.messageBox(QStringLiteral("Are you sure you want to remove the item ") +
                                         manager.entry(index).alias + QStringLiteral("?"),
                                     QString(), Platform::Buttons::YesNo, Platform::Icon::Question);
    if (answer == Platform::Answer::Yes)
        manager.remove(index);
}

void UrlCommands::use(UrlManagerWindow& manager) {
    Document& doc = context_.document;
    const int index = manager.selectedIndex();
    // Unlike Edit and Remove, Use goes ahead with no selection and inserts the link of an empty
    // entry.
    const UrlEntry entry = index < 0 ? UrlEntry{} : manager.entry(index);
    doc.apply(urlLinkEdit(doc.selStart(), doc.selLength(), entry));
}

void UrlCommands::store(UrlBuilderDialog& builder) {
    // The builder is modeless: the manager may have been closed or its selection changed since.
    if (UrlManagerWindow* manager = manager_.current()) {
        if (builder.mode() == UrlBuilderDialog::Mode::Add) {
            manager->append({builder.entry()});
        } else if (const int index = manager->selectedIndex(); index >= 0) {
            manager->replace(index, builder.entry());
        }
    }
    builder.hide();
}
