#pragma once

#include "core/command.h"
#include "core/command_context.h"
#include "core/dialog_kit.h"

#include <QObject>

class EntitlerDialog;
struct SticklerChoices;

// Tools, Stickler: the local conversions of the selection, the images in place of rules and
// list items, and the format checker, run in one go from the Entitler dialog.
class SticklerCommands : public QObject {
    Q_OBJECT
  public:
    explicit SticklerCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void showStickler();

  private:
    void runBatch(EntitlerDialog& dialog);
    // The document's text once the local conversions of `choices` are made.
    QString convertLocally(const SticklerChoices& choices);
    void reportCheck(const QString& text);

    CommandContext context_;
    dialogs::Lazy<EntitlerDialog> entitler_;
};
