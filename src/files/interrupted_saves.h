#pragma once

class Platform;

// At start-up: tells the user of each save that stopped before its file was whole again (a save
// journal left behind), and offers to put back the text the file had before, to finish writing
// the new text, or to leave it for later. A journal is removed only when the user chose and the
// file is whole and synced; one that cannot be used is named and kept.
void offerInterruptedSaves(Platform& platform);
