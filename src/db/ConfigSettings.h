#pragma once

#include "db/CompanyContext.h"

// Reads CHALLAN_BILLNO_SAME of config.ini into the company context handed (the program's, when
// the main window loads); a missing or empty key is written as "YES" and used so.
void LoadChallanBillNoSetting(CompanyContext& company);
