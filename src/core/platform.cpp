#include "core/platform.h"

const QString& Platform::programTitle() {
    static const QString title = QStringLiteral("Tagsmith v0.99c");
    return title;
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

QString Platform::openOrNewFileName(const QString& title, const QString& filter,
                                    const QString& startFolder) {
    return saveFileName(title, filter, startFolder);
}

Platform::Answer Platform::detailedMessageBox(const QString& text, const QString& detail,
                                              const QString& title, Buttons buttons, Icon icon,
                                              std::optional<Answer> defaultAnswer) {
    return messageBox(detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail, title,
                      buttons, icon, defaultAnswer);
}
