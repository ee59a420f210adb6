/*
 * Runs the HTML checker from the command line, without a window: --check reports the problems of
 * each file, and --tidy-up prints one file cleaned. runCheck() validates the options, loads the
 * checker module, then hands over to check() or tidyUp(). Both read each page as the editor opens
 * it and print problems as compiler lines or as JSON. The exit status is 0 with no errors, 1 when
 * a page has errors, and 2 when options, loading or a read fail; in check(), a 2 from one file
 * outranks a 1 from another.
 */
#include "validation/check_command_line.h"

#include "core/document.h"
#include "files/document_file.h"
#include "validation/check_output.h"
#include "validation/page_check.h"
#include "validation/page_checker.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString checkOption = QStringLiteral("check");
const QString tidyOption = QStringLiteral("tidy-up");
const QString formatOption = QStringLiteral("format");
const QString standardInput = QStringLiteral("-");

enum class Format { Compiler, Json };

// The decoded page as UTF-8 bytes, the form the checker takes.
struct PageRead {
    QByteArray utf8;
    QString error; // the reason it could not be read; empty when read
};

void writeOut(FILE* stream, const QByteArray& bytes) {
    // Writes the bytes unconverted and adds no newline; a short write goes unreported.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void complain(const QString& text) {
    // Each message goes to stderr, prefixed with the program name and ended by one newline.
    writeOut(stderr, QByteArray("tagsmith: ") + text.toUtf8() + '\n');
}

// A page read and decoded as the editor opens it, so that its lines and columns are the ones
// the editor shows. Standard input is read the same way.
PageRead readPage(const QString& path) {
    QByteArray bytes;
    if (path == standardInput) {
        QFile in;
        // Standard input is wrapped in a QFile so that its errors come back through errorString().
        if (!in.open(stdin, QIODevice::ReadOnly))
            return {{}, in.errorString()};
        // In pieces: a read of the largest size allowed would set that much memory aside first.
        for (;;) {
            // 1 MiB per read; an empty piece ends the loop, at end of input or on an error, which
            // are told apart below.
            const QByteArray piece = in.read(qint64(1) << 20);
            if (piece.isEmpty())
                break;
            bytes += piece;
            // The size is checked after each piece, so at most one piece beyond MaxTextBytes is
            // held before giving up.
            if (bytes.size() > MaxTextBytes)
                return {{}, QStringLiteral("The text is too large to check.")};
        }
        if (in.error() != QFileDevice::NoError)
            return {{}, in.errorString()};
    } else {
        FileRead read = readFileBytes(path);
        if (read.status != FileRead::Status::Ok)
            return {{}, read.error};
        bytes = std::move(read.bytes);
    }
    DecodedBytes decoded;
    const QString error = decodeForEditing(std::move(bytes), decoded);
    if (!error.isEmpty())
        return {{}, error};
    return {std::move(decoded.text), {}};
}

QString shownName(const QString& path) {
    // "-" shows as <stdin> in messages and results; any other path shows as given.
    return path == standardInput ? QStringLiteral("<stdin>") : path;
}

// The way a test makes the checking process fail as a fault in the HTML library would: it ends
// at once with an abort, or never ends. Read only here, only by the checking process.
void actOnTestFault() {
    // Any other value, unset included, does nothing.
    const QByteArray fault = qgetenv("TAGSMITH_CHECK_FAULT");
    if (fault == "abort")
        std::abort();
    if (fault == "hang") {
        // pause() returns only when a signal is caught, so the process waits until one ends it.
        for (;;)
            pause();
    }
}

int check(const PageChecker& checker, const QStringList& files, Format format) {
    int status = 0;
    QJsonArray run;
    for (const QString& path : files) {
        const PageRead page = readPage(path);
        if (!page.error.isEmpty()) {
            complain(shownName(path) + QStringLiteral(": ") + page.error);
            // An unreadable file is reported and skipped; the status stays 2, because 1 is set
            // only from 0.
            status = 2;
            continue;
        }
        actOnTestFault();
        const PageCheck result = checker.check(page.utf8);
        // Only a nonzero error count sets status 1; a page with problems but no errors leaves the
        // status unchanged.
        if (result.errors > 0 && status == 0)
            status = 1;
        if (format == Format::Json)
            appendJson(run, shownName(path), result.problems);
        else
            writeOut(stdout, compilerLines(shownName(path), result.problems));
    }
    // In JSON every file goes into one array printed at the end, while compiler lines are printed
    // file by file.
    if (format == Format::Json)
        writeOut(stdout, jsonText(run));
    return status;
}

int tidyUp(const PageChecker& checker, const QString& path, Format format) {
    const PageRead page = readPage(path);
    if (!page.error.isEmpty()) {
        complain(shownName(path) + QStringLiteral(": ") + page.error);
        return 2;
    }
    actOnTestFault();
    const TidiedPage tidied = checker.tidy(page.utf8);
    // With errors, nothing goes to stdout: the problems go to stderr in the chosen format, and the
    // exit status is 1.
    if (tidied.check.errors > 0) {
        QJsonArray run;
        appendJson(run, shownName(path), tidied.check.problems);
        writeOut(stderr, format == Format::Json
                             ? jsonText(run)
                             : compilerLines(shownName(path), tidied.check.problems));
        return 1;
    }
    writeOut(stdout, tidied.text);
    return 0;
}

} // namespace

void describeCheckOptions(QCommandLineParser& parser) {
    parser.addOption({checkOption, QStringLiteral("Check each FILE (\"-\": standard input) by the "
                                                  "HTML5 rules and print its problems, "
                                                  "without a window.")});
    parser.addOption({tidyOption, QStringLiteral("Print FILE cleaned and indented, when it has "
                                                 "no errors (otherwise its errors, on stderr).")});
    parser.addOption({formatOption,
                      QStringLiteral("How problems are printed: \"compiler\" "
                                     "(FILE:LINE:COLUMN: error: message) or \"json\"."),
                      QStringLiteral("form"), QStringLiteral("compiler")});
}

bool asksForCheck(const QCommandLineParser& parser) {
    return parser.isSet(checkOption) || parser.isSet(tidyOption);
}

int runCheck(const QCommandLineParser& parser) {
    const QString formatName = parser.value(formatOption);
    if (formatName != QLatin1String("compiler") && formatName != QLatin1String("json")) {
        complain(
            QStringLiteral("unknown --format \"%1\": \"compiler\" or \"json\"").arg(formatName));
        return 2;
    }
    const Format format = formatName == QLatin1String("json") ? Format::Json : Format::Compiler;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        complain(QStringLiteral("no file to check (\"-\" reads standard input)"));
        return 2;
    }
    // Example: "--tidy-up a.html b.html" or "--tidy-up --check a.html" stops here with status 2.
    if (parser.isSet(tidyOption) && (parser.isSet(checkOption) || files.size() != 1)) {
        complain(QStringLiteral("--tidy-up takes one file and no --check"));
        return 2;
    }
    // The checker is a module of its own, loaded only here: without it nothing can be checked.
    const LoadedChecker loaded = loadPageChecker();
    if (!loaded.module) {
        complain(loaded.error);
        return 2;
    }
    if (parser.isSet(tidyOption))
        return tidyUp(*loaded.module, files.first(), format);
    return check(*loaded.module, files, format);
}
