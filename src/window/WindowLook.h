#pragma once

// The forms place every control in pixels, measured for "MS Sans Serif" at
// 8 points, a face no Linux desktop has. installWindowLook() sets the style
// and the face the window is drawn with; the program and the tests that
// measure captions call it alike, after the QApplication exists and before
// the window is built.
void installWindowLook();
