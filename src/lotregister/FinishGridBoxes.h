#pragma once

class FlexGrid;
class QLineEdit;

// The grids and boxes of the frame "Transaction Details" of an entry that takes processed lots
// out of their rounds, under the names the entry windows give them.
struct FinishGridBoxes {
    FlexGrid* MSHFlexGrid1 = nullptr;
    QLineEdit* txtGridTextBox = nullptr;
    QLineEdit* txtTakaDetails = nullptr;
    QLineEdit* txtTakaDetailsTotal = nullptr;
    QLineEdit* txtNoOfTakas = nullptr;
    QLineEdit* txtBalanceGreyMtrs = nullptr;
    QLineEdit* txtLotPaltiNo = nullptr;
    QLineEdit* txtTotDespatchMtrs = nullptr;
    QLineEdit* txtTotGreyMtrs = nullptr;
    QLineEdit* txtTotGreyAmt = nullptr;
    QLineEdit* txtTotJobAmt = nullptr;
    FlexGrid* MSHFlexGrid2 = nullptr;
    QLineEdit* txtGridTextBox2 = nullptr;
    QLineEdit* txtTotGreyMtrs2 = nullptr;
    QLineEdit* txtTotDespatchMtrs2 = nullptr;
};
