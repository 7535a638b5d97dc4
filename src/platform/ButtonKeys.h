#pragma once

class QWidget;

// A button's access key presses the button. An option or check box inside `root` whose caption
// shows the key of a push button of `root` keeps its caption and gives the key up: shared, the
// key would only move the focus between the two and press neither.
void ButtonsKeepTheirKeys(QWidget* root);
