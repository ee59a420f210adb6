#pragma once

#include "core/command.h"
#include "core/command_context.h"

#include "urls/url_file.h"

#include <QObject>

// Tools, Extract URLs: every link of an HTML file on disk, its URL and its text, added to a URL
// file as entries. The document is not touched.
class ExtractUrlsCommands : public QObject {
    Q_OBJECT
  public:
    explicit ExtractUrlsCommands(CommandContext context, QObject* parent = nullptr);

    Commands commands();

    void extractUrls();

  private:
    // Adds `links` to the URL file; false, with the reason shown, when it could not be written.
    bool writeLinks(const QString& urlPath, bool append, const QList<UrlEntry>& links);

    CommandContext context_;
};
