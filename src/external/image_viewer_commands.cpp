/*
 * Runs an image viewer for the GifView button. previewImage takes the user's viewer from the
 * preferences and passes it the selection as its one argument, or else it takes the bundled viewer
 * with no arguments. start hands either one to the platform and turns each kind of failure into a
 * message box. internalViewerProgram and externalViewerArguments are free functions, so the choice
 * of program and arguments can be checked without starting anything.
 */
#include "external/image_viewer_commands.h"

#include "core/document.h"
#include "core/platform.h"
#include "external/program_start.h"

#include <QFileInfo>

QString internalViewerProgram(const QString& programFolder) {
    const QString beside = programFolder + QLatin1Char('/') + internalViewerName;
    const QFileInfo file(beside);
    // The folder must not be empty, or beside would be "/gifview" at the root. The file must also
    // be executable, otherwise the bare name is returned for lookup on PATH.
    if (!programFolder.isEmpty() && file.isFile() && file.isExecutable())
        return beside;
    return internalViewerName;
}

QStringList externalViewerArguments(const QString& selection) {
    // One character or none gives no argument: a selection of "a" starts the viewer with nothing
    // to open.
    if (selection.size() < 2)
        return {};
    return {selection};
}

ImageViewerCommands::ImageViewerCommands(CommandContext context, QString programFolder,
                                         QObject* parent)
    : QObject(parent), context_(context), programFolder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("ImageViewerCommands"));
}

Commands ImageViewerCommands::commands() {
    return {
        {.id = QStringLiteral("GifView"),
         .button = {QStringLiteral("btn_GifView"), QStringLiteral("Previews Image")},
         .help = HelpMode::message(QStringLiteral("The GIF Preview allows you to preview a local "
                                                  "GIF image before inserting an <IMG> tag "
                                                  "pointing to it.")),
         .run = [this] { previewImage(); }},
    };
}

void ImageViewerCommands::previewImage() {
    const QString viewer = context_.preferences.imageViewerPath;
    if (!viewer.isEmpty()) {
        const Document& doc = context_.document;
        // The selection text is read only when two or more characters are selected, and
        // externalViewerArguments checks the size again.
        start(viewer, externalViewerArguments(doc.selLength() < 2 ? QString() : doc.selText()),
              QStringLiteral("External GIF Viewer ") + viewer + QStringLiteral(" not found."));
        return;
    }
    start(internalViewerProgram(programFolder_), {},
          QStringLiteral("GIF Viewer not found, re-install ") + Platform::programTitle() +
              QLatin1Char('.'));
}

void ImageViewerCommands::start(const QString& program, const QStringList& arguments,
                                const QString& notFound) {
    Platform& platform = context_.platform;
    QString reason;
    // Only Failed carries the system's reason; NotFound shows the caller's own text.
    switch (platform.startProgram(program, arguments, &reason)) {
    case Platform::StartResult::Started:
        break;
    case Platform::StartResult::NotFound:
        platform.messageBox(notFound);
        break;
    case Platform::StartResult::Failed:
        platform.messageBox(cannotStartMessage(QStringLiteral("image viewer"), program, reason), {},
                            Platform::Buttons::Ok, Platform::Icon::Warning);
        break;
    }
}
