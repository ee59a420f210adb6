#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"
#include "core/text_edit.h"
#include "urls/url_file.h"

#include <QObject>

class UrlBuilderDialog;
class UrlManagerWindow;

// The link `entry` makes: <A HREF="url">alias</A>, in place of the selection, the caret after it.
TextEdit urlLinkEdit(int selStart, int selLength, const UrlEntry& entry);

// Tools, Insert Custom URL: the URL manager with its builder.
class UrlCommands : public QObject {
    Q_OBJECT
  public:
    explicit UrlCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showManager();

  private:
    void open(UrlManagerWindow& manager);
    void save(UrlManagerWindow& manager);
    void addNew();
    void edit(UrlManagerWindow& manager);
    void remove(UrlManagerWindow& manager);
    void use(UrlManagerWindow& manager);
    void store(UrlBuilderDialog& builder);

    CommandContext context_;
    dialogs::Lazy<UrlManagerWindow> manager_;
    dialogs::Lazy<UrlBuilderDialog> builder_;
};
