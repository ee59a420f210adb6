#pragma once

#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QString>

class DocumentFiles;

// The Preview button: the document in the user's browser, saved first when the preferences say
// so; a document without a file is shown through the preview copy.
class PreviewCommands : public QObject {
    Q_OBJECT
  public:
    PreviewCommands(CommandContext context, DocumentFiles& files, QObject* parent = nullptr);

    Commands commands();

    void preview();

  private:
    // Writes the document to its own file as Save would, without the steps that belong to Save
    // alone; a failure is reported and the document stays unsaved.
    void saveBeforePreview(const QString& path);
    // Writes the preview copy and gives its path; tells the user and gives "" when it could not
    // be written.
    QString writeCopy();
    void report(const QString& message);

    CommandContext context_;
    DocumentFiles& files_;
};
