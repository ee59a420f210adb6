#pragma once

class QCommandLineParser;

// Checking pages without a window: `--check FILE...` prints each file's problems and ends, and
// `--tidy-up FILE` prints the page cleaned and indented. Both read standard input for "-".

// Adds --check, --tidy-up and --format to the program's options.
void describeCheckOptions(QCommandLineParser& parser);
// Whether the parsed arguments ask for a check or a tidy-up rather than a window.
bool asksForCheck(const QCommandLineParser& parser);
// Runs what was asked and returns the exit status: 0 when no page has an error, 1 when one
// has, 2 when a file cannot be read or the arguments are wrong (the reason on stderr).
int runCheck(const QCommandLineParser& parser);
