#pragma once
// What the window tests can ask of a program through its environment; a
// program started without these variables behaves as if they did not exist.
//
// When FIXFRACTALS_TEST_EVENTS_FD names an open descriptor, the window
// reports there, one line each, when the program enters graphics mode
// ("graphics"), when its drawing is over ("drawn", the first retrace read
// after it), when the window first shows a frame ("shown") and when it first
// shows the drawn picture ("complete"), each followed by the steady clock's
// time in nanoseconds. Timing the drawing where it happens keeps the
// screenshots' own delays out of the measure.

enum class WindowEvent { Graphics, Drawn, Shown, Complete };

// Reports the event once; later reports of the same event are ignored. Safe
// to call from either thread.
void ReportWindowEvent(WindowEvent event);

// When FIXFRACTALS_TEST_PRESENT_DELAY_MS is set, each present is followed by
// a sleep of that many milliseconds on the window's thread, as when
// presenting waits for a display's refresh.
void DelayPresentForTests();
