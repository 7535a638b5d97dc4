#pragma once

// Registers the windows of the opening balances, the opening bills and the year end by name.
void RegisterYearEndWindows();
