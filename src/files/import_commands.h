#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"

#include <QObject>

class ImportDialog;

// Insert, Text File: a text file put in place of the selection, turned into HTML.
class ImportCommands : public QObject {
    Q_OBJECT
  public:
    explicit ImportCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showImport();

  private:
    void browse(ImportDialog& dialog);
    void import(ImportDialog& dialog);

    CommandContext context_;
    dialogs::Lazy<ImportDialog> dialog_;
};
