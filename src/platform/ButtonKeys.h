#pragma once

#include <QString>

class QWidget;

// The caption without its access key's mark ("&&", a shown "&", stays).
QString WithoutAccessKey(const QString& caption);

// A button's access key presses the button. An option or check box inside `root` whose caption
// shows the key of a push button of `root` gives the key up, and its caption no longer shows it:
// shared, the key would only move the focus between the two and press neither. The key it gave
// up is kept in its property "GaveUpKey".
void ButtonsKeepTheirKeys(QWidget* root);
