#pragma once

#include "core/command.h"
#include "core/command_context.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The program name of the viewer that comes with the editor.
inline constexpr QLatin1StringView internalViewerName("gifview");

// The viewer that comes with the editor: the one in `programFolder` (where the editor itself
// lives) when it is there, otherwise its name, to be looked up on PATH.
QString internalViewerProgram(const QString& programFolder);

// The arguments of the external viewer: the selected file name, when at least two characters
// are selected; nothing otherwise.
QStringList externalViewerArguments(const QString& selection);

// The image viewer button: the user's own viewer when the preferences name one, with the
// selected file name; otherwise the viewer that comes with the editor.
class ImageViewerCommands : public QObject {
    Q_OBJECT
  public:
    ImageViewerCommands(CommandContext context, QString programFolder, QObject* parent = nullptr);

    Commands commands();

    void previewImage();

  private:
    // Starts the viewer; tells the user `notFound` when there is no such program, and the
    // system's reason when it cannot be started.
    void start(const QString& program, const QStringList& arguments, const QString& notFound);

    CommandContext context_;
    QString programFolder_;
};
