#pragma once

class MainWindow;

// Select Tag, Erase Tag and Jump to Anchor.
void installTagCommands(MainWindow& window);

// Find, Find Next and Replace, sharing the search string.
void installSearchCommands(MainWindow& window);

void installNavigationCommands(MainWindow& window);
