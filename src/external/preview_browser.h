#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The browser Live Preview drives: a Chromium-family one, as only those speak the DevTools
// protocol on a pipe.

// The programs looked for on the PATH when the BrowserPath setting names no such browser.
QStringList previewBrowserNames();

// Whether `program` (a name or a path) is a Chromium-family browser, by its file name.
bool isChromiumFamily(const QString& program);

struct PreviewBrowserChoice {
    QString program; // the path to start; empty when none was found
    // Why none was found, for the user: what was looked for, and the setting.
    QString missing;
};

// The browser named by `browserPath` when it is one, otherwise the first of
// previewBrowserNames() that `findExecutable` finds (it gives "" for a name it cannot find).
PreviewBrowserChoice
choosePreviewBrowser(const QString& browserPath,
                     const std::function<QString(const QString&)>& findExecutable);

// The arguments that start the browser on a profile of its own at `profile`; `extra` are added
// before the first page (the environment's TAGSMITH_PREVIEW_BROWSER_ARGS, which tests and
// machines without a display use for --headless=new and the like).
QStringList previewBrowserArguments(const QString& profile, const QStringList& extra);

// A new, empty profile folder, owner-only, under the user's cache; "" with `error` set when the
// folder cannot be made or is not safe to use. The profiles that runs killed before they could
// remove theirs go first.
QString makePreviewProfile(QString* error);

// Removes the profiles in `folder` that no browser uses any more: older than a minute (a run that
// has just made one has not started its browser yet), and whose browser's lock names a process of
// this machine that has ended, or is not there at all.
void removeStalePreviewProfiles(const QString& folder);
