#include "vouchers/RegisterVouchersWindows.h"

void RegisterVouchersWindows() { }
