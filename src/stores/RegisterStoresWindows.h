#pragma once

// Makes the windows of this library known by name.
void RegisterStoresWindows();
