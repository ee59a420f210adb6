#pragma once

#include <QFile>
#include <QtGlobal>

#include <sys/resource.h>
#include <unistd.h>

// The process's address space now, from /proc/self/statm (in pages): a test that lowers
// RLIMIT_AS to run memory out sets the limit this far above it.
inline rlim_t addressSpaceInUse() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/statm");
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) *
           rlim_t(::sysconf(_SC_PAGESIZE));
}
