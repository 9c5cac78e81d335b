#pragma once
// What the window tests can ask of a program through its environment; a
// program started without these variables behaves as if they did not exist.
//
// When FIXFRACTALS_TEST_EVENTS_FD names an open descriptor, the window
// reports there, one line each with the steady clock's time in nanoseconds,
// when the program enters graphics mode ("graphics"), when its drawing is
// over ("drawn", the first retrace read after it), and when the window first
// shows a frame ("shown") and the drawn picture ("complete"), and when the
// window's thread takes a keystroke or a request to close from the display
// ("ending").

enum class WindowEvent { Graphics, Drawn, Shown, Complete, Ending };

// Reports the event once; later reports of the same event are ignored. Safe
// to call from either thread.
void ReportWindowEvent(WindowEvent event);

// When FIXFRACTALS_TEST_PRESENT_DELAY_MS is set, each present is followed by
// a sleep of that many milliseconds on the window's thread, as when
// presenting waits for a display's refresh.
void DelayPresentForTests();
