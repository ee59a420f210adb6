#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

// The symbol table file the symbol window reads from the current folder.
inline constexpr char symbolTableName[] = "LATIN1.ISO";

// One record of the symbol table: a Latin-1 character and the text inserted for it.
struct SymbolRecord {
    QChar character;
    QString text;
    bool operator==(const SymbolRecord&) const = default;
};

// The records of a symbol table, in file order. A record is "code TAB text"; a line end or a
// comma ends it, so a line with commas holds several. The text is everything after the first
// TAB, further TABs included. The code is the record's leading number (0 when there is none);
// a record without a TAB, or whose code lies outside 0 to 255, is skipped.
QList<SymbolRecord> parseSymbolTable(QStringView text);
