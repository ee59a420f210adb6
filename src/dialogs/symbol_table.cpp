/*
 * Turns a symbol table's text into records, reading every comma-separated piece of every line and
 * keeping those with a TAB and a code from 0 to 255.
 */
#include "dialogs/symbol_table.h"

#include "core/text_helpers.h"

#include <cmath>

QList<SymbolRecord> parseSymbolTable(QStringView text) {
    QList<SymbolRecord> records;
    for (QStringView line : splitLines(text)) {
        for (QStringView record : line.split(QLatin1Char(','))) {
            const qsizetype tab = record.indexOf(QLatin1Char('\t'));
            if (tab < 0)
                continue;
            // Rounded, so a leading 65.6 gives code 66, 'B'; the range check that follows keeps
            // each code to one Latin-1 character.
            const double code = std::round(leadingNumber(record.left(tab)));
            if (code < 0 || code > 255)
                continue;
            records.append({QChar(static_cast<char16_t>(code)), record.mid(tab + 1).toString()});
        }
    }
    return records;
}
