/*
 * Holds the one optional hook that reachSaveStep calls at each step.
 */
#include "files/save_step.h"

namespace {

SaveStepHook stepHook = nullptr;

} // namespace

void setSaveStepHook(SaveStepHook hook) {
    stepHook = hook;
}

void reachSaveStep(SaveStep step) {
    if (stepHook)
        stepHook(step);
}
