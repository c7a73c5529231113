/*
 * Steps through a key script against the caller's clock. Play starts waits and hands out steps,
 * while EndWait clears a finished wait and sets the release that lets a step through a busy
 * program.
 */
#include "screen/script_player.h"

bool ScriptPlayer::EndWait(double nowMs)
{
    if (!Waiting() || nowMs < waitUntilMs_) return false;
    waitUntilMs_ = -1;
    released_ = true;
    return true;
}

void ScriptPlayer::Play(double nowMs, bool idle, const StepHandler& snap, const StepHandler& type)
{
    while (next_ < script_.size() && !Waiting()) {
        const ScriptStep& step = script_[next_];
        if (step.kind == ScriptStep::Kind::Wait) {
            waitUntilMs_ = nowMs + static_cast<double>(step.waitMs);
            released_ = false;
            ++next_;
            // A wait of 0 ms ends here, so the loop carries on in the same call.
            EndWait(nowMs);
            continue;
        }
        if (!idle && !released_) break;
        ++next_;
        if (step.kind == ScriptStep::Kind::Snap) {
            snap(step);
            continue;
        }
        type(step);
        released_ = false;
        break;  // the next key waits until the program is idle again
    }
}
