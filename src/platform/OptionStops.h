#pragma once

class QWidget;

// The exclusive options of a frame make one Tab stop: Tab and Shift+Tab land on the chosen one
// (the first in the Tab order when none is chosen) and go on to the next control; the arrows
// move through the options in their Tab order, round from the last to the first, and choose the
// one reached. Applies to every frame of options inside `root` (root included); a frame is set up
// once however often it is given.
void OneStopOptions(QWidget* root);
