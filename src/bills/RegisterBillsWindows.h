#pragma once

// Makes the windows of this library known by name, with their menu actions and lookup returns.
void RegisterBillsWindows();
