#pragma once

#include <QString>

// The message for a program that could not be started: which program, and the system's reason.
inline QString cannotStartMessage(const QString& role, const QString& program,
                                  const QString& reason) {
    return QStringLiteral("Cannot start the %1 \"%2\": %3.").arg(role, program, reason);
}
