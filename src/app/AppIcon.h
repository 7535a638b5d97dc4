#pragma once

#include <QIcon>
#include <QImage>

// The program's own picture: a bolt of cloth unrolling beside a ruled account page. Drawn here
// (no picture files to ship or load), for the window icon and the desktop's icon files.
QImage DrawAppIcon(int size);
// The icon in the sizes the desktop asks for.
QIcon AppIcon();
