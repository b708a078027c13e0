// Ctrl-C, a termination signal or a hang-up ask the program to end, whichever front end shows
// it. Signal handlers can reach only static storage, so the request lives here, for the one front
// end open at a time: the handler notes the signal and wakes the front end, which throws
// ScreenClosed at its next wait or checkpoint. Asked a second time before that, the program ends
// at once, after the front end's last resort; a hang-up told again is no second request, so the
// editor's work is kept however the terminal went away.
#pragma once

namespace tarn {

// Throws std::runtime_error when the wake-up pipe cannot be made. `lastResort` (or nullptr) runs
// inside a signal handler, so it may only do what a handler may.
void catchClosingSignals(void (*lastResort)());
// Gives every signal caught here its previous action back and closes the wake-up pipe.
void releaseSignals();
// The signal that asked the program to end, or 0.
int closeRequest();
// For a front end whose device has gone away; it does not count as a request by a signal.
void requestClose(int signal);

// Catches a signal unless the program was started to ignore it; releaseSignals undoes it.
void catchSignal(int signal, void (*handler)(int));
// Gives one caught signal its previous action back, so that a crash can go on as it would have.
void restorePreviousAction(int signal);

// Readable once a handler has woken the front end, for poll().
int wakeDescriptor();
// Safe inside a signal handler.
void wakeFrontEnd();
void drainWakes();

}  // namespace tarn
