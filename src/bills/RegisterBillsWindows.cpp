#include "bills/RegisterBillsWindows.h"

void RegisterBillsWindows() { }
