#pragma once

#include "platform/Value.h"

struct sqlite3_stmt;

// Binds a value to parameter `index` (1-based) of a raw statement; answers SQLite's result code.
int BindValue(sqlite3_stmt* stmt, int index, const Value& value);
