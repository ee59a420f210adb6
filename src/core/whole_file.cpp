#include "core/whole_file.h"

#include <QSaveFile>

QString writeWholeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // Unbuffered, a write that stops part way (a full disk) says so here; through the buffer it
    // would surface only when the file is committed, where QSaveFile does not notice it and puts
    // the shortened file in the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qsizetype written = 0; written < bytes.size();) {
        // After a short write the next one meets the cause and gives the system's reason.
        const qint64 n = file.write(bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        written += n;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
