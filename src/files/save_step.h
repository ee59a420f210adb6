#pragma once

// The steps of a save, in the order they are reached. A test sets a hook from its own code to stop
// a process at one of them (killing it there, as a crash or a power cut would); nothing from
// outside the program can turn it on, and without a hook a step costs one test of a pointer.
enum class SaveStep {
    // A new file beside the target: made and locked; part of the content written into it.
    TemporaryMade,
    TemporaryPartlyWritten,
    // An in-place save: its journal made; whole and synced under its passing name; in place
    // under its own name, before the first byte of the file is touched.
    JournalMade,
    JournalWritten,
    JournalReady,
    // The file itself: part of the new content written; all of it, synced; the journal gone.
    FilePartlyWritten,
    FileWritten,
    JournalRemoved,
};

using SaveStepHook = void (*)(SaveStep);

// The hook called at each step; null (the default) for none.
void setSaveStepHook(SaveStepHook hook);
void reachSaveStep(SaveStep step);
