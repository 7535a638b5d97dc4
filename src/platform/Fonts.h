#pragma once

#include <QFont>

// The program's fonts are the DejaVu families on every machine, so that layouts and report
// text look the same everywhere.
namespace Fonts {

// Loads the fonts and makes DejaVu Sans the application's font.
void Install();
QFont Sans(double pointSize = 9);
QFont Mono(double pointSize = 9);

} // namespace Fonts
