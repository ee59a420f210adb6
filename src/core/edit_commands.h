#pragma once

#include "core/command.h"

class Document;
class Platform;

// The commands every text has: Undo, the clipboard, Select All, and the Entitler's switch for
// entities converted as they are typed.
Commands editCommands(Document& doc);

// Tells the user, through `platform`, of each change the document refuses because the text
// would grow past what a document can hold.
void warnOfRefusedChanges(Document& doc, Platform& platform);
