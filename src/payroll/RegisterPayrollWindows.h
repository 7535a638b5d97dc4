#pragma once

// Registers the windows of the payroll by name.
void RegisterPayrollWindows();
