#include "validation/page_check.h"

// Gives each kind its lower-case name, the one appendJson writes and kindFromName reads back.
QString kindName(Problem::Kind kind) {
    switch (kind) {
    case Problem::Kind::Error:
        return QStringLiteral("error");
    case Problem::Kind::Warning:
        return QStringLiteral("warning");
    case Problem::Kind::Information:
        break;
    }
    return QStringLiteral("information");
}
