#include "books/RegisterBooksWindows.h"

void RegisterBooksWindows() { }
