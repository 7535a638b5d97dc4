#include "lotregister/RegisterLotRegisterWindows.h"

void RegisterLotRegisterWindows() { }
