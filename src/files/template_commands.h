#pragma once

#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QString>

class DocumentFiles;

// Save As Template and Open Template. A template is stored as a document is; saving one leaves
// the document's own path, its recent entry and whether it has unsaved changes as they were.
class TemplateFiles : public QObject {
    Q_OBJECT
  public:
    TemplateFiles(CommandContext context, DocumentFiles& documents, QObject* parent = nullptr);

    Commands commands();

    void saveAsTemplate();
    void openTemplate();

    // ReadFileIntoDocument: the template's text becomes the document's, which keeps its path.
    // False, with the reason shown, when the file could not be read; nothing changes then.
    bool readFileIntoDocument(const QString& path);

  private:
    CommandContext context_;
    DocumentFiles& documents_;
};
